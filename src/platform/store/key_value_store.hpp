#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zelvane {

// One stored value: a 32-bit integer, a 32-bit float or a text.
using StoredValue = std::variant<std::int32_t, float, std::string>;

// A persistent map from keys to values. Reads and writes work in memory; `flush` puts every
// change since the last flush on disk atomically (written beside the file, then renamed over
// it), so that a crash keeps either the old or the new store, never a torn one. The engine
// flushes at the end of every frame.
//
// Opening reads what can be read: a wrong-typed or out-of-range entry, an unknown section or a
// cut-off end drops only what is bad, logs it and keeps a copy of the file as it was beside it
// ("<name>.damaged-<stamp>"). A file with nothing readable is moved aside whole
// ("<name>.unreadable-<stamp>") and the store starts empty.
class KeyValueStore {
public:
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;
  KeyValueStore(KeyValueStore&&) = default;
  KeyValueStore& operator=(KeyValueStore&&) = default;
  virtual ~KeyValueStore();

  std::int32_t get_int(std::string_view key) const;
  float get_float(std::string_view key) const;
  std::string get_text(std::string_view key) const;
  std::optional<StoredValue> find(std::string_view key) const;

  void set_int(std::string_view key, std::int32_t value);
  // Throws std::invalid_argument for an infinity or NaN, which the file could not hold.
  void set_float(std::string_view key, float value);
  void set_text(std::string_view key, std::string value);
  bool has(std::string_view key) const;
  void remove(std::string_view key);
  // The keys that begin with `prefix`, in order.
  std::vector<std::string> keys_with_prefix(std::string_view prefix) const;

  // Writes pending changes to disk; does nothing when nothing changed or there is no file.
  void flush();
  bool dirty() const { return m_dirty; }
  const std::filesystem::path& path() const { return m_path; }

protected:
  enum class Access { everyone_reads, owner_only };
  // An empty path keeps the store in memory only.
  KeyValueStore(std::filesystem::path path, Access access, std::string_view kind);

private:
  void load();
  void set(std::string_view key, StoredValue value);

  std::filesystem::path m_path;
  Access m_access;
  std::string m_kind;
  std::map<std::string, StoredValue, std::less<>> m_values;
  bool m_dirty = false;
};

// The game's preference store: every key of the vocabulary in state/preference_keys.hpp
// except the credentials.
class PreferenceStore final : public KeyValueStore {
public:
  PreferenceStore() : PreferenceStore(std::filesystem::path{}) {}
  explicit PreferenceStore(std::filesystem::path path)
      : KeyValueStore(std::move(path), Access::everyone_reads, "preference store") {}
};

// The protected credential store: its own file, readable by the user alone. Its values never
// reach the log.
class CredentialStore final : public KeyValueStore {
public:
  CredentialStore() : CredentialStore(std::filesystem::path{}) {}
  explicit CredentialStore(std::filesystem::path path)
      : KeyValueStore(std::move(path), Access::owner_only, "credential store") {}
};

} // namespace zelvane
