/*
 * Checks the server's plain answers from outside: health, metrics, headers, the pack list, the
 * timetable and the date. A test starts a server with the options it needs, sends requests and
 * compares the text that comes back. Counters and accounts belong to that server, so exact counts
 * hold whatever other tests have done.
 */
#include "test_server.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace zelvane::server::testing {
namespace {

TEST(ServerService, HealthAndMetrics) {
  TestServer server;
  const auto health = server.http().get("/healthz");
  EXPECT_EQ(health.status, 200U);
  EXPECT_EQ(health.body, "ok");
  // Sent for their metrics; neither answer is checked here. /nowhere must be counted under the
  // route "unknown", so the label does not repeat the path asked for.
  server.http().get("/vrell/verifuser.php?user=someone");
  server.http().get("/nowhere");
  const auto metrics = server.http().get("/metrics");
  EXPECT_EQ(metrics.status, 200U);
  EXPECT_NE(metrics.body.find("# TYPE zelvane_requests_total counter"), std::string::npos);
  // The count is exactly 1 because this server is new and was asked for /healthz once.
  EXPECT_NE(metrics.body.find("zelvane_requests_total{route=\"/healthz\",status=\"200\"} 1"),
            std::string::npos);
  EXPECT_NE(metrics.body.find("zelvane_requests_total{route=\"unknown\",status=\"404\"} 1"),
            std::string::npos);
  EXPECT_NE(
      metrics.body.find("zelvane_request_duration_seconds_count{route=\"/vrell/verifuser.php\"} 1"),
      std::string::npos);
}

TEST(ServerService, AnswersCarryNoStoreUnlessTheyArePictures) {
  TestServer server;
  EXPECT_EQ(server.http().get("/healthz").header("Cache-Control"), "no-store");
  const auto login = server.http().post("/center2gen?call=signup",
                                        R"({"username":"a","password":"b","fromguest":""})");
  EXPECT_EQ(login.header("Cache-Control"), "no-store");
}

TEST(ServerService, EveryTextAnswerNamesItsCharacterSet) {
  TestServer server;
  const auto token = server.sign_up("reader");
  // The targets mix working answers with a 404, since the header must be there on both.
  for (const std::string& target :
       std::vector<std::string>{"/healthz", "/center2gen?call=getdata&params=" + token,
                                "/center2gen?call=getdata&params=username=reader",
                                "/vrell/androidstock_v0.php?version=1",
                                "/center2gen?call=getcards&params=001||" + token, "/nowhere"}) {
    EXPECT_EQ(server.http().get(target).header("Content-Type"), "text/plain; charset=utf-8")
        << target;
  }
}

TEST(ServedPackList, PicturesLiveUnderThePublicAddress) {
  // The address ends in a slash, and the list must still have a single slash before vrell.
  TestServer server(TestServerOptions().reached_at("https://play.example.org:8443/"));
  const auto reply = server.http().get("/vrell/androidstock_v0.php?version=1");
  ASSERT_EQ(reply.status, 200U);
  EXPECT_TRUE(reply.body.starts_with("001\\Velmora Rise\\https://play.example.org:8443/vrell/"
                                     "packs/001.png\\$8\\1\\0.69\\0.8\\1.127273|"));
  EXPECT_TRUE(reply.body.ends_with('|'));
  const auto records = fields(reply.body, "|");
  // The closing '|' leaves an empty last piece, so the loop stops before it. Writing i + 1 < size
  // also avoids the wraparound that size() - 1 would give on an empty list.
  for (std::size_t i = 0; i + 1 < records.size(); ++i) {
    EXPECT_GE(fields(records[i], "\\").size(), 5U) << records[i];
  }
  EXPECT_EQ(server.http().get("/vrell/androidstock_v0.php?version=2").status, 400U);
  EXPECT_EQ(server.http().get("/vrell/androidstock_v0.php").status, 400U);
}

TEST(ServedPackList, AStockFileSellsItsOwnRecordsAndKeepsAbsoluteAddresses) {
  // The file has a comment, a blank line and two kinds of line ending, and none of them may reach
  // the answer. Its second record names a relative picture, so vrell/packs/905-.png gets the
  // server's address in front, while the https address of 002 stays as it is.
  TestServer server(TestServerOptions().selling(
      "# two packs\n"
      "002\\Quorin Flux\\https://cdn.example/002.png\\$9\\1\\0.69\\0.8\\1.1\r\n"
      "\n"
      "news-7\\news\\vrell/packs/905-.png\\Hello\\1\n"));
  const std::string base = "http://127.0.0.1:" + std::to_string(server.server().port());
  EXPECT_EQ(server.http().get("/vrell/androidstock_v0.php?version=1").body,
            "002\\Quorin Flux\\https://cdn.example/002.png\\$9\\1\\0.69\\0.8\\1.1|"
            "news-7\\news\\" +
                base + "/vrell/packs/905-.png\\Hello\\1|");
}

TEST(ServerSchedule, TimetableIsAScheduleDocument) {
  TestServer server;
  const auto reply = server.http().get("/vrell/timetable.json");
  ASSERT_EQ(reply.status, 200U);
  const auto json = nlohmann::json::parse(reply.body);
  ASSERT_TRUE(json.at("schedules").is_array());
  const auto& first = json.at("schedules").at(0);
  EXPECT_EQ(first.at("start"), "00:00");
  EXPECT_EQ(first.at("end"), "00:00");
  EXPECT_EQ(first.at("version"), "1");
}

TEST(ServerDateCheck, AnswersTheServersCentralEuropeanTime) {
  TestServer server;
  const auto token = server.sign_up("alice");
  // 22:30 UTC on 1 July is 00:30 on 2 July in Central European summer time, two hours ahead, so
  // the date has to roll over too.
  server.set_time(utc(2024, 7, 1, 22, 30));
  EXPECT_EQ(server.http().get("/vrell/verifdate.php?token=" + token).body, "2024-07-02 00:30");
  EXPECT_EQ(server.http().get("/vrell/verifdate.php?token=nope").status, 401U);
}

} // namespace
} // namespace zelvane::server::testing
