/*
 * Opens packs over HTTP and compares the history route's answer with what the opening replies said
 * at the time. The helper turns each reply into the record expected for it, and the tests parse
 * the history text with the catalogue's own reader. Order matters throughout: records are matched
 * to openings by position.
 */
#include "test_server.hpp"

#include "catalogue/card_numbers.hpp"
#include "catalogue/opening_record.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelvane::server::testing {
namespace {

// What one history record should hold, gathered from the opening reply and the request.
struct Opened {
  std::string pack;
  catalogue::FlameDraw flame;
  int earnings;
  std::vector<catalogue::CardEntry> stored;
};

// Opens through the cloud call and reads what the answer says was drawn.
Opened open(TestServer& server, const std::string& token, const std::string& pack,
            catalogue::FlameDraw flame) {
  const auto reply = server.http().get("/center2gen?call=openpack&params=" + pack + "||" + token +
                                       "||" + (flame == catalogue::FlameDraw::on ? "1" : "0"));
  // A gtest ASSERT cannot be used in a function that returns a value, so a refusal is only noted
  // here; the parsing below may then throw.
  EXPECT_EQ(reply.status, 200U) << reply.body;
  const auto parts = fields(reply.body, "/");
  // A daily pack is requested as "daily" but recorded under the id 999.
  Opened opened{pack == "daily" ? "999" : pack, flame, std::stoi(parts.at(0)), {}};
  for (const auto entry : catalogue::packet_entries(parts.at(1))) {
    const auto card = catalogue::parse_card_entry(entry, pack);
    EXPECT_TRUE(card) << entry;
    // Only cards that count as stored belong in the record's rare cards; the others appear in the
    // reply alone.
    if (card && catalogue::is_stored(card->collection_id, card->number)) {
      opened.stored.push_back(*card);
    }
  }
  return opened;
}

TEST(OpeningHistory, ListsEveryOpeningOldestFirstWithItsEarningsAndRareCards) {
  TestServer server;
  const auto token = server.sign_up("alice");
  // Covers both flame settings and the daily pack. The regular openings cost 8 + 80 + 8 = 96,
  // which the 300 of a new account covers without relying on earnings.
  const std::vector<std::pair<std::string, catalogue::FlameDraw>> packs{
      {"001", catalogue::FlameDraw::off},
      {"001", catalogue::FlameDraw::on},
      {"daily", catalogue::FlameDraw::off},
      {"001", catalogue::FlameDraw::off}};
  std::vector<Opened> opened;
  opened.reserve(packs.size());
  for (const auto& [pack, flame] : packs) {
    opened.push_back(open(server, token, pack, flame));
  }
  const auto reply = server.http().get("/vrell/history.php?token=" + token);
  ASSERT_EQ(reply.status, 200U) << reply.body;
  const auto history = catalogue::read_history_text(reply.body);
  EXPECT_EQ(history.dropped, 0U) << reply.body;
  // Has to stop the test on a mismatch, since the loop indexes the records by the number of
  // openings.
  ASSERT_EQ(history.records.size(), opened.size()) << reply.body;
  for (std::size_t i = 0; i < opened.size(); ++i) {
    const auto& record = history.records[i];
    EXPECT_EQ(record.pack_id, opened[i].pack);
    EXPECT_EQ(record.flame, opened[i].flame);
    EXPECT_EQ(record.earnings, opened[i].earnings);
    // Compares whole vectors, so the cards must also come in the order they were drawn.
    EXPECT_EQ(record.rare_cards, opened[i].stored) << i;
    EXPECT_EQ(record.stars, 0);
  }
}

TEST(OpeningHistory, KeepsTheStarsThePackWasDrawnAt) {
  TestServer server;
  const auto token = server.sign_up("alice");
  // The upgrade must come before the opening, because the record is to show the one star the pack
  // had when it was drawn.
  ASSERT_EQ(server.http().get("/vrell/upgrade_v3.php?token=" + token + "&booster=001").status,
            200U);
  open(server, token, "001", catalogue::FlameDraw::off);
  const auto history =
      catalogue::read_history_text(server.http().get("/vrell/history.php?token=" + token).body);
  ASSERT_EQ(history.records.size(), 1U);
  EXPECT_EQ(history.records[0].stars, 1);
}

TEST(OpeningHistory, IsEachPlayersOwnAndRefusedWithoutAToken) {
  TestServer server;
  const auto alice = server.sign_up("alice");
  const auto ben = server.sign_up("ben");
  open(server, alice, "001", catalogue::FlameDraw::off);
  // Ben has opened nothing, so he gets a successful but empty answer even though alice's opening
  // is on the same server. A bad or absent token is an error instead.
  const auto reply = server.http().get("/vrell/history.php?token=" + ben);
  EXPECT_EQ(reply.status, 200U);
  EXPECT_EQ(reply.body, "");
  EXPECT_GE(server.http().get("/vrell/history.php?token=nonsense").status, 400U);
  EXPECT_GE(server.http().get("/vrell/history.php").status, 400U);
}

} // namespace
} // namespace zelvane::server::testing
