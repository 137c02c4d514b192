#include "two_servers.hpp"

#include <nlohmann/json.hpp>

#include <string>

namespace zelvane::server::testing {
namespace {

Reply log_in(const HttpClient& server, const std::string& name, const std::string& password) {
  return server.post("/center2gen?call=login",
                     nlohmann::json{{"username", name}, {"password", password}}.dump());
}

// A guesser that spreads its tries over both servers is locked out of both after five, and the
// right password is refused too while the lock lasts.
TEST_F(TwoServers, FailedLoginsOnEitherServerLockTheNameOnBoth) {
  sign_up("alice");
  for (std::size_t i = 0; i < 5; ++i) {
    const auto refused = log_in(server(i), i % 2 == 0 ? "alice" : "ALICE", "guess");
    EXPECT_EQ(refused.status, 401U) << "try " << i;
    EXPECT_EQ(refused.body, "LOGIN_ERROR") << "try " << i;
  }
  for (std::size_t on = 0; on < 2; ++on) {
    for (const std::string password : {"guess", "pw-alice"}) {
      const auto locked = log_in(server(on), "Alice", password);
      EXPECT_EQ(locked.status, 429U) << "server " << on << ", " << password;
      EXPECT_EQ(locked.body, "LOCKED");
      const auto retry_after = locked.header("Retry-After");
      ASSERT_FALSE(retry_after.empty());
      const auto wait = std::stoi(retry_after);
      EXPECT_GT(wait, 0);
      EXPECT_LE(wait, 900);
    }
  }
}

} // namespace
} // namespace zelvane::server::testing
