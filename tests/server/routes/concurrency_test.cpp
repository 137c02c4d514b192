/*
 * Sends batches of simultaneous requests for a single account or name to a test server with four
 * worker threads, and checks that its limits hold as if the requests had come one by one. Each
 * test prepares the state, fires the batch through one helper and counts the replies by status.
 * Most then read the account back, because correct statuses alone would not show a lost or doubled
 * update.
 */
#include "test_server.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace zelvane::server::testing {
namespace {

// Sends `count` copies of a request at once, each on its own connection and thread: a GET, or
// a POST of `body` when one is given.
std::vector<Reply> at_once(const HttpClient& http, const std::string& target, int count,
                           const std::optional<std::string>& body = std::nullopt) {
  // Sized before any thread starts, so the references stay valid and each thread writes only to
  // its own element.
  std::vector<Reply> replies(static_cast<std::size_t>(count));
  std::vector<std::thread> threads;
  threads.reserve(replies.size());
  for (auto& reply : replies) {
    threads.emplace_back([&http, &target, &body, &reply] {
      reply = body ? http.post(target, *body) : http.get(target);
    });
  }
  // The threads hold references to the replies and to the caller's arguments, so they must all
  // finish before the return.
  for (auto& thread : threads) {
    thread.join();
  }
  return replies;
}

int answered(const std::vector<Reply>& replies, unsigned status) {
  return static_cast<int>(std::count_if(replies.begin(), replies.end(),
                                        [status](const Reply& r) { return r.status == status; }));
}

// No pack earns close to its price here, so the money pays for exactly five openings.
constexpr std::string_view k_dear_stock =
    "001\\Velmora Rise\\vrell/packs/001.png\\$10000\\1\\1\\1\\1\n";

TEST(OneAccountConcurrency, TwentyOpeningsWithMoneyForFiveSucceedFiveTimes) {
  TestServer server(TestServerOptions().selling(std::string(k_dear_stock)).on_threads(4));
  const auto token = server.sign_up("alice");
  // 50,000 at 10,000 an opening pays for five; what five packs earn must stay below 10,000 or a
  // sixth would go through.
  server.change_account(token, [](Account& account) { account.money = 50'000; });

  const auto replies =
      at_once(server.http(), "/center2gen?call=openpack&params=001||" + token + "||0", 20);
  EXPECT_EQ(answered(replies, 200), 5);
  EXPECT_EQ(answered(replies, 402), 15);
  std::int64_t earnings = 0;
  for (const auto& reply : replies) {
    if (reply.status == 200) {
      earnings += std::stoi(fields(reply.body, "/").at(0));
    } else {
      EXPECT_EQ(reply.body, "MONEY_COUNT_ERROR");
    }
  }
  const auto money = server.account(token).money;
  EXPECT_GE(money, 0);
  // The five prices use up the starting money exactly (50,000 - 5 * 10,000 = 0), so only the
  // earnings remain. A lost update would show here.
  EXPECT_EQ(money, earnings);
}

TEST(OneAccountConcurrency, TenDailiesSucceedThreeTimes) {
  TestServer server(TestServerOptions().on_threads(4));
  const auto token = server.sign_up("alice");
  const auto replies =
      at_once(server.http(), "/center2gen?call=openpack&params=daily||" + token + "||0", 10);
  // The daily limit is three, so seven of the ten must be refused, and the stored count must stop
  // at 3 as well.
  EXPECT_EQ(answered(replies, 200), 3);
  EXPECT_EQ(answered(replies, 403), 7);
  EXPECT_EQ(server.player_state(token)[5], "0");
  EXPECT_EQ(server.account(token).daily_opened, 3);
}

TEST(OneAccountConcurrency, TenDoublesCreditOnce) {
  TestServer server(TestServerOptions().on_threads(4));
  const auto token = server.sign_up("alice");
  const auto opening =
      server.http().get("/center2gen?call=openpack&params=001||" + token + "||0").body;
  const auto earnings = fields(opening, "/").at(0);
  // Read after the opening and before the batch, so the only change left to measure is the
  // doubling.
  const auto money = server.account(token).money;

  const auto replies = at_once(server.http(), "/double?token=" + token + "&sum=" + earnings, 10);
  EXPECT_EQ(answered(replies, 200), 1);
  EXPECT_EQ(answered(replies, 409), 9);
  EXPECT_EQ(server.account(token).money, money + std::stoi(earnings));
}

TEST(OneAccountConcurrency, ParallelSignUpsOfOneNameMakeOneAccount) {
  TestServer server(TestServerOptions().on_threads(4));
  // The body makes these POST requests. One sign-up takes the name and the other seven get a
  // conflict.
  const auto replies = at_once(server.http(), "/center2gen?call=signup", 8,
                               R"({"username":"twin","password":"pw","fromguest":""})");
  EXPECT_EQ(answered(replies, 200), 1);
  EXPECT_EQ(answered(replies, 409), 7);
}

// Tries sent together all arrive before the first is checked; only five of them are.
TEST(OneAccountConcurrency, TwelveLoginsAtOnceAreCheckedFiveTimes) {
  TestServer server(TestServerOptions().on_threads(4));
  server.sign_up("alice", "pw1");
  // The password is wrong on purpose: a checked try answers 401, one turned away by the limit 429.
  const auto replies = at_once(server.http(), "/center2gen?call=login", 12,
                               R"({"username":"alice","password":"guess"})");
  EXPECT_EQ(answered(replies, 401), 5);
  EXPECT_EQ(answered(replies, 429), 7);
}

} // namespace
} // namespace zelvane::server::testing
