/*
 * Runs a real server inside the test process, with its database in a temporary folder and its
 * clock driven by a shared atomic count of seconds. Requests reach it over HTTP on loopback, while
 * a second storage opened on the same database file lets a test read or change accounts directly.
 * Folder and clock must exist before the server, and the server must have started before its port
 * is known, so construction follows the order in which the class declares its members.
 */
#include "test_server.hpp"

#include "server/security/tokens.hpp"

#include <gtest/gtest.h>

#include <random>

namespace zelvane::server::testing {

namespace {

std::unique_ptr<Server> start(const TestServerOptions& options, const std::filesystem::path& folder,
                              const std::shared_ptr<std::atomic<std::int64_t>>& now) {
  ServerConfig config;
  config.host = "127.0.0.1";
  // Port 0 lets the system pick a free port; the constructor reads the real one back from the
  // server once it has started.
  config.port = 0;
  config.database = "sqlite:" + (folder / "server.db").string();
  config.threads = options.threads;
  config.stock_text = options.stock_text;
  config.public_url = options.public_url;
  config.seed = options.seed;
  config.limits = options.limits;
  config.sign_up_rate = options.sign_up_rate;
  config.login_rate = options.login_rate;
  config.hash_queue = options.hash_queue;
  config.publish_key = options.publish_key;
  config.most_subscribers = options.most_subscribers;
  config.password_cost = PasswordCost::test_minimum();
  // The lambda holds its own share of the counter, so the clock outlives any one owner, and
  // set_time and advance show at the server's next reading.
  config.clock = [now] {
    return std::chrono::system_clock::time_point(std::chrono::seconds(now->load()));
  };
  auto server = std::make_unique<Server>(std::move(config));
  server->start();
  return server;
}

std::int64_t seconds_of(std::chrono::system_clock::time_point when) {
  return std::chrono::duration_cast<std::chrono::seconds>(when.time_since_epoch()).count();
}

} // namespace

TestServer::TestServer(const TestServerOptions& options)
    : m_folder(fresh_folder("server-test")),
      m_now_seconds(
          std::make_shared<std::atomic<std::int64_t>>(seconds_of(utc(2024, 3, 10, 12, 0)))),
      m_server(start(options, m_folder, m_now_seconds)),
      m_direct(std::make_unique<sqlite::SqliteStorage>(m_folder / "server.db")),
      m_http(m_server->port()) {}

TestServer::~TestServer() {
  // Both users of the database close before its folder is removed, and a failed removal is ignored
  // rather than thrown from a destructor.
  m_server.reset();
  m_direct.reset();
  std::error_code ignored;
  std::filesystem::remove_all(m_folder, ignored);
}

std::string TestServer::sign_up(const std::string& name, const std::string& password) {
  const auto reply =
      m_http.post("/center2gen?call=signup", R"({"username":")" + name + R"(","password":")" +
                                                 password + R"(","fromguest":""})");
  EXPECT_EQ(reply.status, 200U) << reply.body;
  return reply.body;
}

void TestServer::change_account(const std::string& token,
                                const std::function<void(Account&)>& change) {
  const auto session = m_direct->session();
  // The read, the change and the save belong to one transaction. A failed assertion below returns
  // before the commit and ends only this helper, not the calling test.
  WriteTransaction transaction(*session);
  auto account = session->account_by_token(*token_hash(token));
  ASSERT_TRUE(account.has_value());
  change(*account);
  session->save_progress(*account);
  transaction.commit();
}

Account TestServer::account(const std::string& token) {
  auto account = m_direct->session()->account_by_token(*token_hash(token));
  EXPECT_TRUE(account.has_value());
  return account.value_or(Account{});
}

std::vector<std::string> TestServer::player_state(const std::string& token) const {
  const auto reply = m_http.get("/center2gen?call=getdata&params=" + token);
  EXPECT_EQ(reply.status, 200U) << reply.body;
  return fields(reply.body, "|");
}

void TestServer::set_time(std::chrono::system_clock::time_point when) {
  m_now_seconds->store(seconds_of(when));
}

void TestServer::advance(std::chrono::seconds by) { m_now_seconds->fetch_add(by.count()); }

std::filesystem::path fresh_folder(std::string_view purpose) {
  std::random_device device;
  auto folder = std::filesystem::temp_directory_path() /
                ("zelvane-" + std::string(purpose) + "-" + std::to_string(device()) +
                 std::to_string(device()));
  std::filesystem::create_directories(folder);
  return folder;
}

// Empty parts are kept: "a||b" split at "|" gives "a", "" and "b", and an empty text gives one
// empty part. The separator must not be empty, or the loop would never advance.
std::vector<std::string> fields(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const auto end = text.find(separator, start);
    // For the last part `end` is npos, so the length is huge and substr cuts it to what remains.
    parts.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) {
      return parts;
    }
    start = end + separator.size();
  }
}

std::chrono::system_clock::time_point utc(int year, unsigned month, unsigned day, int hour,
                                          int minute) {
  const std::chrono::sys_days date =
      std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day};
  return date + std::chrono::hours{hour} + std::chrono::minutes{minute};
}

} // namespace zelvane::server::testing
