/*
 * Exports a local game to a backup file and imports it again, by running the whole program on
 * scripts. The scripts carry most of the checks themselves as expect commands, so a run that ends
 * with status 0 has passed them. One test makes the full round trip and undoes it; the others
 * spoil a good backup and check that the import refuses it and changes nothing.
 */
#include "platform/store/atomic_file.hpp"
#include "tests/e2e/run_fixture.hpp"

#include <gmock/gmock.h>

#include <string>

namespace zelvane::testing {
namespace {

using ::testing::HasSubstr;

// A local game with money and kept cards, its settings panel open.
constexpr const char* k_local_game = R"(load Lmenu
pref set LOCAL:MONEY float 77.5
pref set LOCAL:003 text |9991|10005|
pref set LOCAL:LEVEL int 4
press SettingsButton
)";

class BackupTest : public RunTest {
protected:
  // The blank in the name means that type and call must take the rest of their line as one path.
  std::string backup() const { return (m_folder / "my game.backup").string(); }

  void expect_run(const std::string& script) const {
    const auto result = run(script);
    EXPECT_EQ(result.status, 0) << result.err;
  }
};

TEST_F(BackupTest, ExportThenImportThroughThePanelGivesBackTheGameAndItCanBeUndone) {
  // After the export the game is changed in four ways, and OPENED00901 is set for the first time.
  // It reads 0 after the import, so importing replaces the game instead of merging into it. The
  // money 77.5 is shown rounded as 78. Restoring then brings back the values from just before the
  // import, not those of the export.
  expect_run(std::string(k_local_game) + "type BackupPath = " + backup() + R"(
press ExportBackup
expect get BackupMessage text == Backup written to )" +
             backup() + R"(
pref set LOCAL:MONEY float 1
pref set LOCAL:003 text |50|
pref delete LOCAL:LEVEL
pref set LOCAL:OPENED00901 int 3
press ImportBackup
expect screen == Lmenu
expect pref get LOCAL:MONEY == 77.5
expect pref get LOCAL:003 == |9991|10005|
expect pref get LOCAL:LEVEL == 4
expect pref get LOCAL:OPENED00901 == 0
expect get MoneyText text == 78 $
press SettingsButton
press RestoreBackup
expect screen == Lmenu
expect pref get LOCAL:MONEY == 1
expect pref get LOCAL:003 == |50|
expect pref get LOCAL:OPENED00901 == 3
)");
}

struct RefusedFile {
  // Also becomes part of the test's name, where GoogleTest allows letters, digits and underscores
  // but no blanks.
  std::string name;
  // A plain function pointer, so the lambdas below cannot capture anything; they work from the
  // good backup they are given.
  std::string (*make)(const std::string& good);
  std::string message;
};

// GoogleTest finds this by the argument's type and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const RefusedFile& file, std::ostream* out) { *out << file.name; }

// BackupTest already derives from the GoogleTest base class, so the parameter comes through
// WithParamInterface. TestWithParam would add that base a second time.
class RefusedBackupTest : public BackupTest, public ::testing::WithParamInterface<RefusedFile> {};

// The automation way: the panel's operation with the path as its argument.
TEST_P(RefusedBackupTest, IsRefusedWithAClearMessageAndNothingChanges) {
  expect_run(std::string(k_local_game) + "call LocalBackupPanel.ExportBackup " + backup() + "\n");
  write_file_atomically(backup(), GetParam().make(read_file(backup()).value()));
  // Money is set to 5 while the file holds 77.5, so even a partial import would show.
  expect_run(R"(load Lmenu
pref set LOCAL:MONEY float 5
call LocalBackupPanel.ImportBackup )" +
             backup() + R"(
expect screen == Lmenu
expect get BackupMessage text == )" +
             GetParam().message + R"(
expect pref get LOCAL:MONEY == 5
expect pref get LOCAL:003 == |9991|10005|
)");
  // The refusal must come before the current game is copied aside, or a rejected file would leave
  // a copy behind.
  EXPECT_FALSE(std::filesystem::exists(data_folder() / "local-before-import.backup"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedBackupTest,
    ::testing::Values(
        RefusedFile{"Truncated",
                    [](const std::string& good) { return good.substr(0, good.size() * 2 / 3); },
                    "This backup is damaged (it may have been cut short) and cannot be "
                    "imported."},
        RefusedFile{"AnotherProgramsFile",
                    [](const std::string&) { return std::string("[Desktop Entry]\nName=x\n"); },
                    "This file is not a Zelvane backup."},
        RefusedFile{"NewerFormat",
                    [](const std::string& good) {
                      // Replaces just the first line and keeps the rest of the good file, so the
                      // format number is the sole reason to refuse it.
                      return "zelvane-local-backup 7" + good.substr(good.find('\n'));
                    },
                    "This backup was made by a newer version of Zelvane (format 7); update "
                    "the game to import it."}),
    [](const auto& test) { return test.param.name; });

} // namespace
} // namespace zelvane::testing
