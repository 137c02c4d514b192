/*
 * Covers the choice of a backend: what a player types becomes a base address or nothing, and a
 * chosen base is written to a JSON settings file or taken out of it. The file tests look at the
 * result on disk, each in a temporary directory of its own that is removed before and after.
 */
#include "backend/backend_choice.hpp"

#include "platform/store/atomic_file.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <unistd.h>
#include <vector>

namespace zelvane::backend {
namespace {

TEST(TypedBaseAddress, TakesHttpAddressesWithAHost) {
  struct Case {
    std::string_view typed;
    std::optional<std::string> base;
  };
  const std::vector<Case> cases{
      {"http://10.0.0.2:8080", "http://10.0.0.2:8080/"},
      {"  https://zelvane.example/  ", "https://zelvane.example/"},
      {"http://h/game", "http://h/game/"},
      {"ftp://h", std::nullopt},
      {"h:8080", std::nullopt},
      {"http://", std::nullopt},
      {"http://:80", std::nullopt},
      {"http://h/a b", std::nullopt},
      {"http://h/?token=x", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [typed, base] : cases) {
    EXPECT_EQ(typed_base_address(typed), base) << typed;
  }
}

class SaveBackendChoiceTest : public ::testing::Test {
public:
  SaveBackendChoiceTest(const SaveBackendChoiceTest&) = delete;
  SaveBackendChoiceTest& operator=(const SaveBackendChoiceTest&) = delete;
  SaveBackendChoiceTest(SaveBackendChoiceTest&&) = delete;
  SaveBackendChoiceTest& operator=(SaveBackendChoiceTest&&) = delete;
  ~SaveBackendChoiceTest() override { std::filesystem::remove_all(m_file.parent_path()); }

protected:
  // The process id and the test name keep tests that run side by side apart. The name can be asked
  // for here because the fixture is built while its test is already running.
  SaveBackendChoiceTest()
      : m_file(std::filesystem::temp_directory_path() /
               ("zelvane-choice-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name()) /
               "settings.json") {
    std::filesystem::remove_all(m_file.parent_path());
  }

  // Needs the file to exist, since the result of read_file is used unchecked; broken JSON throws.
  nlohmann::json saved() const { return nlohmann::json::parse(*read_file(m_file)); }

  std::filesystem::path m_file;
};

TEST_F(SaveBackendChoiceTest, WritesTheAddressesAsServerWouldAndKeepsTheOtherSettings) {
  write_file_atomically(m_file, R"({"community_link":"https://c.example","web_backend":"x"})");
  ASSERT_TRUE(save_backend_choice(m_file, std::string("http://h:1/")));
  // One base yields three addresses: the cloud backend is the base itself, the web backend adds
  // vrell/, and the card images add vrell/cards/. The old web_backend "x" is replaced.
  EXPECT_EQ(saved(), nlohmann::json::parse(R"({"community_link":"https://c.example",
      "web_backend":"http://h:1/vrell/","cloud_backend":"http://h:1/",
      "card_images":"http://h:1/vrell/cards/"})"));
  // No choice removes the three address keys and leaves the community link.
  ASSERT_TRUE(save_backend_choice(m_file, std::nullopt));
  EXPECT_EQ(saved(), nlohmann::json::parse(R"({"community_link":"https://c.example"})"));
}

TEST_F(SaveBackendChoiceTest, AFileThatIsNoSettingsObjectIsLeftAsItIs) {
  write_file_atomically(m_file, "[not settings");
  EXPECT_FALSE(save_backend_choice(m_file, std::string("http://h:1/")));
  EXPECT_EQ(read_file(m_file), "[not settings");
}

TEST_F(SaveBackendChoiceTest, WithoutAFileOneIsWritten) {
  ASSERT_TRUE(save_backend_choice(m_file, std::string("http://h:1/")));
  EXPECT_EQ(saved()["cloud_backend"], "http://h:1/");
}

} // namespace
} // namespace zelvane::backend
