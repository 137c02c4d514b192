/*
 * Turns the local game, meaning the preferences under the local prefix and the listed data files,
 * into one text and back. Export reads the state, writes it as a header line followed by JSON, and
 * saves that to the chosen path. Import and restore share a path: the text is parsed and checked
 * in full, the current state is saved aside, and only then is the new one written. Refusals travel
 * as BackupRefused, whose message says what went wrong.
 */
#include "state/local_backup.hpp"

#include "platform/store/atomic_file.hpp"
#include "state/opening_history.hpp"
#include "state/preference_keys.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

namespace zelvane::state {

namespace {

using nlohmann::json;

// The local game's files in the data folder. Only these names are read from a backup, so that
// a file cannot name a place outside the data folder.
constexpr std::array<std::string_view, 1> k_local_files{k_opening_history_file};
// Far above any real backup; a larger file is no backup of ours, and is not read whole.
constexpr std::uintmax_t k_largest_backup = std::uintmax_t{16} * 1024 * 1024;

constexpr std::string_view k_damaged =
    "This backup is damaged (it may have been cut short) and cannot be imported.";

// The first line: the format's name and its version, so that a file of another program or of
// a newer game is told apart before its body is read.
std::string header(int version) {
  return std::string(k_backup_format) + " " + std::to_string(version) + "\n";
}

// The single key records which type the preference had, since JSON numbers alone would not keep
// int and float apart: an int 3 becomes {"int": 3}, a float 3 becomes {"float": 3.0}. stored_value
// relies on this shape when reading back.
json value_json(const StoredValue& value) {
  if (const auto* integer = std::get_if<std::int32_t>(&value)) {
    return {{"int", *integer}};
  }
  if (const auto* real = std::get_if<float>(&value)) {
    return {{"float", *real}};
  }
  return {{"text", std::get<std::string>(value)}};
}

StoredValue stored_value(const json& entry) {
  if (!entry.is_object() || entry.size() != 1) {
    throw BackupRefused(std::string(k_damaged));
  }
  const auto& [kind, value] = *entry.items().begin();
  if (kind == "int" && value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    // Refused rather than narrowed: 2147483648 is one above the largest int32, so it fails here
    // and falls through to the throw at the end.
    if (number >= std::numeric_limits<std::int32_t>::min() &&
        number <= std::numeric_limits<std::int32_t>::max()) {
      return static_cast<std::int32_t>(number);
    }
  } else if (kind == "float" && value.is_number()) {
    const auto number = value.get<double>();
    // The range is tested while the number is still a double, because casting one beyond the float
    // range is undefined. 1e39 is a valid double but exceeds the float maximum of about 3.4e38, so
    // it is refused.
    if (std::isfinite(number) && std::abs(number) <= std::numeric_limits<float>::max()) {
      return static_cast<float>(number);
    }
  } else if (kind == "text" && value.is_string()) {
    return value.get<std::string>();
  }
  throw BackupRefused(std::string(k_damaged));
}

bool is_local_file(std::string_view name) {
  return std::ranges::find(k_local_files, name) != k_local_files.end();
}

// The version the header names; refuses what is not one of our backups, or a newer one.
int checked_version(std::string_view first_line) {
  const auto marker = std::string(k_backup_format) + " ";
  if (!first_line.starts_with(marker)) {
    throw BackupRefused("This file is not a Zelvane backup.");
  }
  const auto number = first_line.substr(marker.size());
  int version = 0;
  for (const char digit : number) {
    if (digit < '0' || digit > '9' || version > k_backup_version) {
      throw BackupRefused(std::string(k_damaged));
    }
    version = version * 10 + (digit - '0');
  }
  // A marker with no digits after it never enters the loop, and version 0 passes through it, so
  // both are caught here.
  if (number.empty() || version < 1) {
    throw BackupRefused(std::string(k_damaged));
  }
  if (version > k_backup_version) {
    throw BackupRefused("This backup was made by a newer version of Zelvane (format " +
                        std::string(number) + "); update the game to import it.");
  }
  return version;
}

std::string read_backup_file(const std::filesystem::path& file) {
  std::error_code failure;
  // The error code overload does not throw for a missing path; it returns a status that is not a
  // regular file, which the next test refuses.
  const auto status = std::filesystem::status(file, failure);
  if (!std::filesystem::is_regular_file(status)) {
    throw BackupRefused("There is no backup file at " + file.string() + ".");
  }
  // The size is checked before the content is loaded, to bound the memory used. When file_size
  // fails it sets the error code, which is read after the call.
  if (std::filesystem::file_size(file, failure) > k_largest_backup || failure) {
    throw BackupRefused("This file is not a Zelvane backup.");
  }
  auto text = read_file(file);
  if (!text) {
    throw BackupRefused("The backup at " + file.string() + " cannot be read.");
  }
  return std::move(*text);
}

// Keeps the state the import replaces, then puts the new one in; nothing changes when the
// state cannot be kept aside.
void replace_state(const LocalState& next, PreferenceStore& preferences,
                   const std::filesystem::path& data_folder) {
  // Read before anything is written, so the copy kept aside is the state from before the import.
  const auto current = read_local_state(preferences, data_folder);
  try {
    write_file_atomically(data_folder / k_state_before_import, backup_text(current));
  } catch (const std::system_error& failure) {
    throw BackupRefused("The current game could not be kept aside (" + std::string(failure.what()) +
                        "); nothing was imported.");
  }
  // Reached only once the earlier game is on disk, so restore_before_import has something to go
  // back to even if this write stops halfway.
  write_local_state(next, preferences, data_folder);
}

} // namespace

// A file that cannot be read gets no entry at all, which differs from an entry with empty content:
// write_local_state removes the file in the first case and writes an empty one in the second.
LocalState read_local_state(const PreferenceStore& preferences,
                            const std::filesystem::path& data_folder) {
  LocalState state;
  for (const auto& key : preferences.keys_with_prefix(keys::k_local_prefix)) {
    if (auto value = preferences.find(key)) {
      state.preferences.emplace(key, std::move(*value));
    }
  }
  for (const auto name : k_local_files) {
    if (auto content = read_file(data_folder / name)) {
      state.files.emplace(name, std::move(*content));
    }
  }
  return state;
}

// Replaces the local state instead of merging into it. With keys a and b stored and a state
// holding b and c, a is removed, b is overwritten and c is added. Preferences outside the local
// prefix are not removed.
void write_local_state(const LocalState& state, PreferenceStore& preferences,
                       const std::filesystem::path& data_folder) {
  for (const auto& key : preferences.keys_with_prefix(keys::k_local_prefix)) {
    if (!state.preferences.contains(key)) {
      preferences.remove(key);
    }
  }
  for (const auto& [key, value] : state.preferences) {
    // The setter is picked from the type held in the variant, so a value goes back as the type it
    // was read with.
    std::visit(
        [&, &key = key](const auto& held) {
          using Held = std::decay_t<decltype(held)>;
          if constexpr (std::is_same_v<Held, std::int32_t>) {
            preferences.set_int(key, held);
          } else if constexpr (std::is_same_v<Held, float>) {
            preferences.set_float(key, held);
          } else {
            preferences.set_text(key, held);
          }
        },
        value);
  }
  for (const auto name : k_local_files) {
    const auto path = data_folder / name;
    if (const auto kept = state.files.find(name); kept != state.files.end()) {
      write_file_atomically(path, kept->second);
    } else {
      std::error_code ignored;
      std::filesystem::remove(path, ignored);
    }
  }
}

std::string backup_text(const LocalState& state) {
  // Both sections start as empty objects because parse_backup insists on finding them, even when
  // the game has no preferences or files yet.
  json body{{"preferences", json::object()}, {"files", json::object()}};
  for (const auto& [key, value] : state.preferences) {
    body["preferences"][key] = value_json(value);
  }
  for (const auto& [name, content] : state.files) {
    body["files"][name] = content;
  }
  return header(k_backup_version) + body.dump(1) + "\n";
}

LocalState parse_backup(std::string_view text) {
  const auto line_end = text.find('\n');
  // Checked before the missing line break is reported, so a one-line file of another program is
  // called foreign rather than damaged. Without a break, substr takes the whole text.
  checked_version(text.substr(0, line_end));
  if (line_end == std::string_view::npos) {
    throw BackupRefused(std::string(k_damaged));
  }
  // With exceptions turned off, a body that was cut short comes back as a discarded value and is
  // refused below like other damage.
  const auto body = json::parse(text.substr(line_end + 1), nullptr, false);
  if (body.is_discarded() || !body.is_object() || !body.contains("preferences") ||
      !body["preferences"].is_object() || !body.contains("files") || !body["files"].is_object()) {
    throw BackupRefused(std::string(k_damaged));
  }
  LocalState state;
  for (const auto& [key, entry] : body["preferences"].items()) {
    // Keeps a backup from setting preferences that do not belong to the local game.
    if (!key.starts_with(keys::k_local_prefix)) {
      throw BackupRefused(std::string(k_damaged));
    }
    state.preferences.emplace(key, stored_value(entry));
  }
  for (const auto& [name, content] : body["files"].items()) {
    if (!is_local_file(name) || !content.is_string()) {
      throw BackupRefused(std::string(k_damaged));
    }
    state.files.emplace(name, content.get<std::string>());
  }
  return state;
}

void export_backup(const PreferenceStore& preferences, const std::filesystem::path& data_folder,
                   const std::filesystem::path& file) {
  if (file.empty() || !file.has_filename()) {
    throw BackupRefused("Write the path of the backup file first.");
  }
  std::error_code failure;
  if (std::filesystem::exists(file, failure) && !std::filesystem::is_regular_file(file, failure)) {
    throw BackupRefused(file.string() + " is not a file; choose another path.");
  }
  // The game's own stores live there; a backup over one of them would wreck it.
  const auto folder = std::filesystem::weakly_canonical(data_folder, failure);
  // Resolving both paths first makes different spellings of one folder compare equal, and works
  // although the target file may not exist yet. For a data folder /d/game, the file
  // /d/game/../game/b.txt has the parent /d/game and is refused.
  const auto target = std::filesystem::weakly_canonical(file, failure).parent_path();
  if (target == folder) {
    throw BackupRefused("Choose a place outside the game's data folder for the backup.");
  }
  try {
    write_file_atomically(file, backup_text(read_local_state(preferences, data_folder)));
  } catch (const std::system_error& failure_to_write) {
    throw BackupRefused("The backup could not be written to " + file.string() + " (" +
                        failure_to_write.what() + ").");
  }
}

void import_backup(PreferenceStore& preferences, const std::filesystem::path& data_folder,
                   const std::filesystem::path& file) {
  // Reading and parsing finish before replace_state starts, so a refused file leaves the current
  // game as it was.
  replace_state(parse_backup(read_backup_file(file)), preferences, data_folder);
}

void restore_before_import(PreferenceStore& preferences, const std::filesystem::path& data_folder) {
  const auto aside = data_folder / k_state_before_import;
  const auto text = read_file(aside);
  if (!text) {
    throw BackupRefused("No game was replaced by an import; there is nothing to bring back.");
  }
  // The saved text is already in memory when replace_state overwrites that same file with the
  // current game. A restore therefore swaps the two: calling it again brings back the imported
  // game.
  replace_state(parse_backup(*text), preferences, data_folder);
}

} // namespace zelvane::state
