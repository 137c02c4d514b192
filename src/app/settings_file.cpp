/*
 * Builds the settings of a run in layers: the JSON file over the defaults, then the server flag
 * over the file. Each file entry is looked up by key in a table of readers, which check the
 * value's type before storing it. The backend mode is not read from the file but derived from the
 * addresses that are set.
 */
#include "app/settings_file.hpp"

#include "platform/core/log.hpp"
#include "platform/store/atomic_file.hpp"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <stdexcept>

namespace zelvane {

namespace {

using nlohmann::json;

std::string with_slash(std::string address) {
  if (!address.empty() && !address.ends_with('/')) {
    address += '/';
  }
  return address;
}

void check_address(std::string_view address, std::string_view what) {
  if (!address.starts_with("http://") && !address.starts_with("https://")) {
    throw std::runtime_error(std::string(what) + " must start with http:// or https://, not \"" +
                             std::string(address) + "\"");
  }
}

std::string text_value(const json& value, std::string_view key) {
  if (!value.is_string()) {
    throw std::runtime_error(std::string(key) + " must be a text");
  }
  return value.get<std::string>();
}

// Type first, then scheme, then slash; an empty address in the file is therefore refused here, not
// read as unset.
std::string address_value(const json& value, std::string_view key) {
  auto address = text_value(value, key);
  check_address(address, key);
  return with_slash(std::move(address));
}

using Reader = std::function<void(Settings&, const json&)>;

// Shared by all calls and built on first use. Each reader repeats its key because the message for
// a bad value needs it.
const std::map<std::string, Reader, std::less<>>& readers() {
  static const std::map<std::string, Reader, std::less<>> table = {
      {"web_backend",
       [](Settings& s, const json& v) { s.web_backend = address_value(v, "web_backend"); }},
      {"cloud_backend",
       [](Settings& s, const json& v) { s.cloud_backend = address_value(v, "cloud_backend"); }},
      {"card_images",
       [](Settings& s, const json& v) { s.card_images = address_value(v, "card_images"); }},
      {"community_link",
       [](Settings& s, const json& v) { s.community_link = text_value(v, "community_link"); }},
      {"ads.android_game_id",
       [](Settings& s, const json& v) {
         s.ads.android_game_id = text_value(v, "ads.android_game_id");
       }},
      {"ads.ios_game_id",
       [](Settings& s, const json& v) { s.ads.ios_game_id = text_value(v, "ads.ios_game_id"); }},
      {"ads.test_mode",
       [](Settings& s, const json& v) {
         if (!v.is_boolean()) {
           throw std::runtime_error("ads.test_mode must be true or false");
         }
         s.ads.test_mode = v.get<bool>();
       }},
  };
  return table;
}

// Flattens an ads object by calling itself for each member, so test_mode inside it is looked up as
// ads.test_mode. The added prefix keeps an inner key from matching ads again, which ends the
// recursion after one level. An unknown key is skipped, while a known key with a bad value throws.
void read_entry(Settings& settings, const std::string& key, const json& value) {
  // "ads" may be an object or its keys written out as "ads.android_game_id".
  if (key == "ads" && value.is_object()) {
    for (const auto& [inner, inner_value] : value.items()) {
      read_entry(settings, "ads." + inner, inner_value);
    }
    return;
  }
  const auto reader = readers().find(key);
  if (reader == readers().end()) {
    log().warning("settings: unknown setting \"" + key + "\" ignored");
    return;
  }
  reader->second(settings, value);
}

} // namespace

Settings parse_settings(std::string_view text, std::string_view file_name) {
  Settings settings;
  // Syntax errors from the JSON library and the readers' own errors meet in one handler, so each
  // leaves with the file name in front.
  try {
    const auto document = json::parse(text);
    if (!document.is_object()) {
      throw std::runtime_error("expected an object of settings");
    }
    for (const auto& [key, value] : document.items()) {
      read_entry(settings, key, value);
    }
  } catch (const std::exception& failure) {
    throw std::runtime_error(std::string(file_name) + " is not valid: " + failure.what());
  }
  // Card pictures alone do not make the backend remote; without a web or cloud address the mode
  // keeps its default.
  if (!settings.web_backend.empty() || !settings.cloud_backend.empty()) {
    settings.backend = BackendMode::remote;
  }
  return settings;
}

void apply_server_flag(Settings& settings, std::string_view server) {
  // Tested before the address check, which would refuse this word for lacking a scheme.
  if (server == "none") {
    settings.backend = BackendMode::none;
    settings.web_backend.clear();
    settings.cloud_backend.clear();
    settings.card_images.clear();
    return;
  }
  // Checked before the first assignment, so a bad flag throws with the settings unchanged.
  check_address(server, "--server");
  const auto base = with_slash(std::string(server));
  settings.backend = BackendMode::remote;
  settings.web_backend = base + "vrell/";
  settings.cloud_backend = base;
  settings.card_images = base + "vrell/cards/";
}

Settings load_settings(const std::filesystem::path& file,
                       const std::optional<std::string>& server) {
  // The file is parsed even when the flag will replace its addresses, so a broken file still
  // throws.
  const auto text = read_file(file);
  Settings settings = text ? parse_settings(*text, file.string()) : Settings{};
  if (server) {
    apply_server_flag(settings, *server);
  }
  return settings;
}

} // namespace zelvane
