/*
 * Runs the player database controllers inside an engine harness and checks what they hold, save
 * and log. A test may first put playerdata.json in the harness's scratch folder, then attaches a
 * controller by its registered name, which also starts it. The results are read from the
 * controller, from the file on disk or from the captured log.
 */
#include "state/player_database.hpp"

#include "platform/store/atomic_file.hpp"
#include "state/diagnostic_test.hpp"
#include "state/state_controllers.hpp"
#include "tests/support/engine_harness.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zelvane::state {
namespace {

using ::testing::ElementsAre;
using zelvane::testing::EngineHarness;
using zelvane::testing::LogCapture;

class PlayerDatabaseTest : public ::testing::Test {
protected:
  std::filesystem::path file() { return m_harness.data() / "playerdata.json"; }

  EngineHarness m_harness{register_state_controllers};
  // Declared after the harness, so it attaches later and detaches first: what the harness logs
  // while being built or torn down is not captured.
  LogCapture m_log;
};

TEST_F(PlayerDatabaseTest, PlayerDatabaseOpensTheFileOfTheDataFolderWhenItStarts) {
  // The file has to exist before add_controller, because that call also starts the controller.
  write_file_atomically(file(), R"({"coins": 3})");
  auto& database = m_harness.add_controller<PlayerDatabase>("PlayerDatabase");
  ASSERT_TRUE(database.playerData);
  EXPECT_EQ(database.playerData->filePath, file());
  EXPECT_EQ(database.playerData->GetValue("coins"), PlayerValue(3));
}

TEST_F(PlayerDatabaseTest, TheManagerWithoutAFileGivesAnEmptyObject) {
  auto& manager = m_harness.add_controller<PlayerDatabaseManager>("PlayerDatabaseManager");
  EXPECT_EQ(manager.filePath, file());
  EXPECT_EQ(manager.GetJsonData(), "{}");
  EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST_F(PlayerDatabaseTest, TheManagerForwardsAndSavesWhatChanges) {
  auto& manager = m_harness.add_controller<PlayerDatabaseManager>("PlayerDatabaseManager");
  manager.SetValue("profile.name", "Ana");
  // No packs value exists yet, so counting begins at 0: adding 2 and then 3 gives the 5 expected
  // below.
  manager.IncrementValue("profile.packs", 2);
  manager.IncrementValue("profile.packs", 3);
  EXPECT_EQ(manager.GetValue("profile.packs"), PlayerValue(5));
  EXPECT_EQ(PlayerValue::parse(manager.GetJsonData()),
            PlayerValue::parse(R"({"profile": {"name": "Ana", "packs": 5}})"));
  // The test never asks for a save, so equal texts show that the changes reached the file by
  // themselves.
  EXPECT_EQ(manager.GetJsonData(), read_file(file()));
}

TEST_F(PlayerDatabaseTest, AManagerThatNeverStartedLogsInsteadOfFailing) {
  // Built directly rather than through the harness, so nothing starts it.
  PlayerDatabaseManager manager;
  manager.SetValue("a", 1);
  EXPECT_EQ(manager.GetValue("a"), std::nullopt);
  EXPECT_EQ(manager.GetJsonData(), "{}");
  EXPECT_EQ(m_log.take().size(), 2U);
}

TEST_F(PlayerDatabaseTest, TheDiagnosticSaysHelloThenListsNoSkinnedMeshes) {
  // Qualified: inside a test body `Test` names the test framework's base class.
  m_harness.add_controller<state::Test>("Test");
  EXPECT_THAT(m_log.take(), ElementsAre("warning\thello", "warning\t"));
}

} // namespace
} // namespace zelvane::state
