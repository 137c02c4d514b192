#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zelvane::server::testing {

// The zelvane-server executable run as a process of its own, its output kept in a file, so
// that a test can end it the hard way: kill() is SIGKILL, with no chance to close anything.
// A process still running when this goes is killed too.
class KillableServer {
public:
  // Starts the server with `arguments` and waits until it says where it serves. Throws with the
  // server's output when it ends or stays silent instead.
  KillableServer(const std::vector<std::string>& arguments, std::filesystem::path output);
  KillableServer(const KillableServer&) = delete;
  KillableServer& operator=(const KillableServer&) = delete;
  KillableServer(KillableServer&&) = delete;
  KillableServer& operator=(KillableServer&&) = delete;
  ~KillableServer();

  std::uint16_t port() const { return m_port; }
  // SIGKILL, then waits until the process is gone.
  void kill();
  std::string output() const;

private:
  std::uint16_t wait_until_serving();

  std::filesystem::path m_output;
  pid_t m_pid = -1;
  std::uint16_t m_port = 0;
};

} // namespace zelvane::server::testing
