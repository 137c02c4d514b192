#pragma once

#include "platform/core/log.hpp"
#include "server/clock.hpp"
#include "server/http/listener.hpp"
#include "server/http/metrics.hpp"
#include "server/http/tls.hpp"
#include "server/push/push_topics.hpp"
#include "server/routes/backend.hpp"
#include "server/routes/router.hpp"
#include "server/rules/shared_random.hpp"
#include "server/rules/stock.hpp"
#include "server/security/login_lockout.hpp"
#include "server/security/password_hasher.hpp"
#include "server/storage/leaderboard_floor.hpp"
#include "server/storage/storage.hpp"
#include "server/storage/storage_health.hpp"
#include "server/storage/token_cache.hpp"
#include "server/storage/write_queue.hpp"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace zelvane::server {

struct ServerConfig {
  std::string host = "127.0.0.1";
  // 0 takes a free port.
  std::uint16_t port = 8080;
  // The address clients reach the server at; empty: "http://" (with TLS "https://") + the
  // listen address.
  std::string public_url;
  // Set: HTTPS only, with these files.
  std::optional<TlsFiles> tls;
  std::string database = "sqlite:zelvane-server.db";
  int threads = 2;
  // The stock file's text; empty: the built-in pack list.
  std::string stock_text;
  // The lowest level the command line's log writes; a line per request is debug.
  LogLevel log_level = LogLevel::warning;
  // Repeats the same draws for the same order of requests; for tests only.
  std::optional<std::uint64_t> seed;
  // PasswordCost::test_minimum() is for test suites only.
  PasswordCost password_cost = PasswordCost::interactive();
  int hash_workers = 2;
  // Requests of one kind (sign-ups, logins) that may wait for a hash worker; more are busy.
  int hash_queue = PasswordHasher::k_most_waiting;
  // Per client address: ten sign-ups (guests too) a minute, twenty logins a minute.
  RequestRate sign_up_rate{10, std::chrono::seconds(6)};
  RequestRate login_rate{20, std::chrono::seconds(3)};
  Clock clock = system_clock();
  HttpLimits limits;
  // Set: an operator may publish to the push topics with this key; unset, publishing is
  // refused.
  std::optional<PublishKey> publish_key;
  // Push streams held at once, each a connection for as long as its listener stays.
  std::size_t most_subscribers = 256;
};

// The game backend: its store, rules and routes behind one HTTP listener. The constructor
// opens the store, loads the TLS files and binds the address (and throws when it cannot);
// start() serves.
class Server {
public:
  explicit Server(ServerConfig config);
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;
  Server(Server&&) = delete;
  Server& operator=(Server&&) = delete;
  ~Server();

  // Serves on `threads` threads of its own until stop().
  void start();
  // Stops accepting, ends the connections and waits for the threads. Idempotent; not to be
  // called from a request.
  void stop();

  std::uint16_t port() const { return m_listener.port(); }
  // The public address, without a final "/".
  const std::string& base_url() const { return m_backend.public_url; }

private:
  ServerConfig m_config;
  std::unique_ptr<Storage> m_storage;
  WriteQueue m_writes;
  TokenCache m_tokens;
  LeaderboardKeeper m_leaderboard;
  StorageHealth m_health;
  Stock m_stock;
  SharedRandom m_random;
  Metrics m_metrics;
  LoginLockout m_lockout;
  ClientRates m_rates;
  PictureWorker m_pictures;
  PasswordHasher m_hasher;
  Backend m_backend;
  PushTopics m_topics;
  Router m_router;
  std::unique_ptr<boost::asio::ssl::context> m_tls;
  // Declared after everything the requests use, so that the connections it still holds end
  // before those go.
  boost::asio::io_context m_io;
  std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> m_work;
  HttpListener m_listener;
  std::vector<std::thread> m_threads;
  bool m_stopped = false;
};

} // namespace zelvane::server
