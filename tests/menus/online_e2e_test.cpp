#include "catalogue/card_numbers.hpp"
#include "catalogue/pack_draw.hpp"
#include "http_client.hpp"
#include "run_fixture.hpp"
#include "server/rules/default_stock.hpp"
#include "server_process.hpp"
#include "tests/catalogue/enumerated_draws.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <future>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// The online screens' automation scripts of tests/e2e/online run against a real zelvane-server
// with a fixed seed. The scripts print what the screens show; the backend's own answers say
// what that must be.
namespace zelvane::testing {

namespace {

using server::testing::encoded;
using server::testing::HttpClient;
using server::testing::ServerProcess;

constexpr int k_seed = 11;

std::vector<std::string> split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (auto at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  parts.push_back(text.substr(start));
  return parts;
}

std::string read_script(const std::string& name) {
  std::ifstream file(std::string(ZELVANE_ONLINE_SCRIPTS) + "/" + name);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The built-in pack list with collection "005" given away, so that a test can open as many
// packs as it needs to fill a collection.
std::string stock_with_free_collection() {
  auto stock = std::string(server::default_stock_text());
  const std::string sold = R"(005\Oluma Reach\vrell/packs/005.png\$18\8\)";
  const auto at = stock.find(sold);
  EXPECT_NE(at, std::string::npos);
  stock.replace(at, sold.size(), R"(005\Oluma Reach\vrell/packs/005.png\$0\1\)");
  return stock;
}

class OnlineScreens : public RunTest {
protected:
  OnlineScreens()
      : m_server(server_arguments(m_folder), m_folder / "server.log"),
        m_port(m_server.wait_until_serving()),
        m_base("http://127.0.0.1:" + std::to_string(m_port) + "/") {}

  // The server's command line, with its pack list written into `folder` first. The
  // leaderboard case signs up more players from one address than the sign-up limit lets
  // through in a minute, so that limit is off.
  static std::vector<std::string> server_arguments(const std::filesystem::path& folder) {
    const auto stock = folder / "stock.txt";
    std::ofstream(stock) << stock_with_free_collection();
    return {"--listen",
            "127.0.0.1:0",
            "--db",
            "sqlite:" + (folder / "server.db").string(),
            "--seed",
            std::to_string(k_seed),
            "--stock",
            stock.string(),
            "--sign-ups-per-minute",
            "0"};
  }

  HttpClient client() const { return HttpClient(m_port); }

  std::string sign_up(const std::string& name) const {
    const auto reply =
        client().post("/center2gen?call=signup", R"({"username":")" + name + R"(","password":"pw)" +
                                                     name + R"(","fromguest":""})");
    EXPECT_EQ(reply.status, 200U) << name << ": " << reply.body;
    return reply.body;
  }
  // A guest, as the game signs one up: no password hash, so many of them sign up quickly.
  std::string sign_up_guest(int number) const {
    const auto name = "Guest" + std::to_string(100'000'000 + number);
    const auto reply =
        client().post("/center2gen?call=signup", R"({"username":")" + name + R"(","password":")" +
                                                     name + R"(","fromguest":""})");
    EXPECT_EQ(reply.status, 200U) << name << ": " << reply.body;
    return reply.body;
  }
  // `count` guests, signed up side by side, 26 at a time: the server holds one client to fewer
  // connections than that many at once.
  void sign_up_guests(int count) const {
    for (int first = 0; first < count; first += 26) {
      std::vector<std::future<std::string>> signing;
      for (int i = first; i < std::min(count, first + 26); ++i) {
        signing.push_back(std::async(std::launch::async, [this, i] { return sign_up_guest(i); }));
      }
      for (auto& signed_up : signing) {
        signed_up.get();
      }
    }
  }
  std::string call(const std::string& name, const std::string& params) const {
    const auto reply = client().get("/center2gen?call=" + name + "&params=" + encoded(params));
    EXPECT_EQ(reply.status, 200U) << name << ": " << reply.body;
    return reply.body;
  }

  // Runs an online script as the player of `token`, with the backend's pack list; returns the
  // lines it printed, without the log.
  RunResult play(const std::string& token, const std::string& script) const {
    const auto stock = client().get("/vrell/androidstock_v0.php?version=1").body;
    return run(
        "cred set TOKEN " + token + "\npref set stockcache text " + stock +
            "\npref set TUTO:3 text done\npref set TUTO:4 text done\n" + script,
        {"--headless", "--data-dir", data_folder().string(), "--server", m_base, "--script", "-"});
  }
  static std::vector<std::string> printed(const RunResult& result) {
    std::vector<std::string> lines;
    auto out = split(result.out, "\n");
    out.pop_back();
    for (auto& line : out) {
      if (!line.starts_with("debug\t") && !line.starts_with("warning\t") &&
          !line.starts_with("error\t")) {
        lines.push_back(line);
      }
    }
    return lines;
  }

  ServerProcess m_server;
  std::uint16_t m_port;
  std::string m_base;
};

// What the twenty lines of one page print: the ten pictures, then the ten multipliers.
std::vector<std::string> page_lines(const std::string& base, const std::vector<std::string>& page) {
  std::vector<std::string> pictures;
  std::vector<std::string> multipliers;
  for (std::size_t slot = 0; slot < 10; ++slot) {
    if (slot < page.size()) {
      const auto entry = split(page[slot], "+");
      pictures.push_back(base + "vrell/cards/005/" + entry[0] + ".jpg");
      multipliers.push_back("x" + entry[1]);
    } else {
      pictures.emplace_back("Empty");
      multipliers.emplace_back("");
    }
  }
  pictures.insert(pictures.end(), multipliers.begin(), multipliers.end());
  return pictures;
}

std::vector<std::string> slice(const std::vector<std::string>& all, std::size_t from) {
  const auto first = all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size()));
  const auto last = all.begin() + static_cast<std::ptrdiff_t>(std::min(from + 10, all.size()));
  return {first, last};
}

TEST_F(OnlineScreens, TheInventoryShowsThePagesOfTheBackendsAnswer) {
  const auto token = sign_up("collector");
  std::vector<std::string> entries;
  // Openings until the collection holds 23 stored cards; the seed makes it the same every run.
  for (int opening = 0; opening < 600 && entries.size() < 23; ++opening) {
    call("openpack", "005||" + token + "||0");
    const auto cards = call("getcards", "005||" + token);
    entries = cards.empty() ? std::vector<std::string>{} : split(cards, "|");
  }
  ASSERT_EQ(entries.size(), 23U) << "the seed does not give a collection of 23 cards";
  ASSERT_EQ(call("getcards", "001||" + token), "");

  const auto result = play(token, read_script("inventory.zs"));
  ASSERT_EQ(result.status, 0) << result.err;

  std::vector<std::string> expected = {"3824.52 300", "5,2,false", "905,2,false", ""};
  const auto page = [&](std::size_t from) {
    const auto lines = page_lines(m_base, slice(entries, from));
    expected.insert(expected.end(), lines.begin(), lines.end());
  };
  page(0);
  page(10);
  page(20);
  page(20);
  page(0);
  std::vector<std::string> ultras;
  for (const auto& entry : entries) {
    const auto number = std::stoi(split(entry, "+")[0]);
    if (number >= 9990 && number <= 9999) {
      ultras.push_back(entry);
    }
  }
  expected.emplace_back(ultras.empty() ? "no ultra" : "");
  const auto ultra_lines = page_lines(m_base, ultras);
  expected.insert(expected.end(), ultra_lines.begin(), ultra_lines.end());
  expected.push_back(ultra_lines.front());
  expected.emplace_back("0 card");
  expected.emplace_back("0 card");
  EXPECT_EQ(printed(result), expected);
}

TEST_F(OnlineScreens, CompletionAndHistoryFollowTheBackendsOpenings) {
  const auto token = sign_up("historian");
  for (int opening = 0; opening < 40; ++opening) {
    call("openpack", "005||" + token + "||0");
  }
  // The three newest openings, as the history lists them, with what their answers say.
  std::vector<std::string> newest;
  const auto chances = testing::enumerate_earnings(
      [](RandomSource& random) { return catalogue::draw_regular_pack("001", 0, random).earnings; });
  for (int opening = 0; opening < 3; ++opening) {
    const auto answer = split(call("openpack", "001||" + token + "||0"), "/");
    const int earnings = std::stoi(answer.at(0));
    int rare = 0;
    for (const auto& number : split(answer.at(1), "|")) {
      rare += !number.empty() && catalogue::is_stored("001", std::stoi(number)) ? 1 : 0;
    }
    const auto luck = static_cast<int>(std::floor(100 * testing::share_below(chances, earnings)));
    newest.insert(newest.begin(), {std::to_string(41 + opening) + ". Velmora Rise",
                                   "+" + std::to_string(earnings) + ", " + std::to_string(rare) +
                                       (rare == 1 ? " rare card" : " rare cards"),
                                   "luckier than " + std::to_string(luck) + " % of packs"});
  }
  const auto cards = call("getcards", "005||" + token);
  const auto owned = cards.empty() ? 0 : static_cast<int>(split(cards, "|").size());
  // "005": ultras 9990 to 9999 and highs 10000 to 10036.
  const int total = 10 + 37;
  ASSERT_GT(owned, 0) << "the seed keeps no card of 005";

  const auto result = play(token, read_script("completion_history.zs"));
  ASSERT_EQ(result.status, 0) << result.err;
  std::vector<std::string> expected{std::to_string(owned) + " / " + std::to_string(total) +
                                        " rare cards",
                                    "007dos", total - owned >= 10 ? "007dos" : "Empty", ""};
  expected.insert(expected.end(), newest.begin(), newest.end());
  expected.emplace_back("40. Oluma Reach");
  expected.emplace_back("1 / 6");
  const auto first_cards = call("getcards", "001||" + token);
  const auto first_owned =
      first_cards.empty() ? 0 : static_cast<int>(split(first_cards, "|").size());
  // "001": ultras 9990 to 9995 and highs 10000 to 10033.
  expected.push_back(std::to_string(first_owned * 100 / (6 + 34)) + " % collected");
  EXPECT_EQ(printed(result), expected);
}

// "N % collected" for the backend's cards answer of a collection of `total` rare cards: each
// entry is one card the player keeps, whatever its copies.
std::string percent_collected(const std::string& cards, int total) {
  std::set<std::string> numbers;
  for (const auto& entry : cards.empty() ? std::vector<std::string>{} : split(cards, "|")) {
    numbers.insert(split(entry, "+")[0]);
  }
  return std::to_string(static_cast<int>(numbers.size()) * 100 / total) + " % collected";
}

TEST_F(OnlineScreens, ThePackTilesShowTheCompletionOfTheCardsKept) {
  const auto token = sign_up("tiler");
  for (int opening = 0; opening < 30; ++opening) {
    call("openpack", "005||" + token + "||0");
  }
  // Seven of each, after which the seed gives the next pack of "001" a card not kept before.
  for (int opening = 0; opening < 7; ++opening) {
    call("openpack", "001||" + token + "||0");
    call("openpack", "002||" + token + "||0");
  }
  ASSERT_GE(std::stoi(split(call("getdata", token), "|")[1]), 3)
      << "the first three tiles must be unlocked";
  // Rare cards: "001" 6 ultras and 34 highs, "002" 3 and 26, "003" 6 and 17.
  const auto figure = [&](const std::string& collection, int total) {
    return percent_collected(call("getcards", collection + "||" + token), total);
  };
  const auto first = figure("001", 40);
  const std::vector<std::string> before{
      "001", first, "002", figure("002", 29), "003", figure("003", 23)};
  ASSERT_NE(before[1], "0 % collected") << "the seed keeps no card of 001";

  const auto result = play(token, read_script("tile_completion.zs"));
  ASSERT_EQ(result.status, 0) << result.err;
  auto expected = before;
  expected.emplace_back("oldbooster");
  // The pack bought from the first tile is a pack of "001"; a figure that did not change
  // could not tell whether the page asked again.
  const auto after = figure("001", 40);
  ASSERT_NE(after, first) << "the pack bought adds no new card of 001";
  expected.push_back(after);
  expected.push_back(before[3]);
  EXPECT_EQ(printed(result), expected);
}

TEST_F(OnlineScreens, TheLeaderboardShowsTheFirstHundredOfEachModeAndTheOwnRank) {
  // More players than the list holds, signed up side by side, 26 at a time: the server holds
  // one client to fewer connections than the 104 at once.
  for (int first = 0; first < 104; first += 26) {
    std::vector<std::future<std::string>> signing;
    for (int i = first; i < first + 26; ++i) {
      signing.push_back(std::async(std::launch::async,
                                   [this, i] { return sign_up("rival" + std::to_string(i)); }));
    }
    for (auto& signed_up : signing) {
      signed_up.get();
    }
  }
  const auto token = sign_up("climber");
  for (int opening = 0; opening < 20; ++opening) {
    call("openpack", "005||" + token + "||0");
  }
  const auto name = split(call("getdata", token), "|")[3];

  const auto result =
      play(token, "pref set G:USERNAME text " + name + "\n" + read_script("leaderboard.zs"));
  // The last line asks for a hundred-and-first row, which the switch must have removed.
  EXPECT_EQ(result.status, 2) << result.err;
  EXPECT_NE(result.err.find("no element \"player row@101\""), std::string::npos) << result.err;

  std::vector<std::string> expected;
  const auto asking = token + "||";
  for (const std::string mode : {"money", "level"}) {
    const auto answer = call("getleaderboard", asking + mode);
    const auto parts = split(answer, "_");
    const auto rows = split(parts[0], "|");
    ASSERT_EQ(rows.size(), 101U) << mode;
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
      const auto row = split(rows[i], "[(==)})]");
      expected.push_back("<size=30>" + std::to_string(i + 1) + ".   </size>" + row[0]);
      expected.push_back((mode == "money" ? "$ " : "LVL ") + row[1]);
    }
    expected.push_back(name + " (You)");
    expected.push_back(parts[1] == "0" ? "rank: +1k" : "rank: " + parts[1]);
    expected.emplace_back("0 1 1");
  }
  EXPECT_EQ(printed(result), expected);
}

// Where the leaderboard's scrolling list stands with its first row at the top of the screen's
// list area, for an answer of `pieces` '|' pieces (rows at 100 units, the list 500 taller).
float list_top_place(std::size_t pieces) {
  constexpr float k_area_top = 610.0F;
  constexpr float k_content_place = -30000.0F;
  const float height = static_cast<float>(pieces) * 100.0F + 500.0F;
  return k_area_top - (k_content_place + height / 2.0F);
}

std::string place_text(float y) {
  std::ostringstream text;
  text << "0 " << y << " 0";
  return text.str();
}

TEST_F(OnlineScreens, APlayerBeyondTheFirstThousandSeesItsRankAsMoreThanAThousand) {
  // A thousand accounts that are older than the player and hold as much: every one of them
  // ranks before it.
  sign_up_guests(1000);
  const auto token = sign_up_guest(1000);
  const auto name = split(call("getdata", token), "|")[3];

  const auto result =
      play(token, "pref set G:USERNAME text " + name + "\n" + read_script("leaderboard_far.zs"));
  ASSERT_EQ(result.status, 0) << result.err;

  const auto money = split(call("getleaderboard", token + "||money"), "_");
  const auto level = split(call("getleaderboard", token + "||level"), "_");
  ASSERT_EQ(money.size(), 2U);
  ASSERT_EQ(level.size(), 2U);
  EXPECT_EQ(money[1], "0");
  EXPECT_EQ(level[1], "0");
  const auto pieces = split(money[0], "|").size();
  const float top = list_top_place(pieces);
  const float bottom = top + static_cast<float>(pieces) * 100.0F + 500.0F - 1370.0F;
  EXPECT_EQ(printed(result),
            (std::vector<std::string>{"rank: +1k", place_text(top), place_text(top + 500.0F),
                                      place_text(top), place_text(bottom), "rank: +1k",
                                      place_text(list_top_place(split(level[0], "|").size()))}));
}

} // namespace

} // namespace zelvane::testing
