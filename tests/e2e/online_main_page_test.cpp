#include "online_fixture.hpp"

#include "catalogue/money_format.hpp"
#include "tests/platform/net/test_http_server.hpp"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace zelvane::testing {
namespace {

// What the main page and the stored copies show, one line each.
constexpr std::string_view k_shown = R"(get MoneyText text
get levelText text
pref get MONEY
pref get G:LEVEL
pref get G:XP
pref get G:USERNAME
pref get G:UPGRADES
pref get G:remains
pref get G:OPENED
)";

std::string shown_for(const std::vector<std::string>& state) {
  return catalogue::money_format(std::stod(state.at(0))) + " $\nLevel " + state.at(1) + "\n" +
         state.at(0) + "\n" + state.at(1) + "\n" + state.at(2) + "\n" + state.at(3) + "\n" +
         state.at(4) + "\n" + state.at(5) + "\n" + state.at(6) + "\n";
}

TEST_F(OnlineRunTest, AGuestReachesTheMainPageWithTheServersOwnState) {
  // A fresh install plays as a guest: the start screen signs it up, starts again with its
  // token, fetches the pack list and pictures and goes on to the main page. The backend paints
  // each picture on its first request, which on a busy machine outlasts settle's default.
  const auto first =
      run_online("load welcome\npress GuestButton\nsettle 60\nadvance 0.1\nsettle 60\n"
                 "advance 1.2\nscreen\ncred get TOKEN\n" +
                 std::string(k_shown) + "get booster_number@1 text\n");
  ASSERT_EQ(first.status, 0) << first.err;
  const auto lines = catalogue::split_at(first.out, '\n');
  ASSERT_GT(lines.size(), 2U) << first.out;
  ASSERT_EQ(lines[0], "menu1.1") << first.out;
  const auto& token = lines[1];
  const auto state = player_state(token);
  ASSERT_EQ(state.size(), 7U);
  const auto stock =
      catalogue::parse_pack_list(m_http.get("/vrell/androidstock_v0.php?version=1").body);
  ASSERT_FALSE(stock.empty());
  EXPECT_EQ(first.out,
            "menu1.1\n" + token + "\n" + shown_for(state) + std::string(stock[0].id()) + "\n");

  // What the server holds after a pack is what the next visit shows; packs are opened until
  // the state differs from the first visit's, so that a stale page cannot pass.
  auto after = state;
  for (int pack = 0; pack < 5 && after == state; ++pack) {
    ASSERT_EQ(m_http.get("/center2gen?call=openpack&params=001||" + token + "||0").status, 200U);
    after = player_state(token);
  }
  ASSERT_NE(after, state);
  const auto second = run_online("load menu1.1\nsettle\nadvance 1.2\n" + std::string(k_shown));
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.out, shown_for(after));
}

// Every pending state a broken answer must not overwrite.
constexpr std::string_view k_stored = R"(pref set MONEY float 123
pref set G:LEVEL int 6
pref set G:XP int 11
pref set G:USERNAME text Before
pref set G:UPGRADES text 0;8/0;9/0;10/0;12/0;18/0;150/0;30
pref set G:remains text 2
pref set G:OPENED text 1/0/0/0/0
cred set TOKEN abc
load menu1.1
settle
advance 1.2
screen
)";

TEST(OnlineBadAnswers, LeaveTheStoredKeysAndTheGameRunning) {
  const std::vector<std::pair<unsigned, std::string>> answers{
      {200, ""},
      {200, "<!DOCTYPE html><html><body><h1>502 Bad Gateway</h1></body></html>"},
      {200, "500|2|7|Gu"},
      {200, "500|2|seven|Guest1|u|3|0/0/0/0/0"},
      {200, "500|2|7|Guest1|u|3|0/0/0/0/0|more"},
      {200, std::string(4 << 20, '7')},
      {404, "not here"},
      {500, "500|2|7|Guest1|u|3|0/0/0/0/0"},
  };
  for (const auto& answer : answers) {
    SCOPED_TRACE(::testing::Message() << answer.first << " " << answer.second.substr(0, 40));
    TestHttpServer server([&answer](const SeenRequest&) {
      return CannedAnswer{answer.first, answer.second, {}};
    });
    const auto data = std::filesystem::temp_directory_path() /
                      ("zelvane-bad-answers-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    const std::vector<std::string> arguments{
        "--headless", "--data-dir", data.string(), "--server", server.url(""), "--script", "-"};
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    std::istringstream in(std::string(k_stored) + "get MoneyText text\n" + std::string(k_shown));
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(run_zelvane(views, in, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "menu1.1\n123 $\n123 $\nLevel 6\n123\n6\n11\nBefore\n"
                         "0;8/0;9/0;10/0;12/0;18/0;150/0;30\n2\n1/0/0/0/0\n");
    ASSERT_FALSE(server.requests().empty());
    EXPECT_EQ(server.requests().back().target, "/center2gen?call=getdata&params=abc");
    std::filesystem::remove_all(data);
  }
}

TEST_F(OnlineRunTest, TheBackendStoppingWhileTheGameRunsLeavesThePageUsable) {
  const auto token = sign_up_guest("Guest987654321");
  const auto state = player_state(token);
  ScriptedGame game(m_folder, base_url());
  game.send("pref set SE:MUSIC int 1\ncred set TOKEN " + token +
            "\nload menu1.1\nsettle\nadvance 1.2\nscreen\n");
  ASSERT_TRUE(game.wait_for("menu1.1\n")) << game.output();
  m_server.kill();

  game.send("load menu1.1\nsettle\nadvance 1.2\nscreen\n" + std::string(k_shown) +
            "press OptionsButton\npress SoundMusic\nget semusictext text\n");
  EXPECT_EQ(game.finish(), 0) << file_text(m_folder / "game.err");
  EXPECT_EQ(game.output(), "menu1.1\nmenu1.1\n" + shown_for(state) + "Music OFF\n");
}

} // namespace
} // namespace zelvane::testing
