#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zelvane::server::testing {

// A zelvane-server executable run as a process of its own, its output kept in a file. It is
// asked to stop (SIGTERM) and waited for when this goes, unless a test ended it the hard way.
class ServerProcess {
public:
  // Starts the server with `arguments`; it has not answered yet.
  ServerProcess(const std::vector<std::string>& arguments, std::filesystem::path output);
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;
  ServerProcess(ServerProcess&&) = delete;
  ServerProcess& operator=(ServerProcess&&) = delete;
  ~ServerProcess();

  // Waits until the server says where it serves, and returns its port. Throws with the
  // server's output when it ends or stays silent instead.
  std::uint16_t wait_until_serving();

  // SIGKILL, with no chance to close anything, then waits until the process is gone.
  void kill();

  std::string output() const;

private:
  std::filesystem::path m_output;
  pid_t m_pid = -1;
};

} // namespace zelvane::server::testing
