#include "postgres_test_cluster.hpp"

#include "server/storage/postgres/postgres_connection.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>

namespace zelvane::server::testing {

namespace {

// scripts/pg-test-cluster: its exit status when the server programs are missing.
constexpr int k_no_postgres = 3;

struct Cluster {
  std::string address;
  // Empty for a cluster this process did not start.
  std::string folder;
  std::string unavailable;

  Cluster() = default;
  Cluster(const Cluster&) = delete;
  Cluster& operator=(const Cluster&) = delete;
  Cluster(Cluster&&) = delete;
  Cluster& operator=(Cluster&&) = delete;
  ~Cluster() {
    if (!folder.empty()) {
      const std::string command =
          std::string(ZELVANE_PG_TEST_CLUSTER) + " stop '" + folder + "' >/dev/null 2>&1";
      // Nothing to do on failure: the watcher started with --owner stops it when we are gone.
      [[maybe_unused]] const int status = std::system(command.c_str());
    }
  }
};

void start(Cluster& cluster) {
  if (const char* shared = std::getenv("ZELVANE_TEST_POSTGRES_URL");
      shared != nullptr && *shared != '\0') {
    cluster.address = shared;
    return;
  }
  const std::string command =
      std::string(ZELVANE_PG_TEST_CLUSTER) + " start --owner " + std::to_string(getpid());
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    throw std::runtime_error("cannot run " + command);
  }
  std::string output;
  std::array<char, 512> chunk{};
  while (const auto read = std::fread(chunk.data(), 1, chunk.size(), pipe)) {
    output.append(chunk.data(), read);
  }
  const int status = pclose(pipe);
  const int exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (exit_code == k_no_postgres) {
    cluster.unavailable = "PostgreSQL is not installed (no initdb and pg_ctl found): "
                          "scripts/install-deps installs it";
    return;
  }
  const auto line_end = output.find('\n');
  if (exit_code != 0 || line_end == std::string::npos) {
    throw std::runtime_error("scripts/pg-test-cluster could not start a cluster");
  }
  cluster.address = output.substr(0, line_end);
  cluster.folder = output.substr(line_end + 1);
  while (!cluster.folder.empty() && cluster.folder.back() == '\n') {
    cluster.folder.pop_back();
  }
}

// The test's databases are named by process and number, so that processes sharing one
// cluster never meet.
std::string database_name() {
  static std::atomic<int> made{0};
  return "test_" + std::to_string(getpid()) + "_" + std::to_string(++made);
}

std::string with_database(const std::string& address, const std::string& name) {
  return address + (address.find('?') == std::string::npos ? "?" : "&") + "dbname=" + name;
}

} // namespace

std::optional<std::string> new_postgres_database(std::string& unavailable) {
  static Cluster cluster;
  static std::once_flag started;
  std::call_once(started, [] { start(cluster); });
  if (cluster.address.empty()) {
    unavailable = cluster.unavailable;
    return std::nullopt;
  }
  const std::string name = database_name();
  // The name is made here from digits, never from outside input; CREATE DATABASE takes no
  // bound values.
  postgres::Connection(cluster.address).execute("CREATE DATABASE " + name);
  return with_database(cluster.address, name);
}

} // namespace zelvane::server::testing
