#include "test_server.hpp"
#include "two_servers.hpp"

namespace zelvane::server::testing {
namespace {

std::string board(const HttpClient& server, const std::string& token, const std::string& mode) {
  const auto reply = server.get("/center2gen?call=getleaderboard&params=" + token + "||" + mode);
  EXPECT_EQ(reply.status, 200U) << reply.body;
  return reply.body;
}

// Both servers answer one leaderboard, and a change made through one is in the other's next
// answer.
TEST_F(TwoServers, BothServersAnswerTheSameLeaderboard) {
  struct Player {
    std::string name;
    std::int64_t money;
    int level;
  };
  // Ben and Dan share a level; Dan has the money for one pack.
  const std::vector<Player> players{
      {"anna", 500, 2}, {"ben", 500, 3}, {"cleo", 1'000'000, 1}, {"dan", 500 + k_pack_price, 3}};
  std::vector<std::string> tokens;
  for (std::size_t i = 0; i < players.size(); ++i) {
    tokens.push_back(sign_up(players[i].name, i));
    change_account(tokens.back(), [&](Account& account) {
      account.money = players[i].money;
      account.level = players[i].level;
    });
  }
  for (std::size_t on = 0; on < 2; ++on) {
    EXPECT_EQ(board(server(on), tokens[0], "money"),
              "cleo[(==)})]1000000|dan[(==)})]10500|ben[(==)})]500|anna[(==)})]500|_4");
    EXPECT_EQ(board(server(on), tokens[3], "level"),
              "dan[(==)})]3|ben[(==)})]3|anna[(==)})]2|cleo[(==)})]1|_1");
  }

  // Dan's opening on server 0 is in server 1's next answers: his money, now close to Ben's,
  // and his level.
  const auto reply = server(0).get(opening("001", tokens[3]));
  ASSERT_EQ(reply.status, 200U) << reply.body;
  const auto earnings = std::stoll(fields(reply.body, "/").at(0));
  const auto level = fields(reply.body.substr(reply.body.rfind('/') + 1), ":").at(0);
  EXPECT_EQ(board(server(1), tokens[3], "money"), "cleo[(==)})]1000000|dan[(==)})]" +
                                                      std::to_string(500 + earnings) +
                                                      "|ben[(==)})]500|anna[(==)})]500|_2");
  EXPECT_EQ(board(server(1), tokens[1], "level"),
            "dan[(==)})]" + level + "|ben[(==)})]3|anna[(==)})]2|cleo[(==)})]1|_2");
}

} // namespace
} // namespace zelvane::server::testing
