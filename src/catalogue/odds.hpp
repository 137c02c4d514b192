#pragma once

#include "catalogue/card_numbers.hpp"
#include "catalogue/pack_draw.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The exact odds of every pack, computed from the pack tables (never sampled), so that the
// game can show a player what a pack gives before it is bought.
namespace zelvane::catalogue {

inline constexpr std::size_t k_band_count = 5;

// One value per band, indexed by Band.
struct BandValues {
  std::array<double, k_band_count> values{};
  double operator[](Band band) const { return values.at(static_cast<std::size_t>(band)); }
  double& operator[](Band band) { return values.at(static_cast<std::size_t>(band)); }
};

// One combination of bands that a pack can come out as, with what it brings. Earnings and
// experience depend on the bands alone, never on the card numbers within them.
struct PackOutcome {
  // Regular pack: the bands of the rare slots in slot order (the first slot has its own
  // extras). Special pack: the bands of the ten cards, mythicals first, then ultras, then
  // highs, since their order changes nothing.
  std::vector<Band> bands;
  double probability = 0;
  int earnings = 0;
  int experience = 0;
};

struct PackOdds {
  std::string pack_id;
  int price = 0;
  // The chance of each band for each of the ten cards, in packet order.
  std::vector<BandValues> per_slot;
  // The expected number of cards of each band in one pack.
  BandValues expected_cards;
  // The chance that one pack holds at least one card of each band.
  BandValues at_least_one;
  // Every combination with a chance above zero; their chances add up to 1.
  std::vector<PackOutcome> outcomes;
  double expected_earnings = 0;
  double expected_experience = 0;

  // What a pack is expected to give back beyond its price (negative: it costs more).
  double expected_gain() const { return expected_earnings - price; }
};

// A regular pack at `stars` upgrade stars; any other id follows the table's "any other id" row.
PackOdds regular_pack_odds(std::string_view pack_id, int stars);
// A special pack "901" to "905"; nullopt for any other id.
std::optional<PackOdds> special_pack_odds(std::string_view special_id);

// Fills expected_cards, at_least_one and the expectations from per_slot and outcomes, for a pack
// whose slots are drawn independently of each other.
void add_pack_summaries(PackOdds& odds);

// The combination a drawn pack came out as, in the form of PackOutcome::bands.
std::vector<Band> band_combination(const RegularDraw& draw, std::string_view pack_id);
std::vector<Band> band_combination(const SpecialDraw& draw);

} // namespace zelvane::catalogue
