#pragma once

#include "http_client.hpp"
#include "server/server.hpp"
#include "server/storage/sqlite/sqlite_storage.hpp"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zelvane::server::testing {

struct TestServerOptions {
  std::string stock_text;
  std::string public_url;
  int threads = 2;
  std::uint64_t seed = 1;
  HttpLimits limits;
  // Tests sign up and log in many players from one address: no limit unless a test sets one.
  RequestRate sign_up_rate;
  RequestRate login_rate;
  int hash_queue = PasswordHasher::k_most_waiting;
  std::optional<PublishKey> publish_key;
  std::size_t most_subscribers = 256;

  TestServerOptions& selling(std::string text) {
    stock_text = std::move(text);
    return *this;
  }
  TestServerOptions& reached_at(std::string url) {
    public_url = std::move(url);
    return *this;
  }
  TestServerOptions& on_threads(int count) {
    threads = count;
    return *this;
  }
  TestServerOptions& rated(RequestRate sign_ups, RequestRate logins) {
    sign_up_rate = sign_ups;
    login_rate = logins;
    return *this;
  }
  TestServerOptions& hash_queue_of(int most) {
    hash_queue = most;
    return *this;
  }
  TestServerOptions& publishing_with(std::string_view key) {
    publish_key = PublishKey::from_text(key);
    return *this;
  }
  TestServerOptions& subscribers_at_most(std::size_t most) {
    most_subscribers = most;
    return *this;
  }
  TestServerOptions& limited(HttpLimits given) {
    limits = std::move(given);
    return *this;
  }
};

// A server on a free loopback port with its own database file and a clock the test moves;
// passwords are hashed at libsodium's lowest cost so that tests create accounts quickly.
class TestServer {
public:
  explicit TestServer(const TestServerOptions& options = {});
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;
  TestServer(TestServer&&) = delete;
  TestServer& operator=(TestServer&&) = delete;
  ~TestServer();

  const HttpClient& http() const { return m_http; }
  Server& server() { return *m_server; }

  // Signs up through the cloud family and returns the token.
  std::string sign_up(const std::string& name, const std::string& password = "secret1");

  // Test set-up and inspection straight in the database, beside the server's own connections.
  void change_account(const std::string& token, const std::function<void(Account&)>& change);
  Account account(const std::string& token);
  Storage& storage() { return *m_direct; }
  // The server's database file.
  std::filesystem::path database_path() const { return m_folder / "server.db"; }

  // The fields of the token's player state, as the main page reads them.
  std::vector<std::string> player_state(const std::string& token) const;

  void set_time(std::chrono::system_clock::time_point when);
  void advance(std::chrono::seconds by);

private:
  std::filesystem::path m_folder;
  std::shared_ptr<std::atomic<std::int64_t>> m_now_seconds;
  std::unique_ptr<Server> m_server;
  std::unique_ptr<sqlite::SqliteStorage> m_direct;
  HttpClient m_http;
};

// A new empty folder under the system's temporary folder, unique to this run.
std::filesystem::path fresh_folder(std::string_view purpose);

// `text` split at every `separator`.
std::vector<std::string> fields(std::string_view text, std::string_view separator);

// A UTC time point from its calendar parts.
std::chrono::system_clock::time_point utc(int year, unsigned month, unsigned day, int hour,
                                          int minute);

} // namespace zelvane::server::testing
