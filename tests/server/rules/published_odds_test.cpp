#include "catalogue/odds.hpp"
#include "catalogue/odds_codec.hpp"
#include "catalogue/pack_draw.hpp"
#include "catalogue/pack_list.hpp"
#include "platform/core/random_source.hpp"
#include "server/rules/openings.hpp"
#include "server/rules/published_odds.hpp"
#include "tests/catalogue/chi_square.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace zelvane::server::testing {
namespace {

using catalogue::Band;
using catalogue::OddsMode;
using catalogue::PackOdds;
using catalogue::testing::Bin;
using catalogue::testing::combination_bins;

constexpr double k_exact = 1e-12;

TEST(PublishedOdds, FlameKeepsTheBetterOfTwoDraws) {
  // "001" has one rare slot, earning 4 (sup), 16 (high) or 234 (ultra) at 0 stars: two draws
  // give a sup card only when both do, an ultra when either does.
  const auto flame = flame_odds(catalogue::regular_pack_odds("001", 0));
  const auto& slot = flame.per_slot.at(9);
  EXPECT_NEAR(slot[Band::sup], 0.8 * 0.8, k_exact);
  EXPECT_NEAR(slot[Band::ultra], 1 - 0.996 * 0.996, k_exact);
  EXPECT_NEAR(slot[Band::high], 1 - 0.64 - (1 - 0.996 * 0.996), k_exact);
  EXPECT_EQ(flame.per_slot.at(0)[Band::normal], 1);
  EXPECT_NEAR(flame.at_least_one[Band::high] + flame.at_least_one[Band::ultra], 0.36, k_exact);
  EXPECT_NEAR(flame.expected_earnings,
              10 * (0.64 * 4 + slot[Band::high] * 16 + slot[Band::ultra] * 234), 1e-9);
  EXPECT_EQ(flame.price, 80);
  double total = 0;
  for (const auto& outcome : flame.outcomes) {
    total += outcome.probability;
  }
  EXPECT_NEAR(total, 1, k_exact);
}

// 100 000 openings through the server's own opening rule, from a fixed seed, counted by the
// bands of their rare slots.
std::map<std::vector<Band>, int> open_many(const PackOffer& pack, int stars, Flame flame) {
  SeededRandom random(20261225);
  Account account;
  account.stars.at(2) = stars;
  std::map<std::vector<Band>, int> counts;
  for (int opening = 0; opening < 100000; ++opening) {
    account.money = 1'000'000;
    account.level = 100;
    const auto outcome = open_regular(account, pack, flame, random);
    const auto& opened = std::get<Opening>(outcome);
    catalogue::RegularDraw draw;
    for (const auto& number : catalogue::split_at(opened.packet, '|')) {
      if (!number.empty()) {
        draw.cards.push_back(std::stoi(number));
      }
    }
    ++counts[catalogue::band_combination(draw, pack.id)];
  }
  return counts;
}

// The odds of "003" if a rare slot came out ultra with `ultra` instead of 0.4 %, taken from sup.
std::vector<Bin> skewed_bins(const PackOdds& odds, const std::map<std::vector<Band>, int>& counts,
                             double ultra) {
  const std::map<Band, double> slot{
      {Band::sup, 0.8 - (ultra - 0.004)}, {Band::high, 0.196}, {Band::ultra, ultra}};
  auto bins = combination_bins(odds, counts, 100000);
  for (std::size_t k = 0; k < bins.size(); ++k) {
    const auto& bands = odds.outcomes.at(k).bands;
    bins[k].expected = 100000 * slot.at(bands.at(0)) * slot.at(bands.at(1));
  }
  return bins;
}

TEST(PublishedOdds, ServerOpeningsAgreeWithThePublishedOddsByChiSquare) {
  const auto stock = Stock::built_in();
  const auto& pack = *stock.regular_pack("003");
  Account player;
  player.stars.at(2) = 2;
  const auto published = published_odds(stock, player);
  for (const auto mode : {OddsMode::normal, OddsMode::flame}) {
    const auto& odds = catalogue::find_published_odds(published, "003", mode)->odds;
    const auto counts = open_many(pack, 2, mode == OddsMode::flame ? Flame::on : Flame::off);
    std::string verdict;
    EXPECT_TRUE(catalogue::testing::fits(combination_bins(odds, counts, 100000), verdict))
        << (mode == OddsMode::flame ? "flame: " : "normal: ") << verdict;
    if (mode == OddsMode::normal) {
      // The same test has the power to see a draw whose ultra chance is off by a tenth of a
      // percent a slot.
      EXPECT_FALSE(catalogue::testing::fits(skewed_bins(odds, counts, 0.005), verdict)) << verdict;
    } else {
      // ...and a flame opening that forgot to keep the better draw.
      const auto& one_draw =
          catalogue::find_published_odds(published, "003", OddsMode::normal)->odds;
      EXPECT_FALSE(catalogue::testing::fits(combination_bins(one_draw, counts, 100000), verdict))
          << verdict;
    }
  }
}

} // namespace
} // namespace zelvane::server::testing
