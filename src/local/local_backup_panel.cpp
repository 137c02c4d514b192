/*
 * Turns the three backup operations into calls on the state layer, with one pattern for success
 * and refusal. A BackupRefused is caught here, logged as a warning, and its text shown in the
 * panel; an exception of another type passes through to the caller. The panel keeps no state of
 * its own between calls.
 */
#include "local/local_backup_panel.hpp"

#include "platform/core/log.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "state/local_backup.hpp"

namespace zelvane::local {

void LocalBackupPanel::describe(ControllerTable<LocalBackupPanel>& table) {
  table.operation("ExportBackup", &LocalBackupPanel::ExportBackup)
      .operation("ImportBackup", &LocalBackupPanel::ImportBackup)
      .operation("RestoreBeforeImport", &LocalBackupPanel::RestoreBeforeImport);
}

// A non-empty argument wins and the field is then not looked up.
std::filesystem::path LocalBackupPanel::chosen_file(const std::string& path) const {
  return path.empty() ? std::filesystem::path(screen().get("BackupPath").text())
                      : std::filesystem::path(path);
}

void LocalBackupPanel::tell(std::string_view message) const {
  screen().get("BackupMessage").set_text(std::string(message));
}

void LocalBackupPanel::ExportBackup(const std::string& path) {
  // Resolved once, so the message names the very path the backup was written to.
  const auto file = chosen_file(path);
  try {
    state::export_backup(engine().preferences(), engine().data_folder(), file);
    tell("Backup written to " + file.string());
  } catch (const state::BackupRefused& refusal) {
    log().warning(std::string("backup not written: ") + refusal.what());
    tell(refusal.what());
  }
}

void LocalBackupPanel::ImportBackup(const std::string& path) {
  try {
    state::import_backup(engine().preferences(), engine().data_folder(), chosen_file(path));
    // Reached only when the import did not throw. After a refusal the current screen stays, which
    // keeps the message in view.
    engine().load_screen("Lmenu");
  } catch (const state::BackupRefused& refusal) {
    log().warning(std::string("backup not imported: ") + refusal.what());
    tell(refusal.what());
  }
}

void LocalBackupPanel::RestoreBeforeImport() {
  try {
    state::restore_before_import(engine().preferences(), engine().data_folder());
    engine().load_screen("Lmenu");
  } catch (const state::BackupRefused& refusal) {
    log().warning(std::string("nothing brought back: ") + refusal.what());
    tell(refusal.what());
  }
}

} // namespace zelvane::local
