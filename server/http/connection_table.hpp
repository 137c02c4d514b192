#pragma once

#include <boost/asio/any_io_executor.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace zelvane::server {

class ConnectionTable;

// One open connection, as the table sees it. Its connection marks it idle while it waits for
// the next request of a kept-alive connection, and sets how it is dropped.
class ConnectionEntry {
public:
  ConnectionEntry(std::shared_ptr<ConnectionTable> table, std::string client, bool counted,
                  boost::asio::any_io_executor executor);
  ConnectionEntry(const ConnectionEntry&) = delete;
  ConnectionEntry& operator=(const ConnectionEntry&) = delete;
  ConnectionEntry(ConnectionEntry&&) = delete;
  ConnectionEntry& operator=(ConnectionEntry&&) = delete;
  ~ConnectionEntry();

  void set_idle(bool idle);
  // Called on the connection's executor; empty once the connection has ended.
  void set_drop(std::function<void()> drop) { m_drop = std::move(drop); }

private:
  friend class ConnectionTable;

  // Shared: a connection's coroutine can outlive the listener while its io_context goes.
  std::shared_ptr<ConnectionTable> m_table;
  std::string m_client;
  bool m_counted;
  boost::asio::any_io_executor m_executor;
  std::function<void()> m_drop;
  std::atomic<bool> m_idle{false};
  std::atomic<std::int64_t> m_idle_since{0};
  std::atomic<bool> m_dropping{false};
};

// The open connections: how many, how many of each client address, and which are idle, so
// that one client cannot take every connection and idle ones make room for new ones first.
class ConnectionTable : public std::enable_shared_from_this<ConnectionTable> {
public:
  // `most` in all, `most_per_client` of one address; idle connections are dropped once the
  // count reaches `idle_mark`.
  ConnectionTable(int most, int most_per_client, int idle_mark)
      : m_most(most), m_most_per_client(most_per_client), m_idle_mark(idle_mark) {}

  // A place for a connection from `client`, held until the entry goes; null when the client or
  // the table is full. A client that is `exempt` (a reverse proxy carrying many players) is
  // held only to the total.
  std::shared_ptr<ConnectionEntry> admit(const std::string& client, bool exempt,
                                         const boost::asio::any_io_executor& executor);

  int size() const;

private:
  friend class ConnectionEntry;
  void leave(ConnectionEntry& entry);
  // Under m_mutex: asks the connection idle the longest to close; false when none is idle. It
  // holds no entry when it returns: the last hold on one would leave the table under the lock.
  bool drop_longest_idle();

  int m_most;
  int m_most_per_client;
  int m_idle_mark;
  mutable std::mutex m_mutex;
  int m_open = 0;
  std::map<std::string, int, std::less<>> m_per_client;
  std::map<ConnectionEntry*, std::weak_ptr<ConnectionEntry>> m_entries;
};

} // namespace zelvane::server
