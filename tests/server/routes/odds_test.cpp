/*
 * Compares the odds the server publishes for a player with those the catalogue computes directly.
 * The route's text is parsed back into offers, each is looked up by pack id and mode, and its
 * stars, price and odds are checked. A player with stars on two packs shows that the published
 * odds follow the account and not a fixed table.
 */
#include "test_server.hpp"

#include "catalogue/daily_draw.hpp"
#include "catalogue/odds.hpp"
#include "catalogue/odds_codec.hpp"
#include "catalogue/pack_ids.hpp"
#include "server/rules/openings.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelvane::server::testing {
namespace {

using catalogue::OddsMode;
using catalogue::PackOdds;

std::vector<catalogue::PublishedOdds> published_by_route(const TestServer& server,
                                                         const std::string& token) {
  const auto reply = server.http().get("/vrell/odds.php?token=" + token);
  EXPECT_EQ(reply.status, 200U);
  auto read = catalogue::parse_published_odds(reply.body);
  EXPECT_TRUE(read) << reply.body.substr(0, 200);
  // An unreadable answer becomes an empty list, so the caller's size check fails instead of an
  // empty optional being read.
  return read.value_or(std::vector<catalogue::PublishedOdds>{});
}

// Returns void because it uses ASSERT, which leaves only this function: the caller goes on to the
// next pack. The size check has to come first, as the loop indexes both lists.
void expect_same_odds(const PackOdds& got, const PackOdds& expected) {
  ASSERT_EQ(got.per_slot.size(), expected.per_slot.size()) << expected.pack_id;
  for (std::size_t slot = 0; slot < expected.per_slot.size(); ++slot) {
    EXPECT_EQ(got.per_slot[slot].values, expected.per_slot[slot].values) << expected.pack_id;
  }
  EXPECT_EQ(got.at_least_one.values, expected.at_least_one.values) << expected.pack_id;
  EXPECT_EQ(got.expected_earnings, expected.expected_earnings) << expected.pack_id;
  EXPECT_EQ(got.expected_experience, expected.expected_experience) << expected.pack_id;
  EXPECT_EQ(got.outcomes.size(), expected.outcomes.size()) << expected.pack_id;
}

TEST(PublishedOdds, EveryPackAtThePlayersStarsAsTheTablesGiveThem) {
  TestServer server;
  const auto token = server.sign_up("alice");
  server.change_account(token, [](Account& account) {
    // Stars are indexed by pack number less one: index 2 is pack 003 and index 6 is pack 007. The
    // loop below expects 4 and 1 for them and 0 for the others.
    account.stars[2] = 4;
    account.stars[6] = 1;
  });
  const auto published = published_by_route(server, token);
  // The expected ids and prices come from here, so this has to be the stock a default server
  // sells.
  const auto stock = Stock::built_in();
  // Normal and flame of each regular pack, five specials, the daily pack.
  ASSERT_EQ(published.size(), 2 * stock.regular_packs().size() + 5 + 1);
  for (const auto& offer : stock.regular_packs()) {
    const int stars = offer.id == "003" ? 4 : offer.id == "007" ? 1 : 0;
    const auto* normal = catalogue::find_published_odds(published, offer.id, OddsMode::normal);
    const auto* flame = catalogue::find_published_odds(published, offer.id, OddsMode::flame);
    ASSERT_NE(normal, nullptr) << offer.id;
    ASSERT_NE(flame, nullptr) << offer.id;
    EXPECT_EQ(normal->stars, stars) << offer.id;
    EXPECT_EQ(flame->stars, stars) << offer.id;
    EXPECT_EQ(normal->odds.price, offer.price) << offer.id;
    // Flame multiplies the price, not the stars: with a factor of ten, a pack at 8 is published at
    // 80.
    EXPECT_EQ(flame->odds.price, offer.price * k_flame_price_factor) << offer.id;
    expect_same_odds(normal->odds, catalogue::regular_pack_odds(offer.id, stars));
  }
  // Special packs have a mode of their own, and their expected odds take no star count.
  for (const auto* id : {"901", "902", "903", "904", "905"}) {
    const auto* special = catalogue::find_published_odds(published, id, OddsMode::special);
    ASSERT_NE(special, nullptr) << id;
    expect_same_odds(special->odds, *catalogue::special_pack_odds(id));
  }
  // The daily pack is listed under the normal mode, free and without stars, and it has no flame
  // offer.
  const auto* daily =
      catalogue::find_published_odds(published, catalogue::k_daily_pack_id, OddsMode::normal);
  ASSERT_NE(daily, nullptr);
  EXPECT_EQ(daily->stars, 0);
  EXPECT_EQ(daily->odds.price, 0);
  expect_same_odds(daily->odds, catalogue::daily_pack_odds());
  EXPECT_EQ(catalogue::find_published_odds(published, catalogue::k_daily_pack_id, OddsMode::flame),
            nullptr);
}

TEST(PublishedOdds, OnlyForALiveToken) {
  TestServer server;
  // No account was created on this server, so no token can be live.
  const auto reply = server.http().get("/vrell/odds.php?token=" + std::string(64, 'a'));
  EXPECT_EQ(reply.status, 401U);
  EXPECT_EQ(reply.body, "TOKEN_ERROR");
}

} // namespace
} // namespace zelvane::server::testing
