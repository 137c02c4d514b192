/*
 * Turns a pack's exact outcomes into the chance of each amount it can earn. opening_distribution
 * picks the outcomes by the kind of pack, earnings_distribution merges those that earn the same,
 * and best_of_two reshapes the result for a flame opening. Points stay in increasing order of
 * earnings, which share_below and best_of_two depend on.
 */
#include "catalogue/earnings_luck.hpp"

#include "catalogue/daily_draw.hpp"
#include "catalogue/pack_ids.hpp"
#include "catalogue/pack_tables.hpp"

#include <algorithm>
#include <map>

namespace zelvane::catalogue {

namespace {

// The map hands over its keys in increasing order, which is what sorts the points.
EarningsDistribution from_chances(const std::map<int, double>& chances) {
  EarningsDistribution distribution;
  for (const auto& [earnings, probability] : chances) {
    distribution.points.push_back({earnings, probability});
    distribution.expected += earnings * probability;
  }
  return distribution;
}

} // namespace

double EarningsDistribution::share_below(int earnings) const {
  double share = 0;
  for (const auto& point : points) {
    // An equal amount does not count as less, and with sorted points nothing after it can either.
    if (point.earnings >= earnings) {
      break;
    }
    share += point.probability;
  }
  return share;
}

EarningsDistribution earnings_distribution(std::span<const PackOutcome> outcomes) {
  // Different band combinations often earn the same: they are one amount to the player.
  std::map<int, double> chances;
  for (const auto& outcome : outcomes) {
    chances[outcome.earnings] += outcome.probability;
  }
  return from_chances(chances);
}

EarningsDistribution best_of_two(const EarningsDistribution& single, int factor) {
  // The better of two independent draws stays at or below x exactly when both do.
  std::map<int, double> chances;
  double below = 0;
  for (const auto& point : single.points) {
    const double at_most = below + point.probability;
    // With 0 at 0.75, 10 at 0.25 and a factor of 2, the amount 0 gets 0.75 * 0.75 = 0.5625 and 20
    // gets 1 - 0.5625 = 0.4375.
    chances[point.earnings * factor] = at_most * at_most - below * below;
    below = at_most;
  }
  return from_chances(chances);
}

std::optional<EarningsDistribution> opening_distribution(std::string_view opening_id, int stars,
                                                         FlameDraw flame) {
  const auto* pack = find_pack(opening_id);
  if (pack == nullptr) {
    return std::nullopt;
  }
  EarningsDistribution single;
  switch (pack->kind) {
  case PackKind::regular:
    single = earnings_distribution(regular_pack_odds(opening_id, stars).outcomes);
    break;
  case PackKind::special:
    single = earnings_distribution(special_pack_odds(opening_id)->outcomes);
    break;
  case PackKind::daily:
    single = earnings_distribution(daily_pack_outcomes());
    break;
  }
  // Only regular packs are bought with flame.
  if (flame == FlameDraw::on && pack->kind == PackKind::regular) {
    return best_of_two(single, k_flame_factor);
  }
  return single;
}

} // namespace zelvane::catalogue
