/*
 * Gives each storage test a new empty store of the kind its parameter names, a SQLite file in a
 * fresh folder or a new PostgreSQL database, and skips the test when no such database can be had.
 */
#include "store_test.hpp"

#include "postgres_test_cluster.hpp"
#include "server/rules/money.hpp"
#include "server/storage/postgres/postgres_storage.hpp"
#include "server/storage/sqlite/sqlite_storage.hpp"
#include "test_server.hpp"

namespace zelvane::server::testing {

void Store::SetUp() {
  if (GetParam() == StoreKind::sqlite) {
    m_folder = fresh_folder("store-test");
    m_storage = std::make_unique<sqlite::SqliteStorage>(m_folder / "store.db");
    return;
  }
  std::string unavailable;
  const auto address = new_postgres_database(unavailable);
  if (!address) {
    GTEST_SKIP() << unavailable;
  }
  m_storage = std::make_unique<postgres::PostgresStorage>(*address);
}

void Store::TearDown() {
  // The storage goes first, so that the SQLite file is closed before its folder is deleted.
  m_storage.reset();
  if (!m_folder.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
  }
}

std::int64_t Store::create(const std::string& name) {
  const auto id = storage().session()->create_account(starting_account(name, false), "hash");
  EXPECT_TRUE(id.has_value()) << name;
  // A refused name has already failed the test; 0 merely lets it run on.
  return id.value_or(0);
}

Account Store::account(std::int64_t id) {
  auto found = storage().session()->account_by_id(id);
  EXPECT_TRUE(found.has_value()) << id;
  return found.value_or(Account{});
}

TokenHash token_of(unsigned char seed) {
  TokenHash token{};
  token.fill(seed);
  return token;
}

// Instantiated once here for the TEST_P(Store, ...) tests that other files define on this fixture.
INSTANTIATE_TEST_SUITE_P(BothStores, Store, k_both_stores, store_name);

} // namespace zelvane::server::testing
