/*
 * Checks the leaderboard of both stores against one fixed set of players and two orders written
 * out by hand. The fixture creates the players anew for each test and keeps their ids; one test
 * compares the rows of the board, the other the rank of each account, both with the same lists, so
 * board and rank cannot disagree unnoticed.
 */
#include "store_test.hpp"

#include "server/rules/money.hpp"

namespace zelvane::server::testing {
namespace {

struct Player {
  std::string name;
  std::int64_t money;
  int level;
  int experience;
};

// Created in this order: ben is older than dan, with whom he ties on every value.
const std::vector<Player> k_players{
    {"anna", 500, 2, 0}, {"ben", 500, 3, 0},  {"cleo", 900, 1, 0}, {"dan", 500, 3, 0},
    {"eve", 500, 3, 5},  {"finn", 100, 9, 0}, {"gus", 100, 3, 50}, {"hal", 600, 3, 0},
};

struct Order {
  LeaderboardMode mode;
  std::vector<std::string> names;
};

// By money, ties go to the higher level, then the higher experience, then the older account: at
// 500, eve (3, 5) comes before ben and dan (3, 0), and anna (2, 0) is last. By level, experience
// decides before money: gus (50) beats eve (5), who beats the richer hal (0).
const std::vector<Order> k_orders{
    {LeaderboardMode::money, {"cleo", "hal", "eve", "ben", "dan", "anna", "finn", "gus"}},
    {LeaderboardMode::level, {"finn", "gus", "eve", "hal", "ben", "dan", "anna", "cleo"}},
};

std::int64_t value_of(const Player& player, LeaderboardMode mode) {
  return mode == LeaderboardMode::money ? player.money : player.level;
}

const Player& player_named(const std::string& name) {
  return *std::find_if(k_players.begin(), k_players.end(),
                       [&](const Player& player) { return player.name == name; });
}

class StoreWithPlayers : public Store {
protected:
  void SetUp() override {
    Store::SetUp();
    // A skip in the base SetUp returns only from that function, so it is checked here before the
    // storage is used.
    if (IsSkipped()) {
      return;
    }
    const auto session = storage().session();
    for (const auto& player : k_players) {
      Account account = starting_account(player.name, false);
      account.money = player.money;
      account.level = player.level;
      account.experience = player.experience;
      const auto id = session->create_account(account, "");
      ASSERT_TRUE(id.has_value());
      m_ids[player.name] = *id;
    }
  }

  std::map<std::string, std::int64_t> m_ids;
};

TEST_P(StoreWithPlayers, TheLeaderboardFollowsTheWrittenTieOrder) {
  const auto session = storage().session();
  for (const auto& order : k_orders) {
    std::vector<LeaderboardRow> expected;
    for (const auto& name : order.names) {
      expected.push_back({name, value_of(player_named(name), order.mode)});
    }
    const auto rows = session->leaderboard(order.mode, 100);
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].name, expected[i].name) << "place " << i + 1;
      EXPECT_EQ(rows[i].value, expected[i].value) << "place " << i + 1;
    }
    // A smaller limit must cut the same order short, so the third row is the third name.
    const auto top = session->leaderboard(order.mode, 3);
    ASSERT_EQ(top.size(), 3U);
    EXPECT_EQ(top.back().name, order.names[2]);
  }
}

TEST_P(StoreWithPlayers, ARankIsThePlaceInTheSameOrder) {
  const auto session = storage().session();
  for (const auto& order : k_orders) {
    for (std::size_t place = 0; place < order.names.size(); ++place) {
      const auto account = session->account_by_id(m_ids.at(order.names[place]));
      ASSERT_TRUE(account.has_value());
      // Players who tie on every value still get places of their own: by money ben is 4 and dan is
      // 5.
      EXPECT_EQ(session->rank_of(*account, order.mode), static_cast<std::int64_t>(place + 1))
          << order.names[place];
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothStores, StoreWithPlayers, k_both_stores, store_name);

} // namespace
} // namespace zelvane::server::testing
