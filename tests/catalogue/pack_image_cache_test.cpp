/*
 * Checks the store that keeps pack pictures as PNG files in one folder, each named by its image
 * id. The tests save and load through the cache, look at the folder directly and compare the log
 * lines, which the capture hands over and clears on each take.
 */
#include "catalogue/parts/pack_image_cache.hpp"

#include "platform/store/atomic_file.hpp"
#include "tests/support/scratch_folder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zelvane::catalogue {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using zelvane::testing::LogCapture;
using zelvane::testing::ScratchFolder;

// Four bytes per pixel, red, green, blue and alpha. The second pixel is half transparent, so a
// round trip that lost the alpha would show.
Picture two_pixels() { return Picture{2, 1, {255, 0, 0, 255, 0, 0, 255, 128}}; }

class PackImageCacheTest : public ::testing::Test {
protected:
  ScratchFolder m_folder;
  // Built from the folder's path, so the folder has to be declared before it.
  PackImageCache m_cache{m_folder.path()};
  LogCapture m_log;
};

TEST_F(PackImageCacheTest, ASavedPictureLoadsBackFromAFileNamedByTheId) {
  for (const auto* id : {"001", "001-0", "901-", "news-2"}) {
    ASSERT_TRUE(m_cache.save(id, two_pixels())) << id;
    EXPECT_TRUE(std::filesystem::is_regular_file(m_folder / id)) << id;
    EXPECT_EQ(m_cache.load(id), two_pixels()) << id;
    EXPECT_THAT(m_log.take(), ElementsAre("debug\tfound an image in storage")) << id;
  }
  // A PNG file starts with one non-text byte followed by these three letters.
  EXPECT_EQ(read_file(m_folder / "001").value().substr(1, 3), "PNG");
}

TEST_F(PackImageCacheTest, ASaveReplacesTheEarlierFile) {
  ASSERT_TRUE(m_cache.save("002", two_pixels()));
  const Picture other{1, 1, {1, 2, 3, 4}};
  ASSERT_TRUE(m_cache.save("002", other));
  EXPECT_EQ(m_cache.load("002"), other);
}

TEST_F(PackImageCacheTest, AMissingFileLoadsAsNothing) {
  EXPECT_EQ(m_cache.load("003"), std::nullopt);
  // Leaves no log line of its own; the single line below comes from the load.
  EXPECT_FALSE(m_cache.contains("003"));
  EXPECT_THAT(m_log.take(), ElementsAre("debug\tnot found an image in storage"));
}

TEST_F(PackImageCacheTest, AFileThatIsNotAPngLoadsAsNothingWithAnError) {
  write_file_atomically(m_folder / "004", "\xff\xd8\xff\xe0 a picture of another kind");
  EXPECT_EQ(m_cache.load("004"), std::nullopt);
  EXPECT_THAT(m_log.take(), ElementsAre("error\tthe image in storage under 004 is not a "
                                        "readable PNG"));
}

// The id becomes a file name, so separators and dots are refused before a path is formed. The
// existing playerdata.json is the strict case: even a file that is there can be neither read nor
// overwritten through the cache.
TEST_F(PackImageCacheTest, IdsThatAreNotPlainNamesNeverReachTheFileSystem) {
  write_file_atomically(m_folder / "playerdata.json", "{}");
  for (const auto* id : {"", ".", "..", "../001", "a/b", "/tmp/x", "playerdata.json", "a\\b"}) {
    EXPECT_EQ(m_cache.file_of(id), std::nullopt) << id;
    EXPECT_FALSE(m_cache.save(id, two_pixels())) << id;
    EXPECT_EQ(m_cache.load(id), std::nullopt) << id;
    const auto lines = m_log.take();
    ASSERT_EQ(lines.size(), 2U) << id;
    EXPECT_THAT(lines[0], HasSubstr("is not a plain file name"));
    EXPECT_EQ(lines[1], "debug\tnot found an image in storage");
  }
  EXPECT_THAT(m_folder.file_names(), ElementsAre("playerdata.json"));
  EXPECT_EQ(read_file(m_folder / "playerdata.json"), "{}");
}

TEST_F(PackImageCacheTest, APictureThatCannotBeEncodedIsNotSaved) {
  // A picture of 2 by 2 needs 16 bytes and has 3, so encoding fails before a file is created.
  EXPECT_FALSE(m_cache.save("005", Picture{2, 2, {1, 2, 3}}));
  EXPECT_THAT(m_folder.file_names(), IsEmpty());
  EXPECT_THAT(m_log.take(), ElementsAre("error\tPack image 005 could not be encoded as PNG"));
}

} // namespace
} // namespace zelvane::catalogue
