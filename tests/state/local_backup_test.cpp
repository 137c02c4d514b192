/*
 * Exercises backups of the local game: exporting preferences and data files to one file, importing
 * them again, and undoing an import. The fixture sets up a known game, play_on() then changes it,
 * and the tests compare whole LocalState values taken before and after. A refused operation must
 * throw BackupRefused and leave the state as it was, which the parameterised test checks for many
 * kinds of bad file.
 */
#include "state/local_backup.hpp"

#include "platform/store/atomic_file.hpp"
#include "state/opening_history.hpp"
#include "tests/support/scratch_folder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelvane::state {
namespace {

using ::testing::HasSubstr;
using zelvane::testing::ScratchFolder;

// A local game in the middle of play, with a setting of both modes beside it.
class LocalBackupTest : public ::testing::Test {
protected:
  // The preferences under LOCAL: are the game that the tests expect to travel with the backup,
  // along with the history file. SE:MUSIC lies outside that prefix and must survive an import.
  LocalBackupTest() {
    m_preferences.set_float("LOCAL:MONEY", 1234.5F);
    m_preferences.set_int("LOCAL:LEVEL", 7);
    m_preferences.set_text("LOCAL:001", "3,17,17,42");
    m_preferences.set_text("LOCAL:00905", "2");
    m_preferences.set_int("SE:MUSIC", 1);
    std::filesystem::create_directories(data());
    write_file_atomically(history(), "before the export\n");
  }

  std::filesystem::path data() const { return m_folder / "data"; }
  std::filesystem::path backup() const { return m_folder / "backup.zelvane"; }
  std::filesystem::path history() const { return data() / k_opening_history_file; }
  // Reads preferences and data folder afresh on each call, so a value kept from an earlier call is
  // a snapshot that later changes do not touch.
  LocalState state() const { return read_local_state(m_preferences, data()); }

  // Plays on after the export: money spent, cards kept, a key that the backup lacks.
  void play_on() {
    m_preferences.set_float("LOCAL:MONEY", 3.0F);
    m_preferences.set_text("LOCAL:001", "3,17,17,42,50");
    m_preferences.set_int("LOCAL:OPENED00901", 2);
    write_file_atomically(history(), "before the export\nafter the export\n");
  }

  ScratchFolder m_folder;
  PreferenceStore m_preferences;
};

// An import replaces the game instead of merging into it: money goes back from 3.0 to 1234.5, the
// history loses its second line, and the key that only play_on() set is gone.
TEST_F(LocalBackupTest, ExportThenImportGivesBackTheSameState) {
  const auto exported = state();
  export_backup(m_preferences, data(), backup());
  play_on();
  import_backup(m_preferences, data(), backup());
  EXPECT_EQ(state(), exported);
  EXPECT_EQ(read_file(history()), "before the export\n");
  EXPECT_FALSE(m_preferences.has("LOCAL:OPENED00901"));
  EXPECT_EQ(m_preferences.get_int("SE:MUSIC"), 1);
}

// The import keeps the state it replaces, and each restore swaps that copy with the current one.
// The first restore therefore brings back the played state, and the second the exported state
// again.
TEST_F(LocalBackupTest, TheStateAnImportReplacedCanBeBroughtBackAndSwappedAgain) {
  const auto exported = state();
  export_backup(m_preferences, data(), backup());
  play_on();
  const auto played = state();
  import_backup(m_preferences, data(), backup());
  restore_before_import(m_preferences, data());
  EXPECT_EQ(state(), played);
  restore_before_import(m_preferences, data());
  EXPECT_EQ(state(), exported);
}

TEST_F(LocalBackupTest, NothingToBringBackBeforeAnyImport) {
  const auto before = state();
  EXPECT_THROW(restore_before_import(m_preferences, data()), BackupRefused);
  EXPECT_EQ(state(), before);
}

// These values are easy to lose in text: 0.1F has no exact binary form, so it needs enough digits
// to read back the same, and the text holds a line break, quotes and a letter outside ASCII.
TEST_F(LocalBackupTest, ValuesKeepTheirKindAndExactValue) {
  m_preferences.set_float("LOCAL:XP", 0.1F);
  // The lowest 32-bit integer is written as a difference because 2147483648 does not fit an int
  // before the minus sign applies.
  m_preferences.set_int("LOCAL:DAILYOPENED", -2147483647 - 1);
  m_preferences.set_text("LOCAL:DAILYDAY", "line\none \"quoted\" é");
  const auto before = state();
  EXPECT_EQ(parse_backup(backup_text(before)), before);
}

struct RefusedFile {
  std::string name;
  // What the file holds, made from a good backup's text.
  std::string (*make)(const std::string& good);
  // A part of the refusal's message, not the whole of it.
  std::string reason;
};

class RefusedBackupTest : public LocalBackupTest,
                          public ::testing::WithParamInterface<RefusedFile> {};

// The game is played on after the export, so the current state differs from the one in the file
// and even a partly applied import would show in the comparison.
TEST_P(RefusedBackupTest, IsRefusedWithItsReasonAndTheStateUnchanged) {
  export_backup(m_preferences, data(), backup());
  const auto good = read_file(backup()).value();
  write_file_atomically(backup(), GetParam().make(good));
  play_on();
  const auto before = state();
  try {
    import_backup(m_preferences, data(), backup());
    // Only BackupRefused is caught below, so an exception of another type also fails the test.
    FAIL() << "the file was imported";
  } catch (const BackupRefused& refusal) {
    EXPECT_THAT(refusal.what(), HasSubstr(GetParam().reason));
  }
  EXPECT_EQ(state(), before);
  // Nothing was replaced, so nothing is kept aside either.
  EXPECT_FALSE(std::filesystem::exists(data() / k_state_before_import));
}

// The reason depends on how far the file can be understood. Without the header line it is no
// backup at all, even when it is valid JSON; a higher format number is named as newer; a known
// header with a broken or unacceptable rest is damaged.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedBackupTest,
    ::testing::Values(
        RefusedFile{"CutInTheMiddle",
                    [](const std::string& good) { return good.substr(0, good.size() / 2); },
                    "damaged"},
        RefusedFile{"CutAfterTheHeader",
                    [](const std::string& good) { return good.substr(0, good.find('\n')); },
                    "damaged"},
        RefusedFile{"LastByteLost",
                    [](const std::string& good) { return good.substr(0, good.size() - 2); },
                    "damaged"},
        RefusedFile{"AnotherProgramsJson",
                    [](const std::string&) { return std::string(R"({"preferences": {}})"); },
                    "not a Zelvane backup"},
        RefusedFile{"APicture",
                    [](const std::string&) { return std::string("\x89PNG\r\n\x1a\n", 8); },
                    "not a Zelvane backup"},
        RefusedFile{"Empty", [](const std::string&) { return std::string(); },
                    "not a Zelvane backup"},
        RefusedFile{"NewerFormat",
                    [](const std::string& good) {
                      // Only the header changes: the text from the first line break on is still
                      // that of the good backup, so the number alone causes the refusal.
                      return "zelvane-local-backup 2" + good.substr(good.find('\n'));
                    },
                    "newer version of Zelvane (format 2)"},
        RefusedFile{"VersionNoNumber",
                    [](const std::string& good) {
                      return "zelvane-local-backup x" + good.substr(good.find('\n'));
                    },
                    "damaged"},
        RefusedFile{"KeyOfTheOnlineGame",
                    [](const std::string&) {
                      // Well-formed JSON, but the key lacks the LOCAL: prefix, so an import must
                      // not be a way to set it.
                      return std::string("zelvane-local-backup 1\n"
                                         R"({"preferences": {"MONEY": {"float": 9e9}}, )"
                                         R"("files": {}})");
                    },
                    "damaged"},
        RefusedFile{"IntegerOutOfRange",
                    [](const std::string&) {
                      // 4294967296 is 2 to the power of 32; cut down to 32 bits it would silently
                      // become level 0.
                      return std::string("zelvane-local-backup 1\n"
                                         R"({"preferences": {"LOCAL:LEVEL": {"int": 4294967296}})"
                                         R"(, "files": {}})");
                    },
                    "damaged"},
        RefusedFile{"FileOutsideTheGame",
                    [](const std::string&) {
                      // Joined to the data folder, this name would lead to a file beside that
                      // folder.
                      return std::string("zelvane-local-backup 1\n"
                                         R"({"preferences": {}, "files": {"../escape": "x"}})");
                    },
                    "damaged"}),
    [](const auto& test) { return test.param.name; });

TEST_F(LocalBackupTest, AMissingFileOrAFolderIsNoBackup) {
  const auto before = state();
  EXPECT_THROW(import_backup(m_preferences, data(), m_folder / "none"), BackupRefused);
  EXPECT_THROW(import_backup(m_preferences, data(), m_folder.path()), BackupRefused);
  EXPECT_EQ(state(), before);
}

// The data folder is refused even for a file name that is still free, and the last check shows
// that the refusal comes before anything is written.
TEST_F(LocalBackupTest, ExportRefusesAFolderAnEmptyPathAndTheDataFolder) {
  std::filesystem::create_directories(data());
  EXPECT_THROW(export_backup(m_preferences, data(), ""), BackupRefused);
  EXPECT_THROW(export_backup(m_preferences, data(), m_folder.path()), BackupRefused);
  EXPECT_THROW(export_backup(m_preferences, data(), data() / "preferences.json"), BackupRefused);
  EXPECT_FALSE(std::filesystem::exists(data() / "preferences.json"));
}

} // namespace
} // namespace zelvane::state
