/*
 * Exercises pack openings and what follows from them: payment, experience, stored cards, special
 * and daily limits, doubling and the card pages. Cards are drawn at random, so the tests rarely
 * expect fixed cards; they parse the reply and work out from it what the account and the
 * collections must show afterwards. Conditions such as money, level and the clock are set directly
 * on the server. The cloud call and the web routes are checked against the same state, though they
 * word some refusals differently.
 */
#include "test_server.hpp"

#include "catalogue/card_numbers.hpp"

#include <gtest/gtest.h>

#include <map>

namespace zelvane::server::testing {
namespace {

// The parts of an OpeningResponse: earnings, packet, then level, experience before and after
// (and the wave of a special pack).
struct OpeningParts {
  int earnings = 0;
  std::vector<std::string> cards;
  std::vector<int> progress;
};

// Splits a successful reply such as "12/3|40|1001|/1:0:1" into earnings 12, three cards and the
// progress values 1, 0 and 1. A refusal such as "LEVEL ERROR" has no such parts and makes the
// parsing throw, so tests that expect one read the body directly.
OpeningParts parts_of(const std::string& body) {
  const auto parts = fields(body, "/");
  EXPECT_EQ(parts.size(), 3U) << body;
  OpeningParts opening;
  opening.earnings = std::stoi(parts.at(0));
  EXPECT_TRUE(parts.at(1).ends_with('|')) << body;
  // Each card is followed by a bar, so the last bar is cut off before splitting; otherwise an
  // empty entry would be counted as a card.
  opening.cards = fields(parts.at(1).substr(0, parts.at(1).size() - 1), "|");
  for (const auto& value : fields(parts.at(2), ":")) {
    opening.progress.push_back(std::stoi(value));
  }
  return opening;
}

// Only builds the request target; the caller sends it. Flame is "1" for on and "0" for off.
std::string open(const std::string& pack, const std::string& token,
                 const std::string& flame = "0") {
  return "/center2gen?call=openpack&params=" + pack + "||" + token + "||" + flame;
}

// The counts of the stored cards of one collection, by number.
std::map<int, int> collection(TestServer& server, const std::string& token,
                              const std::string& collection_id) {
  const auto reply =
      server.http().get("/center2gen?call=getcards&params=" + collection_id + "||" + token);
  EXPECT_EQ(reply.status, 200U) << reply.body;
  std::map<int, int> counts;
  // A collection without stored cards is an empty body, which has no number and count to parse.
  if (reply.body.empty()) {
    return counts;
  }
  for (const auto& entry : fields(reply.body, "|")) {
    // An entry such as "9991+2" means two copies of card 9991.
    const auto pair = fields(entry, "+");
    EXPECT_EQ(pair.size(), 2U) << reply.body;
    counts[std::stoi(pair.at(0))] = std::stoi(pair.at(1));
  }
  return counts;
}

TEST(RegularOpening, TakesThePriceAddsTheEarningsAndTheExperience) {
  TestServer server;
  const auto token = server.sign_up("alice");
  const auto reply = server.http().get(open("001", token));
  ASSERT_EQ(reply.status, 200U) << reply.body;
  const auto opening = parts_of(reply.body);
  ASSERT_EQ(opening.cards.size(), 10U);
  // Nine slots of pack 001 hold numbers from 1 to 75; the tenth is the rare slot, checked on its
  // own.
  for (int i = 0; i < 9; ++i) {
    const int number = std::stoi(opening.cards.at(static_cast<std::size_t>(i)));
    EXPECT_GE(number, 1);
    EXPECT_LE(number, 75);
  }
  EXPECT_GE(std::stoi(opening.cards.back()), 1000) << "the rare slot of 001";
  ASSERT_EQ(opening.progress.size(), 3U);
  EXPECT_EQ(opening.progress[0], 1);
  EXPECT_EQ(opening.progress[1], 0);

  const auto state = server.player_state(token);
  // A new account has 300 and the pack costs 8, so a reply with earnings of 12 leaves 304.
  EXPECT_EQ(std::stoi(state[0]), 300 - 8 + opening.earnings);
  EXPECT_EQ(state[1], std::to_string(opening.progress[0]));
  EXPECT_EQ(state[2], std::to_string(opening.progress[2]));
}

TEST(RegularOpening, LevelsUpOnceAndKeepsTheSurplus) {
  TestServer server;
  const auto token = server.sign_up("alice");
  // One experience short of the 30 that level 2 takes, so even the smallest gain of 1 levels up.
  server.change_account(token, [](Account& account) {
    account.experience = 29;
    account.money = 1000;
  });
  const auto opening = parts_of(server.http().get(open("001", token)).body);
  // The one rare slot of 001 brings 1 (sup), 5 (high) or 35 (ultra) experience.
  const int rare = std::stoi(opening.cards.back());
  // High numbers lie above ultra numbers, so they are tested first; the other way round a high
  // card would be counted as ultra.
  const int gained = rare >= catalogue::k_first_high    ? 5
                     : rare >= catalogue::k_first_ultra ? 35
                                                        : 1;
  EXPECT_EQ(opening.progress[0], 2);
  EXPECT_EQ(opening.progress[1], 29);
  // Level 2 costs 30 and the rest is kept: a sup card leaves 0, a high card 4 and an ultra card
  // 34.
  EXPECT_EQ(opening.progress[2], 29 + gained - 30);
  EXPECT_EQ(server.account(token).level, 2);
  EXPECT_EQ(server.account(token).experience, 29 + gained - 30);
}

TEST(RegularOpening, IsRefusedBelowThePriceAndBelowTheUnlockLevel) {
  TestServer server;
  const auto token = server.sign_up("alice");
  // One below the price of 8. The next step sets exactly 8, so both sides of the limit are
  // covered.
  server.change_account(token, [](Account& account) { account.money = 7; });
  const auto poor = server.http().get(open("001", token));
  EXPECT_EQ(poor.status, 402U);
  EXPECT_EQ(poor.body, "MONEY_COUNT_ERROR");

  server.change_account(token, [](Account& account) { account.money = 8; });
  EXPECT_EQ(server.http().get(open("001", token)).status, 200U) << "the price exactly";

  // Money is plentiful now, which leaves the level as the only ground for refusing 006; the
  // refusal must not charge anything.
  server.change_account(token, [](Account& account) { account.money = 1000; });
  const auto locked = server.http().get(open("006", token));
  EXPECT_EQ(locked.status, 403U);
  EXPECT_EQ(locked.body, "LEVEL ERROR");
  EXPECT_EQ(server.account(token).money, 1000);
}

TEST(RegularOpening, UnlockLevelAndPriceComeFromTheStock) {
  // This stock sells only pack 001, at 40 and from level 2, unlike the price of 8 and level 1
  // elsewhere, so values fixed in the server would show up.
  TestServer server(
      TestServerOptions().selling("001\\Velmora Rise\\vrell/packs/001.png\\$40\\2\\1\\1\\1\n"));
  const auto token = server.sign_up("alice");
  // The starting 300 would pay for the pack, so it is the level that refuses.
  EXPECT_EQ(server.http().get(open("001", token)).body, "LEVEL ERROR");
  server.change_account(token, [](Account& account) { account.level = 2; });
  const auto opening = parts_of(server.http().get(open("001", token)).body);
  EXPECT_EQ(server.account(token).money, 300 - 40 + opening.earnings);
  EXPECT_EQ(server.http().get(open("002", token)).body, "PACK_ERROR")
      << "the stock does not sell 002";
}

TEST(RegularOpening, FlameCostsTenTimesAndEarnsInTens) {
  TestServer server;
  const auto token = server.sign_up("alice");
  const auto reply = server.http().get(open("001", token, "1"));
  ASSERT_EQ(reply.status, 200U) << reply.body;
  const auto opening = parts_of(reply.body);
  // Flame multiplies the earnings by ten too, so they end in 0.
  EXPECT_EQ(opening.earnings % 10, 0);
  EXPECT_GE(opening.earnings, 40) << "at least a sup card's 4, times ten";
  EXPECT_EQ(server.account(token).money, 300 - 80 + opening.earnings);

  // One below the flame price of 80, though enough for nine normal openings.
  server.change_account(token, [](Account& account) { account.money = 79; });
  EXPECT_EQ(server.http().get(open("001", token, "1")).body, "MONEY_COUNT_ERROR");
}

TEST(RegularOpening, StoredCardsGoToTheCollectionWithTheirCounts) {
  TestServer server;
  const auto token = server.sign_up("alice");
  // Far more than two hundred openings at 8 cost (1,600), so the loop cannot run out of money.
  server.change_account(token, [](Account& account) { account.money = 1'000'000; });
  std::map<int, int> expected;
  // Stops after the first pack with a card to store. Earlier packs had none, so what is expected
  // is also the whole collection.
  for (int i = 0; i < 200 && expected.empty(); ++i) {
    for (const auto& card : parts_of(server.http().get(open("001", token)).body).cards) {
      // Ultra numbers start here and high numbers follow, so one comparison picks out both kinds;
      // lower numbers are not stored.
      if (std::stoi(card) >= catalogue::k_first_ultra) {
        ++expected[std::stoi(card)];
      }
    }
  }
  ASSERT_FALSE(expected.empty()) << "two hundred packs bring a high or ultra card";
  EXPECT_EQ(collection(server, token, "001"), expected);
  EXPECT_TRUE(collection(server, token, "002").empty());
}

TEST(SpecialOpening, OpensWhatTheLevelEarnedAndAnswersTheWave) {
  TestServer server;
  const auto token = server.sign_up("alice");
  // Level 10 earns two openings of 901 and at least one of 902, but none of 903.
  server.change_account(token, [](Account& account) { account.level = 10; });
  // The fourth progress value counts down: the first opening answers 2 and the second 1.
  for (const int wave : {2, 1}) {
    const auto reply = server.http().get(open("901", token));
    ASSERT_EQ(reply.status, 200U) << reply.body;
    const auto opening = parts_of(reply.body);
    ASSERT_EQ(opening.progress.size(), 4U);
    EXPECT_EQ(opening.progress[3], wave);
    ASSERT_EQ(opening.cards.size(), 10U);
    for (const auto& card : opening.cards) {
      // A special pack mixes collections, so each card names its own before the star.
      EXPECT_NE(card.find('*'), std::string::npos) << card;
    }
  }
  const auto refused = server.http().get(open("901", token));
  EXPECT_EQ(refused.status, 403U);
  EXPECT_EQ(refused.body, "LEVEL ERROR");
  // One count of openings for each special pack, 901 first.
  EXPECT_EQ(server.player_state(token)[6], "2/0/0/0/0");
  // The web route refuses for the same reason but with its own text.
  EXPECT_EQ(server.http().get("/vrell/special.php?token=" + token + "&booster=901").body,
            "CANT_OPEN_SPECIAL");
  // Using up 901 leaves the openings of 902 untouched.
  EXPECT_EQ(server.http().get(open("902", token)).status, 200U);
  EXPECT_EQ(server.http().get(open("903", token)).body, "LEVEL ERROR");
}

TEST(SpecialOpening, EveryCardIsStoredInItsOwnCollection) {
  TestServer server;
  const auto token = server.sign_up("alice");
  // High enough to have earned an opening of 905.
  server.change_account(token, [](Account& account) { account.level = 100; });
  const auto opening = parts_of(server.http().get(open("905", token)).body);
  std::map<std::string, std::map<int, int>> expected;
  for (const auto& card : opening.cards) {
    const auto pair = fields(card, "*");
    // A card "3*9991" belongs to collection 003 as number 9991. The two zeros are right only for
    // collections of one digit.
    ++expected["00" + pair.at(0)][std::stoi(pair.at(1))];
  }
  for (const auto& [collection_id, counts] : expected) {
    // The account started without cards, so the counts must match exactly, repeats within the pack
    // included.
    EXPECT_EQ(collection(server, token, collection_id), counts) << collection_id;
  }
}

TEST(DailyOpening, ThreeADayThenDailyError) {
  TestServer server;
  const auto token = server.sign_up("alice");
  // Openings left for the day, as the player state reports them after each one.
  for (const char* left : {"2", "1", "0"}) {
    const auto reply = server.http().get(open("daily", token));
    ASSERT_EQ(reply.status, 200U) << reply.body;
    const auto opening = parts_of(reply.body);
    EXPECT_EQ(opening.progress.size(), 3U);
    ASSERT_EQ(opening.cards.size(), 10U);
    for (const auto& card : opening.cards) {
      const auto pair = fields(card, "*");
      ASSERT_EQ(pair.size(), 2U) << card;
      EXPECT_GE(std::stoi(pair.at(0)), 1);
      // Daily cards come from collections 1 to 7.
      EXPECT_LE(std::stoi(pair.at(0)), 7);
    }
    EXPECT_EQ(server.player_state(token)[5], left);
  }
  const auto fourth = server.http().get(open("daily", token));
  EXPECT_EQ(fourth.status, 403U);
  EXPECT_EQ(fourth.body, "DAILY ERROR");
  EXPECT_EQ(server.http().get("/vrell/dailybooster.php?token=" + token).body, "NO_MORE_DAILY");
}

TEST(DailyOpening, TheDayTurnsAtMidnightCentralEuropeanTime) {
  struct Case {
    std::chrono::system_clock::time_point last_minute;
    const char* name;
  };
  // Both times are 23:59 local: 22:59 UTC plus one hour in winter, 21:59 UTC plus two in summer. A
  // fixed offset would fail one of them.
  const std::vector<Case> cases{
      {utc(2024, 1, 15, 22, 59), "winter: CET is UTC+1"},
      {utc(2024, 7, 15, 21, 59), "summer: CEST is UTC+2"},
  };
  for (const auto& entry : cases) {
    // A new server for each case, so no openings or clock setting carry over.
    TestServer server;
    const auto token = server.sign_up("alice");
    server.set_time(entry.last_minute);
    for (int i = 0; i < 3; ++i) {
      ASSERT_EQ(server.http().get(open("daily", token)).status, 200U) << entry.name;
    }
    EXPECT_EQ(server.http().get(open("daily", token)).body, "DAILY ERROR") << entry.name;
    // At 23:59:59 the limit still stands; one second later the new day gives three openings again.
    server.advance(std::chrono::seconds(59));
    EXPECT_EQ(server.player_state(token)[5], "0") << entry.name;
    server.advance(std::chrono::seconds(1));
    EXPECT_EQ(server.player_state(token)[5], "3") << entry.name;
    EXPECT_EQ(server.http().get(open("daily", token)).status, 200U) << entry.name;
  }
}

TEST(Doubling, CreditsTheLatestEarningsOnceForTheMatchingSum) {
  TestServer server;
  const auto token = server.sign_up("alice");
  const auto opening = parts_of(server.http().get(open("001", token)).body);
  // Already includes the opening's earnings, so doubling must add them exactly once more.
  const auto money = server.account(token).money;
  const auto sum = std::to_string(opening.earnings);

  // A sum that is off by one is refused, but it does not use up the doubling: the right sum still
  // succeeds next.
  const auto other =
      server.http().get("/double?token=" + token + "&sum=" + std::to_string(opening.earnings + 1));
  EXPECT_EQ(other.status, 409U);
  EXPECT_EQ(other.body, "DOUBLE_ERROR");
  const auto doubled = server.http().get("/double?token=" + token + "&sum=" + sum);
  EXPECT_EQ(doubled.status, 200U);
  // The answer is the new balance, not the amount credited.
  EXPECT_EQ(doubled.body, std::to_string(money + opening.earnings));
  EXPECT_EQ(server.http().get("/double?token=" + token + "&sum=" + sum).status, 409U);
  // Both routes draw on the same single credit, so the web form cannot double what the cloud call
  // already did.
  EXPECT_EQ(server.http().get("/vrell/double.php?token=" + token + "&a=" + sum).status, 409U);
  EXPECT_EQ(server.account(token).money, money + opening.earnings);
}

TEST(Doubling, WebFormDoublesTheNextOpening) {
  TestServer server;
  const auto token = server.sign_up("alice");
  // With no opening to double, even a sum of 0 is refused.
  EXPECT_EQ(server.http().get("/vrell/double.php?token=" + token + "&a=0").status, 409U)
      << "nothing opened yet";
  // Daily earnings can be doubled as well, although the pack itself costs nothing.
  const auto opening = parts_of(server.http().get(open("daily", token)).body);
  const auto money = server.account(token).money;
  EXPECT_EQ(server.http()
                .get("/vrell/double.php?token=" + token + "&a=" + std::to_string(opening.earnings))
                .status,
            200U);
  EXPECT_EQ(server.account(token).money, money + opening.earnings);
}

TEST(WebOpenings, AnswerTheSameFormsAsTheCloud) {
  TestServer server;
  const auto token = server.sign_up("alice");
  // Enough for pack 002 and for a first opening of 901.
  server.change_account(token, [](Account& account) { account.level = 5; });
  const auto regular =
      server.http().get("/vrell/test_v5.php?token=" + token + "&booster=002&flame=false");
  ASSERT_EQ(regular.status, 200U) << regular.body;
  // Going through the same parser is the check that the web answer has the cloud's form.
  EXPECT_EQ(parts_of(regular.body).cards.size(), 10U);
  const auto special = server.http().get("/vrell/special.php?token=" + token + "&booster=901");
  ASSERT_EQ(special.status, 200U) << special.body;
  EXPECT_EQ(parts_of(special.body).progress.size(), 4U);
  const auto daily = server.http().get("/vrell/dailybooster.php?token=" + token);
  ASSERT_EQ(daily.status, 200U) << daily.body;
  // With no money left, the flame opening must fail on its price, as the level still allows 002.
  server.change_account(token, [](Account& account) { account.money = 0; });
  EXPECT_EQ(server.http().get("/vrell/test_v5.php?token=" + token + "&booster=002&flame=true").body,
            "MONEY_COUNT_ERROR");
  EXPECT_EQ(server.http().get("/vrell/data_v4.php?token=" + token).body,
            server.http().get("/center2gen?call=getdata&params=" + token).body);
}

TEST(WebCards, PagesOfTenNumbersAndTheUltraView) {
  TestServer server;
  const auto token = server.sign_up("alice");
  {
    const auto session = server.storage().session();
    WriteTransaction transaction(*session);
    const auto id = server.account(token).id;
    std::vector<CardKey> cards;
    // Six ultra cards and twelve high ones, eighteen different numbers in all.
    for (int number = 9990; number <= 9995; ++number) {
      cards.push_back({"001", number});
    }
    for (int number = 10000; number < 10012; ++number) {
      cards.push_back({"001", number});
    }
    // A second copy of 9991, which must raise its count to 2 and not appear twice on a page.
    cards.push_back({"001", 9991});
    session->add_cards(id, cards);
    // The pages are read through HTTP, so the cards have to be committed first.
    transaction.commit();
  }
  // The start position counts from 1: pages of ten begin at 1, 11 and 21.
  const auto page = [&](const std::string& ultra, int from) {
    return server.http()
        .get("/vrell/getcards.php?ultra=" + ultra + "&from=" + std::to_string(from) +
             "&token=" + token + "&coll=001")
        .body;
  };
  EXPECT_EQ(page("false", 1), "9990|9991|9992|9993|9994|9995|10000|10001|10002|10003|");
  // The eight cards left of eighteen after a full first page; a start past the end gives an empty
  // body.
  EXPECT_EQ(page("false", 11), "10004|10005|10006|10007|10008|10009|10010|10011|");
  EXPECT_EQ(page("false", 21), "");
  // The ultra view leaves out the numbers from 10000 up.
  EXPECT_EQ(page("true", 1), "9990|9991|9992|9993|9994|9995|");
  // A start below 1 is treated as the first page.
  EXPECT_EQ(page("false", -9), page("false", 1));
  EXPECT_EQ(collection(server, token, "001").at(9991), 2);
}

} // namespace
} // namespace zelvane::server::testing
