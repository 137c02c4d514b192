/*
 * Checks how the server bounds the time and the number of connections that slow or idle clients
 * may take. Each test starts its own server with small limits, then drives raw sockets that send
 * part of a request, or a whole one, and stay open. Whether a connection was closed is learned by
 * reading it until the peer closes or a wait runs out, so the waits have to be longer than the
 * limits under test.
 */
#include "test_server.hpp"
#include "wire_client.hpp"

#include <gtest/gtest.h>

#include <boost/asio/write.hpp>

#include <thread>

namespace zelvane::server::testing {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using std::chrono::milliseconds;

// A whole request, ended by its blank line; the held connections below send only the first line,
// so the server goes on waiting for their headers.
const std::string k_health = "GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n";

// Limits not set here keep their defaults. Both deadlines are well under the 6 s that the tests
// wait.
HttpLimits short_deadlines() {
  HttpLimits limits;
  limits.request_time = std::chrono::seconds(1);
  limits.idle = std::chrono::seconds(2);
  return limits;
}

// Blocks until all bytes are written and throws on an error; empty bytes send nothing, which the
// silent case relies on.
void send(tcp::socket& socket, std::string_view bytes) {
  asio::write(socket, asio::buffer(bytes.data(), bytes.size()));
}

// Connections that hold their places: each has sent `bytes` and waits.
std::vector<tcp::socket> held_connections(asio::io_context& io, const HttpClient& client, int count,
                                          std::string_view bytes) {
  std::vector<tcp::socket> held;
  for (int i = 0; i < count; ++i) {
    held.push_back(client.connect(io));
    send(held.back(), bytes);
  }
  return held;
}

TEST(SlowClients, ATrickledRequestIsCutOffAtItsDeadline) {
  TestServer server(TestServerOptions().limited(short_deadlines()));
  asio::io_context io;
  auto socket = server.http().connect(io);
  send(socket, "GET /healthz HTTP/1.1\r\n");
  // A field byte every 200 ms keeps an idle deadline from ever passing.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(6);
  boost::system::error_code error;
  while (!error && std::chrono::steady_clock::now() < give_up) {
    // The count 11 is the length of the field with its CR and LF. The error is taken instead of
    // thrown, because a failed write is how the loop learns of the cut.
    asio::write(socket, asio::buffer("X-Slow: a\r\n", 11), error);
    std::this_thread::sleep_for(milliseconds(200));
  }
  const auto read = read_until_closed(socket, milliseconds(500));
  // Either sign will do: a write may fail first, or the close may show only when reading.
  EXPECT_TRUE(error || read.closed) << "the connection was still open after 6 s";
}

TEST(SlowClients, SilentAndIdleConnectionsAreClosed) {
  TestServer server(TestServerOptions().limited(short_deadlines()));
  asio::io_context io;
  struct Case {
    const char* what;
    std::string sent;
    std::vector<unsigned> statuses;
  };
  const std::vector<Case> cases{
      {"a connection that never sends", "", {}},
      {"a kept-alive connection after its answer", k_health, {200}},
  };
  for (const auto& entry : cases) {
    auto socket = server.http().connect(io);
    send(socket, entry.sent);
    const auto read = read_until_closed(socket, std::chrono::seconds(6));
    EXPECT_TRUE(read.closed) << entry.what;
    EXPECT_EQ(read.statuses(), entry.statuses) << entry.what;
  }
}

TEST(SlowClients, OneClientCannotTakeEveryConnection) {
  HttpLimits limits;
  limits.connections_per_client = 4;
  TestServer server(TestServerOptions().limited(limits));
  asio::io_context io;
  // Four unfinished requests fill the limit of 4, so the fifth connection from the same address
  // gets the 503.
  auto held = held_connections(io, server.http(), 4, "GET /healthz HTTP/1.1\r\n");
  const auto refused = send_and_read(server.http(), k_health);
  EXPECT_EQ(refused.statuses(), std::vector<unsigned>{503}) << refused.text;
  EXPECT_NE(refused.text.find("Retry-After: 1"), std::string::npos) << refused.text;
  EXPECT_TRUE(refused.closed);
  const HttpClient other(server.server().port(), "127.0.0.2");
  EXPECT_EQ(other.get("/healthz").body, "ok");
  // Keeps the sockets open up to here; closed any earlier, they would give their places back
  // before the checks.
  held.clear();
}

TEST(SlowClients, NearTheCapIdleConnectionsMakeRoom) {
  HttpLimits limits;
  limits.connections = 8;
  TestServer server(TestServerOptions().limited(limits));
  asio::io_context io;
  // Seven kept-alive connections, each idle after one answer, the first idle the longest.
  std::vector<tcp::socket> idle;
  for (int i = 0; i < 7; ++i) {
    idle.push_back(server.http().connect(io));
    send(idle.back(), k_health);
    // The wait of 300 ms runs out on the open connection, so the connections start idling one
    // after another and the first is clearly the oldest.
    ASSERT_EQ(read_until_closed(idle.back(), milliseconds(300)).statuses(),
              std::vector<unsigned>{200});
  }
  // The eighth reaches the mark: the one idle the longest goes, the others stay.
  EXPECT_EQ(server.http().get("/healthz").body, "ok");
  EXPECT_TRUE(read_until_closed(idle.front(), milliseconds(2000)).closed);
  for (std::size_t i = 1; i < idle.size(); ++i) {
    // A short wait is enough, since the check on the first connection has already given the server
    // time to close.
    EXPECT_FALSE(read_until_closed(idle[i], milliseconds(20)).closed) << i;
  }
}

TEST(SlowClients, AtTheCapNewConnectionsAreAnswered503) {
  HttpLimits limits;
  limits.connections = 8;
  TestServer server(TestServerOptions().limited(limits));
  asio::io_context io;
  // Busy reading their headers, so none is idle.
  auto held = held_connections(io, server.http(), 8, "GET /healthz HTTP/1.1\r\n");
  const auto refused = send_and_read(server.http(), k_health);
  EXPECT_EQ(refused.statuses(), std::vector<unsigned>{503}) << refused.text;
  EXPECT_TRUE(refused.closed);
  held.clear();
}

} // namespace
} // namespace zelvane::server::testing
