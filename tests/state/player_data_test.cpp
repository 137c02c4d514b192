/*
 * Checks a JSON store addressed by dotted paths, where setting a value saves the file at once and
 * problems are logged instead of thrown. The fixture gives each test an empty folder and captures
 * the log, so a test can compare the value in memory, the file on disk and the exact messages. The
 * groups cover paths, increments with conversion, unreadable files and failed saves.
 */
#include "state/player_data.hpp"

#include "platform/store/atomic_file.hpp"
#include "tests/support/scratch_folder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zelvane::state {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using zelvane::testing::LogCapture;
using zelvane::testing::ScratchFolder;

class PlayerDataTest : public ::testing::Test {
protected:
  std::filesystem::path file() const { return m_folder / "playerdata.json"; }
  // Parses what is on disk, not what a PlayerData holds in memory; it throws when no file was
  // written.
  PlayerValue file_json() const { return PlayerValue::parse(read_file(file()).value()); }

  ScratchFolder m_folder;
  LogCapture m_log;
};

TEST_F(PlayerDataTest, SettingANestedPathWritesNestedObjectsIndentedByTwoBlanks) {
  PlayerData player(file());
  player.SetValue("a.b", 5);
  EXPECT_EQ(read_file(file()), "{\n  \"a\": {\n    \"b\": 5\n  }\n}");
  EXPECT_THAT(m_log.take(), IsEmpty());
}

// Writing is more forgiving than reading: the 7 at a.b gives way to a dictionary that holds c,
// whereas GetValue on such a path logs an error and returns nothing.
TEST_F(PlayerDataTest, SettingThroughAValueReplacesItByADictionary) {
  PlayerData player(file());
  player.SetValue("a.b", 7);
  player.SetValue("a.b.c", "deep");
  EXPECT_EQ(file_json(), PlayerValue::parse(R"({"a": {"b": {"c": "deep"}}})"));
}

TEST_F(PlayerDataTest, AKeyWithoutDotsIsOneSegment) {
  PlayerData player(file());
  player.SetValue("coins", 12);
  player.SetValue("flag", true);
  EXPECT_EQ(file_json(), PlayerValue::parse(R"({"coins": 12, "flag": true})"));
  EXPECT_EQ(player.GetValue("coins"), PlayerValue(12));
}

TEST_F(PlayerDataTest, NestedValuesReadBackAsDictionariesAfterAReload) {
  // The temporary is gone at the end of this statement, so the next object has only the saved file
  // to read from.
  PlayerData(file()).SetValue("stats.packs.opened", 4);
  PlayerData player(file());
  EXPECT_TRUE(player.GetValue("stats.packs")->is_object());
  EXPECT_EQ(player.GetValue("stats.packs.opened"), PlayerValue(4));
  EXPECT_TRUE(player.GetValue("stats.packs.opened")->is_number_integer());
}

// The lookup stops at the first segment it cannot find, so z.b warns about z alone and never gets
// to b.
TEST_F(PlayerDataTest, GettingAMissingSegmentWarnsWithThatSegment) {
  PlayerData player(file());
  player.SetValue("a.b", 1);
  EXPECT_EQ(player.GetValue("a.x"), std::nullopt);
  EXPECT_EQ(player.GetValue("z.b"), std::nullopt);
  EXPECT_THAT(m_log.take(),
              ElementsAre("warning\tKey 'x' not found.", "warning\tKey 'z' not found."));
}

TEST_F(PlayerDataTest, GettingThroughAValueIsAnError) {
  PlayerData player(file());
  player.SetValue("a.b", 7);
  // The message names b, the segment that holds the plain 7, not c, which was asked for below it.
  EXPECT_EQ(player.GetValue("a.b.c"), std::nullopt);
  EXPECT_THAT(m_log.take(), ElementsAre("error\tExpected a nested dictionary at key 'b' but "
                                        "found a non-dictionary type."));
}

// A missing key counts as 0 and warns once: the first call stores 3, the second finds it and makes
// 5 without a message.
TEST_F(PlayerDataTest, IncrementingAMissingKeyStartsFromTheIncrement) {
  PlayerData player(file());
  player.IncrementValue("packs", 3);
  EXPECT_THAT(m_log.take(), ElementsAre("warning\tKey 'packs' not found."));
  player.IncrementValue("packs", 2);
  EXPECT_EQ(file_json(), PlayerValue::parse(R"({"packs": 5})"));
  EXPECT_THAT(m_log.take(), IsEmpty());
}

TEST_F(PlayerDataTest, IncrementingADictionaryChangesNothingAndLogsInFrench) {
  PlayerData player(file());
  player.SetValue("a.b", 1);
  // The raw text is compared, so even a save that wrote equal values in another layout would be
  // noticed.
  const auto before = read_file(file());
  player.IncrementValue("a", 1);
  EXPECT_EQ(read_file(file()), before);
  EXPECT_THAT(m_log.take(),
              ElementsAre("error\tTentative d'incrément sur un dictionnaire à la clé a. Vous "
                          "devez spécifier une clé plus profonde."));
}

struct IncrementCase {
  const char* stored; // JSON
  std::int64_t increment;
  const char* expected; // JSON, or null when the value must stay and an error be logged
  const char* shown;    // the value as the error shows it
};

class PlayerDataIncrementTest : public PlayerDataTest,
                                public ::testing::WithParamInterface<IncrementCase> {};

TEST_P(PlayerDataIncrementTest, ConvertsTheStoredValueToAnInteger) {
  const auto& tested = GetParam();
  PlayerData player(file());
  player.SetValue("v", PlayerValue::parse(tested.stored));
  player.IncrementValue("v", tested.increment);
  const auto lines = m_log.take();
  if (tested.expected != nullptr) {
    EXPECT_EQ(player.GetValue("v"), PlayerValue::parse(tested.expected));
    EXPECT_EQ(file_json()["v"], PlayerValue::parse(tested.expected));
    EXPECT_THAT(lines, IsEmpty());
  } else {
    // After a refused increment the file must still hold the stored value in its own type, such as
    // the text "abc" and not 0.
    EXPECT_EQ(file_json()["v"], PlayerValue::parse(tested.stored));
    ASSERT_EQ(lines.size(), 1U);
    // The message goes on with a cause after the colon, which is left unchecked.
    EXPECT_THAT(lines[0], HasSubstr(std::string("error\tErreur lors de la tentative d'incrément "
                                                "sur la clé v avec la valeur ") +
                                    tested.shown + ": "));
  }
}

// Fractions round to the nearest integer, halves to the even one: 2.5 becomes 2 and gives 3, while
// 3.5 becomes 4 and gives 5. Texts may have blanks and a sign around an integer, but "1.5" is
// refused although the number 2.4 is not. The last two cases are out of range: 1e300 does not fit
// 64 bits, and the highest 64-bit integer has no room for 1 more.
INSTANTIATE_TEST_SUITE_P(
    Values, PlayerDataIncrementTest,
    ::testing::Values(IncrementCase{"41", 1, "42", ""}, IncrementCase{"-5", 2, "-3", ""},
                      IncrementCase{"\"12\"", 1, "13", ""}, IncrementCase{"\" +7 \"", 1, "8", ""},
                      IncrementCase{"true", 1, "2", ""}, IncrementCase{"false", 4, "4", ""},
                      IncrementCase{"2.4", 1, "3", ""}, IncrementCase{"2.5", 1, "3", ""},
                      IncrementCase{"3.5", 1, "5", ""}, IncrementCase{"\"abc\"", 1, nullptr, "abc"},
                      IncrementCase{"\"1.5\"", 1, nullptr, "1.5"},
                      IncrementCase{"\"\"", 1, nullptr, ""},
                      IncrementCase{"[1]", 1, nullptr, "[1]"},
                      IncrementCase{"null", 1, nullptr, "null"},
                      IncrementCase{"1e300", 1, nullptr, "1e+300"},
                      IncrementCase{"9223372036854775807", 1, nullptr, "9223372036854775807"}));

// A missing file is the normal first start, unlike an unreadable one: no message and no file until
// something is set.
TEST_F(PlayerDataTest, AMissingFileLeavesTheDataEmptyAndWritesNothing) {
  const PlayerData player(file());
  EXPECT_TRUE(player.data.empty());
  EXPECT_EQ(player.filePath, file());
  EXPECT_FALSE(std::filesystem::exists(file()));
  EXPECT_THAT(m_log.take(), IsEmpty());
}

class PlayerDataUnreadableTest : public PlayerDataTest,
                                 public ::testing::WithParamInterface<const char*> {};

// The file is kept aside so that the first save cannot destroy what it held.
TEST_P(PlayerDataUnreadableTest, IsKeptAsideAndTheDataStartsEmpty) {
  write_file_atomically(file(), GetParam());
  PlayerData player(file());
  EXPECT_TRUE(player.data.empty());
  const auto lines = m_log.take();
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_THAT(lines[0], HasSubstr("error\tPlayer data "));
  EXPECT_THAT(lines[0], HasSubstr("could not be read"));

  // This save creates a new file under the old name, so the folder then holds two files, and the
  // one set aside must still have its first content byte for byte.
  player.SetValue("a", 1);
  const auto names = m_folder.file_names();
  ASSERT_EQ(names.size(), 2U);
  const auto aside = names[0] == "playerdata.json" ? names[1] : names[0];
  EXPECT_THAT(aside, ::testing::StartsWith("playerdata.json.unreadable-"));
  EXPECT_EQ(read_file(m_folder / aside), GetParam());
  EXPECT_EQ(file_json(), PlayerValue::parse(R"({"a": 1})"));
}

// Some of these are not JSON: a cut object, nothing at all, a byte that is not UTF-8. The others
// are valid JSON, but their top level is an array, a number or a text where an object is needed.
INSTANTIATE_TEST_SUITE_P(Contents, PlayerDataUnreadableTest,
                         ::testing::Values("{\"a\": 1", "[1, 2]", "5", "", "\"text\"",
                                           "{\"a\": \"\xff\"}"));

TEST_F(PlayerDataTest, AFailedSaveIsLoggedAndKeepsTheValueInMemory) {
  // A file where its folder should be makes every save fail.
  write_file_atomically(m_folder / "not-a-folder", "");
  PlayerData player(m_folder / "not-a-folder" / "playerdata.json");
  player.SetValue("a", 1);
  EXPECT_EQ(player.GetValue("a"), PlayerValue(1));
  // The log is taken once for both loading and saving, so the single line also shows that loading
  // from the impossible path stayed silent.
  const auto lines = m_log.take();
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_THAT(lines[0], HasSubstr("error\tPlayer data could not be saved to "));
}

TEST_F(PlayerDataTest, TextsThatAreNotUtf8AreSavedWithReplacementCharacters) {
  PlayerData player(file());
  player.SetValue("name", "a\xff");
  // These three bytes are U+FFFD in UTF-8. The replacement keeps the file loadable, since a file
  // with a raw \xff in it counts as unreadable.
  EXPECT_EQ(file_json()["name"], "a\xef\xbf\xbd");
  EXPECT_THAT(m_log.take(), IsEmpty());
}

} // namespace
} // namespace zelvane::state
