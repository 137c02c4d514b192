#include "migrated_openings.hpp"
#include "postgres_test_cluster.hpp"
#include "server/rules/money.hpp"
#include "server/storage/postgres/postgres_connection.hpp"
#include "server/storage/postgres/postgres_migrations.hpp"
#include "server/storage/postgres/postgres_storage.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace zelvane::server::testing {
namespace {

using postgres::Connection;
using postgres::PoolLimits;
using postgres::PostgresError;
using postgres::PostgresStorage;

// What only the PostgreSQL store has: migrations, a pool, a server that may go away.
class PostgresStore : public ::testing::Test {
protected:
  void SetUp() override {
    std::string unavailable;
    auto address = new_postgres_database(unavailable);
    if (!address) {
      GTEST_SKIP() << unavailable;
    }
    m_address = std::move(*address);
  }

  std::vector<int> recorded_versions() {
    Connection connection(m_address);
    const auto result = connection.execute("SELECT version FROM schema_migrations ORDER BY 1");
    std::vector<int> versions;
    versions.reserve(static_cast<std::size_t>(result.rows()));
    for (int row = 0; row < result.rows(); ++row) {
      versions.push_back(static_cast<int>(result.integer(row, 0)));
    }
    return versions;
  }

  static std::vector<int> known_versions() {
    std::vector<int> versions;
    for (const auto& migration : postgres::migrations()) {
      versions.push_back(migration.version);
    }
    return versions;
  }

  std::string m_address;
};

TEST_F(PostgresStore, StoresOpeningTogetherMigrateOnce) {
  constexpr int k_openers = 6;
  std::vector<std::string> failures(k_openers);
  std::vector<std::thread> threads;
  threads.reserve(k_openers);
  for (auto& failure : failures) {
    threads.emplace_back([this, &failure] {
      try {
        PostgresStorage storage(m_address);
      } catch (const std::exception& error) {
        failure = error.what();
      }
    });
  }
  for (auto& thread : threads) {
    thread.join();
  }
  for (const auto& failure : failures) {
    EXPECT_EQ(failure, "");
  }
  EXPECT_EQ(recorded_versions(), known_versions());
}

TEST_F(PostgresStore, ReopeningKeepsTheDataAndAppliesNothingTwice) {
  std::int64_t id = 0;
  {
    PostgresStorage storage(m_address);
    id = storage.session()->create_account(starting_account("alice", false), "h").value_or(0);
  }
  PostgresStorage storage(m_address);
  EXPECT_EQ(storage.session()->account_by_id(id)->name, "alice");
  EXPECT_EQ(recorded_versions(), known_versions());
}

// A database of the version before the openings' slots: its rows take the numbers 1, 2, ... per
// account in the order of their ids, and the newest then replace the oldest.
TEST_F(PostgresStore, TheOpeningsOfAnOlderDatabaseStayInOrderAndTheNewestReplaceTheOldest) {
  {
    Connection connection(m_address);
    connection.execute("CREATE TABLE schema_migrations (version integer PRIMARY KEY,"
                       " applied_at timestamptz NOT NULL DEFAULT now())");
    for (const auto& migration : postgres::migrations()) {
      if (migration.version <= 5) {
        connection.execute(migration.sql);
        connection.execute("INSERT INTO schema_migrations (version) VALUES ($1)",
                           postgres::Values().add(std::int64_t{migration.version}));
      }
    }
    connection.execute(
        "INSERT INTO accounts (id, name, password_hash, guest, money, level, experience,"
        " stars1, stars2, stars3, stars4, stars5, stars6, stars7, opened901, opened902,"
        " opened903, opened904, opened905, daily_day, daily_opened, last_earnings,"
        " double_available) OVERRIDING SYSTEM VALUE VALUES"
        " (7, 'old', 'h', false, 4200, 12, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, false),"
        " (8, 'other', 'h', false, 100, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, "
        "false)");
    connection.execute("INSERT INTO openings (id, account_id, line) VALUES"
                       " (40, 7, '001 0 0 1 -'), (41, 8, '002 0 0 9 -'),"
                       " (52, 7, '001 0 0 2 -'), (60, 7, '003 0 0 3 -')");
  }
  PostgresStorage storage(m_address);
  EXPECT_EQ(recorded_versions(), known_versions());
  const auto session = storage.session();
  expect_openings_kept_from_rows(*session);
}

TEST_F(PostgresStore, ADatabaseOfANewerServerIsRefused) {
  { PostgresStorage storage(m_address); }
  Connection(m_address).execute("INSERT INTO schema_migrations (version) VALUES (1000)");
  try {
    PostgresStorage storage(m_address);
    FAIL() << "a database at an unknown version was opened";
  } catch (const PostgresError& error) {
    EXPECT_NE(std::string(error.what()).find("newer than this server knows"), std::string::npos)
        << error.what();
  }
}

TEST_F(PostgresStore, AFailedConnectionNeverShowsItsPassword) {
  const std::vector<std::string> addresses{
      "postgresql://zelvane:pw-not-shown@127.0.0.1:1/zelvane",
      // The test cluster itself, with a wrong password.
      "postgresql://zelvane:pw-not-shown@" + m_address.substr(m_address.find('@') + 1),
  };
  for (const auto& address : addresses) {
    try {
      PostgresStorage storage(address);
      ADD_FAILURE() << "connected with a wrong password";
    } catch (const PostgresError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find("cannot connect to PostgreSQL"), std::string::npos) << message;
      EXPECT_EQ(message.find("pw-not-shown"), std::string::npos) << message;
    }
  }
}

TEST_F(PostgresStore, AConnectionTheServerEndedIsReplaced) {
  PostgresStorage storage(m_address);
  const auto id = storage.session()->create_account(starting_account("alice", false), "h");
  ASSERT_TRUE(id.has_value());

  Connection(m_address).execute("SELECT pg_terminate_backend(pid) FROM pg_stat_activity"
                                " WHERE datname = current_database() AND pid <> pg_backend_pid()");
  // The request that meets the ended connection fails; the pool drops it, and the next request
  // gets a new one.
  EXPECT_THROW(storage.session()->account_by_id(*id), PostgresError);
  EXPECT_EQ(storage.session()->account_by_id(*id)->name, "alice");
}

TEST_F(PostgresStore, ARequestWaitsForAFreeConnectionAndThenGivesUp) {
  PostgresStorage storage(m_address, PoolLimits{1, std::chrono::milliseconds(1000)});
  auto held = storage.session();
  EXPECT_THROW(storage.session(), PostgresError);

  std::thread returner([&held] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    held.reset();
  });
  EXPECT_FALSE(storage.session()->name_taken("alice")) << "served once the first came back";
  returner.join();
}

// A sign-up holds its name to the end of its transaction; a transaction that creates many
// accounts holds one name lock, not one per account, which would fill the server's lock table
// in a bulk load.
TEST_F(PostgresStore, ATransactionHoldsOneNameLock) {
  PostgresStorage storage(m_address);
  const auto count_name_locks = [this] {
    return Connection(m_address)
        .execute("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND classid = 1"
                 " AND database = (SELECT oid FROM pg_database WHERE datname = current_database())")
        .integer(0, 0);
  };
  const auto session = storage.session();
  session->begin_write();
  ASSERT_TRUE(session->create_account(starting_account("first", false), "").has_value());
  EXPECT_EQ(count_name_locks(), 1);
  for (int i = 0; i < 50; ++i) {
    ASSERT_TRUE(
        session->create_account(starting_account("p" + std::to_string(i), false), "").has_value());
  }
  EXPECT_EQ(count_name_locks(), 1);
  session->commit();
  EXPECT_EQ(count_name_locks(), 0);
}

} // namespace
} // namespace zelvane::server::testing
