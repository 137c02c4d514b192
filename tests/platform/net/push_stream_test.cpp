#include "net_fixture.hpp"

#include "http_client.hpp"
#include "platform/net/curl/curl_push_service.hpp"
#include "server_process.hpp"

#include <fstream>
#include <memory>
#include <thread>

namespace zelvane::testing {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view k_key = "operator-key-9";

// A real zelvane-server with publishing on, and the push service of the game reading it.
class PushStreamTest : public NetTest {
protected:
  PushStreamTest() {
    std::ofstream(m_folder / "publish.key") << k_key << "\n";
    start_server("0");
  }

  void start_server(const std::string& port) {
    m_server = std::make_unique<server::testing::ServerProcess>(
        std::vector<std::string>{"--listen", "127.0.0.1:" + port, "--db",
                                 "sqlite:" + (m_folder / "server.db").string(),
                                 "--publish-key-file", (m_folder / "publish.key").string()},
        m_folder / ("server-" + std::to_string(++m_starts) + ".log"));
    m_port = m_server->wait_until_serving();
  }

  std::string base() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }

  server::testing::Reply publish(const std::string& message) const {
    return server::testing::HttpClient(m_port).post(
        "/topics/zelvanevrell", message, {{"Authorization", "Bearer " + std::string(k_key)}});
  }

  PushHandlers listen(PushService& service) {
    return service.listen(
        [this](const std::string& token) {
          m_tokens.push_back(token);
          m_threads.push_back(std::this_thread::get_id());
        },
        [this](const PushMessage& message) {
          m_messages.push_back(message.topic + " " + message.text());
          m_threads.push_back(std::this_thread::get_id());
        });
  }

  std::unique_ptr<server::testing::ServerProcess> m_server;
  std::uint16_t m_port = 0;
  int m_starts = 0;
  std::vector<std::string> m_tokens;
  std::vector<std::string> m_messages;
  std::vector<std::thread::id> m_threads;
};

TEST_F(PushStreamTest, TokenAndMessagesArriveOnTheMainThread) {
  CurlPushService service(main_thread(), base());
  const auto handlers = listen(service);
  service.subscribe("/topics/zelvanevrell");
  // The new subscription is work in flight until its stream has answered.
  EXPECT_EQ(main_thread().in_flight(), 1U);
  ASSERT_TRUE(run_until([&] { return !m_tokens.empty(); }));
  EXPECT_EQ(main_thread().in_flight(), 0U);
  EXPECT_EQ(m_tokens[0].size(), 64U);

  // A second subscription to the same topic is the same stream: one listener is reached.
  service.subscribe("/topics/zelvanevrell");
  EXPECT_EQ(publish("first").body, "1");
  EXPECT_EQ(publish("two\nlines").body, "1");
  ASSERT_TRUE(run_until([&] { return m_messages.size() == 2; }));
  EXPECT_EQ(m_messages, (std::vector<std::string>{"/topics/zelvanevrell first",
                                                  "/topics/zelvanevrell two\nlines"}));
  for (const auto thread : m_threads) {
    EXPECT_EQ(thread, std::this_thread::get_id());
  }
  EXPECT_EQ(m_tokens.size(), 1U);
}

// The backend goes away and comes back at the same address: the stream is tried again with
// back-off, says once that it was lost, and hears the new server's messages.
TEST_F(PushStreamTest, AStreamLostIsOpenedAgain) {
  CurlPushService service(main_thread(), base(), PushBackoff{50ms, 400ms});
  const auto handlers = listen(service);
  service.subscribe("/topics/zelvanevrell");
  ASSERT_TRUE(run_until([&] { return m_tokens.size() == 1; }));

  const auto port = std::to_string(m_port);
  m_server->kill();
  // Several failed attempts pass while no server listens.
  const auto down_until = std::chrono::steady_clock::now() + 1s;
  while (std::chrono::steady_clock::now() < down_until) {
    main_thread().wait_for_delivery(50ms);
    engine().run_frame(1.0 / 60.0);
  }
  start_server(port);
  ASSERT_TRUE(run_until([&] { return m_tokens.size() == 2; }));
  EXPECT_NE(m_tokens[0], m_tokens[1]);
  EXPECT_EQ(publish("after the restart").body, "1");
  ASSERT_TRUE(run_until([&] { return !m_messages.empty(); }));
  EXPECT_EQ(m_messages[0], "/topics/zelvanevrell after the restart");
  EXPECT_EQ(std::ranges::count_if(m_log->lines(),
                                  [](const LogLine& line) {
                                    return line.text.find("push: the stream of "
                                                          "/topics/zelvanevrell is lost") !=
                                           std::string::npos;
                                  }),
            1);
}

// Deliveries still queued when the service goes find nothing, and the service ends its
// streams without waiting for the backend.
TEST_F(PushStreamTest, EndingTheServiceEndsItsStreams) {
  auto service = std::make_unique<CurlPushService>(main_thread(), base());
  const auto handlers = listen(*service);
  service->subscribe("/topics/zelvanevrell");
  ASSERT_TRUE(wait_until_posted());
  service.reset();
  main_thread().deliver();
  EXPECT_TRUE(m_tokens.empty());
  // The server's listener goes once the connection closes; a publish reaches no one.
  bool gone = false;
  for (int attempt = 0; attempt < 100 && !gone; ++attempt) {
    gone = publish("nobody").body == "0";
    std::this_thread::sleep_for(20ms);
  }
  EXPECT_TRUE(gone);
}

} // namespace
} // namespace zelvane::testing
