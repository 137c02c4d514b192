#include "server/security/login_lockout.hpp"

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>

namespace zelvane::server {

namespace asio = boost::asio;

namespace {

using std::chrono::system_clock;

constexpr std::int64_t k_window_seconds = std::chrono::seconds(LoginLockout::k_window).count();

std::string name_key(std::string_view name) {
  std::string key(name);
  std::transform(key.begin(), key.end(), key.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return key;
}

std::int64_t whole_seconds(system_clock::time_point when) {
  return std::chrono::floor<std::chrono::seconds>(when.time_since_epoch()).count();
}

// A name is locked once its window holds the allowed number of failures, until the window ends.
std::chrono::seconds locked_for(const std::optional<LoginFailures>& record,
                                system_clock::time_point now) {
  if (!record || record->failures < LoginLockout::k_failures_allowed) {
    return std::chrono::seconds{0};
  }
  const auto unlocks = system_clock::time_point(std::chrono::seconds(record->first_failure)) +
                       LoginLockout::k_window;
  if (now >= unlocks) {
    return std::chrono::seconds{0};
  }
  // Rounded up, so that a client waiting the stated time is never refused again.
  return std::chrono::ceil<std::chrono::seconds>(unlocks - now);
}

} // namespace

std::chrono::seconds LoginLockout::retry_after(std::string_view name) {
  return locked_for(m_storage.session()->login_failures(name_key(name)), m_clock());
}

asio::awaitable<std::chrono::seconds> LoginLockout::try_login(std::string_view name) {
  const auto now = m_clock();
  const auto key = name_key(name);
  // A locked name is refused without a write: a guesser hammering it costs only reads.
  if (const auto wait = locked_for(m_storage.session()->login_failures(key), now);
      wait.count() > 0) {
    co_return wait;
  }
  LoginFailures recorded;
  co_await m_writes.write(write_key(key), [&](StorageSession& session) {
    recorded = session.record_login_failure(key, whole_seconds(now), k_window_seconds);
    // Each window that starts sweeps a batch of expired ones, so that names tried once do not
    // pile up: expired records go faster than new ones come.
    if (recorded.failures == 1) {
      session.forget_expired_login_failures(whole_seconds(now), k_window_seconds);
    }
    return true;
  });
  // Tries sent at once all passed the check above; those counted beyond the allowed number
  // are refused.
  if (recorded.failures > k_failures_allowed) {
    co_return locked_for(recorded, now);
  }
  co_return std::chrono::seconds{0};
}

void LoginLockout::succeeded(StorageSession& session, std::string_view name) {
  session.clear_login_failures(name_key(name));
}

std::size_t LoginLockout::write_key(std::string_view name) {
  return std::hash<std::string>{}(name_key(name));
}

} // namespace zelvane::server
