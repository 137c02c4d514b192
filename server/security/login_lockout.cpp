#include "server/security/login_lockout.hpp"

#include <algorithm>
#include <cctype>

namespace zelvane::server {

namespace {

// Beyond this many remembered names the expired records are swept, so that names tried once
// do not pile up.
constexpr std::size_t k_sweep_above = 10000;

std::string folded(std::string_view name) {
  std::string key(name);
  std::transform(key.begin(), key.end(), key.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return key;
}

} // namespace

std::chrono::seconds LoginLockout::retry_after(std::string_view name) {
  const auto now = m_clock();
  const std::scoped_lock lock(m_mutex);
  const auto found = m_records.find(folded(name));
  if (found == m_records.end() || found->second.failures < k_failures_allowed) {
    return std::chrono::seconds{0};
  }
  const auto unlocks = found->second.first_failure + k_window;
  if (now >= unlocks) {
    m_records.erase(found);
    return std::chrono::seconds{0};
  }
  // Rounded up, so that a client waiting the stated time is never refused again.
  return std::chrono::ceil<std::chrono::seconds>(unlocks - now);
}

void LoginLockout::failed(std::string_view name) {
  const auto now = m_clock();
  const std::scoped_lock lock(m_mutex);
  if (m_records.size() > k_sweep_above) {
    forget_expired(now);
  }
  Record& record = m_records[folded(name)];
  if (record.failures == 0 || now >= record.first_failure + k_window) {
    record = Record{0, now};
  }
  ++record.failures;
}

void LoginLockout::succeeded(std::string_view name) {
  const std::scoped_lock lock(m_mutex);
  m_records.erase(folded(name));
}

void LoginLockout::forget_expired(std::chrono::system_clock::time_point now) {
  std::erase_if(m_records,
                [now](const auto& entry) { return now >= entry.second.first_failure + k_window; });
}

} // namespace zelvane::server
