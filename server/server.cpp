/*
 * Builds the server from its configuration and runs it on threads that share one io_context. The
 * constructor opens the storage and hands it, with the queue, hasher, limits and stock, to the
 * backend that the router works on. Starting opens the listener and then launches the threads.
 * Stopping goes the other way: first the listener, then the io_context and its threads, and last
 * the workers that may still complete into it.
 */
#include "server/server.hpp"

#include "server/open_storage.hpp"

#include <boost/asio/ip/address.hpp>

namespace zelvane::server {

namespace asio = boost::asio;

namespace {

// A configured seed makes the draws repeatable; without one the generator is seeded from entropy.
std::unique_ptr<RandomSource> random_source(const std::optional<std::uint64_t>& seed) {
  if (seed) {
    return std::make_unique<SeededRandom>(*seed);
  }
  return std::make_unique<SeededRandom>(SeededRandom::from_entropy());
}

Stock stock_of(const std::string& text) {
  return text.empty() ? Stock::built_in() : Stock::parse(text);
}

std::string without_final_slash(std::string url) {
  while (url.ends_with('/')) {
    url.pop_back();
  }
  return url;
}

std::string listen_address(const ServerConfig& config, std::uint16_t port) {
  const std::string& host = config.host;
  const bool v6 = host.find(':') != std::string::npos;
  return (config.tls ? "https://" : "http://") + (v6 ? "[" + host + "]" : host) + ":" +
         std::to_string(port);
}

std::unique_ptr<asio::ssl::context> tls_context_of(const ServerConfig& config) {
  return config.tls ? tls_context(*config.tls) : nullptr;
}

asio::ip::tcp::endpoint endpoint_of(const ServerConfig& config) {
  return {asio::ip::make_address(config.host), config.port};
}

// A quiet push stream sends a comment line at half the connections' write bound: a peer that
// has gone is noticed at a write, and its place among the bounded listeners freed.
std::chrono::steady_clock::duration keep_alive_of(const HttpLimits& limits) {
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(limits.idle) / 2;
}

} // namespace

Server::Server(ServerConfig config)
    : m_config(std::move(config)), m_storage(open_storage(m_config.database)),
      m_writes(*m_storage, m_storage->write_lanes()), m_leaderboard(*m_storage),
      m_health(*m_storage, m_writes), m_stock(stock_of(m_config.stock_text)),
      m_random(random_source(m_config.seed)),
      m_lockout(*m_storage, m_writes, m_config.clock), m_rates{RateLimiter(m_config.sign_up_rate,
                                                                           m_config.clock),
                                                               RateLimiter(m_config.login_rate,
                                                                           m_config.clock)},
      m_hasher(m_config.password_cost, m_config.hash_workers, m_config.hash_queue),
      m_backend{*m_storage, m_writes, m_tokens,  m_hasher, m_lockout,      m_rates, m_pictures,
                m_stock,    m_random, m_metrics, m_health, m_config.clock, ""},
      m_topics{TopicHub(m_config.most_subscribers, keep_alive_of(m_config.limits)),
               m_config.publish_key},
      m_router(m_backend, &m_topics), m_tls(tls_context_of(m_config)),
      m_work(asio::make_work_guard(m_io)),
      m_listener(m_io, endpoint_of(m_config), m_router, m_metrics, m_config.limits, m_tls.get()) {
  // Set here and not in the list above, because the address made from the host takes its port from
  // the finished listener. A configured URL loses its final slashes, since the pack list puts its
  // own before each picture path.
  m_backend.public_url = m_config.public_url.empty() ? listen_address(m_config, m_listener.port())
                                                     : without_final_slash(m_config.public_url);
}

Server::~Server() { stop(); }

void Server::start() {
  m_listener.start();
  // A setting below 1 still gets one thread, as otherwise nothing would run the io_context.
  const int threads = m_config.threads < 1 ? 1 : m_config.threads;
  for (int i = 0; i < threads; ++i) {
    m_threads.emplace_back([this] { m_io.run(); });
  }
}

void Server::stop() {
  // Makes a second call harmless, such as the destructor's after an explicit stop. The call must
  // not come from one of the server's own threads, which would then join itself.
  if (m_stopped) {
    return;
  }
  m_stopped = true;
  m_listener.stop();
  m_work.reset();
  // Dropping the work guard only lets run() end once no work is left. This makes it return with
  // connections still open, so that the joins below do not wait for them.
  m_io.stop();
  for (auto& thread : m_threads) {
    thread.join();
  }
  // A hash or a batch still running completes into the stopped io_context, which is still
  // alive.
  m_hasher.stop();
  m_pictures.stop();
  m_writes.stop();
}

} // namespace zelvane::server
