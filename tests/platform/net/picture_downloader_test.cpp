/*
 * Runs the picture downloader against a real HTTP server on the loopback interface and checks what
 * reaches the element, the cache folder and the completion callback. A download is started as a
 * task, its request goes out through the curl client, and the tests then run frames until the
 * callback has been called. The server's list of seen requests shows whether a picture came over
 * the network or from the cache. Failure, cancellation, chaining and settling by script are tested
 * on the same fixture.
 */
#include "net_fixture.hpp"
#include "test_http_server.hpp"

#include "platform/engine/element.hpp"
#include "platform/headless/script_runner.hpp"
#include "platform/net/curl/curl_http_client.hpp"
#include "platform/net/picture_downloader.hpp"
#include "platform/sdl/base/png_codec.hpp"
#include "platform/store/atomic_file.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <sstream>

namespace zelvane::testing {
namespace {

// A PNG file of one pixel whose colour tells the pictures apart.
std::string png_of(std::uint8_t shade) {
  // The shade goes into the red channel, so two shades give two different files. An encoding
  // failure throws from `value()` instead of yielding an empty picture.
  return encode_png(Picture{1, 1, {shade, 0, 0, 255}}).value();
}

// /pictures/N.png serves picture N, /page.png an error page with status 200, /hold.png never
// answers, anything else is 404.
std::optional<CannedAnswer> picture_routes(const SeenRequest& request) {
  const std::string_view path = request.target;
  if (path.starts_with("/pictures/")) {
    // The prefix is ten characters long, so index 10 is the first character of the picture's name.
    // The shade is that character's code, not its numeric value: "/pictures/1.png" gives '1', a
    // red of 49. With nothing after the prefix, `at` throws.
    return CannedAnswer{200, png_of(static_cast<std::uint8_t>(path.at(10))), {}};
  }
  if (path == "/page.png") {
    return CannedAnswer{200, "<html>maintenance</html>", {}};
  }
  if (path == "/hold.png") {
    return std::nullopt;
  }
  return CannedAnswer{404, "NOT_FOUND", {}};
}

class PictureDownloaderTest : public NetTest {
protected:
  // Gives the card a known picture, so that a test can tell an untouched element from a changed
  // one.
  PictureDownloaderTest() { m_card.set_picture("Empty"); }

  // Downloads into `target` and returns what the completion callback was given.
  PictureDone download(const std::string& address, Element& target,
                       const std::string& error_picture = {}) {
    // The callback writes into this local by reference, so frames are run here until it has a
    // value. If the wait gives up, the test is marked as failed and the caller gets a default
    // result to go on with.
    std::optional<PictureDone> done;
    m_tasks.start(m_pictures.download(
        address, target, {{}, [&](const PictureDone& result) { done = result; }}, error_picture));
    EXPECT_TRUE(run_until([&] { return done.has_value(); })) << "the download never completed";
    return done.value_or(PictureDone{});
  }
  PictureDone download(const std::string& address) { return download(address, m_card); }

  // Declaration order is construction order: the client and the cache path must exist before the
  // downloader that is given both.
  TestHttpServer m_server{picture_routes};
  CurlHttpClient m_http{main_thread()};
  std::filesystem::path m_cache = m_folder / k_picture_cache_folder;
  PictureDownloader m_pictures{m_http, m_cache};
  Element m_card{"card"};
};

TEST_F(PictureDownloaderTest, DownloadGoesIntoTheCacheAndOntoTheElement) {
  const auto address = m_server.url("/pictures/1.png");
  std::vector<std::string> calls;
  m_tasks.start(m_pictures.download(
      address, m_card,
      {[&] { calls.emplace_back("start"); },
       [&](const PictureDone& done) {
         calls.emplace_back(done.outcome == PictureDone::Outcome::downloaded ? "downloaded"
                                                                             : "other");
       }}));
  // No frame has run yet, so the start callback must have been called from within `start` itself.
  EXPECT_EQ(calls, std::vector<std::string>{"start"}) << "start runs as the download starts";
  ASSERT_TRUE(run_until([&] { return calls.size() == 2; }));
  EXPECT_EQ(calls.back(), "downloaded");
  // The element is given the address as its picture, not the path of the cached file.
  EXPECT_EQ(m_card.picture(), address);
  const auto file = m_pictures.cached_file(address);
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->parent_path(), m_cache);
  // The route used the character '1' as the shade, so the same call rebuilds the served bytes, and
  // the cached file must match them exactly.
  EXPECT_EQ(read_file(*file), png_of('1'));
  EXPECT_EQ(m_server.requests().size(), 1U);
}

TEST_F(PictureDownloaderTest, ASecondDownloadComesFromTheCacheBetweenFrames) {
  const auto address = m_server.url("/pictures/2.png");
  ASSERT_EQ(download(address).outcome, PictureDone::Outcome::downloaded);

  Element other("Rescover");
  std::optional<PictureDone> done;
  m_tasks.start(
      m_pictures.download(address, other, {{}, [&](const PictureDone& result) { done = result; }}));
  EXPECT_FALSE(done.has_value()) << "a cached picture also arrives in a frame";
  EXPECT_FALSE(main_thread().idle()) << "and counts as in flight until then";
  // A single frame with no waiting before it has to be enough, since a cached picture needs no
  // answer from the network.
  engine().run_frame(1.0 / 60.0);
  ASSERT_TRUE(done.has_value());
  EXPECT_EQ(done->outcome, PictureDone::Outcome::from_cache);
  EXPECT_EQ(other.picture(), address);

  // The cache outlives the downloader, as it does a run of the game.
  PictureDownloader next_run(m_http, m_cache);
  EXPECT_EQ(next_run.cached_file(address), m_pictures.cached_file(address));
  // Still the one request of the first download: neither the cached download nor the second
  // downloader's lookup went to the server.
  EXPECT_EQ(m_server.requests().size(), 1U);
}

TEST_F(PictureDownloaderTest, ClearCacheEmptiesTheFolder) {
  const auto first = m_server.url("/pictures/3.png");
  const auto second = m_server.url("/pictures/4.png");
  download(first);
  download(second);
  ASSERT_TRUE(m_pictures.cached_file(first) && m_pictures.cached_file(second));
  // Two addresses must map to two files, or one picture would overwrite the other in the cache.
  EXPECT_NE(m_pictures.cached_file(first), m_pictures.cached_file(second));

  m_pictures.clear_cache();
  EXPECT_FALSE(m_pictures.cached_file(first));
  EXPECT_FALSE(m_pictures.cached_file(second));
  // `is_empty` throws for a path that does not exist, so this also requires that clearing leaves
  // the folder itself in place.
  EXPECT_TRUE(std::filesystem::is_empty(m_cache));

  EXPECT_EQ(download(first).outcome, PictureDone::Outcome::downloaded);
  // Two requests filled the cache and the third fetched the first picture again, which shows that
  // its entry was really forgotten.
  EXPECT_EQ(m_server.requests().size(), 3U);
}

// The folder does not exist before the first download. Clearing must neither fail on that nor
// create it, and the download afterwards has to make it.
TEST_F(PictureDownloaderTest, ClearingAnEmptyCacheIsHarmless) {
  m_pictures.clear_cache();
  EXPECT_FALSE(std::filesystem::exists(m_cache));
  EXPECT_EQ(download(m_server.url("/pictures/5.png")).outcome, PictureDone::Outcome::downloaded);
}

// One way for a download to fail. The address is a function because the cases are built before the
// fixture's server exists, and its port is known only once it runs.
struct PictureFailure {
  const char* name;
  std::function<std::string(const TestHttpServer&)> address;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Without it a failing case would be printed as raw bytes.
void PrintTo(const PictureFailure& failure, std::ostream* out) { *out << failure.name; }

class PictureFailureTest : public PictureDownloaderTest,
                           public ::testing::WithParamInterface<PictureFailure> {};

// Each case is downloaded twice, with and without an error picture. Nothing may be left in the
// cache, not even for the HTML page that comes with status 200, so the status alone cannot decide
// success.
TEST_P(PictureFailureTest, ShowsTheErrorPictureAndStillCompletes) {
  const auto address = GetParam().address(m_server);
  const auto done = download(address, m_card, "error-card");
  EXPECT_TRUE(done.failed());
  EXPECT_FALSE(done.error.empty());
  EXPECT_EQ(m_card.picture(), "error-card");
  EXPECT_FALSE(m_pictures.cached_file(address));

  // A fresh element is needed because the first half has already put the error picture on the
  // card.
  Element without_error_picture("card (1)");
  without_error_picture.set_picture("Empty");
  EXPECT_TRUE(download(address, without_error_picture).failed());
  EXPECT_EQ(without_error_picture.picture(), "Empty") << "left as it was";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureFailureTest,
    ::testing::Values(
        PictureFailure{"NotFound",
                       [](const TestHttpServer& server) { return server.url("/cards/9/9.jpg"); }},
        PictureFailure{"NotAPicture",
                       [](const TestHttpServer& server) { return server.url("/page.png"); }},
        PictureFailure{"ConnectionRefused",
                       [](const TestHttpServer&) {
                         // The port was released just before, so the connection is refused and no
                         // HTTP answer arrives at all.
                         return "http://127.0.0.1:" + std::to_string(unused_port()) + "/a.png";
                       }},
        PictureFailure{"NoAddress", [](const TestHttpServer&) { return std::string(); }}),
    [](const ::testing::TestParamInfo<PictureFailure>& test_case) { return test_case.param.name; });

TEST_F(PictureDownloaderTest, WithoutABackendEveryPictureFails) {
  NoBackendHttpClient offline(main_thread());
  PictureDownloader pictures(offline, m_cache);
  std::optional<PictureDone> done;
  // The address is one the running server would answer with a valid picture, so the failure can
  // come only from the client without a backend. The empty request list below confirms that.
  m_tasks.start(pictures.download(m_server.url("/pictures/6.png"), m_card,
                                  {{}, [&](const PictureDone& result) { done = result; }},
                                  "error-card"));
  ASSERT_TRUE(run_until([&] { return done.has_value(); }));
  EXPECT_TRUE(done->failed());
  EXPECT_EQ(m_card.picture(), "error-card");
  EXPECT_TRUE(m_server.requests().empty());
}

// The reveal's preload chain starts each pair from the completion of the one before.
TEST_F(PictureDownloaderTest, AChainGoesOnFromTheCompletionOfAFailedPicture) {
  const auto last = m_server.url("/pictures/7.png");
  std::vector<bool> failures;
  m_tasks.start(m_pictures.download(m_server.url("/missing.png"), m_card,
                                    {{},
                                     [&](const PictureDone& first) {
                                       failures.push_back(first.failed());
                                       // Starts a task from inside the completion of another, so
                                       // the scope has to accept new work while a task is running.
                                       // The captured locals stay alive because the test waits for
                                       // both results.
                                       m_tasks.start(m_pictures.download(
                                           last, m_card, {{}, [&](const PictureDone& next) {
                                                            failures.push_back(next.failed());
                                                          }}));
                                     }},
                                    "error-card"));
  ASSERT_TRUE(run_until([&] { return failures.size() == 2; }));
  EXPECT_EQ(failures, (std::vector<bool>{true, false}));
  // The first failure put the error picture on this same card, and the later success must replace
  // it.
  EXPECT_EQ(m_card.picture(), last);
}

TEST_F(PictureDownloaderTest, ACancelledDownloadTouchesNothing) {
  const auto address = m_server.url("/pictures/8.png");
  bool completed = false;
  m_tasks.start(
      m_pictures.download(address, m_card, {{}, [&](const PictureDone&) { completed = true; }}));
  m_tasks.cancel_all();
  // Frames run until the queue is idle, so the answer to the cancelled download has had its chance
  // to arrive. Checking straight after the cancel would miss a late effect.
  ASSERT_TRUE(run_until([&] { return main_thread().idle(); }));
  EXPECT_FALSE(completed);
  EXPECT_EQ(m_card.picture(), "Empty");
  EXPECT_FALSE(m_pictures.cached_file(address));
  EXPECT_EQ(m_server.requests().size(), 1U) << "the request itself was sent";
}

TEST_F(PictureDownloaderTest, SettleWaitsForDownloadsAndRequests) {
  const auto address = m_server.url("/pictures/9.png");
  std::optional<PictureDone> picture;
  std::optional<HttpResponse> missing;
  m_tasks.start(
      m_pictures.download(address, m_card, {{}, [&](const PictureDone& done) { picture = done; }}));
  // The lambda captures nothing and takes what it needs as parameters. The lambda object is gone
  // after this statement while its coroutine is still suspended, so captures would dangle; the
  // parameters live in the coroutine's frame.
  m_tasks.start([](Completion<HttpResponse> request, std::optional<HttpResponse>& out) -> Task<> {
    out = co_await request;
  }(m_http.get(m_server.url("/missing")), missing));

  MemoryLogSink script_log;
  std::ostringstream out;
  std::ostringstream err;
  ScriptRunner runner(engine(), script_log, nullptr, out, err);
  std::istringstream script("settle 30\n");
  // The test runs no frames itself, so both results must have been delivered by the time the
  // script returns.
  EXPECT_EQ(runner.run(script), ScriptRunner::k_finished) << err.str();
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->outcome, PictureDone::Outcome::downloaded);
  EXPECT_EQ(m_card.picture(), address);
  ASSERT_TRUE(missing.has_value());
  EXPECT_EQ(missing->status, 404);
}

} // namespace
} // namespace zelvane::testing
