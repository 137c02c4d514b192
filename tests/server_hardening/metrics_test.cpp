/*
 * Sends a known set of requests to a test server, then reads /metrics back as text and checks it
 * line by line. Each test starts its own server and expects exact counts for the requests it sent
 * itself. The first test covers totals per route, the absence of secrets and the line format; the
 * second covers how the latency buckets add up.
 */
#include "test_server.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace zelvane::server::testing {
namespace {

// A sample line of the Prometheus text format: a name, labels, a number.
const std::regex k_sample_line(
    R"(^[a-zA-Z_:][a-zA-Z0-9_:]*(\{([a-zA-Z_][a-zA-Z0-9_]*="[^"\\\n]*",?)*\})? [0-9.e+-]+(Inf)?$)");

TEST(ServerMetrics, CountRequestsAndLatenciesByRouteWithoutTokensOrPasswords) {
  TestServer server;
  const std::string password = "hunter2secret";
  const auto token = server.sign_up("metrics", password);
  server.http().get("/center2gen?call=openpack&params=001||" + token + "||0");
  server.http().get("/center2gen?call=getdata&params=" + token);
  server.http().get("/vrell/data_v4.php?token=" + token);
  server.http().post("/center2gen?call=login",
                     R"({"username":"metrics","password":")" + password + R"("})");
  // An unknown path that carries the token is counted as "unknown", not by its path.
  server.http().get("/" + token);
  server.http().get("/vrell/cards/001/9990.jpg?token=" + token);

  // Four requests share the route /center2gen: the sign-up, openpack, getdata and login. The query
  // does not split the route, and a card's path counts under its folder, so neither can bring a
  // token into a label.
  const std::vector<std::string> expected_lines{
      R"(zelvane_requests_total{route="/center2gen",status="200"} 4)",
      R"(zelvane_requests_total{route="/vrell/data_v4.php",status="200"} 1)",
      R"(zelvane_requests_total{route="unknown",status="404"} 1)",
      R"(zelvane_requests_total{route="/vrell/cards/",status="200"} 1)",
      R"(zelvane_request_duration_seconds_count{route="/center2gen"} 4)",
      R"(zelvane_request_duration_seconds_bucket{route="/center2gen",le="+Inf"} 4)",
  };
  // The added line break makes the whole number match, so an expected count of 1 is not found in a
  // line that ends in 12.
  const auto has_every_line = [&](const std::string& text) {
    return std::all_of(expected_lines.begin(), expected_lines.end(), [&](const auto& line) {
      return text.find(line + "\n") != std::string::npos;
    });
  };
  // A request is counted once its answer is written, so the count of the last one may land
  // just after the client has read it.
  auto reply = server.http().get("/metrics");
  // The five seconds only bound the wait; the checks below still run on the last reply and show
  // which line is lacking.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!has_every_line(reply.body) && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    reply = server.http().get("/metrics");
  }
  ASSERT_EQ(reply.status, 200U);
  EXPECT_EQ(reply.header("Content-Type"), "text/plain; version=0.0.4; charset=utf-8");
  const std::string& text = reply.body;
  EXPECT_EQ(text.find(token), std::string::npos);
  EXPECT_EQ(text.find(password), std::string::npos);
  EXPECT_EQ(text.find("params"), std::string::npos);
  for (const auto& expected : expected_lines) {
    EXPECT_NE(text.find(expected + "\n"), std::string::npos) << expected << "\n" << text;
  }
  // A text that ends in a line break gives an empty last field, which is why empty lines are
  // passed over.
  for (const auto& line : fields(text, "\n")) {
    if (!line.empty() && !line.starts_with("# HELP ") && !line.starts_with("# TYPE ")) {
      EXPECT_TRUE(std::regex_match(line, k_sample_line)) << line;
    }
  }
}

TEST(ServerMetrics, LatencyBucketsAreCumulative) {
  TestServer server;
  for (int i = 0; i < 3; ++i) {
    server.http().get("/healthz");
  }
  const auto text = server.http().get("/metrics").body;
  std::int64_t previous = 0;
  int buckets = 0;
  for (const auto& line : fields(text, "\n")) {
    if (!line.starts_with(R"(zelvane_request_duration_seconds_bucket{route="/healthz")")) {
      continue;
    }
    // The count is what follows the last blank of the line, after the closing brace of the labels.
    const auto count = std::stoll(line.substr(line.rfind(' ') + 1));
    EXPECT_GE(count, previous) << line;
    previous = count;
    ++buckets;
  }
  EXPECT_GT(buckets, 1);
  // After the loop `previous` holds the last bucket's count, which must cover all three requests
  // because every bucket includes the ones below it.
  EXPECT_EQ(previous, 3);
}

} // namespace
} // namespace zelvane::server::testing
