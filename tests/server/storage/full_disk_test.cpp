#include "http_client.hpp"
#include "server_process.hpp"
#include "test_server.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>

#include <csignal>
#include <string>

namespace zelvane::server::testing {
namespace {

// Room for the new database and a few dozen sign-ups in its write-ahead log.
constexpr rlim_t k_largest_file = rlim_t{256} * 1024;

// A server whose files may not grow past k_largest_file: a write past it fails as it would on
// a full disk (EFBIG instead of ENOSPC, which SQLite reports alike).
std::unique_ptr<ServerProcess> start_cramped(const std::filesystem::path& folder) {
  // Past the limit the system would end the process with SIGXFSZ; ignored, the write fails.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  const rlimit cramped{k_largest_file, before.rlim_max};
  setrlimit(RLIMIT_FSIZE, &cramped);
  auto process = std::make_unique<ServerProcess>(
      std::vector<std::string>{"--listen", "127.0.0.1:0", "--db",
                               "sqlite:" + (folder / "full.db").string()},
      folder / "server.log");
  setrlimit(RLIMIT_FSIZE, &before);
  return process;
}

// Writes that find no room are answered 503 with Retry-After, not 500, and /healthz says so.
TEST(FullDisk, WritesAreRefusedForNowAndHealthTells) {
  const auto folder = fresh_folder("full-disk");
  const auto process = start_cramped(folder);
  const HttpClient http(process->wait_until_serving());
  Reply refused;
  std::string token;
  for (int i = 0; i < 200 && refused.status == 0; ++i) {
    const auto name = "Guest" + std::to_string(100'000'000 + i);
    const auto body =
        nlohmann::ordered_json{{"username", name}, {"password", name}, {"fromguest", ""}};
    const auto reply = http.post("/center2gen?call=signup", body.dump());
    if (reply.status == 200) {
      token = reply.body;
    } else {
      refused = reply;
    }
  }
  ASSERT_EQ(refused.status, 503U) << refused.body << "\n" << process->output();
  EXPECT_EQ(refused.body, "UNAVAILABLE");
  EXPECT_FALSE(refused.header("Retry-After").empty());
  ASSERT_FALSE(token.empty());
  // An opening writes less than a sign-up: a few may still find room.
  Reply opening;
  for (int i = 0; i < 50 && (i == 0 || opening.status == 200); ++i) {
    opening = http.get("/center2gen?call=openpack&params=001||" + token + "||0");
  }
  EXPECT_EQ(opening.status, 503U) << opening.body;
  EXPECT_FALSE(opening.header("Retry-After").empty());
  const auto health = http.get("/healthz");
  EXPECT_EQ(health.status, 503U);
  EXPECT_FALSE(health.header("Retry-After").empty());
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

} // namespace
} // namespace zelvane::server::testing
