#include "http_client.hpp"
#include "player_ledger.hpp"
#include "server/rules/money.hpp"
#include "server/security/tokens.hpp"
#include "server/storage/sqlite/sqlite_storage.hpp"
#include "server_process.hpp"
#include "test_server.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <iostream>
#include <thread>

// Openings are sent while the server is killed with SIGKILL, and the server is started again on
// the same database. What can be proved from the client's side:
//
// - Every opening answered 200 was committed before its answer was written (and a killed
//   process loses nothing it had handed to the system), so it is in the restarted server's
//   state: its price paid, its earnings credited, its stored cards present.
// - An opening that got no answer (the kill came before, during or after its transaction) is
//   either absent or whole: a transaction is never seen half applied.
//
// Each client thread plays its own account and has one opening in flight at a time, so when
// the server dies an account has at most one opening without an answer. Its state after the
// restart must therefore be exactly the answered openings, or those plus one whole opening.
// The unanswered one's draw is unknown, but in pack "001" the one rare slot's band fixes its
// earnings, its experience and whether it stored a card: all three must agree with one band,
// which a half-applied opening (money without cards, or cards without money) cannot.
// Several kills in a row each start from the state the previous restart showed.

namespace zelvane::server::testing {
namespace {

constexpr int k_players = 6;
constexpr int k_rounds = 3;
// Enough openings per round that the kill finds requests at every stage of their work.
constexpr int k_answers_before_kill = 150;
constexpr std::int64_t k_starting_money = 1'000'000;
constexpr auto k_longest_round = std::chrono::seconds(5);

std::vector<std::string> create_players(const std::filesystem::path& database) {
  sqlite::SqliteStorage storage(database);
  const auto session = storage.session();
  std::vector<std::string> tokens;
  for (int i = 0; i < k_players; ++i) {
    Account account = starting_account("crash" + std::to_string(i), false);
    account.money = k_starting_money;
    const auto id = session->create_account(account, "");
    tokens.push_back(new_token());
    session->add_token(id.value(), *token_hash(tokens.back()));
  }
  return tokens;
}

PlayerState state_of(const HttpClient& http, const std::string& token) {
  const auto data = http.get("/center2gen?call=getdata&params=" + token);
  EXPECT_EQ(data.status, 200U) << data.body;
  const auto parts = fields(data.body, "|");
  PlayerState state;
  state.money = std::stoll(parts.at(0));
  state.level = std::stoi(parts.at(1));
  state.experience = std::stoi(parts.at(2));
  const auto cards = http.get("/center2gen?call=getcards&params=001||" + token);
  EXPECT_EQ(cards.status, 200U) << cards.body;
  for (const auto& entry : fields(cards.body, "|")) {
    if (!entry.empty()) {
      const auto number_count = fields(entry, "+");
      state.cards[std::stoi(number_count.at(0))] = std::stoi(number_count.at(1));
    }
  }
  return state;
}

// Opens packs on the account until a request fails, which it does once the server is killed.
std::vector<AnsweredOpening> open_until_killed(std::uint16_t port, const std::string& token,
                                               std::atomic<int>& answers) {
  const HttpClient http(port);
  std::vector<AnsweredOpening> answered;
  while (true) {
    Reply reply;
    try {
      reply = http.get("/center2gen?call=openpack&params=001||" + token + "||0");
    } catch (const std::exception&) {
      return answered;
    }
    if (reply.status == 200) {
      const auto opening = answered_opening(reply.body);
      EXPECT_TRUE(opening.has_value()) << reply.body;
      answered.push_back(opening.value_or(AnsweredOpening{}));
      answers.fetch_add(1);
    } else {
      ADD_FAILURE() << "refused " << reply.status << " " << reply.body;
      return answered;
    }
  }
}

std::string integrity_of(const std::filesystem::path& database) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
    if (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
      result =
          static_cast<const char*>(static_cast<const void*>(sqlite3_column_text(statement, 0)));
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return result;
}

TEST(ServerCrash, AnsweredOpeningsSurviveSigkillAndNoneIsHalfApplied) {
  const auto folder = fresh_folder("crash-test");
  const auto database = folder / "crash.db";
  const auto tokens = create_players(database);
  const std::vector<std::string> arguments{
      "--listen", "127.0.0.1:0", "--threads", "4", "--db", "sqlite:" + database.string()};
  std::vector<PlayerState> known(k_players, PlayerState{k_starting_money, 1, 0, {}});
  int unanswered_but_kept = 0;

  for (int round = 0; round < k_rounds; ++round) {
    std::vector<std::vector<AnsweredOpening>> answered(k_players);
    {
      ServerProcess server(arguments, folder / ("round" + std::to_string(round) + ".log"));
      const auto port = server.wait_until_serving();
      std::atomic<int> answers{0};
      std::vector<std::thread> players;
      players.reserve(k_players);
      for (int i = 0; i < k_players; ++i) {
        players.emplace_back([&, i] {
          answered[static_cast<std::size_t>(i)] =
              open_until_killed(port, tokens[static_cast<std::size_t>(i)], answers);
        });
      }
      const auto give_up = std::chrono::steady_clock::now() + k_longest_round;
      while (answers.load() < k_answers_before_kill && std::chrono::steady_clock::now() < give_up) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      EXPECT_GE(answers.load(), k_answers_before_kill) << "the server stopped answering";
      server.kill();
      for (auto& player : players) {
        player.join();
      }
    }
    ASSERT_EQ(integrity_of(database), "ok");

    ServerProcess restarted(arguments, folder / ("restart" + std::to_string(round) + ".log"));
    const HttpClient http(restarted.wait_until_serving());
    for (std::size_t i = 0; i < k_players; ++i) {
      const PlayerState expected = after_openings(known[i], answered[i]);
      const PlayerState actual = state_of(http, tokens[i]);
      if (actual != expected) {
        EXPECT_TRUE(one_whole_opening_more(expected, actual))
            << "round " << round << ", player " << i << " after " << answered[i].size()
            << " answered openings\nexpected " << describe(expected) << "\nactual   "
            << describe(actual);
        ++unanswered_but_kept;
      }
      known[i] = actual;
    }
  }
  // Not asserted, as it depends on where the kill fell; it shows which case the run tested.
  std::cout << "openings kept without an answer: " << unanswered_but_kept << "\n";
  std::filesystem::remove_all(folder);
}

} // namespace
} // namespace zelvane::server::testing
