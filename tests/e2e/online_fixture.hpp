#pragma once

#include "run_fixture.hpp"

#include "catalogue/pack_list.hpp"
#include "http_client.hpp"
#include "server_process.hpp"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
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

inline std::string file_text(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The game as its own process, fed its script a part at a time, so that the backend can go
// away between two parts.
class ScriptedGame {
public:
  ScriptedGame(const std::filesystem::path& folder, const std::string& server)
      : m_out(folder / "game.out") {
    const auto command = std::string(ZELVANE_BINARY) + " --headless --data-dir '" +
                         (folder / "data").string() + "' --server " + server + " --script - >'" +
                         m_out.string() + "' 2>'" + (folder / "game.err").string() + "'";
    m_game = ::popen(command.c_str(), "w");
  }
  ScriptedGame(const ScriptedGame&) = delete;
  ScriptedGame& operator=(const ScriptedGame&) = delete;
  ScriptedGame(ScriptedGame&&) = delete;
  ScriptedGame& operator=(ScriptedGame&&) = delete;
  ~ScriptedGame() {
    if (m_game != nullptr) {
      ::pclose(m_game);
    }
  }

  void send(const std::string& lines) const {
    std::fputs(lines.c_str(), m_game);
    std::fflush(m_game);
  }
  // Waits until the output holds `text`, for at most a minute.
  bool wait_for(const std::string& text) const {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (file_text(m_out).find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() > give_up) {
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }
  // Ends the script and returns the exit status.
  int finish() {
    const int status = ::pclose(m_game);
    m_game = nullptr;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string output() const { return file_text(m_out); }

private:
  std::filesystem::path m_out;
  FILE* m_game = nullptr;
};

} // namespace zelvane::testing
