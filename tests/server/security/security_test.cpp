/*
 * Checks which names and tokens are accepted, how repeated login tries lock a name, and how a
 * query string is split into pairs. The lockout tests share a fixture that joins a SQLite file, a
 * write queue and a lockout whose clock is a field of the test. A try goes through tried(), which
 * runs the lockout's coroutine to its end; the outcome is then read from the returned wait, from
 * retry_after() or from the stored failure record. The lockout's time passes only where a test
 * adds to m_now, so waits can be compared exactly.
 */
#include "server/http/query.hpp"
#include "server/security/login_lockout.hpp"
#include "server/security/names.hpp"
#include "server/security/tokens.hpp"
#include "server/storage/sqlite/sqlite_storage.hpp"
#include "test_server.hpp"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/use_future.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <latch>
#include <set>
#include <thread>
#include <vector>

namespace zelvane::server::testing {
namespace {

namespace asio = boost::asio;

TEST(AccountNames, OnlyOneToFifteenAsciiLettersAndDigits) {
  for (const char* name : {"a", "Z9", "abcdefghijklmno", "Guest123456789"}) {
    EXPECT_TRUE(valid_name(name)) << name;
  }
  // The second name has 16 letters, one more than the longest allowed; "é" is a letter, but not an
  // ASCII one.
  for (const char* name : {"", "abcdefghijklmnop", "a b", "a_b", "é", "a'--", "a\n"}) {
    EXPECT_FALSE(valid_name(name)) << name;
  }
  // A guest name is "Guest" and nine digits: the refused ones have eight digits, a small g, or a
  // letter in the ninth place.
  EXPECT_TRUE(guest_name("Guest100000000"));
  EXPECT_FALSE(guest_name("Guest12345678"));
  EXPECT_FALSE(guest_name("guest123456789"));
  EXPECT_FALSE(guest_name("Guest12345678x"));
}

TEST(AccountTokens, AreRandomHexAndOnlyTokensHaveAHash) {
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    const auto token = new_token();
    EXPECT_EQ(token.size(), 64U);
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
    // insert() reports false for a value already in the set, so a repeated token fails here.
    EXPECT_TRUE(seen.insert(token).second);
    EXPECT_TRUE(token_hash(token).has_value());
  }
  const auto token = new_token();
  EXPECT_EQ(token_hash(token), token_hash(token));
  EXPECT_NE(token_hash(token), token_hash(new_token()));
  // Wrong by one character each way, then of the right length but with capitals or one character
  // that is no hex digit.
  for (const auto& text : {std::string(), std::string(63, 'a'), std::string(65, 'a'),
                           std::string(64, 'A'), std::string(63, 'a') + "|"}) {
    EXPECT_FALSE(token_hash(text).has_value()) << text;
  }
}

// A lockout over a store of its own, with a clock the test moves. The store is a file, whose
// readers do not wait for its writer, as the server's.
class LoginLockouts : public ::testing::Test {
protected:
  // Removed after the store that it holds is closed.
  struct Folder {
    std::filesystem::path path = fresh_folder("login-lockout");
    Folder() = default;
    // A copy's destructor would remove the folder while the first object still uses it.
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    Folder(Folder&&) = delete;
    Folder& operator=(Folder&&) = delete;
    ~Folder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };

  // The order of these members matters: they are destroyed from the last to the first, so the
  // lockout goes before the queue and store it refers to, and the folder goes after the store.
  std::chrono::system_clock::time_point m_now{std::chrono::hours(1000)};
  Folder m_folder;
  sqlite::SqliteStorage m_storage{m_folder.path / "store.db"};
  WriteQueue m_writes{m_storage, 1};
  LoginLockout m_lockout{m_storage, m_writes, [this] { return m_now; }};

  // One try, run to its end as a request's thread would run it.
  std::chrono::seconds tried(const std::string& name) {
    // A context for each call lets several threads try at once. run() must come before get(), as
    // nothing else drives the coroutine that fills the future.
    asio::io_context io;
    auto wait = asio::co_spawn(io, m_lockout.try_login(name), asio::use_future);
    io.run();
    return wait.get();
  }
};

// The window is 15 minutes from the first failure: with four tries at minute 0 and the fifth at
// minute 10, 5 minutes remain.
TEST_F(LoginLockouts, FiveFailedTriesInTheWindowLockUntilItEnds) {
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(tried("Alice").count(), 0);
  }
  EXPECT_EQ(m_lockout.retry_after("alice").count(), 0);
  m_now += std::chrono::minutes(10);
  EXPECT_EQ(tried("ALICE").count(), 0) << "the fifth try is still checked";
  EXPECT_EQ(m_lockout.retry_after("alice"), std::chrono::minutes(5));
  EXPECT_EQ(tried("alice"), std::chrono::minutes(5)) << "the sixth is refused";
  EXPECT_EQ(m_lockout.retry_after("bob").count(), 0);
  // Rounded up: a client that waits the stated seconds finds the name open.
  m_now += std::chrono::milliseconds(1500);
  // 300 s less 1.5 s leaves 298.5 s, told as 299; the next step of 298.5 s reaches the end of the
  // window exactly.
  EXPECT_EQ(m_lockout.retry_after("alice"), std::chrono::seconds(299));
  m_now += std::chrono::milliseconds(298'500);
  EXPECT_EQ(m_lockout.retry_after("alice").count(), 0);
  EXPECT_EQ(tried("alice").count(), 0);
}

TEST_F(LoginLockouts, FailuresOutsideTheWindowStartAgainAndSuccessForgets) {
  for (int i = 0; i < 4; ++i) {
    tried("alice");
  }
  m_now += std::chrono::minutes(16);
  // Were the four old failures still counted, the second of these tries would be the sixth and
  // refused.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(tried("alice").count(), 0) << "try " << i << " of the new window";
  }
  EXPECT_EQ(m_lockout.retry_after("alice").count(), 0);
  // Forgetting works across case too. Without it the next try would be the fifth failure and lock
  // the name.
  LoginLockout::succeeded(*m_storage.session(), "Alice");
  tried("alice");
  EXPECT_EQ(m_lockout.retry_after("alice").count(), 0);
  EXPECT_EQ(m_storage.session()->login_failures("alice")->failures, 1);
}

// The failure is written in the write queue's next batch, not on the request's thread, which
// would wait there for the disk.
TEST_F(LoginLockouts, AFailureIsWrittenInTheWriteQueuesBatch) {
  // Holds the queue inside its first write until the test has looked at the store.
  std::promise<void> release;
  asio::io_context io;
  asio::co_spawn(io,
                 m_writes.write(0,
                                [&](StorageSession&) {
                                  release.get_future().wait();
                                  return true;
                                }),
                 asio::detached);
  auto wait = asio::co_spawn(io, m_lockout.try_login("alice"), asio::use_future);
  // poll() runs what is ready and returns; run() would wait for the write that is still held.
  io.poll();
  EXPECT_FALSE(m_storage.session()->login_failures("alice").has_value())
      << "written before the queue's batch";
  // Has to come before run(), which could not finish while the first write waits.
  release.set_value();
  io.run();
  EXPECT_EQ(wait.get().count(), 0);
  EXPECT_EQ(m_storage.session()->login_failures("alice")->failures, 1);
}

// Tries that arrive together are counted before any is checked: only the allowed number go on,
// however many were sent.
TEST_F(LoginLockouts, OfTriesSentAtOnceOnlyTheAllowedNumberGoOn) {
  constexpr int k_tries = 12;
  std::vector<std::chrono::seconds> waits(k_tries);
  {
    // Declared before the threads, so it outlives them: they are joined at the end of this block,
    // after which the waits can be read.
    std::latch start(k_tries);
    std::vector<std::jthread> tries;
    tries.reserve(waits.size());
    for (auto& wait : waits) {
      tries.emplace_back([&] {
        start.arrive_and_wait();
        wait = tried("alice");
      });
    }
  }
  const auto went_on = std::count(waits.begin(), waits.end(), std::chrono::seconds{0});
  EXPECT_EQ(went_on, LoginLockout::k_failures_allowed);
  for (const auto wait : waits) {
    // The clock stands still, so a refused try is told the whole window.
    EXPECT_TRUE(wait.count() == 0 || wait == LoginLockout::k_window) << wait.count();
  }
}

TEST_F(LoginLockouts, ANewWindowSweepsAwayExpiredRecords) {
  tried("Old");
  m_now += std::chrono::minutes(10);
  tried("Recent");
  m_now += std::chrono::minutes(5);
  // At minute 15 the window of "Old" has just ended, while "Recent" is 5 minutes into its own.
  // Starting a record for "New" removes the first and keeps the second.
  tried("New");
  const auto session = m_storage.session();
  EXPECT_FALSE(session->login_failures("old").has_value());
  EXPECT_TRUE(session->login_failures("recent").has_value());
  EXPECT_TRUE(session->login_failures("new").has_value());
}

TEST(QueryValues, DecodesValuesAndRefusesWhatItCannotRead) {
  // Pairs keep their order, %7C becomes "|", a key without "=" gets an empty value, and "+" stays
  // a plus instead of turning into a space.
  const auto values = parse_query("call=openpack&params=003%7C%7Cab%7C%7C0&empty=&flag&x=a+b");
  ASSERT_TRUE(values.has_value());
  const std::vector<std::pair<std::string, std::string>> expected{
      {"call", "openpack"}, {"params", "003||ab||0"}, {"empty", ""}, {"flag", ""}, {"x", "a+b"}};
  EXPECT_EQ(*values, expected);
  // Only the first "=" divides key from value.
  EXPECT_EQ(parse_query("params=username=bob")->at(0).second, "username=bob");
  // Escapes with no digit, one digit or no hex digits, then a repeated key, then a broken escape
  // in a key.
  for (const char* broken : {"a=%", "a=%4", "a=%zz", "a=1&a=2", "%=1"}) {
    EXPECT_FALSE(parse_query(broken).has_value()) << broken;
  }
}

} // namespace
} // namespace zelvane::server::testing
