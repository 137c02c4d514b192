/*
 * Turns what the player typed into a base address and stores it in the settings file as three
 * addresses. The typed text has to pass the check first, as saving appends to the base without
 * looking at it. Saving changes the file alone, not the Settings already in memory.
 */
#include "backend/backend_choice.hpp"

#include "platform/core/log.hpp"
#include "platform/store/atomic_file.hpp"
#include "state/settings.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <system_error>

namespace zelvane::backend {

namespace {

constexpr std::array<std::string_view, 3> k_address_keys{"web_backend", "cloud_backend",
                                                         "card_images"};

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) {
    return {};
  }
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

} // namespace

std::string backend_in_use(const Settings& settings) {
  switch (settings.backend) {
  case BackendMode::embedded:
    return "the built-in backend of this device";
  case BackendMode::none:
    return "no backend (offline play)";
  case BackendMode::remote:
    break;
  }
  return settings.cloud_backend;
}

std::optional<std::string> typed_base_address(std::string_view typed) {
  auto address = std::string(trimmed(typed));
  std::string_view rest = address;
  if (rest.starts_with("http://")) {
    rest.remove_prefix(7);
  } else if (rest.starts_with("https://")) {
    rest.remove_prefix(8);
  } else {
    return std::nullopt;
  }
  // The host ends at the first path, query or fragment sign; without one, npos makes it all of the
  // rest. A port with no host before it, such as :8080, is refused below.
  const auto host_end = rest.find_first_of("/?#");
  const auto host = rest.substr(0, host_end);
  // The cast keeps bytes above 127 from turning negative where char is signed, which would count
  // them as control characters.
  const bool bad_character = std::ranges::any_of(address, [](char character) {
    return static_cast<unsigned char>(character) <= ' ' || character == '?' || character == '#';
  });
  if (host.empty() || host.starts_with(':') || bad_character) {
    return std::nullopt;
  }
  // The views rest and host point into this string, so they must not be used once it grows.
  if (!address.ends_with('/')) {
    address += '/';
  }
  return address;
}

bool save_backend_choice(const std::filesystem::path& settings_file,
                         const std::optional<std::string>& base) {
  auto document = nlohmann::ordered_json::object();
  if (const auto text = read_file(settings_file)) {
    // With exceptions off, text that is not JSON gives a discarded value, which is no object and
    // so takes the same exit as an array.
    document = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (!document.is_object()) {
      log().warning("settings: " + settings_file.filename().string() +
                    " is not a settings object; the backend choice is not saved");
      return false;
    }
  }
  for (const auto key : k_address_keys) {
    document.erase(std::string(key));
  }
  if (base) {
    document["web_backend"] = *base + "vrell/";
    document["cloud_backend"] = *base;
    document["card_images"] = *base + "vrell/cards/";
  }
  try {
    write_file_atomically(settings_file, document.dump(2) + "\n");
  } catch (const std::system_error& failure) {
    log().error(std::string("settings: the backend choice could not be saved: ") + failure.what());
    return false;
  }
  return true;
}

} // namespace zelvane::backend
