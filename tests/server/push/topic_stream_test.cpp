#include "test_server.hpp"

#include <gtest/gtest.h>

#include <boost/asio/write.hpp>

#include <poll.h>

#include <array>
#include <chrono>
#include <thread>

namespace zelvane::server::testing {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;

constexpr std::string_view k_key = "operator-key-1";

// One listener of a topic on a connection of its own, read as the bytes come.
class Listener {
public:
  Listener(const TestServer& server, const std::string& topic)
      : m_socket(server.http().connect(m_io)) {
    const std::string request = "GET /topics/" + topic + " HTTP/1.1\r\nHost: x\r\n\r\n";
    asio::write(m_socket, asio::buffer(request));
  }

  // Reads until what came holds `text`, the peer closes, or `wait` passes.
  bool saw(std::string_view text, std::chrono::milliseconds wait = 10s) {
    const auto give_up = std::chrono::steady_clock::now() + wait;
    std::array<char, 4096> chunk{};
    while (m_seen.find(text) == std::string::npos && !m_closed) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          give_up - std::chrono::steady_clock::now());
      pollfd polled{m_socket.native_handle(), POLLIN, 0};
      if (left.count() <= 0 || ::poll(&polled, 1, static_cast<int>(left.count())) <= 0) {
        return false;
      }
      boost::system::error_code error;
      m_seen.append(chunk.data(), m_socket.read_some(asio::buffer(chunk), error));
      m_closed = static_cast<bool>(error);
    }
    return m_seen.find(text) != std::string::npos;
  }
  bool closed() const { return m_closed; }
  const std::string& seen() const { return m_seen; }

private:
  asio::io_context m_io;
  tcp::socket m_socket;
  std::string m_seen;
  bool m_closed = false;
};

Reply publish(const TestServer& server, const std::string& topic, const std::string& message,
              std::string_view key = k_key) {
  return server.http().post("/topics/" + topic, message,
                            {{"Authorization", "Bearer " + std::string(key)}});
}

TEST(PushTopics, AListenerGetsItsTokenThenEveryMessageOfItsTopicOnly) {
  TestServer server(TestServerOptions().publishing_with(k_key));
  Listener news(server, "news");
  Listener other(server, "other");
  ASSERT_TRUE(news.saw("event: token\ndata: ")) << news.seen();
  ASSERT_TRUE(other.saw("event: token\ndata: ")) << other.seen();
  EXPECT_NE(news.seen().find("Content-Type: text/event-stream"), std::string::npos);

  const auto first = publish(server, "news", "hello");
  EXPECT_EQ(first.status, 200U);
  EXPECT_EQ(first.body, "1");
  EXPECT_EQ(publish(server, "news", "two\nlines").body, "1");
  EXPECT_TRUE(news.saw("data: hello\n\ndata: two\ndata: lines\n\n")) << news.seen();
  EXPECT_FALSE(other.saw("hello", 300ms)) << other.seen();
  // A topic nobody listens to takes the message and reaches no one.
  EXPECT_EQ(publish(server, "empty", "lost").body, "0");
}

TEST(PushTopics, PublishingNeedsTheOperatorsKey) {
  TestServer keyed(TestServerOptions().publishing_with(k_key));
  TestServer keyless;
  struct Case {
    const TestServer* server;
    std::vector<std::pair<std::string, std::string>> headers;
    unsigned status;
    std::string body;
  };
  const std::vector<Case> cases{
      {&keyed, {{"Authorization", "Bearer operator-key-1"}}, 200, "0"},
      {&keyed, {{"Authorization", "Bearer operator-key-2"}}, 401, "KEY_ERROR"},
      {&keyed, {{"Authorization", "operator-key-1"}}, 401, "KEY_ERROR"},
      {&keyed, {}, 401, "KEY_ERROR"},
      // Without a key file publishing is off, whatever a request brings.
      {&keyless, {{"Authorization", "Bearer operator-key-1"}}, 403, "PUBLISHING_DISABLED"},
      {&keyless, {}, 403, "PUBLISHING_DISABLED"},
  };
  for (const auto& entry : cases) {
    const auto reply = entry.server->http().post("/topics/news", "hi", entry.headers);
    EXPECT_EQ(reply.status, entry.status) << entry.body;
    EXPECT_EQ(reply.body, entry.body);
  }
}

TEST(PushTopics, OnlyWordsNameTopics) {
  TestServer server(TestServerOptions().publishing_with(k_key));
  const std::vector<std::string> targets{"/topics/", "/topics/a/b", "/topics/a%20b", "/topics/..",
                                         "/topics/" + std::string(65, 'a')};
  for (const auto& target : targets) {
    const auto reply = server.http().get(target);
    EXPECT_EQ(reply.status, 404U) << target;
  }
  EXPECT_EQ(publish(server, std::string(64, 'a'), "x").status, 200U);
  EXPECT_EQ(server.http().raw("DELETE /topics/news HTTP/1.1\r\nHost: x\r\n\r\n").status, 405U);
}

// Streams hold their connections for as long as their listeners stay; past the bound a new one
// is told to come back later, and a place that frees takes the next.
TEST(PushTopics, TheNumberOfListenersIsBounded) {
  TestServer server(TestServerOptions().publishing_with(k_key).subscribers_at_most(2));
  auto first = std::make_unique<Listener>(server, "news");
  Listener second(server, "news");
  ASSERT_TRUE(first->saw("event: token"));
  ASSERT_TRUE(second.saw("event: token"));
  const auto refused = server.http().get("/topics/news");
  EXPECT_EQ(refused.status, 503U);
  EXPECT_EQ(refused.body, "BUSY");
  EXPECT_FALSE(refused.header("Retry-After").empty());

  first.reset();
  // The place frees once the server notices the peer has gone, at its next write at the
  // latest: a message to the topic is one.
  auto third = std::make_unique<Listener>(server, "news");
  for (int attempt = 0; attempt < 100 && !third->saw("event: token", 100ms); ++attempt) {
    publish(server, "news", "knock");
    third = std::make_unique<Listener>(server, "news");
  }
  EXPECT_TRUE(third->saw("event: token")) << third->seen();
}

// The connections' idle bound ends quiet kept-alive connections; a stream stays open past it,
// kept alive by its comment lines, and still delivers.
TEST(PushTopics, AQuietStreamOutlivesTheIdleBound) {
  HttpLimits limits;
  limits.idle = 1s;
  limits.request_time = 1s;
  TestServer server(TestServerOptions().publishing_with(k_key).limited(limits));
  Listener news(server, "news");
  ASSERT_TRUE(news.saw("event: token"));
  std::this_thread::sleep_for(2500ms);
  EXPECT_TRUE(news.saw(":\n\n", 100ms)) << news.seen();
  EXPECT_FALSE(news.closed());
  EXPECT_EQ(publish(server, "news", "still here").body, "1");
  EXPECT_TRUE(news.saw("data: still here\n\n")) << news.seen();
}

} // namespace
} // namespace zelvane::server::testing
