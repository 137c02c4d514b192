#pragma once

#include "platform/store/key_value_store.hpp"

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zelvane::state {

// What marks a backup of the local game, and the newest layout of it this game reads.
inline constexpr std::string_view k_backup_format = "zelvane-local-backup";
inline constexpr int k_backup_version = 1;
// Where an import keeps the state it replaced, in the data folder, so it can be brought back.
inline constexpr std::string_view k_state_before_import = "local-before-import.backup";

// The whole local game: its preferences (every "LOCAL:" key) and its files in the data folder,
// by name, with their content.
struct LocalState {
  std::map<std::string, StoredValue, std::less<>> preferences;
  std::map<std::string, std::string, std::less<>> files;

  bool operator==(const LocalState&) const = default;
};

// A backup that is refused, with the reason as the player reads it.
class BackupRefused : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

LocalState read_local_state(const PreferenceStore& preferences,
                            const std::filesystem::path& data_folder);
// Replaces the local state by `state`: local keys it does not hold are removed, and so are the
// local files.
void write_local_state(const LocalState& state, PreferenceStore& preferences,
                       const std::filesystem::path& data_folder);

// The backup file's text, and back. Reading checks the whole file before anything is used:
// throws BackupRefused for a damaged file, a file of another kind, a newer format or a value
// that the local game could not hold.
std::string backup_text(const LocalState& state);
LocalState parse_backup(std::string_view text);

// The player's side. Each throws BackupRefused, with nothing changed, when it cannot be done.
// Export writes the file whole or not at all.
void export_backup(const PreferenceStore& preferences, const std::filesystem::path& data_folder,
                   const std::filesystem::path& file);
// Keeps the current state aside (`k_state_before_import`) first, then puts the backup's in.
void import_backup(PreferenceStore& preferences, const std::filesystem::path& data_folder,
                   const std::filesystem::path& file);
// Brings back the state the last import replaced; the state it replaces is kept aside in turn.
void restore_before_import(PreferenceStore& preferences, const std::filesystem::path& data_folder);

} // namespace zelvane::state
