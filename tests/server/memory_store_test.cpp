/*
 * Checks databases that live in memory: sessions of one store must see the same data, separate
 * stores must not, and a whole server must be able to run on one. The first two tests use the
 * storage directly, the last goes through HTTP.
 */
#include "server/server.hpp"
#include "server/storage/sqlite/sqlite_storage.hpp"
#include "test_server.hpp"

#include <gtest/gtest.h>

namespace zelvane::server::testing {
namespace {

// Returns the new id, or nothing when no account was made. The session is a temporary and ends
// with the return statement.
std::optional<std::int64_t> create(Storage& storage, const std::string& name) {
  Account account;
  account.name = name;
  account.money = 300;
  return storage.session()->create_account(account, "");
}

TEST(MemoryStore, EverySessionOfAStoreSeesOneDatabase) {
  sqlite::SqliteStorage storage(":memory:");
  const auto id = create(storage, "alice");
  ASSERT_TRUE(id.has_value());
  // Two sessions at once: the second is a connection of its own.
  const auto first = storage.session();
  const auto second = storage.session();
  EXPECT_TRUE(first->name_taken("alice"));
  EXPECT_TRUE(second->name_taken("alice"));
  // An account that is not found becomes a default one here, instead of an empty optional being
  // read.
  EXPECT_EQ(second->account_by_id(*id).value_or(Account{}).money, 300);
}

TEST(MemoryStore, TwoStoresDoNotShareTheirDatabases) {
  sqlite::SqliteStorage one(":memory:");
  sqlite::SqliteStorage other(":memory:");
  // Both stores are opened with the same name, so the second "alice" succeeds only if they are
  // separate.
  ASSERT_TRUE(create(one, "alice").has_value());
  EXPECT_FALSE(other.session()->name_taken("alice"));
  EXPECT_TRUE(create(other, "alice").has_value());
}

TEST(MemoryStore, AServerOnMemoryPlaysTheGame) {
  ServerConfig config;
  config.port = 0;
  // The scheme "sqlite:" followed by the name ":memory:", hence the two colons.
  config.database = "sqlite::memory:";
  config.password_cost = PasswordCost::test_minimum();
  Server server(std::move(config));
  server.start();
  const HttpClient http(server.port());
  const auto token =
      http.post("/center2gen?call=signup", R"({"username":"memory","password":"secret1"})");
  ASSERT_EQ(token.status, 200U) << token.body;
  EXPECT_EQ(http.get("/center2gen?call=openpack&params=001||" + token.body + "||0").status, 200U);
  EXPECT_EQ(http.get("/center2gen?call=getdata&params=" + token.body).status, 200U);
}

} // namespace
} // namespace zelvane::server::testing
