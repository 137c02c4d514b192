/*
 * Reads the start screen's server line at chosen moments while a LateServer answers late, wrongly
 * or not at all. Loading the screen through start_against() sends the probe by way of the curl
 * client, and run_wall_seconds() then lets real time and frames pass together. The bodies "true"
 * and "false" both count as answers, and the moment of their arrival decides between operational
 * and slow.
 */
#include "platform/net/curl/curl_http_client.hpp"
#include "tests/backend/backend_screen_fixture.hpp"
#include "tests/backend/late_server.hpp"

#include <thread>

namespace zelvane::backend::testing {
namespace {

using std::chrono::milliseconds;

// The probe on the start screen against a real server whose answer comes when the test says.
// Frames run in step with the wall clock, as in the game.
class ProbeTest : public BackendScreenTest {
protected:
  void start_against(LateServer& server) {
    // The address and the client are set before the load, so that the screen's probe goes to this
    // server.
    m_settings.web_backend = server.base() + "vrell/";
    engine().set_network(m_curl, m_curl_pictures);
    engine().load_screen("welcome");
  }
  void run_wall_seconds(double seconds) {
    const auto frames = static_cast<int>(seconds * 60.0);
    for (int i = 0; i < frames; ++i) {
      // A 16 ms sleep for a frame of 1/60 s (about 16.7 ms) keeps both clocks close: 0.05 seconds
      // is 3 frames.
      std::this_thread::sleep_for(milliseconds(16));
      engine().run_frame(1.0 / 60.0);
    }
  }
  std::string line() { return get("serverstate").text(); }
  Colour colour() { return get("serverstate").colour(); }

  CurlHttpClient m_curl{engine().main_thread()};
  // Built from m_curl, so it has to be declared after it.
  PictureDownloader m_curl_pictures{m_curl, m_folder / "curl-pictures"};

public:
  ProbeTest() = default;
  ProbeTest(const ProbeTest&) = delete;
  ProbeTest& operator=(const ProbeTest&) = delete;
  ProbeTest(ProbeTest&&) = delete;
  ProbeTest& operator=(ProbeTest&&) = delete;
  // Takes the engine off the curl client while that client and its downloader are still alive.
  ~ProbeTest() override { engine().use_offline_network(); }
};

constexpr Colour k_yellow{1.0F, 0.8300366F, 0.0F, 1.0F};

TEST_F(ProbeTest, AnAnswerWithinASecondAndAHalfIsOperational) {
  LateServer server(milliseconds(200), "false");
  start_against(server);
  run_wall_seconds(0.05);
  EXPECT_EQ(line(), "wait for the server to respond...");
  run_wall_seconds(1.0);
  EXPECT_EQ(line(), "the server is operational");
  EXPECT_EQ(colour(), (Colour{0.05385971F, 1.0F, 0.0F, 1.0F}));
  run_wall_seconds(3.0);
  EXPECT_EQ(line(), "the server is operational");
}

TEST_F(ProbeTest, ALateAnswerIsLimitedThenSlow) {
  LateServer server(milliseconds(2500), "true");
  start_against(server);
  // After 1.8 seconds the answer, due at 2.5, is still out: limited. After 3.0 it has come, too
  // late for operational: slow. The last second shows that the line stays so.
  run_wall_seconds(1.8);
  EXPECT_EQ(line(), "the server is limited");
  EXPECT_EQ(colour(), k_yellow);
  run_wall_seconds(1.2);
  EXPECT_EQ(line(), "the server is slow..");
  run_wall_seconds(1.0);
  EXPECT_EQ(line(), "the server is slow..");
}

TEST_F(ProbeTest, NoAnswerIsNotAvailableForGood) {
  LateServer server(std::nullopt, "true");
  start_against(server);
  run_wall_seconds(3.7);
  EXPECT_EQ(line(), "the server is not available.");
  EXPECT_EQ(colour(), (Colour{0.7169812F, 0.0F, 0.007312883F, 1.0F}));
}

TEST_F(ProbeTest, AnyOtherBodyCountsAsNoAnswer) {
  // The answer arrives early, so its body alone makes it count as none.
  LateServer server(milliseconds(100), "<html>maintenance</html>");
  start_against(server);
  run_wall_seconds(3.7);
  EXPECT_EQ(line(), "the server is not available.");
}

} // namespace
} // namespace zelvane::backend::testing
