/*
 * Buys stars over HTTP and watches money, stars and prices move together. Accounts are edited
 * directly in the server to set up a balance or a star count, then the route is called and its
 * answer or the stored state is compared.
 */
#include "test_server.hpp"

#include <gtest/gtest.h>

namespace zelvane::server::testing {
namespace {

// The values are joined without escaping, so they must already be fit for a query string.
std::string upgrade(const std::string& token, const std::string& booster) {
  return "/vrell/upgrade_v3.php?token=" + token + "&booster=" + booster;
}

TEST(StarUpgrades, EachStarCostsTwiceTheOneBeforeUpToSix) {
  TestServer server;
  const auto token = server.sign_up("alice");
  server.change_account(token, [](Account& account) { account.money = 10'000; });
  // An answer is stars by collection, money left, then next prices. Six stars of 003 cost 150 +
  // 300 + 600 + 1200 + 2400 + 4800 = 9450, which leaves 550; the price then reads 0.
  const std::vector<std::string> answers{
      "0/0/1/0/0/0/0|9850|100/120/300/200/300/2500/500",
      "0/0/2/0/0/0/0|9550|100/120/600/200/300/2500/500",
      "0/0/3/0/0/0/0|8950|100/120/1200/200/300/2500/500",
      "0/0/4/0/0/0/0|7750|100/120/2400/200/300/2500/500",
      "0/0/5/0/0/0/0|5350|100/120/4800/200/300/2500/500",
      "0/0/6/0/0/0/0|550|100/120/0/200/300/2500/500",
  };
  for (const auto& expected : answers) {
    const auto reply = server.http().get(upgrade(token, "003"));
    EXPECT_EQ(reply.status, 200U);
    EXPECT_EQ(reply.body, expected);
  }
  const auto seventh = server.http().get(upgrade(token, "003"));
  EXPECT_EQ(seventh.status, 403U);
  EXPECT_EQ(seventh.body, "MAX_UPGRADES_ERROR");
  EXPECT_EQ(server.player_state(token)[4], "0/0/6/0/0/0/0_100/120/0/200/300/2500/500");
  EXPECT_EQ(server.player_state(token)[0], "550");
}

TEST(StarUpgrades, ARefusedStarChangesNothing) {
  TestServer server;
  const auto token = server.sign_up("alice");
  // One short of the 100 that the first star of 001 costs.
  server.change_account(token, [](Account& account) { account.money = 99; });
  const auto reply = server.http().get(upgrade(token, "001"));
  EXPECT_EQ(reply.status, 402U);
  EXPECT_EQ(reply.body, "MONEY_COUNT_ERROR");
  EXPECT_EQ(server.account(token).stars[0], 0);
  EXPECT_EQ(server.account(token).money, 99);
}

TEST(StarUpgrades, StarsRaiseTheEarningsOfTheirCollection) {
  // At six stars a high card of 001 earns 16 + 60 and an ultra 234 + 60, so every pack whose
  // rare slot is not a sup card earns at least 76.
  TestServer server;
  const auto token = server.sign_up("alice");
  server.change_account(token, [](Account& account) {
    account.money = 100'000;
    account.stars[0] = 6;
  });
  int rare_packs = 0;
  for (int i = 0; i < 60; ++i) {
    // The first part is what the opening earned, the second its cards; index 9 is the tenth card,
    // the rare slot.
    const auto parts = fields(
        server.http().get("/center2gen?call=openpack&params=001||" + token + "||0").body, "/");
    const auto cards = fields(parts.at(1), "|");
    // Numbers from 9990 up are high or ultra. A sup card earns 4 even at six stars.
    if (std::stoi(cards.at(9)) >= 9990) {
      ++rare_packs;
      EXPECT_GE(std::stoi(parts.at(0)), 76);
    } else {
      EXPECT_EQ(parts.at(0), "4");
    }
  }
  // Shows that the branch with the star bonus was reached.
  EXPECT_GT(rare_packs, 0);
}

} // namespace
} // namespace zelvane::server::testing
