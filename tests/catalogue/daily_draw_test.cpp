/*
 * Checks the daily pack from the count of packs left to the cards, earnings, packet text and odds.
 * Seeded draws test the ranges and the frequencies, where a fixed seed keeps the verdict the same
 * on each run. The odds are tested without sampling: the draw runs once for every sequence of
 * rolls, and the chances of those runs add up to the figures that daily_pack_odds must return.
 */
#include "catalogue/card_numbers.hpp"
#include "catalogue/daily_draw.hpp"
#include "catalogue/pack_ids.hpp"
#include "catalogue/pack_tables.hpp"
#include "platform/core/random_source.hpp"
#include "tests/catalogue/enumerated_draws.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace zelvane::catalogue {
namespace {

// Three a day, counted on the day of the last one: a new day starts the count again.
TEST(DailyPacks, ThreeADayCountedOnTheirDay) {
  // The number in opened belongs to counted_day, which may be another day than the one asked
  // about.
  struct Case {
    const char* counted_day;
    int opened;
    int left;
  };
  // Three packs opened on the 23rd leave all three on the 24th, while seven opened on the 24th
  // leave 0 and not a negative count.
  for (const auto& tested : {Case{"", 0, 3}, Case{"2026-12-24", 1, 2}, Case{"2026-12-24", 3, 0},
                             Case{"2026-12-23", 3, 3}, Case{"2026-12-24", 7, 0}}) {
    EXPECT_EQ(daily_packs_left(tested.counted_day, tested.opened, "2026-12-24"), tested.left)
        << tested.counted_day << " " << tested.opened;
  }
}

TEST(DailyDraw, SevenNormalCardsThenThreeRareSlotsWithinEachCollectionsRanges) {
  SeededRandom random(11);
  for (int pack = 0; pack < 500; ++pack) {
    const auto draw = draw_daily_pack(random);
    ASSERT_EQ(draw.cards.size(), 10U);
    int earnings = 0;
    for (std::size_t i = 0; i < draw.cards.size(); ++i) {
      const auto& card = draw.cards[i];
      const auto collection_id = collection_id_of_number(card.collection);
      const auto* ranges = find_collection_ranges(collection_id);
      // The ranges are dereferenced below, so a collection without them has to end the test here.
      ASSERT_NE(ranges, nullptr) << collection_id;
      const auto band = band_of(collection_id, card.number);
      // The first seven cards are normal and earn nothing, so they skip the sum of the rare slots.
      if (i < 7) {
        EXPECT_EQ(band, Band::normal);
        EXPECT_LE(card.number, ranges->Nb_NormalCard);
        continue;
      }
      // Adds up what the three rare slots should earn, for comparison with the draw's own total.
      // Two sups and a high give 5 + 5 + 25 = 35.
      switch (band) {
      case Band::sup:
        EXPECT_LE(card.number, ranges->Nb_SupCard);
        earnings += 5;
        break;
      case Band::high:
        EXPECT_LE(card.number, ranges->Nb_HighCard);
        earnings += 25;
        break;
      case Band::ultra:
        EXPECT_LE(card.number, ranges->Nb_SecretCard);
        earnings += 300;
        break;
      // A normal or mythical card in a rare slot ends up here.
      default:
        ADD_FAILURE() << "a rare slot drew " << card.number;
      }
    }
    EXPECT_EQ(draw.earnings, earnings);
  }
}

// Pearson's statistic of observed counts against expected shares.
double chi_square(const std::vector<int>& observed, const std::vector<double>& shares) {
  double total = 0;
  for (const int count : observed) {
    total += count;
  }
  double statistic = 0;
  for (std::size_t i = 0; i < observed.size(); ++i) {
    // Each share must be above zero, as the expected count is a divisor below, and shares needs
    // one entry for each observed count.
    const double expected = total * shares[i];
    statistic += (observed[i] - expected) * (observed[i] - expected) / expected;
  }
  return statistic;
}

// All ten cards count towards the collections, but only the last three towards the bands. That
// makes 200000 cards over seven equal collections, and 60000 rare slots with 45000 sups, 13200
// highs and 1800 ultras expected.
TEST(DailyDraw, RareSlotBandsAndCollectionsFollowTheirOdds) {
  SeededRandom random(2024);
  std::vector<int> bands(3, 0);
  std::vector<int> collections(7, 0);
  for (int pack = 0; pack < 20000; ++pack) {
    const auto draw = draw_daily_pack(random);
    for (std::size_t i = 0; i < draw.cards.size(); ++i) {
      const auto& card = draw.cards[i];
      // Collections are numbered from 1 and the counters from 0. at() throws for a collection
      // outside 1 to 7 instead of writing past the vector.
      ++collections.at(static_cast<std::size_t>(card.collection - 1));
      if (i < 7) {
        continue;
      }
      const auto band = band_of(collection_id_of_number(card.collection), card.number);
      // Whatever is neither sup nor high falls into the last counter, so this relies on rare slots
      // never drawing a normal card, which the test above checks.
      ++bands.at(band == Band::sup ? 0 : band == Band::high ? 1 : 2);
    }
  }
  // 0.1 % critical values for 2 and 6 degrees of freedom.
  EXPECT_LT(chi_square(bands, {0.75, 0.22, 0.03}), 13.82);
  EXPECT_LT(chi_square(collections, std::vector<double>(7, 1.0 / 7)), 22.46);
}

// Each card ends with a bar, the last one included.
TEST(DailyDraw, PacketIsCollectionStarNumber) {
  DailyDraw draw;
  draw.cards = {{3, 57}, {7, 10008}};
  EXPECT_EQ(daily_packet(draw), "3*57|7*10008|");
}

// The daily pack's odds against every sequence of the draw's own rolls: what the odds panel
// shows for it is what the draw gives.
TEST(DailyOdds, EqualABruteForceOverTheDrawsRolls) {
  // The brute force adds up a million runs of 1e-6 each: its own rounding is below this.
  constexpr double k_summed = 1e-9;
  PackOdds brute;
  // The callback adds to these slots by index, so they must exist before the first run.
  brute.per_slot.resize(10);
  testing::for_every_run(draw_daily_pack, [&](const DailyDraw& draw, double chance) {
    ASSERT_EQ(draw.cards.size(), brute.per_slot.size());
    // Marks the bands this pack holds with 1 instead of counting cards. A pack with three sups
    // adds its chance three times to the expected sup cards but only once to the chance of at
    // least one.
    BandValues held;
    for (std::size_t slot = 0; slot < draw.cards.size(); ++slot) {
      const auto& card = draw.cards.at(slot);
      const auto band = band_of(collection_id_of_number(card.collection), card.number);
      brute.per_slot.at(slot)[band] += chance;
      brute.expected_cards[band] += chance;
      held[band] = 1;
    }
    for (std::size_t band = 0; band < k_band_count; ++band) {
      brute.at_least_one.values.at(band) += chance * held.values.at(band);
    }
    brute.expected_earnings += chance * draw.earnings;
    brute.expected_experience += chance * draw.experience;
  });

  const auto odds = daily_pack_odds();
  EXPECT_EQ(odds.pack_id, k_daily_pack_id);
  EXPECT_EQ(odds.price, 0);
  // The loop below indexes both lists by the same slot, so their sizes must agree first.
  ASSERT_EQ(odds.per_slot.size(), brute.per_slot.size());
  for (std::size_t band = 0; band < k_band_count; ++band) {
    const auto name = band_name(static_cast<Band>(band));
    for (std::size_t slot = 0; slot < odds.per_slot.size(); ++slot) {
      EXPECT_NEAR(odds.per_slot.at(slot).values.at(band), brute.per_slot.at(slot).values.at(band),
                  k_summed)
          << name << " in card " << slot + 1;
    }
    EXPECT_NEAR(odds.at_least_one.values.at(band), brute.at_least_one.values.at(band), k_summed)
        << name;
    EXPECT_NEAR(odds.expected_cards.values.at(band), brute.expected_cards.values.at(band), k_summed)
        << name;
  }
  EXPECT_NEAR(odds.expected_earnings, brute.expected_earnings, k_summed);
  EXPECT_NEAR(odds.expected_experience, brute.expected_experience, k_summed);
}

} // namespace
} // namespace zelvane::catalogue
