/*
 * Runs a server process that holds a publishing key, points a scripted game at it, and checks that
 * a message posted to a topic ends up in the game's log. Game and server run side by side, so the
 * first test polls the game's output against a deadline. The second gives the game no backend and
 * reads the output of one finished run.
 */
#include "online_fixture.hpp"

#include <fstream>

namespace zelvane::testing {
namespace {

constexpr std::string_view k_key = "operator-key-e2e";

// The stream is a temporary, so the text is flushed and the file closed before the path is
// returned.
std::filesystem::path written(const std::filesystem::path& file, std::string_view text) {
  std::ofstream(file) << text;
  return file;
}

// The game against a real zelvane-server that an operator may publish to.
class PushRunTest : public RunTest {
public:
  // Members initialise in declaration order and each needs the one before: the key file must exist
  // when the server starts, and with port 0 the system picks the port, known only once the server
  // is serving.
  PushRunTest()
      : m_key_file(written(m_folder / "publish.key", std::string(k_key) + "\n")),
        m_server({"--listen", "127.0.0.1:0", "--db", "sqlite:" + (m_folder / "server.db").string(),
                  "--publish-key-file", m_key_file.string()},
                 m_folder / "server.log"),
        m_port(m_server.wait_until_serving()), m_http(m_port) {}

protected:
  std::string base_url() const { return "http://127.0.0.1:" + std::to_string(m_port); }

  std::filesystem::path m_key_file;
  server::testing::ServerProcess m_server;
  std::uint16_t m_port;
  server::testing::HttpClient m_http;
};

TEST_F(PushRunTest, AMessagePublishedReachesTheGamesLog) {
  ScriptedGame game(m_folder, base_url());
  // The console's listener subscribes as the screen starts; `settle` waits for the stream.
  game.send("load cloudconsole\nsettle\nlog\n");
  ASSERT_TRUE(game.wait_for("Token Received")) << game.output();

  const auto published = m_http.post("/topics/zelvanevrell", "Season two is out",
                                     {{"Authorization", "Bearer " + std::string(k_key)}});
  ASSERT_EQ(published.status, 200U) << published.body;
  EXPECT_EQ(published.body, "1");
  // The message arrives between frames: the game turns frames until its log shows it.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (game.output().find("notification received") == std::string::npos &&
         std::chrono::steady_clock::now() < give_up) {
    game.send("advance 0.05\nlog\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // The loop matches a fragment and can also end on its deadline; this checks the whole line,
  // level and text included.
  EXPECT_TRUE(game.wait_for("debug\tnotification received Season two is out\n")) << game.output();
  EXPECT_EQ(game.finish(), 0);
  // The operator's key never reaches the server's output.
  EXPECT_EQ(m_server.output().find(k_key), std::string::npos);
}

TEST_F(PushRunTest, WithoutABackendNothingIsSubscribed) {
  // Within its own initialiser `run` already names the variable, so the method needs `this->`.
  const auto run = this->run(
      "load cloudconsole\nsettle\nlog\n",
      {"--headless", "--data-dir", data_folder().string(), "--server", "none", "--script", "-"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("push: no backend, so /topics/zelvanevrell is not subscribed"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("error\tcloud client cannot run: no cloud backend is set"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("Token Received"), std::string::npos) << run.out;
}

} // namespace
} // namespace zelvane::testing
