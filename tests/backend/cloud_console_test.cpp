/*
 * Exercises the developer console screen against a cloud client and a push service that the test
 * controls. The readiness check answers from a worker thread once it is released, and the tests
 * turn frames until the screen has carried the result back to the main thread. The console's
 * controls send ordinary requests through the held client, and their answers are compared with the
 * results text, the stored token and the log. A service has to be installed before the screen is
 * loaded, as the screen turns to it on starting.
 */
#include "backend/push_listener.hpp"
#include "platform/cloud/cloud_client.hpp"
#include "platform/push/push_service.hpp"
#include "state/preference_keys.hpp"
#include "tests/backend/backend_screen_fixture.hpp"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace zelvane::backend::testing {
namespace {

// A cloud client whose check answers from a thread of its own once the test lets it, and
// which notes the threads of the answer and of the database client's making.
class ThreadedCloudClient final : public CloudClient {
public:
  explicit ThreadedCloudClient(CloudReadiness readiness) : m_readiness(std::move(readiness)) {}
  ThreadedCloudClient(const ThreadedCloudClient&) = delete;
  ThreadedCloudClient& operator=(const ThreadedCloudClient&) = delete;
  ThreadedCloudClient(ThreadedCloudClient&&) = delete;
  ThreadedCloudClient& operator=(ThreadedCloudClient&&) = delete;
  // Releases before joining: a worker that was never let go would wait for ever, and the join with
  // it. Joining here also keeps the members alive for as long as a worker uses them.
  ~ThreadedCloudClient() override {
    release();
    for (auto& worker : m_workers) {
      worker.join();
    }
  }

  // Returns at once and leaves the answer to a new thread, so the caller's frames go on while the
  // check is out.
  void check_readiness(std::function<void(CloudReadiness)> answer) override {
    m_workers.emplace_back([this, answer = std::move(answer)] {
      std::unique_lock lock(m_mutex);
      // The condition is looked at before sleeping, so a release that came before the check still
      // counts, and a wake without a release is ignored.
      m_released.wait(lock, [this] { return m_release; });
      m_answer_thread = std::this_thread::get_id();
      // Unlocked before the callback runs, so code reached from the callback can take the same
      // mutex without blocking itself.
      lock.unlock();
      answer(m_readiness);
    });
  }
  CloudDatabase default_database() override {
    m_database_threads.push_back(std::this_thread::get_id());
    return CloudDatabase("http://backend.test/");
  }

  void release() {
    {
      // The flag changes under the mutex, so a worker cannot miss it between testing the flag and
      // going to sleep.
      const std::lock_guard lock(m_mutex);
      m_release = true;
    }
    m_released.notify_all();
  }
  // Read under the lock because a worker writes it. Until a worker has answered, this is the id of
  // no thread.
  std::thread::id answer_thread() {
    const std::lock_guard lock(m_mutex);
    return m_answer_thread;
  }
  const std::vector<std::thread::id>& database_threads() const { return m_database_threads; }

private:
  CloudReadiness m_readiness;
  std::vector<std::thread> m_workers;
  std::mutex m_mutex;
  std::condition_variable m_released;
  bool m_release = false;
  std::thread::id m_answer_thread;
  std::vector<std::thread::id> m_database_threads;
};

class CloudConsoleTest : public BackendScreenTest {
protected:
  void open_console() {
    engine().load_screen("cloudconsole");
    run_frames(1);
  }
  // Turns frames, waiting in wall time between them, until a line `text` is logged; the
  // line, or nullopt when none came.
  std::optional<LogLine> frames_until_logged(const std::string& text) {
    // With waits of up to 20 ms, 600 rounds give a slow worker about 12 seconds before the search
    // gives up.
    for (int frame = 0; frame < 600; ++frame) {
      engine().main_thread().wait_for_delivery(std::chrono::milliseconds(20));
      run_frames(1);
      for (auto& line : m_log->take()) {
        // Taken lines are gone from the log, so they are gathered here for the failure message.
        // Lines that follow the match in the same batch are dropped.
        m_seen += line.text + "\n";
        if (line.text == text) {
          return line;
        }
      }
    }
    return std::nullopt;
  }
  std::string results() { return get("Results").text(); }

  std::string m_seen;
};

TEST_F(CloudConsoleTest, TheReadinessCheckAnswersElsewhereAndGoesOnOnTheMainThread) {
  ThreadedCloudClient client({true, ""});
  // Declared after the client, so it is destroyed first and the installation ends while the client
  // still exists.
  const InstalledService<CloudClient> installed(client);
  open_console();
  // Frames turn while the check is still out.
  run_frames(10);
  EXPECT_TRUE(client.database_threads().empty());
  client.release();
  ASSERT_TRUE(frames_until_logged("cloud client ready: default database obtained")) << m_seen;
  EXPECT_NE(client.answer_thread(), std::this_thread::get_id());
  // One entry, equal to the test's own thread: the database was asked for once, on the thread that
  // turns the frames, although the answer came from another.
  EXPECT_EQ(client.database_threads(), std::vector<std::thread::id>{std::this_thread::get_id()});
}

TEST_F(CloudConsoleTest, AClientThatCannotRunLeavesAnErrorLineAndTheControlsWorking) {
  ThreadedCloudClient client({false, "no network here"});
  const InstalledService<CloudClient> installed(client);
  open_console();
  client.release();
  const auto error = frames_until_logged("cloud client cannot run: no network here");
  ASSERT_TRUE(error) << m_seen;
  EXPECT_EQ(error->level, LogLevel::error);
  // A client that cannot run must not be asked for a database.
  EXPECT_TRUE(client.database_threads().empty());
  press("GetUserInfoButton");
  EXPECT_EQ(m_http.last().url, "http://backend.test/center?call=getdata&params=");
}

class ConsoleCallsTest : public CloudConsoleTest {
protected:
  // The client is released before the screen opens, so its check does not hold up the tests of
  // this class. The members, the installation included, are ready before this body runs.
  ConsoleCallsTest() {
    m_client.release();
    open_console();
  }
  ThreadedCloudClient m_client{{true, ""}};
  InstalledService<CloudClient> m_installed{m_client};
};

TEST_F(ConsoleCallsTest, EachControlSendsItsCenterCall) {
  struct Case {
    std::string control;
    std::string stored_token;
    std::string method;
    std::string url;
    std::string body;
  };
  // The params of an opened pack are three parts joined by bars, 003|abc|0, and each bar is sent
  // as %7C. The quote in the password is escaped in the JSON body.
  const std::vector<Case> cases{
      {"CreateUserButton", "", "POST", "http://backend.test/center?call=signup",
       R"({"username":"bob","password":"p\"w"})"},
      {"LoginUserButton", "", "POST", "http://backend.test/center?call=login",
       R"({"username":"bob","password":"p\"w"})"},
      // Before any sign-up or login the params are empty.
      {"GetUserInfoButton", "", "GET", "http://backend.test/center?call=getdata&params=", ""},
      {"GetUserInfoButton", "abc", "GET", "http://backend.test/center?call=getdata&params=abc", ""},
      // Always collection 003, without flame.
      {"PostOpenPackButton", "abc", "GET",
       "http://backend.test/center?call=openpack&params=003%7Cabc%7C0", ""},
  };
  // Typed once for the whole table, as pressing the controls does not clear the fields.
  type("gettext", "bob");
  type("getpass", "p\"w");
  for (const auto& entry : cases) {
    m_credentials.set_text(keys::k_fs_token_id, entry.stored_token);
    press(entry.control);
    EXPECT_EQ(m_http.last().method, entry.method) << entry.control;
    EXPECT_EQ(m_http.last().url, entry.url) << entry.control;
    EXPECT_EQ(m_http.last().body, entry.body) << entry.control;
  }
}

// What each answer shows and keeps. Only FS:tokenId changes, and no token reaches the log.
TEST_F(ConsoleCallsTest, AnswersShowInResultsAndOnlyATokenIsKept) {
  const std::string token(64, 'f');
  // A second token, different from the first, so that a login keeping the sign-up's token would be
  // noticed.
  const std::string other(64, 'e');
  struct Case {
    std::string control;
    int status;
    std::string body;
    std::string results;
    std::string kept;
    std::string logged;
  };
  // Twelve stars stand for a token of 64 letters, so the shown mask does not give its length away.
  const std::string stars(12, '*');
  // A failed login is the one failure that shows its reason in the results; the other three
  // controls leave the text empty and write to the log. An answer with status 200 but no token
  // keeps the earlier token, as a refusal does.
  const std::vector<Case> cases{
      {"CreateUserButton", 200, token, "Token: " + stars, token, "console sign-up: user created"},
      {"CreateUserButton", 409, "USERNAME_TAKEN", "", "before", "console sign-up failed: HTTP 409"},
      {"CreateUserButton", 200, "<html>error</html>", "", "before", "holds no token"},
      {"LoginUserButton", 200, R"({"tokenId":")" + other + R"("})", "Connected as: " + stars, other,
       "console login: connected"},
      {"LoginUserButton", 401, "LOGIN_ERROR", "Error: LOGIN_ERROR", "before",
       "console login failed: HTTP 401"},
      {"LoginUserButton", 200, "not json", "Error: the answer holds no token", "before",
       "holds no token"},
      {"GetUserInfoButton", 200, "1000|1|0|bob|x|3|0", "User info received: 1000|1|0|bob|x|3|0",
       "before", "User info received: 1000|1|0|bob|x|3|0"},
      {"GetUserInfoButton", 503, "BUSY", "", "before", "console getdata failed: HTTP 503"},
      {"PostOpenPackButton", 200, "120|cards|1:2:3", "120|cards|1:2:3", "before",
       "[Open Pack]120|cards|1:2:3"},
      {"PostOpenPackButton", 402, "MONEY_COUNT_ERROR", "", "before",
       "console openpack failed: HTTP 402"},
  };
  // The player's own token lies under another key. The console must leave it untouched, which the
  // last check confirms after every control has been used.
  m_credentials.set_text(keys::k_token, "players-own-token");
  for (const auto& entry : cases) {
    // Set again for each case, because a successful sign-up or login replaces it.
    m_credentials.set_text(keys::k_fs_token_id, "before");
    get("Results").set_text("");
    take_log();
    press(entry.control);
    m_http.answer_last(entry.status, entry.body);
    run_frames(2);
    const auto logged = take_log();
    EXPECT_EQ(results(), entry.results) << entry.control << " " << entry.body;
    EXPECT_EQ(m_credentials.get_text(keys::k_fs_token_id), entry.kept) << entry.body;
    EXPECT_NE(logged.find(entry.logged), std::string::npos) << logged;
    EXPECT_EQ(logged.find(token), std::string::npos) << logged;
    EXPECT_EQ(logged.find(other), std::string::npos) << logged;
    // The two calls that act for a user carry the stored token in their address; sign-up and login
    // must not.
    EXPECT_EQ(m_http.last().url.find("before") != std::string::npos,
              entry.control == "GetUserInfoButton" || entry.control == "PostOpenPackButton");
  }
  EXPECT_EQ(m_credentials.get_text(keys::k_token), "players-own-token");
}

// A push service the test delivers through.
class HandPushService final : public PushService {
public:
  // Keeps repeats, so a second subscription to the same topic can be seen.
  void subscribe(const std::string& topic) override { topics.push_back(topic); }
  void token(const std::string& text) const { deliver_token(text); }
  void message(const std::string& data) const { deliver_message({"/topics/zelvanevrell", data}); }
  std::vector<std::string> topics;
};

TEST_F(ConsoleCallsTest, ThePushListenerSubscribesAndLogsWithoutTheToken) {
  HandPushService push;
  const InstalledService<PushService> installed(push);
  // The fixture opened the console before this push service was installed, so the screen is loaded
  // again for its listener to use it.
  engine().load_screen("cloudconsole");
  run_frames(1);
  EXPECT_EQ(push.topics, std::vector<std::string>{"/topics/zelvanevrell"});
  press("SubscribeButton");
  // The control subscribes again even though the topic is already subscribed.
  EXPECT_EQ(push.topics,
            (std::vector<std::string>{"/topics/zelvanevrell", "/topics/zelvanevrell"}));
  take_log();
  push.token("device-token-123");
  push.message("Season two is out");
  const auto logged = take_log();
  // The line end directly after the words shows that nothing, and so no token, follows them on
  // that line.
  EXPECT_NE(logged.find("Token Received\n"), std::string::npos) << logged;
  EXPECT_EQ(logged.find("device-token-123"), std::string::npos) << logged;
  EXPECT_NE(logged.find("notification received Season two is out\n"), std::string::npos) << logged;
  // Leaving the screen ends the listening.
  engine().load_screen("setup");
  run_frames(1);
  take_log();
  // The service can still deliver at this point, so a silent log means that the listener is no
  // longer attached.
  push.message("after");
  EXPECT_EQ(take_log().find("after"), std::string::npos);
}

} // namespace
} // namespace zelvane::backend::testing
