/*
 * Runs the server binary as a child process whose output goes to a file. The constructor starts
 * it, and wait_until_serving() polls that file for the line that gives the port. m_pid is the
 * shared state: above zero it is a child still to be reaped, and -1 means there is none.
 */
#include "server_process.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace zelvane::server::testing {

namespace {

constexpr std::string_view k_serving = "serving at http://127.0.0.1:";
constexpr auto k_start_limit = std::chrono::seconds(20);

} // namespace

ServerProcess::ServerProcess(const std::vector<std::string>& arguments,
                             std::filesystem::path output)
    : m_output(std::move(output)) {
  std::vector<std::string> words{ZELVANE_SERVER_BINARY};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (auto& word : words) {
    argv.push_back(word.data());
  }
  // The argument list must end in a null pointer. The others point into words, which therefore
  // must not change until the spawn is done.
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Truncating matters when the file already exists: an old serving line in it would be taken for
  // this server's.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, m_output.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Comes after the open, so that errors share the file and its write position with normal output.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  const int failed = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) {
    m_pid = -1;
    throw std::runtime_error("cannot start " + words[0]);
  }
}

ServerProcess::~ServerProcess() {
  if (m_pid > 0) {
    ::kill(m_pid, SIGTERM);
    int status = 0;
    waitpid(m_pid, &status, 0);
  }
}

void ServerProcess::kill() {
  if (m_pid <= 0) {
    return;
  }
  ::kill(m_pid, SIGKILL);
  int status = 0;
  waitpid(m_pid, &status, 0);
  // The process is reaped and its id may be given to another, so the destructor must not signal
  // it.
  m_pid = -1;
}

std::string ServerProcess::output() const {
  std::ifstream file(m_output);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::uint16_t ServerProcess::wait_until_serving() {
  const auto give_up = std::chrono::steady_clock::now() + k_start_limit;
  while (std::chrono::steady_clock::now() < give_up) {
    const std::string text = output();
    const auto at = text.find(k_serving);
    // The line is whole once its end is written.
    if (at != std::string::npos && text.find('\n', at) != std::string::npos) {
      // stoul stops at the first character that is not a digit: "8080" and a line end give 8080.
      return static_cast<std::uint16_t>(std::stoul(text.substr(at + k_serving.size())));
    }
    int status = 0;
    // With WNOHANG this returns 0 at once while the server runs, and its id once it has ended and
    // been reaped.
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
      m_pid = -1;
      throw std::runtime_error("zelvane-server ended before serving:\n" + output());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  throw std::runtime_error("zelvane-server did not start serving:\n" + output());
}

} // namespace zelvane::server::testing
