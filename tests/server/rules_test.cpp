/*
 * Checks stock parsing, star prices, special packs and the daily draw without a server. The daily
 * draw is tested in two ways: card by card against the ranges of its collection, and over many
 * packs against its odds with a chi-square statistic. Both use fixed random seeds, so that a run
 * can be repeated. The packet test fills in a draw by hand, which keeps chance out of the text
 * format.
 */
#include "catalogue/card_numbers.hpp"
#include "catalogue/pack_ids.hpp"
#include "server/rules/daily_draw.hpp"
#include "server/rules/openings.hpp"
#include "server/rules/stock.hpp"
#include "server/rules/upgrades.hpp"

#include <gtest/gtest.h>

#include <array>

namespace zelvane::server::testing {
namespace {

TEST(StockFile, RefusesRecordsTheGameCouldNotRead) {
  struct Case {
    std::string text;
    std::string says;
  };
  // The last text lacks both an id and picture scales; the missing id is what gets reported.
  const std::vector<Case> cases{
      {R"(001\Velmora Rise\p.png\$8)", "line 1: a record needs"},
      {"# comment\n\n"
       R"(001\Velmora Rise\p.png\$8\one\1\1\1)",
       "line 3: the unlock level"},
      {R"(001\Velmora Rise\p.png\8\1\1\1\1)", "the price of a pack"},
      {R"(001\Velmora Rise\p.png\$-8\1\1\1\1)", "the price of a pack"},
      {R"(001\Velmora Rise\p.png\$8\1)", "picture scales"},
      {R"(news-1\news\p.png\a|b\1)", "cannot be in one"},
      {R"(\empty id\p.png\$8\1)", "a record needs"},
  };
  for (const auto& entry : cases) {
    try {
      Stock::parse(entry.text);
      ADD_FAILURE() << entry.text;
    } catch (const StockError& error) {
      // Looks for a part of the message, so the rest of its wording can change.
      EXPECT_NE(std::string(error.what()).find(entry.says), std::string::npos) << error.what();
    }
  }
}

TEST(StockFile, TheBuiltInListSellsTheSevenCollections) {
  const auto stock = Stock::built_in();
  const std::array<std::pair<const char*, std::int64_t>, 7> prices{
      {{"001", 8}, {"002", 9}, {"003", 10}, {"004", 12}, {"005", 18}, {"006", 150}, {"007", 30}}};
  for (const auto& [id, price] : prices) {
    const auto* offer = stock.regular_pack(id);
    ASSERT_NE(offer, nullptr) << id;
    EXPECT_EQ(offer->price, price) << id;
  }
  // An id the list does not sell gives null, which a caller must check before use.
  EXPECT_EQ(stock.regular_pack("901"), nullptr);
}

// The first argument is the collection's place counted from 0, the second the stars already held.
// Index 5 is 006, whose first star costs 2500.
TEST(StarUpgrades, PriceTable) {
  EXPECT_EQ(next_star_price(0, 0), 100);
  EXPECT_EQ(next_star_price(0, 5), 3200);
  EXPECT_EQ(next_star_price(5, 0), 2500);
  EXPECT_EQ(next_star_price(5, 5), 80000);
  EXPECT_EQ(next_star_price(6, 6), 0);
}

TEST(SpecialAvailability, AvailableIsLevelOverIntervalMinusOpened) {
  Account account;
  account.level = 100;
  EXPECT_EQ(special_packs_available(account, 0), 20);
  EXPECT_EQ(special_packs_available(account, 4), 1);
  // A level between two multiples rounds down. The fourth kind has not been reached at level 23,
  // so it gives 0 with none opened.
  account.level = 23;
  account.specials_opened = {3, 1, 0, 0, 0};
  EXPECT_EQ(special_packs_available(account, 0), 1);
  EXPECT_EQ(special_packs_available(account, 1), 1);
  EXPECT_EQ(special_packs_available(account, 2), 1);
  EXPECT_EQ(special_packs_available(account, 3), 0);
}

TEST(DailyDraw, SevenNormalCardsThenThreeRareSlotsWithinEachCollectionsRanges) {
  SeededRandom random(11);
  for (int pack = 0; pack < 500; ++pack) {
    const auto draw = draw_daily_pack(random);
    ASSERT_EQ(draw.cards.size(), 10U);
    int earnings = 0;
    for (std::size_t i = 0; i < draw.cards.size(); ++i) {
      const auto& card = draw.cards[i];
      // Ranges differ by collection and a pack may mix collections, so they are looked up for each
      // card.
      const auto collection_id = catalogue::collection_id_of_number(card.collection);
      const auto* ranges = catalogue::find_collection_ranges(collection_id);
      ASSERT_NE(ranges, nullptr) << collection_id;
      const auto band = catalogue::band_of(collection_id, card.number);
      // The first seven places must be normal cards and earn nothing; continue keeps them out of
      // the sum.
      if (i < 7) {
        EXPECT_EQ(band, catalogue::Band::normal);
        EXPECT_LE(card.number, ranges->Nb_NormalCard);
        continue;
      }
      // Earnings are rebuilt from the bands: two sup cards and one high card give 5 + 5 + 25 = 35.
      switch (band) {
      case catalogue::Band::sup:
        EXPECT_LE(card.number, ranges->Nb_SupCard);
        earnings += 5;
        break;
      case catalogue::Band::high:
        EXPECT_LE(card.number, ranges->Nb_HighCard);
        earnings += 25;
        break;
      case catalogue::Band::ultra:
        EXPECT_LE(card.number, ranges->Nb_SecretCard);
        earnings += 300;
        break;
      default:
        ADD_FAILURE() << "a rare slot drew " << card.number;
      }
    }
    EXPECT_EQ(draw.earnings, earnings);
  }
}

// Pearson's statistic of observed counts against expected shares.
double chi_square(const std::vector<int>& observed, const std::vector<double>& shares) {
  // The shares should add up to 1 and none may be 0, as each expected count is a divisor. Counts
  // 80 and 20 against shares 0.75 and 0.25 expect 75 and 25, which gives 25 / 75 + 25 / 25 = 1.33.
  double total = 0;
  for (const int count : observed) {
    total += count;
  }
  double statistic = 0;
  for (std::size_t i = 0; i < observed.size(); ++i) {
    const double expected = total * shares[i];
    statistic += (observed[i] - expected) * (observed[i] - expected) / expected;
  }
  return statistic;
}

TEST(DailyDraw, RareSlotBandsAndCollectionsFollowTheirOdds) {
  SeededRandom random(2024);
  std::vector<int> bands(3, 0);
  std::vector<int> collections(7, 0);
  // 20000 packs give 60000 rare slots, about 45000 sup, 13200 high and 1800 ultra, and 200000
  // cards to spread over the collections.
  for (int pack = 0; pack < 20000; ++pack) {
    const auto draw = draw_daily_pack(random);
    for (std::size_t i = 0; i < draw.cards.size(); ++i) {
      const auto& card = draw.cards[i];
      // Collections count from 1 and the bins from 0; at() throws on a number outside 1 to 7.
      ++collections.at(static_cast<std::size_t>(card.collection - 1));
      if (i < 7) {
        continue;
      }
      const auto band =
          catalogue::band_of(catalogue::collection_id_of_number(card.collection), card.number);
      // The bin order must match the shares below. Whatever is neither sup nor high lands in the
      // last bin, so this count relies on the test above to rule out normal cards here.
      ++bands.at(band == catalogue::Band::sup ? 0 : band == catalogue::Band::high ? 1 : 2);
    }
  }
  // 0.1 % critical values for 2 and 6 degrees of freedom.
  EXPECT_LT(chi_square(bands, {0.75, 0.22, 0.03}), 13.82);
  // All ten cards of a pack count here, and the seven collections are expected equally often.
  EXPECT_LT(chi_square(collections, std::vector<double>(7, 1.0 / 7)), 22.46);
}

TEST(DailyDraw, PacketIsCollectionStarNumber) {
  DailyDraw draw;
  draw.cards = {{3, 57}, {7, 10008}};
  // Each card closes with '|', the last one too.
  EXPECT_EQ(daily_packet(draw), "3*57|7*10008|");
}

} // namespace
} // namespace zelvane::server::testing
