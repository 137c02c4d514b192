#include "http_client.hpp"
#include "server/embedded_server.hpp"
#include "test_server.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

namespace zelvane::server::testing {
namespace {

std::uint16_t port_of(const std::string& base) {
  return static_cast<std::uint16_t>(std::stoi(base.substr(base.rfind(':') + 1)));
}

TEST(EmbeddedServer, ServesOnALoopbackPortAndKeepsItsFileAcrossRestarts) {
  const auto folder = fresh_folder("embedded-test");
  const auto database = folder / "backend.db";

  std::string token;
  std::uint16_t first_port = 0;
  {
    EmbeddedServer backend(database);
    ASSERT_TRUE(backend.base_address().starts_with("http://127.0.0.1:"));
    first_port = port_of(backend.base_address());
    const HttpClient http(first_port);
    EXPECT_EQ(http.get("/healthz").body, "ok");
    const auto reply = http.post("/center2gen?call=signup",
                                 R"({"username":"local","password":"pw","fromguest":""})");
    ASSERT_EQ(reply.status, 200U);
    token = reply.body;
    EXPECT_EQ(http.get("/center2gen?call=openpack&params=001||" + token + "||0").status, 200U);
  }
  EXPECT_ANY_THROW(HttpClient(first_port).get("/healthz")) << "stopped with its owner";

  EmbeddedServer again(database);
  const HttpClient http(port_of(again.base_address()));
  const auto state = http.get("/center2gen?call=getdata&params=" + token);
  EXPECT_EQ(state.status, 200U);
  EXPECT_TRUE(state.body.find("|local|") != std::string::npos) << state.body;
  again.stop();
  std::filesystem::remove_all(folder);
}

// Sign-ups wait for the password hash on a small pool of workers. Stopping the server while
// some still wait in that queue must end them cleanly, not crash the process.
TEST(EmbeddedServer, StopsCleanlyWithPasswordHashesStillQueued) {
  const auto folder = fresh_folder("embedded-queued-hashes");
  std::vector<std::thread> players;
  {
    EmbeddedServer backend(folder / "backend.db");
    const auto port = port_of(backend.base_address());
    for (int i = 0; i < 8; ++i) {
      players.emplace_back([port, i] {
        try {
          HttpClient(port).post("/center2gen?call=signup",
                                R"({"username":"queued)" + std::to_string(i) +
                                    R"(","password":"pw","fromguest":""})");
        } catch (const std::exception&) {
          // The server went away under this request, as the test intends.
        }
      });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  for (auto& player : players) {
    player.join();
  }
  SUCCEED() << "the server stopped with sign-ups in its hash queue";
}

// Openings wait in the write queue for their batch's commit. Stopping the server while players
// keep opening must end the waiting requests cleanly and leave a store that opens again.
TEST(EmbeddedServer, StopsCleanlyWithOpeningsStillQueued) {
  const auto folder = fresh_folder("embedded-queued-openings");
  std::vector<std::thread> players;
  std::string token;
  {
    EmbeddedServer backend(folder / "backend.db");
    const auto port = port_of(backend.base_address());
    const auto reply = HttpClient(port).post(
        "/center2gen?call=signup", R"({"username":"opener","password":"pw","fromguest":""})");
    ASSERT_EQ(reply.status, 200U);
    token = reply.body;
    for (int i = 0; i < 8; ++i) {
      players.emplace_back([port, token] {
        try {
          const HttpClient http(port);
          while (http.get("/center2gen?call=openpack&params=001||" + token + "||0").status ==
                 200U) {
          }
        } catch (const std::exception&) {
          // The server went away under this request, as the test intends.
        }
      });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  for (auto& player : players) {
    player.join();
  }
  EmbeddedServer again(folder / "backend.db");
  const auto state =
      HttpClient(port_of(again.base_address())).get("/center2gen?call=getdata&params=" + token);
  EXPECT_EQ(state.status, 200U) << state.body;
  again.stop();
  std::filesystem::remove_all(folder);
}

} // namespace
} // namespace zelvane::server::testing
