/*
 * Starts real server processes and reads what they write to their log files. One test sends the
 * same two requests at different log levels and looks for the request lines; the other uses up the
 * server's descriptors and counts the warnings. Both build the command line with arguments_for()
 * and wait until the server is serving before they connect.
 */
#include "http_client.hpp"
#include "server_process.hpp"
#include "test_server.hpp"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <sys/resource.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

namespace zelvane::server::testing {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

std::size_t occurrences(const std::string& text, std::string_view part) {
  std::size_t count = 0;
  // The search goes on one character after the last match, so overlapping matches count too: "aa"
  // is found twice in "aaa".
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// A file that cannot be opened gives an empty string, not an error.
std::string contents(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<std::string> arguments_for(const std::filesystem::path& folder,
                                       const std::vector<std::string>& more) {
  // Port 0 lets the system choose a free port, which the tests learn from wait_until_serving().
  std::vector<std::string> arguments{"--listen", "127.0.0.1:0", "--db",
                                     "sqlite:" + (folder / "log.db").string()};
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

TEST(ServerLog, RequestLinesOnlyAtTheDebugLevel) {
  const auto folder = fresh_folder("log-level-test");
  struct Case {
    std::vector<std::string> level;
    bool request_lines;
  };
  const std::vector<Case> cases{
      {{}, false},
      {{"--log-level", "warning"}, false},
      {{"--log-level", "debug"}, true},
  };
  int run = 0;
  for (const auto& entry : cases) {
    const auto output = folder / ("run" + std::to_string(run++) + ".log");
    {
      // The block ends the client and the server before the log is read.
      ServerProcess server(arguments_for(folder, entry.level), output);
      const HttpClient http(server.wait_until_serving());
      EXPECT_EQ(http.get("/healthz").body, "ok");
      EXPECT_EQ(http.get("/nowhere").status, 404U);
    }
    const auto text = contents(output);
    EXPECT_EQ(text.find("GET /healthz 200") != std::string::npos, entry.request_lines) << text;
    // The log has "unknown" in place of a path the server does not serve, so "/nowhere" is not
    // looked for.
    EXPECT_EQ(text.find("GET unknown 404") != std::string::npos, entry.request_lines) << text;
  }
  std::filesystem::remove_all(folder);
}

// Started with few descriptors, so that connections the server cannot accept wait in the
// queue while its accept loop keeps failing.
std::unique_ptr<ServerProcess> start_with_descriptors(rlim_t most,
                                                      const std::vector<std::string>& arguments,
                                                      const std::filesystem::path& output) {
  rlimit own{};
  getrlimit(RLIMIT_NOFILE, &own);
  rlimit lowered = own;
  // Only the soft limit is lowered. A process without privileges could not raise a lowered hard
  // limit again.
  lowered.rlim_cur = most;
  setrlimit(RLIMIT_NOFILE, &lowered);
  auto server = std::make_unique<ServerProcess>(arguments, output);
  // Put back before the test opens its own sockets, which need more descriptors than the server is
  // allowed.
  setrlimit(RLIMIT_NOFILE, &own);
  return server;
}

TEST(ServerLog, AtTheDescriptorLimitTheWarningComesOncePerInterval) {
  const auto folder = fresh_folder("descriptor-limit-test");
  const auto output = folder / "server.log";
  auto server = start_with_descriptors(40, arguments_for(folder, {}), output);
  const auto port = server->wait_until_serving();
  asio::io_context io;
  std::vector<tcp::socket> held;
  for (int i = 0; i < 80; ++i) {
    // The system completes a connection while it waits in the listen queue, so connect() can
    // succeed although the server has no descriptor left to accept it. 80 connections are twice
    // the server's limit of 40.
    held.emplace_back(io).connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
  }
  // If no warning comes within 10 seconds the loop ends anyway, and the count below fails with 0
  // instead of the test hanging.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (server->output().find("accept failed") == std::string::npos &&
         std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // Long enough for thirty retries of the accept loop.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  EXPECT_EQ(occurrences(server->output(), "accept failed"), 1U) << server->output();
  held.clear();
  server.reset();
  std::filesystem::remove_all(folder);
}

} // namespace
} // namespace zelvane::server::testing
