#pragma once

#include "app/game_additions.hpp"
#include "app/options.hpp"
#include "platform/cloud/cloud_client.hpp"
#include "platform/core/random_source.hpp"
#include "platform/engine/controller_registry.hpp"
#include "platform/engine/engine.hpp"
#include "platform/net/http_client.hpp"
#include "platform/net/picture_downloader.hpp"
#include "platform/push/push_service.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/settings.hpp"

#include <filesystem>
#include <memory>
#include <optional>

namespace zelvane::server {
class EmbeddedServer;
}

namespace zelvane {

// What every run of the game stands on, windowed or headless: the data folder with its
// settings and stores, the backend (started inside the game when no address is set), the
// random source, the controller classes, the engine over them and its network.
// Throws std::runtime_error when the data folder or the settings cannot be used.
class GameSetup {
public:
  explicit GameSetup(const Options& options, const GameAdditions& additions = {});
  GameSetup(const GameSetup&) = delete;
  GameSetup& operator=(const GameSetup&) = delete;
  GameSetup(GameSetup&&) = delete;
  GameSetup& operator=(GameSetup&&) = delete;
  ~GameSetup();

  Engine& engine() { return m_engine; }
  const std::filesystem::path& data_folder() const { return m_folder; }

private:
  std::filesystem::path m_folder;
  Settings m_settings;
  std::unique_ptr<server::EmbeddedServer> m_embedded;
  PreferenceStore m_preferences;
  CredentialStore m_credentials;
  SeededRandom m_random;
  ControllerRegistry m_registry;
  Engine m_engine;
  std::unique_ptr<HttpClient> m_http;
  std::unique_ptr<PictureDownloader> m_pictures;
  // The platform services a game has one of; each is installed for the game's lifetime.
  std::unique_ptr<PushService> m_push;
  std::optional<InstalledService<PushService>> m_installed_push;
  std::unique_ptr<BackendCloudClient> m_cloud;
  std::optional<InstalledService<CloudClient>> m_installed_cloud;
};

} // namespace zelvane
