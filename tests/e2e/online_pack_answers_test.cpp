// Broken answers to the pack requests, served by a small server the test controls, and a
// backend that goes away while a pack is being bought: the game keeps what it had and stays
// usable.

#include "online_fixture.hpp"

#include "tests/platform/net/test_http_server.hpp"

namespace zelvane::testing {
namespace {

// One row of a parameterised suite. The name becomes the suffix of the test's name, so it must be
// unique within its suite and hold only characters GoogleTest accepts there.
struct BadAnswer {
  const char* name;
  CannedAnswer answer;
  // The message the player sees ("" for none).
  const char* title;
};

// The game against a server that answers the requests whose address holds `request` with
// `bad` and everything else with 404.
class CannedBackendTest : public RunTest {
protected:
  // Runs the script once against a server that lives only for this call, and leaves the number of
  // matching requests in m_calls. They have to be counted before returning, since the server's
  // record goes away with it.
  RunResult run_against(std::string_view request, const CannedAnswer& bad,
                        const std::string& script) {
    // The match is on a part of the address, so "call=openpack" is found whatever parameters
    // follow it. The lambda refers to the caller's answer, which outlives the local server.
    TestHttpServer server([request, &bad](const SeenRequest& seen) {
      return seen.target.find(request) != std::string::npos ? bad
                                                            : CannedAnswer{404, "NOT_FOUND", {}};
    });
    auto result = run(script, {"--headless", "--data-dir", data_folder().string(), "--seed", "1",
                               "--server", server.url(""), "--script", "-"});
    m_calls = 0;
    for (const auto& seen : server.requests()) {
      m_calls += seen.target.find(request) != std::string::npos ? 1 : 0;
    }
    return result;
  }

  // Matching requests of the latest run_against, reset on each run.
  int m_calls = 0;
};

// The pack before, its reveal over, and the open-again control pressed.
constexpr std::string_view k_open_again = R"(cred set TOKEN abc
pref set COLL text 001
pref set cardspacket text 1|2|3|4|5|6|7|8|9|10|
pref set REMAINS int 0
pref set EARNS int 77
pref set level int 3
pref set XP int 4
pref set AFTERXP int 5
load oldbooster
press TapToReveal
press reopen
settle
advance 1
screen
get message_title_text text
pref get EARNS
pref get cardspacket
pref get level
pref get XP
pref get AFTERXP
pref get REMAINS
)";

class BadOpeningTest : public CannedBackendTest, public ::testing::WithParamInterface<BadAnswer> {};

TEST_P(BadOpeningTest, LeavesThePackBeforeAndSaysSo) {
  const auto& bad = GetParam();
  const auto result = run_against("call=openpack", bad.answer, std::string(k_open_again));
  ASSERT_EQ(result.status, 0) << result.err;
  // None would mean that the bad answer was never put to the test, and two that the game had asked
  // again after it.
  EXPECT_EQ(m_calls, 1);
  // In the script's order: screen, message title, EARNS, cards, level, XP, AFTERXP and REMAINS.
  // The stored 77, 3, 4 and 5 differ from the 350 and 4:120:190 in the bad bodies, so a partly
  // stored answer would show up here.
  EXPECT_EQ(result.out,
            "oldbooster\n" + std::string(bad.title) + "\n77\n1|2|3|4|5|6|7|8|9|10|\n3\n4\n5\n0\n");
}

// A complete body reads like "350/1|2|/4:120:190": earnings, cards, then three level numbers. The
// rows with status 200 each spoil that form and lead to "SERVER ERROR". The ServerError row
// carries a complete body, so only its status can make the game refuse it; both error statuses
// lead to "MONEY ERROR".
INSTANTIATE_TEST_SUITE_P(
    Bodies, BadOpeningTest,
    ::testing::Values(
        BadAnswer{"Empty", CannedAnswer{200, "", {}}, "SERVER ERROR"},
        BadAnswer{"Html", CannedAnswer{200, "<html><body>502 Bad Gateway</body></html>", {}},
                  "SERVER ERROR"},
        BadAnswer{"TwoFields", CannedAnswer{200, "350/1|2|3|", {}}, "SERVER ERROR"},
        BadAnswer{"WordForEarnings", CannedAnswer{200, "lots/1|2|/4:120:190", {}}, "SERVER ERROR"},
        BadAnswer{"ShortLevels", CannedAnswer{200, "350/1|2|/4:120", {}}, "SERVER ERROR"},
        BadAnswer{"NoPacket", CannedAnswer{200, "350//4:120:190", {}}, "SERVER ERROR"},
        BadAnswer{"Huge", CannedAnswer{200, std::string(4 << 20, '7'), {}}, "SERVER ERROR"},
        BadAnswer{"Refused", CannedAnswer{402, "MONEY_COUNT_ERROR", {}}, "MONEY ERROR"},
        BadAnswer{"ServerError", CannedAnswer{500, "350/1|2|/4:120:190", {}}, "MONEY ERROR"}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The upgrade page of a player whose stars and money are stored, the first star bought.
constexpr std::string_view k_upgrade = R"(cred set TOKEN abc
pref set MONEY float 123
pref set G:UPGRADES text 0/0/0/0/0/0/0_100/120/150/200/300/2500/500
pref set TUTO:21 text done
pref set TUTO:22 text done
load menu1.1
settle
advance 1.5
press TabUpgrades
advance 0.5
press UpgradeButton1
settle
advance 1
get message_title_text text
pref get G:UPGRADES
get prize-text0 text
get starscount1/star1 colour
get MoneyText text
)";

class BadUpgradeTest : public CannedBackendTest, public ::testing::WithParamInterface<BadAnswer> {};

TEST_P(BadUpgradeTest, ChangesNothing) {
  const auto& bad = GetParam();
  const auto result = run_against("upgrade_v3.php", bad.answer, std::string(k_upgrade));
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(m_calls, 1);
  // The stars and prices are as stored, the first price is still $ 100, the first star keeps the
  // colour of one not bought, and the money stays at 123. An empty title leaves an empty first
  // line.
  EXPECT_EQ(result.out, std::string(bad.title) +
                            "\n0/0/0/0/0/0/0_100/120/150/200/300/2500/500\n$ 100\n"
                            "0.3 0.28 0.4 1\n123 $\n");
}

// A complete body holds seven star counts, the money left and seven prices, parted by '|'. NoMoney
// leaves the middle part empty, ShortStars has three counts of seven, and SevenStars goes one past
// the six a collection can have. Unlike a failed opening, these stay silent; only the 402 brings a
// message.
INSTANTIATE_TEST_SUITE_P(
    Bodies, BadUpgradeTest,
    ::testing::Values(
        BadAnswer{"Empty", CannedAnswer{200, "", {}}, ""},
        BadAnswer{"Html", CannedAnswer{200, "<html>", {}}, ""},
        BadAnswer{"NoMoney", CannedAnswer{200, "1/0/0/0/0/0/0||200/120/150/200/300/2500/500", {}},
                  ""},
        BadAnswer{"ShortStars", CannedAnswer{200, "1/0/0|50|200/1/1/1/1/1/1", {}}, ""},
        BadAnswer{"SevenStars", CannedAnswer{200, "7/0/0/0/0/0/0|50|1/1/1/1/1/1/1", {}}, ""},
        BadAnswer{"ServerError", CannedAnswer{500, "1/0/0/0/0/0/0|50|200/1/1/1/1/1/1", {}}, ""},
        BadAnswer{"NotEnoughMoney", CannedAnswer{402, "MONEY_COUNT_ERROR", {}}, "MONEY ERROR"}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The earnings of the pack before with the doubling offer (its advertisement loaded as the
// drawn offer loads it), the advertisement watched.
constexpr std::string_view k_double = R"(cred set TOKEN abc
pref set COLL text 001
pref set cardspacket text 1|2|3|4|5|6|7|8|9|10|
pref set REMAINS int 0
pref set EARNS int 77
load oldbooster
pref set AD:Random int 0
call admanager.LoadRewardedAd
press TapToReveal
advance 3
press regainwithad
advance 7
settle
advance 3
get earn_text text
pref get EARNS
)";

// One answer to the doubling request and the earnings text the reveal must show after it.
struct DoubleAnswer {
  const char* name;
  CannedAnswer answer;
  const char* shown;
};

class DoubleAnswerTest : public CannedBackendTest,
                         public ::testing::WithParamInterface<DoubleAnswer> {};

// Only a double the backend accepted shows the earnings twice.
TEST_P(DoubleAnswerTest, ShowsTheEarningsTwiceOnlyWhenAccepted) {
  const auto& tested = GetParam();
  const auto result = run_against("/double?", tested.answer, std::string(k_double));
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(m_calls, 1);
  // For 77 earned, an accepted double shows 77 + 77 = 154, while the stored EARNS stays 77 in
  // either case: the doubling changes only what is shown.
  EXPECT_EQ(result.out, std::string(tested.shown) + "\n77\n");
}

// The accepted answer has an empty body, so the status alone decides; the other rows cover a
// refusal, a server failure and an unknown address.
INSTANTIATE_TEST_SUITE_P(
    Answers, DoubleAnswerTest,
    ::testing::Values(DoubleAnswer{"Accepted", CannedAnswer{200, "", {}}, "154 $"},
                      DoubleAnswer{"Refused", CannedAnswer{409, "DOUBLE_ERROR", {}}, "77 $"},
                      DoubleAnswer{"ServerError", CannedAnswer{500, "<html>", {}}, "77 $"},
                      DoubleAnswer{"NotFound", CannedAnswer{404, "NOT_FOUND", {}}, "77 $"}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Feeds the game in two parts with the server killed in between, so the opening request meets a
// backend that was there when the game started.
TEST_F(OnlineRunTest, TheBackendStoppedDuringAnOpeningSaysMoneyError) {
  const auto token = sign_up_guest("Guest555555555");
  const auto before = player_state(token);
  ScriptedGame game(m_folder, base_url());
  game.send("cred set TOKEN " + token +
            "\npref set COLL text 001\npref set cardspacket text 1|2|3|4|5|6|7|8|9|10|\n"
            "pref set REMAINS int 0\npref set EARNS int 77\nload oldbooster\nscreen\n");
  // The screen name is the last thing the first part prints, so once it appears that part has run
  // and the kill cannot fall in the middle of it.
  ASSERT_TRUE(game.wait_for("oldbooster\n")) << game.output();
  m_server.kill();
  game.send("press TapToReveal\npress reopen\nsettle\nadvance 1\n"
            "get message_title_text text\npref get EARNS\n");
  EXPECT_EQ(game.finish(), 0);
  // No answer at all gives the same title as an error status, and the earnings of the pack before
  // stay at 77.
  EXPECT_EQ(game.output(), "oldbooster\nMONEY ERROR\n77\n");
}

} // namespace
} // namespace zelvane::testing
