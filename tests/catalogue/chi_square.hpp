#pragma once

#include "catalogue/odds.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

// A chi-square goodness-of-fit test of drawn packs against exact odds, for every test that
// checks a draw. At 0.001 significance a correct draw of a fixed seed passes, and a draw off by
// a fraction of a percent in a common band fails.
namespace zelvane::catalogue::testing {

// The chi-square value that a true hypothesis exceeds with probability 0.001 (Wilson and
// Hilferty's approximation, a little above the exact value for one degree of freedom).
inline double chi_square_critical(int degrees_of_freedom) {
  constexpr double k_z_999 = 3.0902;
  const double k = degrees_of_freedom;
  const double spread = 2.0 / (9.0 * k);
  return k * std::pow(1 - spread + k_z_999 * std::sqrt(spread), 3);
}

struct Bin {
  double expected = 0;
  double observed = 0;
};

// Merges the two smallest bins while one expects fewer than five draws, as the test needs.
inline double chi_square(std::vector<Bin> bins, int& degrees_of_freedom) {
  auto by_expected = [](const Bin& a, const Bin& b) { return a.expected > b.expected; };
  std::sort(bins.begin(), bins.end(), by_expected);
  while (bins.size() > 1 && bins.back().expected < 5) {
    const Bin smallest = bins.back();
    bins.pop_back();
    bins.back().expected += smallest.expected;
    bins.back().observed += smallest.observed;
    std::sort(bins.begin(), bins.end(), by_expected);
  }
  double statistic = 0;
  for (const auto& bin : bins) {
    statistic += (bin.observed - bin.expected) * (bin.observed - bin.expected) / bin.expected;
  }
  degrees_of_freedom = static_cast<int>(bins.size()) - 1;
  return statistic;
}

// Whether the counts could come from the expected odds at 0.001 significance.
inline bool fits(const std::vector<Bin>& bins, std::string& verdict) {
  int degrees_of_freedom = 0;
  const double statistic = chi_square(bins, degrees_of_freedom);
  verdict = "chi-square " + std::to_string(statistic) + " with " +
            std::to_string(degrees_of_freedom) + " df";
  return degrees_of_freedom >= 1 && statistic < chi_square_critical(degrees_of_freedom);
}

inline void expect_fits(const std::vector<Bin>& bins, const std::string& what) {
  std::string verdict;
  EXPECT_TRUE(fits(bins, verdict)) << what << ": " << verdict;
}

// Observed against expected counts of every band combination of the odds.
inline std::vector<Bin>
combination_bins(const PackOdds& odds, const std::map<std::vector<Band>, int>& counts, int packs) {
  std::vector<Bin> bins;
  int matched = 0;
  for (const auto& outcome : odds.outcomes) {
    const auto found = counts.find(outcome.bands);
    const int observed = found == counts.end() ? 0 : found->second;
    matched += observed;
    bins.push_back({outcome.probability * packs, static_cast<double>(observed)});
  }
  EXPECT_EQ(matched, packs) << odds.pack_id << ": a draw came out as no outcome of the odds";
  return bins;
}

} // namespace zelvane::catalogue::testing
