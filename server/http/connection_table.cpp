#include "server/http/connection_table.hpp"

#include <boost/asio/post.hpp>

namespace zelvane::server {

namespace {

std::int64_t steady_ticks() { return std::chrono::steady_clock::now().time_since_epoch().count(); }

} // namespace

ConnectionEntry::ConnectionEntry(std::shared_ptr<ConnectionTable> table, std::string client,
                                 bool counted, boost::asio::any_io_executor executor)
    : m_table(std::move(table)), m_client(std::move(client)), m_counted(counted),
      m_executor(std::move(executor)) {}

ConnectionEntry::~ConnectionEntry() { m_table->leave(*this); }

void ConnectionEntry::set_idle(bool idle) {
  if (idle) {
    m_idle_since.store(steady_ticks());
  }
  m_idle.store(idle);
}

std::shared_ptr<ConnectionEntry>
ConnectionTable::admit(const std::string& client, bool exempt,
                       const boost::asio::any_io_executor& executor) {
  const std::lock_guard lock(m_mutex);
  if (!exempt) {
    const auto found = m_per_client.find(client);
    if (found != m_per_client.end() && found->second >= m_most_per_client) {
      return nullptr;
    }
  }
  // Near the cap an idle connection makes room; at the cap the one it makes room for is let in
  // while it closes.
  const bool dropped = m_open >= m_idle_mark && drop_longest_idle();
  if (m_open >= m_most && !dropped) {
    return nullptr;
  }
  auto entry = std::make_shared<ConnectionEntry>(shared_from_this(), client, !exempt, executor);
  ++m_open;
  if (!exempt) {
    ++m_per_client[client];
  }
  m_entries.emplace(entry.get(), entry);
  return entry;
}

int ConnectionTable::size() const {
  const std::lock_guard lock(m_mutex);
  return m_open;
}

void ConnectionTable::leave(ConnectionEntry& entry) {
  const std::lock_guard lock(m_mutex);
  m_entries.erase(&entry);
  --m_open;
  if (!entry.m_counted) {
    return;
  }
  const auto found = m_per_client.find(entry.m_client);
  if (found != m_per_client.end() && --found->second == 0) {
    m_per_client.erase(found);
  }
}

bool ConnectionTable::drop_longest_idle() {
  // An entry still in the table is alive: one that ends waits for the lock to leave it.
  ConnectionEntry* longest = nullptr;
  for (const auto& [entry, weak] : m_entries) {
    if (entry->m_idle.load() && !entry->m_dropping.load() &&
        (longest == nullptr || entry->m_idle_since.load() < longest->m_idle_since.load())) {
      longest = entry;
    }
  }
  if (longest == nullptr) {
    return false;
  }
  auto held = m_entries.at(longest).lock();
  if (!held) {
    return false;
  }
  longest->m_dropping.store(true);
  auto executor = longest->m_executor;
  boost::asio::post(executor, [entry = std::move(held)] {
    // A request may have come since; then the connection stays and can be chosen again.
    if (entry->m_idle.load() && entry->m_drop) {
      entry->m_drop();
    } else {
      entry->m_dropping.store(false);
    }
  });
  return true;
}

} // namespace zelvane::server
