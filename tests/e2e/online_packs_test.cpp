// Buying and revealing packs against a real zelvane-server: the server's own answers (the
// opening's body in the game's log, its getdata afterwards) are the oracle.

#include "online_fixture.hpp"

#include "catalogue/money_format.hpp"

#include <sqlite3.h>

#include <regex>
#include <sstream>

namespace zelvane::testing {
namespace {

constexpr std::string_view k_guest = "Guest123456789";
constexpr std::string_view k_answer_line = "[!] response from the server (may be delaited) : ";

// The main page of a guest with its tutorials seen, reached through the start screen, which
// fetches the pack list and pictures the tiles are made from. The backend paints each pack
// picture on its first request, which on a busy machine takes longer than settle's default.
std::string main_page(const std::string& token) {
  return "cred set TOKEN " + token +
         "\npref set TUTO:21 text done\npref set TUTO:22 text done\npref set TUTO:23 text done\n"
         "pref set AD:forwhat int 0\nload welcome\nsettle 60\nadvance 3\nsettle 60\nadvance 3\n";
}

// The opening answers the game logged, in order.
std::vector<std::string> openings(const std::string& out) {
  std::vector<std::string> bodies;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (const auto at = line.find(k_answer_line); at != std::string::npos) {
      bodies.push_back(line.substr(at + k_answer_line.size()));
    }
  }
  return bodies;
}

int count_of(const std::string& out, std::string_view text) {
  int found = 0;
  for (auto at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) {
    ++found;
  }
  return found;
}

// The printed lines of a run, without its log.
std::string printed(const std::string& out) {
  std::istringstream lines(out);
  std::string kept;
  for (std::string line; std::getline(lines, line);) {
    if (!std::regex_search(line, std::regex("^(debug|warning|error)\t"))) {
      kept += line + "\n";
    }
  }
  return kept;
}

// The fields of an opening answer: earnings, packet, then level, experience before and after
// (and the wave of a special pack).
struct Opening {
  int earns = 0;
  std::vector<std::string> cards;
  std::vector<std::string> levels;
};

Opening read_opening(const std::string& body) {
  const auto fields = catalogue::split_at(body, '/');
  EXPECT_GE(fields.size(), 3U) << body;
  Opening opening;
  opening.earns = std::stoi(fields.at(0));
  opening.cards = catalogue::split_at(fields.at(1), '|');
  if (!opening.cards.empty() && opening.cards.back().empty()) {
    opening.cards.pop_back();
  }
  opening.levels = catalogue::split_at(fields.at(2), ':');
  return opening;
}

class OnlinePacksTest : public OnlineRunTest {
protected:
  OnlinePacksTest() : m_token(sign_up_guest(std::string(k_guest))) {}

  long money() const { return std::stol(player_state(m_token).at(0)); }

  // Changes the guest's row in the server's database, as a player who has played a while.
  void set_account(const std::string& assignments) const {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((m_folder / "server.db").c_str(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 5000);
    const auto sql =
        "UPDATE accounts SET " + assignments + " WHERE name = '" + std::string(k_guest) + "'";
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error != nullptr ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
  }

  std::string m_token;
};

// Ten taps after the pack is open, each printing the cards left and the card's picture.
constexpr std::string_view k_reveal = R"(press BoosterPack
advance 2.1
settle
press TapToReveal
settle
get DownerText text
get card picture
press TapToReveal
settle
get DownerText text
get card picture
press TapToReveal
settle
get DownerText text
get card picture
press TapToReveal
settle
get DownerText text
get card picture
press TapToReveal
settle
get DownerText text
get card picture
press TapToReveal
settle
get DownerText text
get card picture
press TapToReveal
settle
get DownerText text
get card picture
press TapToReveal
settle
get DownerText text
get card picture
press TapToReveal
settle
get DownerText text
get card picture
press TapToReveal
advance 1
settle
get DownerText text
get card picture
press TapToReveal
advance 4
get earn_text text
)";

TEST_F(OnlinePacksTest, AGuestBuys001FromItsTileThroughTheRevealBackToTheMainPage) {
  const auto before = money();
  // Two taps within the six seconds: one request.
  const auto result = run_online(main_page(m_token) +
                                 "press Button\npress Button\nsettle\nscreen\n"
                                 "pref get EARNS\npref get cardspacket\npref get level\n"
                                 "pref get XP\npref get AFTERXP\n" +
                                 std::string(k_reveal) +
                                 "press MenuButton\nsettle\nadvance 3\nscreen\n"
                                 "get MoneyText text\nlog\n");
  ASSERT_EQ(result.status, 0) << result.err << result.out;
  const auto bodies = openings(result.out);
  ASSERT_EQ(bodies.size(), 1U) << result.out;
  EXPECT_EQ(count_of(result.out, "already Performing an action"), 1);
  const auto opening = read_opening(bodies[0]);
  ASSERT_EQ(opening.cards.size(), 10U);
  const auto fields = catalogue::split_at(bodies[0], '/');
  std::string expected = "oldbooster\n" + std::to_string(opening.earns) + "\n" + fields[1] + "\n" +
                         opening.levels.at(0) + "\n" + opening.levels.at(1) + "\n" +
                         opening.levels.at(2) + "\n";
  const auto cards = base_url() + "/vrell/cards/001/";
  for (int card = 0; card < 10; ++card) {
    expected += std::to_string(9 - card) + "\n" + cards +
                opening.cards.at(static_cast<std::size_t>(card)) + ".jpg\n";
  }
  const auto after = money();
  EXPECT_EQ(after, before - 8 + opening.earns);
  expected += std::to_string(opening.earns) + " $\nmenu1.1\n" +
              catalogue::money_format(static_cast<double>(after)) + " $\n";
  EXPECT_EQ(printed(result.out), expected);
}

TEST_F(OnlinePacksTest, AFlameOpeningCostsTenTimesTheTileAndShowsTheGlow) {
  const auto before = money();
  const auto result = run_online(main_page(m_token) +
                                 "press FlameButton\nadvance 0.5\npref get TEMP:Price\n"
                                 "press FlameConfirm\nsettle\nscreen\nget reopeninflame scale\n"
                                 "get booster (1) material:_Glow\nlog\n");
  ASSERT_EQ(result.status, 0) << result.err << result.out;
  const auto bodies = openings(result.out);
  ASSERT_EQ(bodies.size(), 1U) << result.out;
  EXPECT_EQ(money(), before - 80 + read_opening(bodies[0]).earns);
  const auto shown = printed(result.out);
  EXPECT_TRUE(shown.starts_with("$80\noldbooster\n1 1 1\n")) << shown;
  EXPECT_NE(shown, "$80\noldbooster\n1 1 1\n0\n");
}

// A refusal leaves the pack before as it was and the page where it was.
constexpr std::string_view k_refusal_shown = R"(get message_title_text text
get content_text text
screen
pref get EARNS
pref get cardspacket
)";

struct Refusal {
  const char* name;
  const char* account;
  const char* press;
  const char* title;
  const char* body;
};

class RefusalTest : public OnlinePacksTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusalTest, ShowsItsWordsAndStoresNothing) {
  const auto& refusal = GetParam();
  set_account(refusal.account);
  const auto result =
      run_online(main_page(m_token) + "pref set EARNS int 77\npref set cardspacket text 1|2|\n" +
                 refusal.press + "\nsettle\nadvance 1\n" + std::string(k_refusal_shown));
  ASSERT_EQ(result.status, 0) << result.err << result.out;
  EXPECT_EQ(printed(result.out),
            std::string(refusal.title) + "\n" + refusal.body + "\nmenu1.1\n77\n1|2|\n");
}

INSTANTIATE_TEST_SUITE_P(
    Openings, RefusalTest,
    ::testing::Values(Refusal{"NotEnoughMoney", "money = 3", "press Button", "MONEY ERROR",
                              "You do not have enough money to buy that."},
                      Refusal{"SpecialBelowItsLevel", "level = 4",
                              "press TabSpecials\nadvance 0.5\npress "
                              "SpecialTiles/specialtile/boostercontainer/Button",
                              "LEVEL ERROR", "You can't open it."}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(OnlinePacksTest, ASpecialPackAtLevelFiveOpensWithItsWave) {
  set_account("level = 5");
  const auto result =
      run_online(main_page(m_token) +
                 "press TabSpecials\nadvance 0.5\nget bao-text0 text\n"
                 "press SpecialTiles/specialtile/boostercontainer/Button\nsettle\nscreen\n"
                 "pref get CURRENTWAVE\nlog\n");
  ASSERT_EQ(result.status, 0) << result.err << result.out;
  const auto bodies = openings(result.out);
  ASSERT_EQ(bodies.size(), 1U) << result.out;
  const auto opening = read_opening(bodies[0]);
  ASSERT_EQ(opening.levels.size(), 4U);
  EXPECT_EQ(printed(result.out), "OPEN NOW (1)\noldbooster\n" + opening.levels.at(3) + "\n");
  EXPECT_EQ(opening.levels.at(3), "1");
}

// One daily pack from the main page: the screen it leads to and the advertisement it asks for.
constexpr std::string_view k_daily = R"(load menu1.1
settle
advance 1.5
press DailyButton
settle
screen
pref get AD:forwhat
advance 7
settle
screen
pref set AD:forwhat int 0
)";

TEST_F(OnlinePacksTest, ThreeDailyPacksTheSecondAndThirdWithAnAdvertisementThenNoMore) {
  std::string script = main_page(m_token);
  for (int pack = 0; pack < 3; ++pack) {
    script += k_daily;
  }
  const auto result =
      run_online(script + "load menu1.1\nsettle\nadvance 1.5\npress DailyButton\nsettle\n" +
                 "advance 1\n" + std::string(k_refusal_shown) + "log\n");
  ASSERT_EQ(result.status, 0) << result.err << result.out;
  const auto bodies = openings(result.out);
  ASSERT_EQ(bodies.size(), 3U);
  // The first is free and stays on the reveal; a completed advertisement of the others loads
  // the booster screen under its other name.
  const std::string first_pack = "oldbooster\n0\noldbooster\n";
  const std::string with_advertisement = "oldbooster\n2\nbooster\n";
  EXPECT_EQ(printed(result.out), first_pack + with_advertisement + with_advertisement +
                                     "Come Back Toworrow..\nYou have opened the 3 DB.\nmenu1.1\n" +
                                     std::to_string(read_opening(bodies.back()).earns) + "\n" +
                                     catalogue::split_at(bodies.back(), '/').at(1) + "\n");
}

struct Doubling {
  const char* name;
  const char* advertisement;
  int credited;
};

class DoublingTest : public OnlinePacksTest, public ::testing::WithParamInterface<Doubling> {};

// The backend judges: the earnings come once more for a watched advertisement, whatever the
// taps and completions, and never for a skipped one.
TEST_P(DoublingTest, CreditsTheEarningsAtMostOnce) {
  const auto& doubling = GetParam();
  const auto before = money();
  const auto result =
      run_online(main_page(m_token) + "press Button\nsettle\n" + "pref set AD:Random int 0\n" +
                 std::string(k_reveal) + doubling.advertisement + "\nlog\n");
  ASSERT_EQ(result.status, 0) << result.err << result.out;
  const auto bodies = openings(result.out);
  ASSERT_EQ(bodies.size(), 1U) << result.out;
  const auto earns = read_opening(bodies[0]).earns;
  EXPECT_EQ(money(), before - 8 + earns + static_cast<long>(doubling.credited) * earns);
}

INSTANTIATE_TEST_SUITE_P(
    Advertisements, DoublingTest,
    ::testing::Values(Doubling{"Completed", "press regainwithad\nadvance 7\nsettle", 1},
                      Doubling{"Skipped",
                               "press regainwithad\nadvance 0.5\npress RewardedAd/Close\n"
                               "advance 7\nsettle",
                               0},
                      // A completion that arrives once the booster screen is gone doubles
                      // nothing on the screen the player is on now.
                      Doubling{"CompletedAfterTheScreenIsGone",
                               "press regainwithad\nadvance 0.5\nload menu1.1\nadvance 7\nsettle",
                               0},
                      Doubling{"PressedAndCompletedTwice",
                               "press regainwithad\npress regainwithad\nadvance 7\nsettle\n"
                               "call BasicFuncs.ShowRewardedADS 1\nadvance 7\nsettle",
                               1}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(OnlinePacksTest, UpgradesUpToSixStarsAtTheBackendsPricesThenNoMore) {
  set_account("money = 10000");
  std::string script =
      main_page(m_token) + "press TabUpgrades\nadvance 0.5\nget prize-text0 text\n";
  for (int star = 1; star <= 7; ++star) {
    script += "press UpgradeButton1\nsettle\nadvance 0.5\nget prize-text0 text\n";
  }
  const auto result =
      run_online(script + "get message_title_text text\nget starscount1/star6 colour\n"
                          "get starscount2/star1 colour\nget MoneyText text\n");
  ASSERT_EQ(result.status, 0) << result.err << result.out;
  // 100, 200, 400, 800, 1600 and 3200 for "001"; a collection with six stars costs 0.
  EXPECT_EQ(money(), 10000 - 6300);
  EXPECT_EQ(printed(result.out), "$ 100\n$ 200\n$ 400\n$ 800\n$ 1600\n$ 3200\n$ 0\n$ 0\n"
                                 "UPGRADE ERROR\n0.9624978 1 0.3339622 1\n0.3 0.28 0.4 1\n" +
                                     catalogue::money_format(10000 - 6300) + " $\n");
}

} // namespace
} // namespace zelvane::testing
