/*
 * Draws the progress of one bench player from a random source, starting from the server's own
 * starting account. The level comes first, and experience, money, stars and special packs are then
 * drawn within what that level allows. All the draws come from one source in a fixed order, so
 * adding or moving one changes every player that a given seed produces.
 */
#include "player_spread.hpp"

#include "catalogue/progression.hpp"
#include "server/rules/money.hpp"
#include "server/rules/openings.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zelvane::server::bench {

namespace {

constexpr double k_mean_levels_gained = 12.0;
constexpr int k_highest_level = 400;
constexpr double k_median_money = 400.0;
constexpr double k_money_spread = 1.3;
constexpr int k_levels_per_star = 5;
constexpr int k_most_stars = 6;

// A uniform value in (0, 1): RandomSource::value() includes both ends, which the logarithms
// below cannot take.
double open_unit(RandomSource& random) {
  constexpr double k_margin = 1e-7;
  return std::clamp(static_cast<double>(random.value()), k_margin, 1.0 - k_margin);
}

double standard_normal(RandomSource& random) {
  // The Box-Muller transform: two uniform draws give one normal value. A draw of 0 would make the
  // logarithm infinite.
  const double radius = std::sqrt(-2.0 * std::log(open_unit(random)));
  return radius * std::cos(2.0 * std::numbers::pi * open_unit(random));
}

int drawn_level(RandomSource& random) {
  // An exponential draw with a mean of 12: a uniform 0.5 gives about 8.3 levels gained, hence
  // level 9.
  const double gained = -std::log(open_unit(random)) * k_mean_levels_gained;
  return std::min(1 + static_cast<int>(gained), k_highest_level);
}

// Log-normal around a median that doubles with every fourfold of the level.
std::int64_t drawn_money(int level, RandomSource& random) {
  // Level 16 has a median of 400 * 4 = 1600; a normal draw of 1 multiplies that by e^1.3, to about
  // 5870.
  const double median = k_median_money * std::sqrt(static_cast<double>(level));
  const double money = median * std::exp(k_money_spread * standard_normal(random));
  return std::min(static_cast<std::int64_t>(money), k_money_ceiling);
}

} // namespace

Account drawn_player(std::string name, bool guest, RandomSource& random) {
  Account player = starting_account(std::move(name), guest);
  player.level = drawn_level(random);
  player.experience = random.range(0, catalogue::goal(player.level));
  player.money = drawn_money(player.level, random);
  // The whole-number division gives no stars below level 5, two at level 12 and the full six from
  // level 30.
  const int affordable_stars = std::min(k_most_stars, player.level / k_levels_per_star);
  for (int& stars : player.stars) {
    stars = random.range(0, affordable_stars + 1);
  }
  for (int kind = 0; kind < k_special_count; ++kind) {
    // Needs the level set above, since the packs earned are worked out from the player itself.
    const int earned = special_packs_available(player, kind);
    player.specials_opened.at(static_cast<std::size_t>(kind)) = random.range(0, earned + 1);
  }
  return player;
}

} // namespace zelvane::server::bench
