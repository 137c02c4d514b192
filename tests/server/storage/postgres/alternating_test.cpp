/*
 * Sends one player's requests to two servers in turn and checks that each continues from what the
 * other wrote. The index given to server() alternates between the two, and player_state(token, i +
 * 1) reads through the server that did not handle request i. The tests cover money and experience,
 * the daily and special counters, doubling, and tokens. Limits are used up across both servers
 * before a further request is expected to be refused.
 */
#include "test_server.hpp"
#include "two_servers.hpp"

#include <nlohmann/json.hpp>

namespace zelvane::server::testing {
namespace {

struct Opened {
  std::int64_t earnings = 0;
  int level = 0;
  int experience_before = 0;
  int experience_after = 0;
};

// "EARNINGS/CARDS/LEVEL:BEFORE:AFTER".
Opened opened(const std::string& body) {
  // The progress is the part after the last slash: "12/5|7/1:0:8" gives earnings 12, level 1 and
  // experience 0 before and 8 after. A missing piece makes at() throw, which fails the test.
  const auto progress = fields(body.substr(body.rfind('/') + 1), ":");
  return {std::stoll(fields(body, "/").at(0)), std::stoi(progress.at(0)), std::stoi(progress.at(1)),
          std::stoi(progress.at(2))};
}

// Each opening runs on the other server than the one before, and each server sees what the
// other wrote: the money, the level and the experience carry on from one to the next.
TEST_F(TwoServers, OpeningsAlternatingBetweenServersCarryOnOneAnother) {
  const auto token = sign_up("alice");
  constexpr int k_affordable = 6;
  change_account(token, [](Account& account) { account.money = k_affordable * k_pack_price; });

  // Money and experience are tracked here from the answers alone, then compared with the state the
  // other server reports.
  std::int64_t money = k_affordable * k_pack_price;
  int experience = 0;
  for (std::size_t i = 0; i < k_affordable; ++i) {
    const auto reply = server(i).get(opening("001", token));
    ASSERT_EQ(reply.status, 200U) << "opening " << i << ": " << reply.body;
    const auto pack = opened(reply.body);
    EXPECT_EQ(pack.experience_before, experience) << "opening " << i;
    money += pack.earnings - k_pack_price;
    experience = pack.experience_after;

    const auto state = player_state(token, i + 1);
    EXPECT_EQ(state.at(0), std::to_string(money)) << "opening " << i;
    EXPECT_EQ(state.at(1), std::to_string(pack.level)) << "opening " << i;
    EXPECT_EQ(state.at(2), std::to_string(experience)) << "opening " << i;
  }
  // The refusal below only makes sense if the earnings of the six openings do not add up to
  // another pack.
  ASSERT_LT(money, k_pack_price);
  const auto refused = server(k_affordable).get(opening("001", token));
  EXPECT_EQ(refused.status, 402U);
  EXPECT_EQ(refused.body, "MONEY_COUNT_ERROR");
  EXPECT_EQ(account(token).money, money);
}

TEST_F(TwoServers, TheDailyLimitCountsOpeningsOnBothServers) {
  const auto token = sign_up("alice");
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(server(i).get(opening("daily", token)).status, 200U) << "daily " << i;
    // The state's sixth field is what remains today: 2, 1, then 0.
    EXPECT_EQ(player_state(token, i + 1).at(5), std::to_string(2 - i));
  }
  for (std::size_t i = 3; i < 5; ++i) {
    // Tries 3 and 4 land on different servers, so both must know the limit is reached.
    const auto refused = server(i).get(opening("daily", token));
    EXPECT_EQ(refused.status, 403U);
    EXPECT_EQ(refused.body, "DAILY ERROR");
  }
  EXPECT_EQ(account(token).daily_opened, 3);
}

TEST_F(TwoServers, SpecialCountersAreSharedByBothServers) {
  const auto token = sign_up("alice");
  change_account(token, [](Account& account) { account.level = 10; });
  // Level 10 has earned two of these openings. The answer ends with the number of openings left
  // counting this one, 2 and then 1, and the same number picks the server.
  for (const int wave : {2, 1}) {
    const auto reply = server(static_cast<std::size_t>(wave)).get(opening("901", token));
    ASSERT_EQ(reply.status, 200U) << reply.body;
    EXPECT_TRUE(reply.body.ends_with(":" + std::to_string(wave))) << reply.body;
  }
  for (std::size_t on = 0; on < 2; ++on) {
    const auto refused = server(on).get(opening("901", token));
    EXPECT_EQ(refused.status, 403U);
    EXPECT_EQ(refused.body, "LEVEL ERROR");
    // The first counter stays at 2: the refused requests did not raise it.
    EXPECT_EQ(player_state(token, on).at(6), "2/0/0/0/0");
  }
}

TEST_F(TwoServers, AnOpeningIsDoubledOnceWhicheverServerIsAsked) {
  const auto token = sign_up("alice");
  // Money for exactly one pack leaves the account holding just the earnings after the opening, so
  // the final balance must be twice the earnings.
  change_account(token, [](Account& account) { account.money = k_pack_price; });
  const auto reply = server(0).get(opening("001", token));
  ASSERT_EQ(reply.status, 200U) << reply.body;
  const auto earnings = opened(reply.body).earnings;

  const std::string twice = "/double?token=" + token + "&sum=" + std::to_string(earnings);
  const auto doubled = server(1).get(twice);
  EXPECT_EQ(doubled.status, 200U) << doubled.body;
  EXPECT_EQ(doubled.body, std::to_string(2 * earnings));
  // The same request is repeated on both servers, including the one that granted it, and neither
  // pays again.
  for (std::size_t on = 0; on < 2; ++on) {
    const auto refused = server(on).get(twice);
    EXPECT_EQ(refused.status, 409U);
    EXPECT_EQ(refused.body, "DOUBLE_ERROR");
  }
  EXPECT_EQ(account(token).money, 2 * earnings);
}

// Neither server keeps an account or a token of its own: a guest moved to a name on one server
// is gone on the other at once, and the new token works on both.
TEST_F(TwoServers, TokensAreTheSameOnBothServers) {
  const std::string guest_name = "Guest000000001";
  const auto guest =
      server(0)
          .post("/center2gen?call=signup", R"({"username":")" + guest_name + R"(","password":")" +
                                               guest_name + R"(","fromguest":""})")
          .body;
  // A daily opening gives the guest something beyond a fresh account to carry over.
  ASSERT_EQ(server(1).get(opening("daily", guest)).status, 200U);
  const auto before = player_state(guest, 0);

  const auto moved =
      server(1).post("/center2gen?call=signup",
                     R"({"username":"carol","password":"pw9","fromguest":")" + guest + R"("})");
  ASSERT_EQ(moved.status, 200U) << moved.body;
  for (std::size_t on = 0; on < 2; ++on) {
    EXPECT_EQ(server(on).get("/center2gen?call=getdata&params=" + guest).status, 401U);
    auto state = player_state(moved.body, on);
    EXPECT_EQ(state.at(3), "carol");
    // The name is the one field meant to differ. Putting the old one back lets the whole state be
    // compared at once.
    state.at(3) = guest_name;
    EXPECT_EQ(state, before);
  }

  // The name was taken through server 1; logging in on server 0 and using the token on server 1
  // crosses over in both directions.
  const auto login =
      server(0).post("/center2gen?call=login", R"({"username":"carol","password":"pw9"})");
  ASSERT_EQ(login.status, 200U) << login.body;
  const auto token = nlohmann::json::parse(login.body).at("tokenId").get<std::string>();
  EXPECT_EQ(player_state(token, 1).at(3), "carol");
}

} // namespace
} // namespace zelvane::server::testing
