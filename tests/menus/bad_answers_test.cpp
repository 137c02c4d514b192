/*
 * Runs the whole program headless against a small HTTP server whose answers are partly malformed,
 * and checks what the screens show afterwards. A test hands a bad body to the backend, then starts
 * a run whose script loads a screen, presses buttons and states what it expects. Good answers come
 * first in the scripts, so that there is something on the screen which a bad one could wrongly
 * leave behind. The exit status and the error text of the run carry the verdict back to the test.
 */
#include "run_fixture.hpp"
#include "test_http_server.hpp"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace zelvane::testing {

namespace {

constexpr std::string_view k_good_cards = "9991+2|10004+1";
// Two rows and the rank 7, which the scripts look for after pressing LevelMode.
constexpr std::string_view k_good_ranking = "ann[(==)})]12|bob[(==)})]9|_7";

// A backend whose answer for collection "003" and for the money ranking is the bad body of
// the case; collection "001", the level ranking and every card picture answer well.
class BadAnswerBackend {
public:
  BadAnswerBackend()
      : m_server([this](const SeenRequest& request) { return answer(request.target); }) {}

  // The body holds for all requests until the next call, so it must be set before the run starts.
  // The lock pairs with the one in answer(), which the server calls while the test waits for the
  // run.
  void serve(std::string bad_body) {
    const std::scoped_lock lock(m_mutex);
    m_bad_body = std::move(bad_body);
  }
  std::string base() const { return m_server.url("/"); }

private:
  std::optional<CannedAnswer> answer(const std::string& target) {
    const std::scoped_lock lock(m_mutex);
    // The scripts compare only the address of a picture, so the body needs no more than the
    // opening bytes of a JPEG.
    if (target.starts_with("/vrell/cards/")) {
      return CannedAnswer{200, "\xff\xd8\xff a card picture", {}};
    }
    if (target.find("getcards") != std::string::npos) {
      // Any collection other than 001 gets the bad body, not just 003.
      return CannedAnswer{200,
                          target.find("params=001") != std::string::npos ? std::string(k_good_cards)
                                                                         : m_bad_body,
                          {}};
    }
    if (target.find("getleaderboard") != std::string::npos) {
      // The mode is the last part of the request, so its ending tells the level ranking from the
      // others.
      return CannedAnswer{
          200, target.ends_with("level") ? std::string(k_good_ranking) : m_bad_body, {}};
    }
    return CannedAnswer{404, "NOT_FOUND", {}};
  }

  // The order of these members matters. The server's handler uses the mutex and the body, so both
  // must be built before the server and destroyed after it, which declaring the server last
  // ensures.
  std::mutex m_mutex;
  std::string m_bad_body;
  TestHttpServer m_server;
};

class BadAnswers : public RunTest {
protected:
  // The setup lines go ahead of the script because the collection buttons come from the stored
  // pack list: without the records 001 and 003 there would be nothing to press.
  RunResult run_online(const std::string& script) const {
    return run("cred set TOKEN tok\n"
               "pref set stockcache text 001\\Velmora Rise\\p\\$8\\1|003\\Dravel Crown\\p\\$10\\3\n"
               "pref set TUTO:3 text done\npref set TUTO:4 text done\n" +
                   script,
               {"--headless", "--data-dir", data_folder().string(), "--server", m_backend.base(),
                "--script", "-"});
  }

  BadAnswerBackend m_backend;
};

// Bodies no backend of ours sends, each of which the screens must refuse whole.
const std::vector<std::string>& bad_cards_bodies() {
  // Several bodies are good in part. "9992+1|10005" opens with a sound entry, so a parser that
  // kept what it could read would show one card where the screen must show none. The last body has
  // the shape of an entry but 70000 digits.
  static const std::vector<std::string> bodies = {
      "",
      "9992|10005",
      "9992+1|10005",
      "9992+1|",
      "x+1|10005+2",
      "9992+one",
      "../../001/9991+1",
      "9992+<color=red>4</color>",
      std::string(70000, '7') + "+1",
  };
  return bodies;
}

TEST_F(BadAnswers, ABadCardsAnswerShowsZeroCardAndNothingOfTheCollectionBefore) {
  for (const auto& body : bad_cards_bodies()) {
    m_backend.serve(body);
    // Collection 001 is shown first, and card (0) must hold 9991 with "x2" from the entry
    // "9991+2". The bad answer for 003 then has to empty both slots. The base address already ends
    // in a slash, so the picture path is added without one.
    const auto result =
        run_online("load inv\n"
                   "press collection 001\nsettle 5\n"
                   "expect get card (0) picture == " +
                   m_backend.base() +
                   "vrell/cards/001/9991.jpg\n"
                   "expect get card (0)/down/multip text == x2\n"
                   "press collection 003\nsettle 5\n"
                   "expect get responder text == 0 card\n"
                   "expect get Content scale == 0 1 1\n"
                   "expect get card (0) picture == Empty\n"
                   "expect get card (1) picture == Empty\n"
                   "expect get card (0)/down/multip text ==\n"
                   "expect pref get FS:Collection ==\n"
                   // Neither paging nor the ultra view reach the answer of the collection before.
                   "press NextPage\nexpect get card (0) picture == Empty\n"
                   "press UltraButton\nexpect get responder text == no ultra\n"
                   "expect get card (0) picture == Empty\n"
                   // The screen goes on working.
                   "press collection 001\nsettle 5\n"
                   "expect get card (1) picture == " +
                   m_backend.base() + "vrell/cards/001/10004.jpg\n");
    EXPECT_EQ(result.status, 0) << body.substr(0, 40) << "\n" << result.err;
  }
}

TEST_F(BadAnswers, ABadRankingRemovesTheRowsBeforeAndLeavesTheModesWorking) {
  // Each body breaks one part of the form: no separator, a value or a rank in words, no bar after
  // the last row, or too great a length. The second row of the third body is bad while its first
  // is good, and neither may be shown.
  const std::vector<std::string> bodies = {
      "",
      "ann12|_3",
      "ann[(==)})]12|bob[(==)})]lots|_3",
      "ann[(==)})]12|_first",
      "ann[(==)})]12|bob[(==)})]9",
      std::string(70000, 'a') + "[(==)})]1|_1",
  };
  for (const auto& body : bodies) {
    m_backend.serve(body);
    // The refused ranking leaves Content 600 high, which is what one piece gives at 100 a piece
    // plus 500. The own name stays, and going back to LevelMode must bring the rows back.
    const auto result = run_online("pref set G:USERNAME text me\n"
                                   "load leaderboard\n"
                                   "press LevelMode\nsettle 5\n"
                                   "expect get player row/moneytext@2 text == LVL 9\n"
                                   "expect get yourplayer/rank text == rank: 7\n"
                                   "expect get responder scale == 0 1 1\n"
                                   "press MoneyMode\nsettle 5\n"
                                   "expect get responder scale == 1 1 1\n"
                                   "expect get Content size == 1000 600\n"
                                   "expect get yourplayer/playername text == me (You)\n"
                                   "press LevelMode\nsettle 5\n"
                                   "expect get player row/playername@1 text == "
                                   "<size=30>1.   </size>ann\n"
                                   "press MoneyMode\nsettle 5\n"
                                   // The last line must fail: no row is left.
                                   "get player row@1 scale\n");
    // The status alone could come from an earlier line that failed, so the error text must also
    // name the row that is gone.
    EXPECT_EQ(result.status, 2) << body.substr(0, 40) << "\n" << result.err;
    EXPECT_NE(result.err.find("no element \"player row@1\""), std::string::npos) << result.err;
  }
}

// A name made of markup is shown as it reads; it cannot colour its own row or the next.
TEST_F(BadAnswers, NamesOnTheLeaderboardAreTextNotMarkup) {
  // The second name tries to close the noparse pair that wraps it. The expected text shows the
  // answer to that: the pair is closed before the name's own closing tag and opened again after
  // it, so that "<size=90>" still lies inside a pair.
  m_backend.serve("<color=red>x[(==)})]5|</noparse><size=90>[(==)})]4|_0");
  const auto result =
      run_online("pref set G:USERNAME text <b>me\n"
                 "load leaderboard\npress MoneyMode\nsettle 5\n"
                 "expect get player row/playername@1 text == <size=30>1.   "
                 "</size><noparse><color=red>x</noparse>\n"
                 "expect get player row/playername@2 text == <size=30>2.   "
                 "</size><noparse></noparse></noparse><noparse><size=90></noparse>\n"
                 "expect get player row/moneytext@1 text == $ 5\n"
                 "expect get yourplayer/playername text == <noparse><b>me</noparse> (You)\n"
                 "expect get yourplayer/rank text == rank: +1k\n");
  EXPECT_EQ(result.status, 0) << result.err;
}

} // namespace

} // namespace zelvane::testing
