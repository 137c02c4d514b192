#include "test_server.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace zelvane::server::testing {
namespace {

// With one request thread, a health check sent while cards are drawn the first time is
// answered before most of them: the drawing is done beside the request threads.
TEST(PictureDrawing, ColdPicturesDoNotHoldTheRequestThread) {
  TestServer server(TestServerOptions().on_threads(1));
  constexpr int k_pictures = 8;
  std::atomic<int> done{0};
  std::vector<std::future<unsigned>> pictures;
  pictures.reserve(k_pictures);
  for (int i = 0; i < k_pictures; ++i) {
    pictures.push_back(std::async(std::launch::async, [&, i] {
      const auto reply = server.http().get("/vrell/cards/003/" + std::to_string(i + 1) + ".jpg");
      ++done;
      return reply.status;
    }));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(server.http().get("/healthz").body, "ok");
  const int drawn_before = done.load();
  for (auto& picture : pictures) {
    EXPECT_EQ(picture.get(), 200U);
  }
  EXPECT_LT(drawn_before, k_pictures / 2);
}

} // namespace
} // namespace zelvane::server::testing
