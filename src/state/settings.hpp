#pragma once

#include <string>
#include <string_view>

namespace zelvane {

// Where the game's backend is: started inside the game (the default), at given addresses, or
// nowhere (offline play: every request fails as a network error).
enum class BackendMode { embedded, remote, none };
std::string_view backend_mode_name(BackendMode mode);

struct AdvertisingSettings {
  std::string android_game_id;
  std::string ios_game_id;
  bool test_mode = true;
};

// The game's settings, as every part of the game reads them through the engine; the program
// reads them once at start (settings.json in the data folder, then the flags).
struct Settings {
  BackendMode backend = BackendMode::embedded;
  // Base addresses, each ending in "/"; empty unless the backend is remote.
  std::string web_backend;
  std::string cloud_backend;
  std::string card_images;
  std::string community_link;
  AdvertisingSettings ads;
};

} // namespace zelvane
