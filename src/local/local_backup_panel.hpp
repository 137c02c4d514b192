#pragma once

#include "platform/engine/controller_type.hpp"

#include <filesystem>
#include <string>
#include <string_view>

namespace zelvane::local {

// The backup controls of the local settings panel. Each step takes the file's path as its
// argument, or from the field `BackupPath` when the argument is empty, and says in
// `BackupMessage` what came of it. A successful import (or bringing back the game it replaced)
// loads Lmenu again, so that everything shown is read from the new state.
class LocalBackupPanel final : public Controller {
public:
  static void describe(ControllerTable<LocalBackupPanel>& table);

  void ExportBackup(const std::string& path);
  void ImportBackup(const std::string& path);
  void RestoreBeforeImport();

private:
  std::filesystem::path chosen_file(const std::string& path) const;
  void tell(std::string_view message) const;
};

} // namespace zelvane::local
