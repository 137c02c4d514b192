#pragma once

#include "run_fixture.hpp"

#include "catalogue/pack_list.hpp"
#include "http_client.hpp"
#include "server_process.hpp"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace zelvane::testing {

// The game run against a real zelvane-server of its own, on a fresh database, drawing the
// same packs on every run.
class OnlineRunTest : public RunTest {
public:
  OnlineRunTest()
      : m_server({"--listen", "127.0.0.1:0", "--db", "sqlite:" + (m_folder / "server.db").string(),
                  "--seed", "5"},
                 m_folder / "server.log"),
        m_port(m_server.wait_until_serving()), m_http(m_port) {}

protected:
  std::string base_url() const { return "http://127.0.0.1:" + std::to_string(m_port); }

  RunResult run_online(const std::string& script) const {
    return run(script, {"--headless", "--data-dir", data_folder().string(), "--seed", "1",
                        "--server", base_url(), "--script", "-"});
  }

  // A guest account as the game makes one, and its token.
  std::string sign_up_guest(const std::string& name) const {
    const auto body =
        nlohmann::ordered_json{{"username", name}, {"password", name}, {"fromguest", ""}};
    const auto reply = m_http.post("/center2gen?call=signup", body.dump());
    EXPECT_EQ(reply.status, 200U) << reply.body;
    return reply.body;
  }

  // The server's own getdata answer for `token`, split at '|'.
  std::vector<std::string> player_state(const std::string& token) const {
    const auto reply =
        m_http.get("/center2gen?call=getdata&params=" + server::testing::encoded(token));
    EXPECT_EQ(reply.status, 200U) << reply.body;
    return catalogue::split_at(reply.body, '|');
  }

  server::testing::ServerProcess m_server;
  std::uint16_t m_port;
  server::testing::HttpClient m_http;
};

} // namespace zelvane::testing
