/*
 * Checks the order, the length and the rank at the end of the leaderboard text. Accounts are given
 * exact values through the storage, because real openings earn random amounts, and the board is
 * then requested as a particular player. The answer is a list of rows, an underscore and the place
 * of the player who asked, with 0 for a place beyond the thousandth.
 */
#include "test_server.hpp"

#include "server/rules/money.hpp"

#include <gtest/gtest.h>

namespace zelvane::server::testing {
namespace {

std::string board(TestServer& server, const std::string& token, const std::string& mode) {
  const auto reply =
      server.http().get("/center2gen?call=getleaderboard&params=" + token + "||" + mode);
  EXPECT_EQ(reply.status, 200U) << reply.body;
  return reply.body;
}

// Overwrites the three values directly, leaving the rest of the account as sign-up made it.
void set(TestServer& server, const std::string& token, std::int64_t money, int level,
         int experience) {
  server.change_account(token, [&](Account& account) {
    account.money = money;
    account.level = level;
    account.experience = experience;
  });
}

TEST(ServerLeaderboard, RanksByMoneyOrLevelWithTheWrittenTieOrder) {
  TestServer server;
  const auto a = server.sign_up("anna");
  const auto b = server.sign_up("ben");
  const auto c = server.sign_up("cleo");
  const auto d = server.sign_up("dan");
  set(server, a, 500, 2, 0);
  set(server, b, 500, 3, 0); // same money, higher level: before anna
  set(server, c, 900, 1, 0);
  set(server, d, 500, 3, 0); // same as ben in everything: the older account first

  // The rank belongs to the token's owner: anna is fourth by money, and below dan is second by
  // level.
  EXPECT_EQ(board(server, a, "money"),
            "cleo[(==)})]900|ben[(==)})]500|dan[(==)})]500|anna[(==)})]500|_4");
  EXPECT_EQ(board(server, d, "level"), "ben[(==)})]3|dan[(==)})]3|anna[(==)})]2|cleo[(==)})]1|_2");
  EXPECT_EQ(server.http().get("/vrell/leaderboard_v2.php?mode=money&token=" + c).body,
            "cleo[(==)})]900|ben[(==)})]500|dan[(==)})]500|anna[(==)})]500|_1");
}

TEST(ServerLeaderboard, ListsTheTopHundredAndRanksOnlyTheFirstThousand) {
  TestServer server;
  const auto last = server.sign_up("last");
  const auto first = server.sign_up("first");
  set(server, first, 1'000'000, 1, 0);
  {
    // Writes the thousand accounts in one transaction instead of signing each up over HTTP. The
    // inner block ends the session before the board is requested.
    const auto session = server.storage().session();
    WriteTransaction transaction(*session);
    for (int i = 0; i < 1000; ++i) {
      auto account = starting_account("p" + std::to_string(i), false);
      // Each amount differs, from 1000 to 1999, so p999 must come right after first.
      account.money = 1000 + i;
      ASSERT_TRUE(session->create_account(account, "").has_value());
    }
    transaction.commit();
  }
  // Splitting at the underscore works because none of the names contains one.
  const auto parts = fields(board(server, last, "money"), "_");
  ASSERT_EQ(parts.size(), 2U);
  EXPECT_EQ(fields(parts[0], "|").size(), 101U) << "a hundred rows, each followed by |";
  EXPECT_TRUE(parts[0].starts_with("first[(==)})]1000000|p999[(==)})]1999|"));
  // The player called last keeps the starting 300, behind first and the thousand others: 1 + 1000
  // + 1 = 1002.
  EXPECT_EQ(parts[1], "0") << "1002nd place";
  EXPECT_TRUE(board(server, first, "money").ends_with("_1"));
}

TEST(ServerLeaderboard, TheThousandthPlaceIsRankedAndTheNextIsNot) {
  TestServer server;
  const auto player = server.sign_up("edge");
  // Adds accounts numbered from up to but not including to, so the second call continues with r999
  // and repeats no name.
  const auto add_richer = [&](int from, int to) {
    const auto session = server.storage().session();
    WriteTransaction transaction(*session);
    for (int i = from; i < to; ++i) {
      auto account = starting_account("r" + std::to_string(i), false);
      account.money = 1000;
      ASSERT_TRUE(session->create_account(account, "").has_value());
    }
    transaction.commit();
  };
  add_richer(0, 999);
  EXPECT_TRUE(board(server, player, "money").ends_with("_1000"));
  add_richer(999, 1000);
  // The underscore is part of the check: "_1000" also ends in 0 but not in "_0".
  EXPECT_TRUE(board(server, player, "money").ends_with("_0"));
}

} // namespace
} // namespace zelvane::server::testing
