#include "platform/store/key_value_store.hpp"

#include "platform/core/log.hpp"
#include "platform/store/atomic_file.hpp"

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <sstream>

namespace zelvane {

namespace {

// On disk a store is one JSON object per value type, so that a value reads back with its type.
constexpr const char* k_ints = "int";
constexpr const char* k_floats = "float";
constexpr const char* k_texts = "text";

nlohmann::json to_json(const std::map<std::string, StoredValue, std::less<>>& values) {
  nlohmann::json document = {{k_ints, nlohmann::json::object()},
                             {k_floats, nlohmann::json::object()},
                             {k_texts, nlohmann::json::object()}};
  for (const auto& [key, value] : values) {
    if (const auto* integer = std::get_if<std::int32_t>(&value)) {
      document[k_ints][key] = *integer;
    } else if (const auto* real = std::get_if<float>(&value)) {
      document[k_floats][key] = *real;
    } else {
      document[k_texts][key] = std::get<std::string>(value);
    }
  }
  return document;
}

std::map<std::string, StoredValue, std::less<>> from_json(const nlohmann::json& document) {
  std::map<std::string, StoredValue, std::less<>> values;
  for (const auto& [key, value] : document.at(k_ints).items()) {
    values[key] = value.get<std::int32_t>();
  }
  for (const auto& [key, value] : document.at(k_floats).items()) {
    values[key] = value.get<float>();
  }
  for (const auto& [key, value] : document.at(k_texts).items()) {
    values[key] = value.get<std::string>();
  }
  return values;
}

} // namespace

KeyValueStore::KeyValueStore(std::filesystem::path path, Access access, std::string_view kind)
    : m_path(std::move(path)), m_access(access), m_kind(kind) {
  if (!m_path.empty()) {
    load();
  }
}

KeyValueStore::~KeyValueStore() {
  try {
    flush();
  } catch (const std::exception& failure) {
    log().error(m_kind + ": last changes could not be saved: " + failure.what());
  }
}

void KeyValueStore::load() {
  std::error_code missing;
  if (!std::filesystem::exists(m_path, missing)) {
    return;
  }
  try {
    std::ifstream file(m_path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    if (!file) {
      throw std::runtime_error("cannot be read");
    }
    m_values = from_json(nlohmann::json::parse(text.str()));
  } catch (const std::exception& failure) {
    // A store that cannot be read is kept aside for inspection; the game starts with an empty one.
    m_values.clear();
    const auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
    auto aside = m_path;
    aside += ".unreadable-" + std::to_string(stamp);
    std::error_code moved;
    std::filesystem::rename(m_path, aside, moved);
    // The parser's message may quote the file's content, so a credential store logs none of it.
    const std::string reason =
        m_access == Access::owner_only ? "not a valid store" : failure.what();
    log().error(m_kind + " " + m_path.string() + " could not be read (" + reason + "); moved to " +
                aside.string() + (moved ? " failed: " + moved.message() : "") +
                " and starting empty");
  }
}

std::optional<StoredValue> KeyValueStore::find(std::string_view key) const {
  const auto found = m_values.find(key);
  if (found == m_values.end()) {
    return std::nullopt;
  }
  return found->second;
}

std::int32_t KeyValueStore::get_int(std::string_view key) const {
  const auto found = m_values.find(key);
  if (found == m_values.end()) {
    return 0;
  }
  const auto* value = std::get_if<std::int32_t>(&found->second);
  return value != nullptr ? *value : 0;
}

float KeyValueStore::get_float(std::string_view key) const {
  const auto found = m_values.find(key);
  if (found == m_values.end()) {
    return 0.0F;
  }
  const auto* value = std::get_if<float>(&found->second);
  return value != nullptr ? *value : 0.0F;
}

std::string KeyValueStore::get_text(std::string_view key) const {
  const auto found = m_values.find(key);
  if (found == m_values.end()) {
    return {};
  }
  const auto* value = std::get_if<std::string>(&found->second);
  return value != nullptr ? *value : std::string{};
}

void KeyValueStore::set(std::string_view key, StoredValue value) {
  const auto found = m_values.find(key);
  if (found != m_values.end()) {
    if (found->second == value) {
      return;
    }
    found->second = std::move(value);
  } else {
    m_values.emplace(std::string(key), std::move(value));
  }
  m_dirty = true;
}

void KeyValueStore::set_int(std::string_view key, std::int32_t value) { set(key, value); }
void KeyValueStore::set_float(std::string_view key, float value) { set(key, value); }
void KeyValueStore::set_text(std::string_view key, std::string value) {
  set(key, std::move(value));
}

bool KeyValueStore::has(std::string_view key) const { return m_values.find(key) != m_values.end(); }

void KeyValueStore::remove(std::string_view key) {
  const auto found = m_values.find(key);
  if (found != m_values.end()) {
    m_values.erase(found);
    m_dirty = true;
  }
}

void KeyValueStore::flush() {
  if (!m_dirty || m_path.empty()) {
    m_dirty = false;
    return;
  }
  const auto mode =
      m_access == Access::owner_only ? FileAccess::owner_only : FileAccess::everyone_reads;
  write_file_atomically(m_path, to_json(m_values).dump(), mode);
  m_dirty = false;
}

} // namespace zelvane
