/*
 * Checks the preference and credential stores against real files in a temporary folder. Each test
 * gets a fresh folder and a log sink in memory, since some rules concern what is logged when a
 * file cannot be read. Writes stay in memory until flush(), and most tests open a second store on
 * the same path to see what reached the disk.
 */
#include "platform/core/log.hpp"
#include "platform/store/key_value_store.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace zelvane {
namespace {

class KeyValueStoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id and test name keep tests that run at the same time out of each other's
    // folders.
    m_folder = std::filesystem::temp_directory_path() /
               ("zelvane-store-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
    log().add_sink(m_log);
  }
  void TearDown() override {
    // The log outlives the test, so the sink has to be taken out again.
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
  EXPECT_EQ(store.get_float("LOCAL:MONEY"), 0.69F);
  EXPECT_EQ(store.get_text("LOCAL:003"), "|9991|10005|");
  // Reading through the variant proves that the value came back as a float and not as another
  // type.
  EXPECT_EQ(std::get<float>(*store.find("LOCAL:MONEY")), 0.69F);
}

TEST_F(KeyValueStoreTest, UnflushedWritesAreNotOnDiskAndFlushedOnesAre) {
  const auto path = m_folder / "preferences.json";
  PreferenceStore store(path);
  store.set_int("WF", 3);
  // Setting a value does not create the file; only the flush below does.
  EXPECT_FALSE(std::filesystem::exists(path));
  store.flush();
  EXPECT_EQ(PreferenceStore(path).get_int("WF"), 3);
}

TEST_F(KeyValueStoreTest, AnUnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
  const auto path = m_folder / "preferences.json";
  std::ofstream(path) << "\x01garbage{{{";
  PreferenceStore store(path);
  EXPECT_FALSE(store.has("anything"));
  // Exactly one renamed copy must exist, so the damaged content is kept and not overwritten.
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
  // After the move the original path is free, and the store saves to it as usual.
  store.set_int("WF", 1);
  store.flush();
  EXPECT_EQ(PreferenceStore(path).get_int("WF"), 1);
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
  // The mask leaves the permission bits; 0600 is read and write for the owner and nothing for
  // anyone else.
  EXPECT_EQ(status.st_mode & 0777U, 0600U);

  // A damaged credential file must not leak its content through the parser's message.
  std::ofstream(path) << R"({"text":{"TOKEN":"secret-token-value")";
  // The closing braces are missing, so parsing fails. The loop then searches the logged lines for
  // the token, and the store must not have taken over the half-read value.
  CredentialStore damaged(path);
  for (const auto& line : m_log->take()) {
    EXPECT_EQ(line.text.find("secret-token-value"), std::string::npos) << line.text;
  }
  EXPECT_FALSE(damaged.has("TOKEN"));
}

} // namespace
} // namespace zelvane
