/*
 * Checks that the opening history outlives the object that wrote it and copes with a file it can
 * read only in part or not at all. Each test prepares the file, builds an OpeningHistory on it,
 * and then looks at the records, the file and any copies left beside it.
 */
#include "platform/store/atomic_file.hpp"
#include "state/opening_history.hpp"
#include "tests/support/scratch_folder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace zelvane::state {
namespace {

using catalogue::FlameDraw;
using catalogue::OpeningRecord;

class OpeningHistoryTest : public ::testing::Test {
protected:
  std::filesystem::path file() const { return m_folder / std::string(k_opening_history_file); }

  // Copies set aside carry a suffix after the file's name, so they are found by prefix; a prefix
  // that ends in a dot leaves out the file itself.
  int files_starting(const std::string& prefix) const {
    const auto names = m_folder.file_names();
    return static_cast<int>(std::count_if(
        names.begin(), names.end(), [&](const auto& name) { return name.starts_with(prefix); }));
  }

  testing::ScratchFolder m_folder;
};

TEST_F(OpeningHistoryTest, OpeningsSurviveARestartInOrder) {
  {
    // The inner block ends this history before the file is opened again, so the second one can
    // know the records only from disk.
    OpeningHistory history(file());
    history.add(OpeningRecord{"003", 0, FlameDraw::off, 8, {{"003", 9995}}});
    history.add(OpeningRecord{"999", 0, FlameDraw::off, 35, {}});
  }
  const OpeningHistory reopened(file());
  ASSERT_EQ(reopened.records().size(), 2U);
  EXPECT_EQ(reopened.records()[0], (OpeningRecord{"003", 0, FlameDraw::off, 8, {{"003", 9995}}}));
  EXPECT_EQ(reopened.records()[1].pack_id, "999");
  EXPECT_EQ(files_starting(std::string(k_opening_history_file) + "."), 0);
}

TEST_F(OpeningHistoryTest, ADamagedFileKeepsItsReadableOpeningsAndACopy) {
  // Two of the four lines are whole. The second is garbage and the last breaks off after three
  // fields, so the records are 003 and 001, and the next add writes just those two and the new
  // one.
  write_file_atomically(file(), "003 0 0 8 -\n\x01\x02 torn\n001 0 0 4 -\n003 0 0");
  testing::LogCapture capture;
  OpeningHistory history(file());
  const auto lines = capture.take();
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_TRUE(lines.front().starts_with("error\t")) << lines.front();
  ASSERT_EQ(history.records().size(), 2U);
  EXPECT_EQ(history.records()[1].pack_id, "001");
  EXPECT_EQ(files_starting(std::string(k_opening_history_file) + ".damaged-"), 1);
  history.add(OpeningRecord{"002", 0, FlameDraw::off, 3, {}});
  EXPECT_EQ(*read_file(file()), "003 0 0 8 -\n001 0 0 4 -\n002 0 0 3 -\n");
}

TEST_F(OpeningHistoryTest, AnUnreadableFileIsMovedAsideAndTheHistoryStartsEmpty) {
  // The length is given because the text starts with a zero byte, at which a plain C string would
  // end.
  write_file_atomically(file(), std::string("\0\xff\xfe not a history\n", 18));
  const OpeningHistory history(file());
  EXPECT_TRUE(history.records().empty());
  EXPECT_FALSE(std::filesystem::exists(file()));
  EXPECT_EQ(files_starting(std::string(k_opening_history_file) + ".unreadable-"), 1);
}

TEST_F(OpeningHistoryTest, AFailedWriteKeepsTheOpeningInMemory) {
  // A folder where the file should be: the write cannot replace it.
  std::filesystem::create_directories(file());
  // The folder stands in the way already when the history loads, so neither loading nor adding may
  // throw.
  OpeningHistory history(file());
  history.add(OpeningRecord{"001", 0, FlameDraw::off, 4, {}});
  EXPECT_EQ(history.records().size(), 1U);
}

} // namespace
} // namespace zelvane::state
