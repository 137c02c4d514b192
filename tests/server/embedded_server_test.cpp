#include "http_client.hpp"
#include "server/embedded_server.hpp"
#include "test_server.hpp"

#include <gtest/gtest.h>

#include <filesystem>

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

} // namespace
} // namespace zelvane::server::testing
