#include "server/server.hpp"
#include "test_server.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace zelvane::server::testing {
namespace {

std::filesystem::perms others_and_group(const std::filesystem::path& path) {
  return std::filesystem::status(path).permissions() &
         (std::filesystem::perms::group_all | std::filesystem::perms::others_all);
}

// The database holds the password hashes: none of its files may be read by anyone but its
// owner, whatever the process's umask lets through.
TEST(DatabaseFiles, AreTheOwnersAlone) {
  const auto folder = fresh_folder("database-mode");
  const auto database = folder / "players.db";
  const mode_t old_mask = ::umask(022);
  {
    ServerConfig config;
    config.port = 0;
    config.database = "sqlite:" + database.string();
    config.password_cost = PasswordCost::test_minimum();
    Server server(std::move(config));
    server.start();
    const HttpClient http(server.port());
    EXPECT_EQ(http.post("/center2gen?call=signup",
                        R"({"username":"owner","password":"pw","fromguest":""})")
                  .status,
              200U);
    for (const auto& suffix : {"", "-wal", "-shm"}) {
      const auto path = database.string() + suffix;
      ASSERT_TRUE(std::filesystem::exists(path)) << path;
      EXPECT_EQ(others_and_group(path), std::filesystem::perms::none) << path;
    }
  }
  ::umask(old_mask);
  std::filesystem::remove_all(folder);
}

} // namespace
} // namespace zelvane::server::testing
