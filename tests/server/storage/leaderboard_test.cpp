/*
 * Checks the order of the leaderboard, the ranks that follow from it, and that a floor on the
 * index never changes what is read. A small fixture has eight players whose order is written out
 * by hand; a large one keeps a copy of 3000 accounts and sorts it to get the expected rows. The
 * large test moves accounts up and down, lets follow_leaderboard() adjust the floor, and compares
 * the board with the plain order after each step. Both fixtures run once for each store.
 */
#include "store_test.hpp"

#include "server/rules/money.hpp"
#include "server/storage/leaderboard_floor.hpp"

#include <algorithm>
#include <random>
#include <tuple>

namespace zelvane::server::testing {
namespace {

// Only the values that decide a place; the rest of the account comes from starting_account().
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

// By money, ties go to the higher level, then to more experience, then to the older account: of
// the four with 500, eve leads ben and dan by experience, and anna with level 2 is last. By level,
// experience comes next and then money, which puts hal with 600 ahead of ben and dan.
const std::vector<Order> k_orders{
    {LeaderboardMode::money, {"cleo", "hal", "eve", "ben", "dan", "anna", "finn", "gus"}},
    {LeaderboardMode::level, {"finn", "gus", "eve", "hal", "ben", "dan", "anna", "cleo"}},
};

std::int64_t value_of(const Player& player, LeaderboardMode mode) {
  return mode == LeaderboardMode::money ? player.money : player.level;
}

const Player& player_named(const std::string& name) {
  // The result is dereferenced unchecked, so the name must be one of k_players.
  return *std::find_if(k_players.begin(), k_players.end(),
                       [&](const Player& player) { return player.name == name; });
}

class StoreWithPlayers : public Store {
protected:
  void SetUp() override {
    Store::SetUp();
    // A skip inside Store::SetUp() only returns from that function, so this one has to stop by
    // itself before it uses the store.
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
    // 100 is more than the eight players, so the whole board comes back; the shorter read below
    // must be its beginning.
    const auto rows = session->leaderboard(order.mode, 100);
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].name, expected[i].name) << "place " << i + 1;
      EXPECT_EQ(rows[i].value, expected[i].value) << "place " << i + 1;
    }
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
      // Places count from 1, and players with equal values do not share one: by money, ben is 4th
      // and dan 5th.
      EXPECT_EQ(session->rank_of(*account, order.mode), static_cast<std::int64_t>(place + 1))
          << order.names[place];
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothStores, StoreWithPlayers, k_both_stores, store_name);

// Three thousand accounts on a few values of money, level and experience, so that many tie on
// every key, and a policy at this scale: the index holds about 1500 of them.
class StoreWithABoard : public Store {
protected:
  static constexpr int k_places = 1000;
  // A floor is left alone while the count above it lies between the first two numbers; otherwise
  // it is moved to leave about the third. The lower bound is above the 1000 places that are read.
  static constexpr LeaderboardFloorPolicy k_policy{1200, 2000, 1500};

  void SetUp() override {
    Store::SetUp();
    if (IsSkipped()) {
      return;
    }
    // The fixed seed gives the same accounts on each run, so a failure can be repeated.
    std::mt19937 random(7);
    const auto session = storage().session();
    // One transaction around all the accounts spares a commit for each of them.
    WriteTransaction transaction(*session);
    for (int i = 0; i < 3000; ++i) {
      Account account = starting_account("p" + std::to_string(i), false);
      account.money = 100 * static_cast<std::int64_t>(random() % 60);
      account.level = 1 + static_cast<int>(random() % 40);
      account.experience = static_cast<int>(random() % 3);
      // The id is kept in the copy because it breaks ties and because save_progress() needs it.
      account.id = session->create_account(account, "").value();
      m_accounts.push_back(account);
    }
    transaction.commit();
  }

  // The first rows of the mode's order, sorted here from every account.
  std::vector<LeaderboardRow> plain_order(LeaderboardMode mode, std::size_t rows) const {
    auto sorted = m_accounts;
    // Sorting from high to low with the id negated puts the older account first. Both tuples need
    // the same type to be returned from one expression, hence the conversions to 64 bits. Ids are
    // unique, so no two keys are equal and the order is fully fixed.
    const auto keys = [mode](const Account& a) {
      return mode == LeaderboardMode::money
                 ? std::tuple(a.money, std::int64_t{a.level}, std::int64_t{a.experience}, -a.id)
                 : std::tuple(std::int64_t{a.level}, std::int64_t{a.experience}, a.money, -a.id);
    };
    std::sort(sorted.begin(), sorted.end(),
              [&](const Account& a, const Account& b) { return keys(a) > keys(b); });
    std::vector<LeaderboardRow> order;
    for (std::size_t i = 0; i < std::min(rows, sorted.size()); ++i) {
      order.push_back(
          {sorted[i].name, mode == LeaderboardMode::money ? sorted[i].money : sorted[i].level});
    }
    return order;
  }

  void expect_plain_order(const std::string& when) {
    const auto session = storage().session();
    for (const auto mode : {LeaderboardMode::money, LeaderboardMode::level}) {
      for (const int rows : {k_places, 100}) {
        const auto board = session->leaderboard(mode, rows);
        const auto expected = plain_order(mode, static_cast<std::size_t>(rows));
        // A failed ASSERT leaves only this function; the calling test goes on with its next step.
        ASSERT_EQ(board.size(), expected.size()) << when;
        for (std::size_t i = 0; i < board.size(); ++i) {
          ASSERT_EQ(std::tie(board[i].name, board[i].value),
                    std::tie(expected[i].name, expected[i].value))
              << when << ", " << (mode == LeaderboardMode::money ? "money" : "level") << ", place "
              << i + 1;
        }
      }
    }
  }

  std::optional<std::int64_t> follow(LeaderboardMode mode) {
    return follow_leaderboard(*storage().session(), mode, k_policy);
  }

  // Sets money and level of the accounts of the plain order's places [from, to).
  void change_places(LeaderboardMode mode, std::size_t from, std::size_t to, std::int64_t money,
                     int level) {
    // The order is taken once, before the first change, as each change would shift the places
    // after it. The accounts are changed in m_accounts and in the store alike, or the plain order
    // would no longer describe the store.
    const auto order = plain_order(mode, to);
    const auto session = storage().session();
    WriteTransaction transaction(*session);
    for (std::size_t i = from; i < to; ++i) {
      auto& account = *std::find_if(m_accounts.begin(), m_accounts.end(),
                                    [&](const Account& a) { return a.name == order[i].name; });
      account.money = money;
      account.level = level;
      session->save_progress(account);
    }
    transaction.commit();
  }

  std::vector<Account> m_accounts;
};

TEST_P(StoreWithABoard, TheBoardIsThePlainOrderOfAllAccountsWhereverTheFloorIs) {
  expect_plain_order("with every account in the index");
  const auto money_floor = follow(LeaderboardMode::money);
  const auto level_floor = follow(LeaderboardMode::level);
  ASSERT_TRUE(money_floor.has_value()) << "3000 accounts are more than the policy's 2000";
  ASSERT_TRUE(level_floor.has_value());
  expect_plain_order("with floors raised");

  // The first 900 of each order fall to the bottom: fewer than 1000 are left above the floors,
  // which still stand where they were.
  change_places(LeaderboardMode::money, 0, 900, 0, 1);
  change_places(LeaderboardMode::level, 0, 900, 0, 1);
  EXPECT_EQ(follow_leaderboard(*storage().session(), LeaderboardMode::money, {0, 1'000'000, 1500}),
            money_floor)
      << "a policy that accepts any count leaves the floor";
  expect_plain_order("with fewer accounts above the floors than the board reads");
  // Fewer than the policy's 1200 are left above the floor, so it has to come down.
  const auto lowered = follow(LeaderboardMode::money);
  ASSERT_TRUE(lowered.has_value());
  EXPECT_LT(*lowered, *money_floor);
  // No floor at all counts as 0 here, which is below any level.
  EXPECT_LT(follow(LeaderboardMode::level).value_or(0), *level_floor);
  expect_plain_order("with floors lowered");

  // Two thousand climb on one value of money above every other: they tie on it, and the
  // floor goes up to it.
  change_places(LeaderboardMode::level, 500, 2500, 9000, 50);
  expect_plain_order("with many more above the floors");
  // The 1500th account by money lies among the 2000 that tie on 9000. A floor is one value and
  // cannot divide them, so it lands on 9000 itself.
  EXPECT_EQ(follow(LeaderboardMode::money), 9000);
  follow(LeaderboardMode::level);
  expect_plain_order("with floors raised again onto a tie");
}

INSTANTIATE_TEST_SUITE_P(BothStores, StoreWithABoard, k_both_stores, store_name);

} // namespace
} // namespace zelvane::server::testing
