/*
 * Sends more requests than the server allows and checks who is refused, with what answer, and what
 * that does to other clients. The rate tests work with small buckets and move the server's time
 * forward instead of waiting for a refill. The hashing tests depend on real time and on how work
 * is queued. One of them calls the password hasher directly, on an io_context that runs in the
 * test's own thread.
 */
#include "server/rules/money.hpp"
#include "server/security/password_hasher.hpp"
#include "server/security/rate_limiter.hpp"
#include "test_server.hpp"

#include <gtest/gtest.h>
#include <sodium.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/use_future.hpp>

#include <array>
#include <atomic>
#include <future>
#include <thread>

namespace zelvane::server::testing {
namespace {

namespace asio = boost::asio;
using std::chrono::seconds;

// Text goes in unescaped, so a quote or backslash in a name or password would break the JSON.
std::string login_body(const std::string& name, const std::string& password) {
  return R"({"username":")" + name + R"(","password":")" + password + R"("})";
}

std::string sign_up_body(const std::string& name) {
  return R"({"username":")" + name + R"(","password":")" + name + R"(","fromguest":""})";
}

// A hash that takes about a second to check, so that one login holds its worker meanwhile.
std::string slow_hash(const std::string& password) {
  // crypto_pwhash_str ends its text with a zero, so the return builds a string up to that point
  // and drops the rest of the array.
  std::array<char, crypto_pwhash_STRBYTES> encoded{};
  // sodium_init gives 1 when the library was already set up, so both 0 and 1 are success.
  EXPECT_EQ(sodium_init() >= 0, true);
  // The twelve passes and the memory limit are stored in the text, so a later check has to repeat
  // the same work.
  EXPECT_EQ(crypto_pwhash_str(encoded.data(), password.data(), password.size(), 12,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE),
            0);
  return encoded.data();
}

TEST(RequestFloods, EachClientAddressHasItsOwnBucket) {
  // A burst of 3, then one more request for each 20 seconds that pass.
  const RequestRate three_a_minute{3, seconds(20)};
  struct Case {
    const char* what;
    RequestRate sign_ups;
    RequestRate logins;
    std::string target;
    std::function<std::string(int)> body;
  };
  const std::vector<Case> cases{
      {"sign-ups",
       three_a_minute,
       {},
       "/center2gen?call=signup",
       [](int i) { return sign_up_body("Guest" + std::to_string(100000000 + i)); }},
      {"named sign-ups",
       three_a_minute,
       {},
       "/center2gen?call=signup",
       [](int i) { return R"({"username":"named)" + std::to_string(i) + R"(","password":"pw"})"; }},
      {"logins",
       {},
       three_a_minute,
       "/center2gen?call=login",
       [](int) { return login_body("alice", "secret1"); }},
  };
  for (const auto& entry : cases) {
    TestServer server(TestServerOptions().rated(entry.sign_ups, entry.logins));
    // Logins need an account first. Signing up here in the other cases would use one of the three
    // requests being counted.
    if (entry.sign_ups.burst == 0) {
      server.sign_up("alice");
    }
    // Another loopback address makes the same machine look like a second client.
    const HttpClient other(server.server().port(), "127.0.0.2");
    // A new number for each request gives each sign-up a new name, so a refusal cannot come from a
    // name in use.
    int sent = 0;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(server.http().post(entry.target, entry.body(sent++)).status, 200U) << entry.what;
    }
    const auto refused = server.http().post(entry.target, entry.body(sent++));
    EXPECT_EQ(refused.status, 429U) << entry.what;
    EXPECT_EQ(refused.body, "TOO_MANY_REQUESTS") << entry.what;
    EXPECT_EQ(refused.header("Retry-After"), "20") << entry.what;
    EXPECT_EQ(other.post(entry.target, entry.body(sent++)).status, 200U) << entry.what;
    // Twenty seconds give back one request and no more: the first passes, the second is refused.
    server.advance(seconds(20));
    EXPECT_EQ(server.http().post(entry.target, entry.body(sent++)).status, 200U) << entry.what;
    EXPECT_EQ(server.http().post(entry.target, entry.body(sent++)).status, 429U) << entry.what;
  }
}

TEST(RequestFloods, OnlyANamedProxyChoosesTheClientAddress) {
  HttpLimits limits;
  limits.proxies = {asio::ip::make_address("127.0.0.1")};
  // One sign-up a minute for an address, so a second one from it must fail.
  TestServer server(TestServerOptions().rated({1, seconds(60)}, {}).limited(limits));
  const HttpClient stranger(server.server().port(), "127.0.0.2");
  int guest = 0;
  const auto sign_up = [&](const HttpClient& client, const std::string& forwarded) {
    const auto body = sign_up_body("Guest" + std::to_string(200000000 + guest++));
    std::vector<std::pair<std::string, std::string>> headers{{"X-Forwarded-For", forwarded}};
    return client.post("/center2gen?call=signup", body, headers).status;
  };
  struct Case {
    const char* what;
    const HttpClient& client;
    std::string forwarded;
    unsigned status;
  };
  const std::vector<Case> cases{
      {"the proxy's first client", server.http(), "10.0.0.1", 200},
      {"the same client again", server.http(), "10.0.0.1", 429},
      {"a name the client put before the proxy's", server.http(), "10.0.0.9, 10.0.0.1", 429},
      {"another client of the proxy", server.http(), "10.0.0.2", 200},
      {"a stranger's own first", stranger, "10.0.0.3", 200},
      {"a stranger naming someone else", stranger, "10.0.0.4", 429},
  };
  for (const auto& entry : cases) {
    EXPECT_EQ(sign_up(entry.client, entry.forwarded), entry.status) << entry.what;
  }
}

// Logins the hash workers have no room for are answered busy and not counted as tries, so a
// flood cannot lock the player out.
TEST(RequestFloods, BusyLoginsAreNotCountedAsFailures) {
  TestServer server(TestServerOptions().hash_queue_of(1));
  {
    // The account is stored directly to give it the slow hash; the block closes the session before
    // the logins start.
    const auto session = server.storage().session();
    ASSERT_TRUE(session->create_account(starting_account("alice", false), slow_hash("right")));
  }
  auto slow = std::async(std::launch::async, [&] {
    return server.http().post("/center2gen?call=login", login_body("alice", "wrong")).status;
  });
  // Gives the slow login time to occupy the hash worker.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  int busy = 0;
  // Twice the number of failures allowed, so enough busy answers remain even if some tries are
  // answered otherwise.
  for (int i = 0; i < 2 * LoginLockout::k_failures_allowed; ++i) {
    const auto reply = server.http().post("/center2gen?call=login", login_body("alice", "wrong"));
    busy += reply.status == 503 && reply.body == "BUSY" ? 1 : 0;
  }
  // Waits for the slow check to end, which frees the worker for the right password below.
  EXPECT_EQ(slow.get(), 401U);
  ASSERT_GE(busy, LoginLockout::k_failures_allowed) << "the slow check ended too soon";
  // Enough wrong tries were answered busy that, had they counted, this login would be locked out.
  const auto login = server.http().post("/center2gen?call=login", login_body("alice", "right"));
  EXPECT_EQ(login.status, 200U) << login.body;
}

// Sign-ups' hashes and logins' checks have workers of their own: a check does not wait behind
// the sign-ups queued before it.
TEST(RequestFloods, ALoginDoesNotWaitBehindQueuedSignUps) {
  PasswordHasher hasher(PasswordCost::interactive(), 2);
  constexpr int k_sign_ups = 8;
  std::atomic<int> hashed{0};
  std::atomic<int> hashed_before_check{-1};
  asio::io_context io;
  std::string encoded;
  {
    // The stored hash is made at the lowest cost, so the check below is short beside the sign-ups
    // queued ahead of it.
    PasswordHasher quick(PasswordCost::test_minimum(), 2);
    auto made = asio::co_spawn(io, quick.hash("pw"), asio::use_future);
    io.run();
    encoded = made.get().value();
    // run() leaves the context stopped once its work is done; without restart() the next run()
    // would return at once.
    io.restart();
  }
  // The coroutines hold references to locals of the test, so run() has to finish them all before
  // the test returns.
  for (int i = 0; i < k_sign_ups; ++i) {
    asio::co_spawn(
        io,
        [&]() -> asio::awaitable<void> {
          co_await hasher.hash("a password");
          ++hashed;
        },
        asio::detached);
  }
  // Started last, after eight sign-ups. The count is read right after the check, so it tells how
  // many of them finished first.
  asio::co_spawn(
      io,
      [&]() -> asio::awaitable<void> {
        const auto matches = co_await hasher.verify(encoded, "pw");
        hashed_before_check = hashed.load();
        EXPECT_EQ(matches, std::optional<bool>(true));
      },
      asio::detached);
  io.run();
  EXPECT_EQ(hashed.load(), k_sign_ups);
  // Timing may let one sign-up finish first; a check that waited its turn behind them would see
  // more.
  EXPECT_LE(hashed_before_check.load(), 1);
}

} // namespace
} // namespace zelvane::server::testing
