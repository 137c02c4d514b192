#include "server/rules/published_odds.hpp"

#include "catalogue/daily_draw.hpp"
#include "catalogue/pack_tables.hpp"
#include "server/rules/openings.hpp"

#include <algorithm>
#include <cstddef>

namespace zelvane::server {

namespace {

using catalogue::Band;
using catalogue::PackOdds;

// "001" is collection index 0: the last digit counts from 1.
std::size_t collection_of(std::string_view id) { return static_cast<std::size_t>(id.back() - '1'); }

// The chance that one draw earns at most (or, strictly, less than) `earnings`.
double earning_at_most(const PackOdds& odds, int earnings, bool strictly) {
  double chance = 0;
  for (const auto& outcome : odds.outcomes) {
    if (outcome.earnings < earnings || (!strictly && outcome.earnings == earnings)) {
      chance += outcome.probability;
    }
  }
  return chance;
}

// The rare slots are the last cards of the pack, in the order of an outcome's bands.
void add_rare_slot_odds(PackOdds& flame) {
  for (const auto& outcome : flame.outcomes) {
    const std::size_t first_rare = flame.per_slot.size() - outcome.bands.size();
    for (std::size_t slot = 0; slot < outcome.bands.size(); ++slot) {
      flame.per_slot.at(first_rare + slot)[outcome.bands.at(slot)] += outcome.probability;
    }
  }
}

} // namespace

PackOdds flame_odds(const PackOdds& one_draw) {
  PackOdds flame;
  flame.pack_id = one_draw.pack_id;
  flame.price = one_draw.price * k_flame_price_factor;
  // The first draw is kept when the second earns no more, the second when it earns more: an
  // outcome is kept with its own chance times the chance that the other draw is below it
  // (the second draw, ties included; the first, ties excluded).
  for (const auto& outcome : one_draw.outcomes) {
    auto kept = outcome;
    kept.probability = outcome.probability * (earning_at_most(one_draw, outcome.earnings, false) +
                                              earning_at_most(one_draw, outcome.earnings, true));
    kept.earnings = outcome.earnings * k_flame_price_factor;
    flame.expected_earnings += kept.probability * kept.earnings;
    flame.expected_experience += kept.probability * kept.experience;
    flame.outcomes.push_back(std::move(kept));
  }
  const std::size_t rare_slots = flame.outcomes.empty() ? 0 : flame.outcomes.front().bands.size();
  const std::size_t normal_slots = one_draw.per_slot.size() - rare_slots;
  flame.per_slot.assign(one_draw.per_slot.begin(),
                        one_draw.per_slot.begin() + static_cast<std::ptrdiff_t>(normal_slots));
  flame.per_slot.resize(one_draw.per_slot.size());
  add_rare_slot_odds(flame);
  for (const auto& slot : flame.per_slot) {
    for (std::size_t band = 0; band < catalogue::k_band_count; ++band) {
      flame.expected_cards.values.at(band) += slot.values.at(band);
    }
  }
  // The rare slots are no longer independent of each other: "at least one" is counted over
  // whole outcomes. The normal cards are drawn as before.
  flame.at_least_one[Band::normal] = one_draw.at_least_one[Band::normal];
  for (const auto& outcome : flame.outcomes) {
    for (const Band band : {Band::sup, Band::high, Band::ultra}) {
      if (std::find(outcome.bands.begin(), outcome.bands.end(), band) != outcome.bands.end()) {
        flame.at_least_one[band] += outcome.probability;
      }
    }
  }
  return flame;
}

std::vector<catalogue::PublishedOdds> published_odds(const Stock& stock, const Account& account) {
  std::vector<catalogue::PublishedOdds> published;
  for (const auto& offer : stock.regular_packs()) {
    const int stars = account.stars.at(collection_of(offer.id));
    auto odds = catalogue::regular_pack_odds(offer.id, stars);
    odds.price = static_cast<int>(offer.price);
    auto in_flame = flame_odds(odds);
    published.push_back({catalogue::OddsMode::normal, stars, std::move(odds)});
    published.push_back({catalogue::OddsMode::flame, stars, std::move(in_flame)});
  }
  for (const auto& row : catalogue::special_pack_table()) {
    if (auto odds = catalogue::special_pack_odds(row.special_id)) {
      published.push_back({catalogue::OddsMode::special, 0, std::move(*odds)});
    }
  }
  // The daily pack is drawn alike for everyone, at no stars and no price; it goes as a normal
  // opening so that every reader of the answer knows its mode.
  published.push_back({catalogue::OddsMode::normal, 0, catalogue::daily_pack_odds()});
  return published;
}

} // namespace zelvane::server
