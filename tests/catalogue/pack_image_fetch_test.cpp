/*
 * Checks the task that downloads a pack picture when the cache has no readable copy. A fetch runs
 * at once up to its download request, where it waits; the test then answers or fails the request
 * by hand and calls `deliver` to let the task finish. The folder, the status element and the log
 * show what the task did. No network is used, since the downloader only stores the requests.
 */
#include "catalogue/parts/pack_image_fetch.hpp"

#include "platform/engine/element.hpp"
#include "platform/store/atomic_file.hpp"
#include "platform/tasks/main_thread_queue.hpp"
#include "platform/tasks/task_scheduler.hpp"
#include "platform/tasks/task_scope.hpp"
#include "tests/support/scratch_folder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace zelvane::catalogue {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using zelvane::testing::LogCapture;
using zelvane::testing::ScratchFolder;

Picture two_pixels() { return Picture{2, 1, {255, 0, 0, 255, 0, 0, 255, 128}}; }

// Keeps each request until the test answers it.
class ScriptedDownloader final : public PackPictureDownloader {
public:
  void download_picture(const std::string& url, Callback<Picture> done) override {
    urls.push_back(url);
    m_pending.push_back(std::move(done));
  }
  void answer(Picture picture) { take()(std::move(picture)); }
  void fail(const std::string& message) {
    // Failures travel as an exception pointer, so the waiting task meets the error as it would
    // meet a thrown one.
    take().fail(std::make_exception_ptr(std::runtime_error(message)));
  }

  std::vector<std::string> urls;

private:
  // Answers go to the oldest request first. The callback is removed from the list before it is
  // called, and `at` throws if a test answers without a pending request.
  Callback<Picture> take() {
    auto done = std::move(m_pending.at(0));
    m_pending.erase(m_pending.begin());
    return done;
  }
  std::vector<Callback<Picture>> m_pending;
};

class PackImageFetchTest : public ::testing::Test {
protected:
  PackImageFetchTest() { m_tasks.bind(m_scheduler, "boot"); }

  void fetch(const std::string& id, Element* status) {
    m_tasks.start(fetch_if_missing(m_cache, m_downloader, id, "http://h/" + id + ".png", status));
  }
  // Answers arrive between frames.
  void deliver() {
    // Queued work comes first, so that a task it signals is resumed in the same call.
    m_queue.deliver();
    m_scheduler.resume_signalled();
  }

  ScratchFolder m_folder;
  PackImageCache m_cache{m_folder.path()};
  ScriptedDownloader m_downloader;
  MainThreadQueue m_queue;
  TaskScheduler m_scheduler{m_queue};
  // Declared after the cache, downloader, queue and scheduler, so it is destroyed before them,
  // while what a pending task may use still exists.
  TaskScope m_tasks;
  Element m_status{"whattext"};
  LogCapture m_log;
};

TEST_F(PackImageFetchTest, AMissingPictureIsDownloadedSavedAndAnnounced) {
  fetch("001", &m_status);
  // Checked without a `deliver`, because starting the task already runs it as far as the request.
  EXPECT_THAT(m_downloader.urls, ElementsAre("http://h/001.png"));
  m_downloader.answer(two_pixels());
  deliver();
  EXPECT_EQ(m_tasks.running(), 0U);
  EXPECT_EQ(m_cache.load("001"), two_pixels());
  EXPECT_EQ(m_status.text(), "Downloading Images (001)");
  // The last line comes from the load in this test, not from the fetch.
  EXPECT_THAT(m_log.take(), ElementsAre("debug\tnot found an image in storage",
                                        "debug\t001 is now safe in the storage!",
                                        "debug\tfound an image in storage"));
}

// The task ends during the start, without a request or a `deliver`. The file's bytes are compared
// as well, since a rewrite with the same picture could otherwise go unnoticed.
TEST_F(PackImageFetchTest, ACachedPictureIsNeverFetchedAgain) {
  ASSERT_TRUE(m_cache.save("901-", two_pixels()));
  const auto before = read_file(m_folder / "901-");
  fetch("901-", &m_status);
  EXPECT_THAT(m_downloader.urls, IsEmpty());
  EXPECT_EQ(m_tasks.running(), 0U);
  EXPECT_EQ(read_file(m_folder / "901-"), before);
  EXPECT_EQ(m_status.text(), "");
  EXPECT_THAT(m_log.take(), ElementsAre("debug\tfound an image in storage",
                                        "debug\t901- is already in storage. No need to download."));
}

// The error ends inside the task as a log line. The status text stays empty, so it is not set
// before the download has succeeded.
TEST_F(PackImageFetchTest, AFailedDownloadIsLoggedAndSavesNothing) {
  fetch("002", &m_status);
  m_downloader.fail("HTTP/1.1 404 Not Found");
  deliver();
  EXPECT_EQ(m_tasks.running(), 0U);
  EXPECT_THAT(m_folder.file_names(), IsEmpty());
  EXPECT_EQ(m_status.text(), "");
  EXPECT_THAT(m_log.take(), ElementsAre("debug\tnot found an image in storage",
                                        "error\tFailed to download image: HTTP/1.1 404 Not Found"));
}

// A null status element is allowed and skips only the announcement.
TEST_F(PackImageFetchTest, WithoutTheStatusElementThePictureIsStillSaved) {
  fetch("003-1", nullptr);
  m_downloader.answer(two_pixels());
  deliver();
  EXPECT_TRUE(m_cache.contains("003-1"));
}

// The presence check decodes the file instead of just looking for its name, so a damaged file
// counts as missing and is overwritten.
TEST_F(PackImageFetchTest, AnUnreadableCacheFileIsReplacedByADownload) {
  write_file_atomically(m_folder / "004", "not a png");
  fetch("004", &m_status);
  EXPECT_THAT(m_downloader.urls, ElementsAre("http://h/004.png"));
  m_downloader.answer(two_pixels());
  deliver();
  EXPECT_EQ(m_cache.load("004"), two_pixels());
}

// The id is checked before the cache is asked, which is why the log has no line about a missing
// image.
TEST_F(PackImageFetchTest, AnIdThatIsNotAPlainNameIsNeitherDownloadedNorSaved) {
  fetch("../evil", &m_status);
  EXPECT_THAT(m_downloader.urls, IsEmpty());
  EXPECT_THAT(m_log.take(), ElementsAre("error\tPack image id '../evil' is not a plain file "
                                        "name; not downloaded"));
}

// The downloader still holds the callback after the cancel, so the answer arrives late and must
// neither resume the task nor save a file.
TEST_F(PackImageFetchTest, LeavingTheScreenCancelsAPendingFetch) {
  fetch("005", &m_status);
  m_tasks.cancel_all();
  m_downloader.answer(two_pixels());
  deliver();
  EXPECT_FALSE(m_cache.contains("005"));
}

} // namespace
} // namespace zelvane::catalogue
