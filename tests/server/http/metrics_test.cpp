#include "test_server.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <string>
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

  const std::vector<std::string> expected_lines{
      R"(zelvane_requests_total{route="/center2gen",status="200"} 4)",
      R"(zelvane_requests_total{route="/vrell/data_v4.php",status="200"} 1)",
      R"(zelvane_requests_total{route="unknown",status="404"} 1)",
      R"(zelvane_requests_total{route="/vrell/cards/",status="200"} 1)",
      R"(zelvane_request_duration_seconds_count{route="/center2gen"} 4)",
      R"(zelvane_request_duration_seconds_bucket{route="/center2gen",le="+Inf"} 4)",
  };
  const auto reply = server.http().get("/metrics");
  ASSERT_EQ(reply.status, 200U);
  EXPECT_EQ(reply.header("Content-Type"), "text/plain; version=0.0.4; charset=utf-8");
  const std::string& text = reply.body;
  EXPECT_EQ(text.find(token), std::string::npos);
  EXPECT_EQ(text.find(password), std::string::npos);
  EXPECT_EQ(text.find("params"), std::string::npos);
  for (const auto& expected : expected_lines) {
    EXPECT_NE(text.find(expected + "\n"), std::string::npos) << expected << "\n" << text;
  }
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
    const auto count = std::stoll(line.substr(line.rfind(' ') + 1));
    EXPECT_GE(count, previous) << line;
    previous = count;
    ++buckets;
  }
  EXPECT_GT(buckets, 1);
  EXPECT_EQ(previous, 3);
}

// Each answer is counted before it is sent: the client's next request, on a new connection
// that another server thread may take, must already see it. Many rounds, because a count
// recorded after the write loses this race only now and then.
TEST(ServerMetrics, AnAnswerIsCountedBeforeTheClientHasIt) {
  TestServer server;
  for (int round = 1; round <= 300; ++round) {
    server.http().get("/healthz");
    const auto text = server.http().get("/metrics").body;
    const std::string line =
        R"(zelvane_requests_total{route="/healthz",status="200"} )" + std::to_string(round) + "\n";
    ASSERT_NE(text.find(line), std::string::npos) << "round " << round << "\n" << text;
  }
}

} // namespace
} // namespace zelvane::server::testing
