/*
 * Checks a key-value store that can be opened on a JSON file split into float, int and text
 * sections. The fixture gives each test an empty folder and a log sink, so a test can plant a
 * file, open a store on it and look at three things: the values read, the lines logged and the
 * files left in the folder. Values that are set reach the disk on flush(). A table of damaged
 * files covers what is kept, what is reported and what is put aside.
 */
#include "platform/core/log.hpp"
#include "platform/store/atomic_file.hpp"
#include "platform/store/key_value_store.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace zelvane {
namespace {

class KeyValueStoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps parallel runs apart. A parameterised test's name holds a slash, as in
    // KeepsEveryWellFormedEntryAndReportsWhatItDropped/half_a_file, so the folder is nested and
    // create_directories has to make its parent too.
    m_folder = std::filesystem::temp_directory_path() /
               ("zelvane-store-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
    log().add_sink(m_log);
  }
  void TearDown() override {
    log().remove_sink(m_log);
    std::filesystem::remove_all(m_folder);
  }

  std::filesystem::path m_folder;
  std::shared_ptr<MemoryLogSink> m_log = std::make_shared<MemoryLogSink>();
};

TEST_F(KeyValueStoreTest, MissingKeysReadAsZeroAndEmpty) {
  PreferenceStore store;
  EXPECT_EQ(store.get_int("LOCAL:LEVEL"), 0);
  EXPECT_EQ(store.get_float("LOCAL:MONEY"), 0.0F);
  EXPECT_EQ(store.get_text("COLL"), "");
  EXPECT_FALSE(store.has("COLL"));
}

TEST_F(KeyValueStoreTest, DeleteForgetsAKey) {
  PreferenceStore store;
  store.set_text("COLL", "003");
  EXPECT_TRUE(store.has("COLL"));
  store.remove("COLL");
  EXPECT_FALSE(store.has("COLL"));
  EXPECT_EQ(store.get_text("COLL"), "");
}

TEST_F(KeyValueStoreTest, ValuesSurviveAReopenWithTheirTypes) {
  const auto path = m_folder / "preferences.json";
  {
    PreferenceStore store(path);
    store.set_int("LOCAL:XP", -7);
    store.set_float("LOCAL:MONEY", 0.69F);
    store.set_text("LOCAL:003", "|9991|10005|");
    store.flush();
  }
  PreferenceStore store(path);
  EXPECT_EQ(store.get_int("LOCAL:XP"), -7);
  // Exact equality: the file has to hold enough digits to rebuild the same float.
  EXPECT_EQ(store.get_float("LOCAL:MONEY"), 0.69F);
  EXPECT_EQ(store.get_text("LOCAL:003"), "|9991|10005|");
  // std::get throws when the variant holds another type, so this proves the value came back as a
  // float and not as an integer or a text.
  EXPECT_EQ(std::get<float>(*store.find("LOCAL:MONEY")), 0.69F);
}

TEST_F(KeyValueStoreTest, UnflushedWritesAreNotOnDiskAndFlushedOnesAre) {
  const auto path = m_folder / "preferences.json";
  PreferenceStore store(path);
  store.set_int("WF", 3);
  EXPECT_FALSE(std::filesystem::exists(path));
  store.flush();
  // A second store on the same path sees only what is in the file, not what the first still holds
  // in memory.
  EXPECT_EQ(PreferenceStore(path).get_int("WF"), 3);
}

TEST_F(KeyValueStoreTest, AnUnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
  const auto path = m_folder / "preferences.json";
  std::ofstream(path) << "\x01garbage{{{";
  PreferenceStore store(path);
  EXPECT_FALSE(store.has("anything"));
  int kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(m_folder)) {
    if (entry.path().filename().string().starts_with("preferences.json.unreadable-")) {
      ++kept;
    }
  }
  EXPECT_EQ(kept, 1);
  const auto lines = m_log->take();
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_EQ(lines[0].level, LogLevel::error);
  store.set_int("WF", 1);
  store.flush();
  EXPECT_EQ(PreferenceStore(path).get_int("WF"), 1);
}

// A damaged file: what it holds, what must be read from it, what is reported dropped, and what
// is left beside it.
enum class LeftBeside { nothing, copy, whole_file_moved };

struct DamagedFile {
  const char* name;
  std::string content;
  // Compared by type as well as value: 13 held as an int does not match 13 held as a float.
  std::map<std::string, StoredValue> kept;
  std::vector<std::string> dropped;
  LeftBeside beside;

  // googletest finds this by argument lookup and prints the case's name instead of its raw bytes.
  friend void PrintTo(const DamagedFile& file, std::ostream* out) { *out << file.name; }
};

// The player's own entries, intact in every case that keeps them.
const std::string k_player = R"("float":{"LOCAL:MONEY":1234.5},"int":{"LOCAL:LEVEL":13},)";
const std::map<std::string, StoredValue> k_player_kept = {{"LOCAL:MONEY", 1234.5F},
                                                          {"LOCAL:LEVEL", 13}};

// insert() leaves a key that is already there alone, so an entry passed in wins over the player's.
std::map<std::string, StoredValue> with_player(std::map<std::string, StoredValue> more) {
  more.insert(k_player_kept.begin(), k_player_kept.end());
  return more;
}

// The cuts below rely on this exact text. Dropping the last 12 characters takes away 013|9991|"}}
// and leaves "LOCAL:003":"|10 at the end; cutting two characters past the start of :75} leaves
// "LOCAL:XP":7 there.
const std::string k_whole =
    R"({"float":{"LOCAL:MONEY":1234.5},"int":{"LOCAL:LEVEL":13,"LOCAL:XP":75},)"
    R"("text":{"COLL":"003","LOCAL:003":"|10013|9991|"}})";

// Built at startup in order of definition, so it must stay below the strings and maps it uses. In
// the cases that add a second float section after the player's, LOCAL:MONEY must still be read, so
// a repeated section adds to the first instead of replacing it. 12345678901 is above the 32-bit
// limit of 2147483647, and 1e39 is above the largest float, about 3.4e38.
const std::vector<DamagedFile> k_damaged_files = {
    {"one entry of the wrong type",
     "{" + k_player + R"("text":{"COLL":"003","LOCAL:XP":7}})",
     with_player({{"COLL", std::string("003")}}),
     {"text LOCAL:XP: found a number"},
     LeftBeside::copy},
    {"a section missing",
     R"({"float":{"LOCAL:MONEY":1234.5},"int":{"LOCAL:LEVEL":13}})",
     k_player_kept,
     {},
     LeftBeside::nothing},
    {"an unknown section",
     "{" + k_player + R"("text":{},"bool":{"SE:SFX":true}})",
     k_player_kept,
     {"bool SE:SFX: an unknown section"},
     LeftBeside::copy},
    {"a section that is no object",
     "{" + k_player + R"("text":"|"})",
     k_player_kept,
     {"section text: found a text"},
     LeftBeside::copy},
    {"an integer outside 32 bits",
     R"({"float":{"LOCAL:MONEY":1234.5},"int":{"LOCAL:LEVEL":13,"LOCAL:XP":12345678901}})",
     k_player_kept,
     {"int LOCAL:XP: found an integer outside 32 bits"},
     LeftBeside::copy},
    {"a null float",
     "{" + k_player + R"("float":{"AD:Glow":null},"text":{}})",
     k_player_kept,
     {"float AD:Glow: found null"},
     LeftBeside::copy},
    {"a float beyond 32 bits",
     "{" + k_player + R"("float":{"AD:Glow":1e39}})",
     k_player_kept,
     {"float AD:Glow: found a number that is not a finite float"},
     LeftBeside::copy},
    {"an entry that is a list",
     "{" + k_player + R"("text":{"COLL":["003"],"WF":"x"}})",
     with_player({{"WF", std::string("x")}}),
     {"text COLL: found a list"},
     LeftBeside::copy},
    // Cut inside the value of LOCAL:003: the entries before it count, COLL included.
    {"half a file",
     k_whole.substr(0, k_whole.size() - 12),
     with_player({{"LOCAL:XP", 75}, {"COLL", std::string("003")}}),
     {"everything from byte"},
     LeftBeside::copy},
    // Cut inside the number 75: "LOCAL:XP" would read as 7, so it is dropped.
    {"cut inside a number",
     k_whole.substr(0, k_whole.find(":75}") + 2),
     k_player_kept,
     {"everything from byte"},
     LeftBeside::copy},
    {"not JSON", "\x01garbage{{{", {}, {}, LeftBeside::whole_file_moved},
    {"JSON but not sections",
     "[1, 2]",
     {},
     {"the whole file: found a list, not sections"},
     LeftBeside::copy},
};

class DamagedStoreFileTest : public KeyValueStoreTest,
                             public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedStoreFileTest, KeepsEveryWellFormedEntryAndReportsWhatItDropped) {
  const auto& damaged = GetParam();
  const auto path = m_folder / "preferences.json";
  // Binary mode writes the bytes unchanged, so the copy can be compared with them later.
  std::ofstream(path, std::ios::binary) << damaged.content;
  {
    PreferenceStore store(path);
    for (const auto& [key, value] : damaged.kept) {
      EXPECT_EQ(store.find(key), std::optional<StoredValue>(value)) << key;
    }
    // take() also empties the sink, so the check at the end sees only lines from the second
    // opening.
    const auto lines = m_log->take();
    if (damaged.beside == LeftBeside::nothing) {
      EXPECT_TRUE(lines.empty());
    } else {
      ASSERT_EQ(lines.size(), 1U);
      EXPECT_EQ(lines[0].level, LogLevel::error);
      for (const auto& dropped : damaged.dropped) {
        EXPECT_NE(lines[0].text.find(dropped), std::string::npos) << lines[0].text;
      }
    }
  }
  std::vector<std::string> beside;
  for (const auto& entry : std::filesystem::directory_iterator(m_folder)) {
    beside.push_back(entry.path().filename().string());
  }
  std::erase(beside, "preferences.json");
  switch (damaged.beside) {
  case LeftBeside::nothing:
    EXPECT_TRUE(beside.empty());
    break;
  case LeftBeside::copy: {
    ASSERT_EQ(beside.size(), 1U);
    EXPECT_TRUE(beside[0].starts_with("preferences.json.damaged-")) << beside[0];
    EXPECT_EQ(read_file(m_folder / beside[0]), damaged.content);
    break;
  }
  case LeftBeside::whole_file_moved:
    ASSERT_EQ(beside.size(), 1U);
    EXPECT_TRUE(beside[0].starts_with("preferences.json.unreadable-")) << beside[0];
    break;
  }
  // What was kept is written back without the damage, and reads again with nothing dropped.
  PreferenceStore reopened(path);
  // The test calls no flush(), so the repaired file has to come from opening or closing the first
  // store.
  for (const auto& [key, value] : damaged.kept) {
    EXPECT_EQ(reopened.find(key), std::optional<StoredValue>(value)) << key;
  }
  EXPECT_TRUE(m_log->take().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedStoreFileTest, ::testing::ValuesIn(k_damaged_files),
                         [](const auto& tested) {
                           // googletest allows only letters, digits and underscores in these
                           // names, so "half a file" becomes half_a_file; two cases must not end
                           // up with the same name.
                           std::string name = tested.param.name;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

TEST_F(KeyValueStoreTest, ADamagedCredentialFileLogsNoValueAndItsCopyIsTheOwnersAlone) {
  const auto path = m_folder / "credentials.json";
  std::ofstream(path) << R"({"text":{"TOKEN":"secret-token-value","REG:PASSWORD":1}})";
  const CredentialStore store(path);
  EXPECT_EQ(store.get_text("TOKEN"), "secret-token-value");
  const auto lines = m_log->take();
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_NE(lines[0].text.find("text REG:PASSWORD: found a number"), std::string::npos);
  // The report may name the key and the kind of value found, but not a value, even one from an
  // intact entry.
  EXPECT_EQ(lines[0].text.find("secret-token-value"), std::string::npos) << lines[0].text;
  int copies = 0;
  for (const auto& entry : std::filesystem::directory_iterator(m_folder)) {
    if (entry.path().filename().string().starts_with("credentials.json.damaged-")) {
      ++copies;
      struct stat status {};
      ASSERT_EQ(::stat(entry.path().c_str(), &status), 0);
      // 0777 masks off the file type bits; 0600 is read and write for the owner and nothing for
      // anyone else.
      EXPECT_EQ(status.st_mode & 0777U, 0600U);
    }
  }
  EXPECT_EQ(copies, 1);
}

TEST_F(KeyValueStoreTest, ANonFiniteFloatIsRefusedAndTheStoreKeepsItsValue) {
  PreferenceStore store;
  store.set_float("LOCAL:MONEY", 5.0F);
  for (const float wrong :
       {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN()}) {
    // JSON has no form for infinity or NaN. The refusal must come before the stored 5 is touched.
    EXPECT_THROW(store.set_float("LOCAL:MONEY", wrong), std::invalid_argument);
  }
  EXPECT_EQ(store.get_float("LOCAL:MONEY"), 5.0F);
}

TEST_F(KeyValueStoreTest, TheCredentialFileIsTheOwnersAloneAndItsValuesNeverReachTheLog) {
  const auto path = m_folder / "credentials.json";
  {
    CredentialStore store(path);
    store.set_text("TOKEN", "secret-token-value");
    store.flush();
  }
  struct stat status {};
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777U, 0600U);

  // A damaged credential file must not leak its content through the parser's message.
  std::ofstream(path) << R"({"text":{"TOKEN":"secret-token-value")";
  CredentialStore damaged(path);
  for (const auto& line : m_log->take()) {
    EXPECT_EQ(line.text.find("secret-token-value"), std::string::npos) << line.text;
  }
  // The text stops right after the closing quote of TOKEN's value, and the entry is still not
  // kept: a value directly followed by the cut does not count, even when its quote is closed.
  EXPECT_FALSE(damaged.has("TOKEN"));
}

} // namespace
} // namespace zelvane
