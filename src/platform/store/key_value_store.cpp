#include "platform/store/key_value_store.hpp"

#include "platform/core/log.hpp"
#include "platform/store/atomic_file.hpp"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <vector>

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

using Values = std::map<std::string, StoredValue, std::less<>>;

// What could be read of a store file: every well-formed entry, and why the others were not.
struct StoreFileContent {
  Values values;
  std::vector<std::string> dropped;
  // False when the text stopped being JSON somewhere; the entries before that point are kept.
  bool json = true;
};

// Reads a store file entry by entry, so that one bad entry, a missing or unknown section or a
// cut-off end costs only what is bad. An entry counts only once the token after it has been
// read: a number cut off at the end of a torn file would otherwise read as a smaller number.
class StoreFileReader final : public nlohmann::json_sax<nlohmann::json> {
public:
  StoreFileContent take() { return std::move(m_content); }

  bool null() override { return entry("null", std::nullopt); }
  bool boolean(bool /*value*/) override { return entry("true or false", std::nullopt); }
  bool number_integer(number_integer_t value) override { return whole(value); }
  bool number_unsigned(number_unsigned_t value) override {
    return whole(value > static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max())
                     ? std::numeric_limits<std::int64_t>::max()
                     : static_cast<std::int64_t>(value));
  }
  bool number_float(number_float_t value, const string_t& /*text*/) override {
    const auto narrow = static_cast<float>(value);
    if (!std::isfinite(narrow)) {
      return entry("a number that is not a finite float", std::nullopt);
    }
    return entry("a decimal number", of_type(k_floats, narrow));
  }
  bool string(string_t& value) override {
    return entry("a text", of_type(k_texts, std::move(value)));
  }
  bool binary(binary_t& /*value*/) override { return entry("binary data", std::nullopt); }

  bool start_object(std::size_t /*size*/) override { return open("an object"); }
  bool start_array(std::size_t /*size*/) override { return open("a list"); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }
  bool key(string_t& name) override {
    commit();
    if (m_depth == 1) {
      m_section = name;
    } else if (m_depth == 2) {
      m_key = name;
    }
    return true;
  }

  bool parse_error(std::size_t position, const std::string& /*token*/,
                   const nlohmann::detail::exception& /*failure*/) override {
    // The parser's message quotes the file, which may hold credentials: only the place is told.
    m_pending.reset();
    m_content.json = false;
    m_content.dropped.push_back("everything from byte " + std::to_string(position) +
                                " on (not JSON)");
    return false;
  }

private:
  bool whole(std::int64_t value) {
    if (m_section == k_floats) {
      return entry("a number", static_cast<float>(value));
    }
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
      return entry("an integer outside 32 bits", std::nullopt);
    }
    return entry("a number", of_type(k_ints, static_cast<std::int32_t>(value)));
  }

  // The value when the section being read holds values of its type.
  template <class Value>
  std::optional<StoredValue> of_type(std::string_view section, Value value) const {
    if (m_section != section) {
      return std::nullopt;
    }
    return std::optional<StoredValue>(std::in_place, std::move(value));
  }

  // A value, described by `found`: an entry when it sits in a section of its type.
  bool entry(std::string_view found, std::optional<StoredValue> value) {
    if (m_skipping > 0) {
      return true;
    }
    auto& dropped = m_content.dropped;
    if (m_depth == 0) {
      dropped.emplace_back("the whole file: found " + std::string(found) + ", not sections");
    } else if (m_depth == 1) {
      dropped.push_back("section " + m_section + ": found " + std::string(found));
    } else if (!known_section()) {
      dropped.push_back(m_section + " " + m_key + ": an unknown section");
    } else if (!value) {
      dropped.push_back(m_section + " " + m_key + ": found " + std::string(found));
    } else {
      m_pending = std::move(value);
    }
    return true;
  }

  bool open(std::string_view what) {
    commit();
    if (m_skipping > 0) {
      ++m_skipping;
      return true;
    }
    const bool expected = (m_depth == 0 || m_depth == 1) && what == "an object";
    if (!expected) {
      // A container where a value belongs: skipped whole, reported once.
      entry(what, std::nullopt);
      m_skipping = 1;
      return true;
    }
    ++m_depth;
    return true;
  }

  bool close() {
    if (m_skipping > 0) {
      --m_skipping;
      return true;
    }
    commit();
    --m_depth;
    return true;
  }

  void commit() {
    if (m_pending) {
      m_content.values.insert_or_assign(m_key, std::move(*m_pending));
      m_pending.reset();
    }
  }

  bool known_section() const {
    return m_section == k_ints || m_section == k_floats || m_section == k_texts;
  }

  StoreFileContent m_content;
  std::optional<StoredValue> m_pending;
  std::string m_section;
  std::string m_key;
  int m_depth = 0;
  int m_skipping = 0;
};

StoreFileContent read_store_file(const std::string& text) {
  StoreFileReader reader;
  nlohmann::json::sax_parse(text, &reader);
  return reader.take();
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
  const auto text = read_file(m_path);
  auto content = text ? read_store_file(*text)
                      : StoreFileContent{{}, {"the whole file (it cannot be read)"}, false};
  const auto stamp = std::to_string(std::chrono::system_clock::now().time_since_epoch().count());
  const auto mode =
      m_access == Access::owner_only ? FileAccess::owner_only : FileAccess::everyone_reads;
  if (!content.json && content.values.empty()) {
    // Nothing of it can be read: it is kept aside for inspection and the game starts empty.
    auto aside = m_path;
    aside += ".unreadable-" + stamp;
    std::error_code moved;
    std::filesystem::rename(m_path, aside, moved);
    log().error(m_kind + " " + m_path.string() + " could not be read (" + content.dropped.front() +
                "); moved to " + aside.string() + (moved ? " failed: " + moved.message() : "") +
                " and starting empty");
    return;
  }
  m_values = std::move(content.values);
  if (content.dropped.empty()) {
    return;
  }
  // The good entries stay; the file as it was is kept beside, and the next flush writes the
  // store without what was dropped. Entries are named by key, so no value reaches the log.
  auto copy = m_path;
  copy += ".damaged-" + stamp;
  std::string kept = "kept at " + copy.string();
  try {
    write_file_atomically(copy, *text, mode);
  } catch (const std::exception& failure) {
    kept = "could not be kept (" + std::string(failure.what()) + ")";
  }
  std::string dropped;
  for (const auto& entry : content.dropped) {
    dropped += (dropped.empty() ? "" : "; ") + entry;
  }
  log().error(m_kind + " " + m_path.string() + " was damaged: kept " +
              std::to_string(m_values.size()) + " entries, dropped " + dropped +
              "; the file as it was is " + kept);
  m_dirty = true;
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
void KeyValueStore::set_float(std::string_view key, float value) {
  // JSON has no infinity nor NaN: written, it would read back as no number at all.
  if (!std::isfinite(value)) {
    throw std::invalid_argument(m_kind + " refuses " + std::string(key) + " = " +
                                std::to_string(value) + ": a float must be finite");
  }
  set(key, value);
}
void KeyValueStore::set_text(std::string_view key, std::string value) {
  set(key, std::move(value));
}

bool KeyValueStore::has(std::string_view key) const { return m_values.find(key) != m_values.end(); }

std::vector<std::string> KeyValueStore::keys_with_prefix(std::string_view prefix) const {
  std::vector<std::string> keys;
  for (auto entry = m_values.lower_bound(prefix);
       entry != m_values.end() && entry->first.starts_with(prefix); ++entry) {
    keys.push_back(entry->first);
  }
  return keys;
}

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
