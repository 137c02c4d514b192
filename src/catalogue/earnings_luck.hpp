#pragma once

#include "catalogue/odds.hpp"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

// How lucky an opening was: where its earnings fall in the exact distribution of the earnings
// of its pack, built from the same outcomes the odds are (never sampled).
namespace zelvane::catalogue {

struct EarningsPoint {
  int earnings = 0;
  double probability = 0;
};

// Every amount a pack can earn with its chance, in increasing order; the chances add up to 1.
struct EarningsDistribution {
  std::vector<EarningsPoint> points;
  double expected = 0;

  // The chance that a pack earns less than `earnings`: an opening that earned so much was
  // luckier than that share of packs.
  double share_below(int earnings) const;
};

EarningsDistribution earnings_distribution(std::span<const PackOutcome> outcomes);

// The best of two draws with the earnings multiplied by `factor`, as a flame opening pays.
EarningsDistribution best_of_two(const EarningsDistribution& single, int factor);

enum class FlameDraw { off, on };

// The distribution of an opening of `opening_id` ("001" to "007" at `stars`, "901" to "905",
// the daily pack "999"); nothing for an id that is none of them.
std::optional<EarningsDistribution> opening_distribution(std::string_view opening_id, int stars,
                                                         FlameDraw flame);

} // namespace zelvane::catalogue
