/*
 * Draws daily packs and works out their exact odds from one set of roll limits and rewards.
 * draw_daily_pack rolls the cards and sums what they earn; daily_packet writes those cards as
 * text. daily_pack_outcomes takes no random numbers: it walks through the rare slots band by band,
 * and daily_pack_odds adds the chances per slot and the summaries. A changed limit or reward
 * constant therefore reaches both the draw and the odds.
 */
#include "catalogue/daily_draw.hpp"

#include "catalogue/card_numbers.hpp"
#include "catalogue/pack_ids.hpp"
#include "catalogue/pack_tables.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

namespace zelvane::catalogue {

namespace {

constexpr int k_normal_cards = 7;
constexpr int k_first_collection = 1;
constexpr int k_last_collection = 7;

// A rare slot rolls r in [0, 100): below 75 a sup card, below 97 a high card, else an ultra.
constexpr int k_roll_end = 100;
constexpr int k_sup_below = 75;
constexpr int k_high_below = 97;

struct Reward {
  int money = 0;
  int experience = 0;
};
constexpr Reward k_sup_reward{5, 1};
constexpr Reward k_high_reward{25, 5};
constexpr Reward k_ultra_reward{300, 40};

struct SlotBand {
  Band band = Band::sup;
  // The width of the band's part of the roll over 100: 0.75 for sup, (97 - 75) / 100 = 0.22 for
  // high and 0.03 for ultra. The three must add up to 1.
  double chance = 0;
  Reward reward;
};

// The bands of one rare slot as the draw's roll gives them.
constexpr std::array<SlotBand, 3> k_rare_slot_bands{{
    {Band::sup, static_cast<double>(k_sup_below) / k_roll_end, k_sup_reward},
    {Band::high, static_cast<double>(k_high_below - k_sup_below) / k_roll_end, k_high_reward},
    {Band::ultra, static_cast<double>(k_roll_end - k_high_below) / k_roll_end, k_ultra_reward},
}};

// A uniform number from `lowest` up to and including `highest`.
int between(RandomSource& random, int lowest, int highest) {
  // range leaves out its upper end, hence the + 1.
  return random.range(lowest, highest + 1);
}

} // namespace

int daily_packs_left(std::string_view counted_day, int opened, std::string_view today) {
  // A count kept from another day is ignored: 2 opened today leave 1, 2 opened yesterday leave 3.
  // More than 3 opened today gives 0, not a negative number.
  return std::max(0, k_daily_packs_per_day - (counted_day == today ? opened : 0));
}

DailyDraw draw_daily_pack(RandomSource& random) {
  DailyDraw draw;
  for (int slot = 0; slot < k_cards_per_pack; ++slot) {
    const int collection = between(random, k_first_collection, k_last_collection);
    const auto& ranges = *find_collection_ranges(collection_id_of_number(collection));
    if (slot < k_normal_cards) {
      draw.cards.push_back({collection, between(random, 1, ranges.Nb_NormalCard)});
      // Normal slots end here, so they use no band roll and bring neither money nor experience.
      continue;
    }
    const int roll = random.range(0, k_roll_end);
    Reward reward;
    int number = 0;
    if (roll < k_sup_below) {
      number = between(random, k_first_sup, ranges.Nb_SupCard);
      reward = k_sup_reward;
    } else if (roll < k_high_below) {
      number = between(random, k_first_high, ranges.Nb_HighCard);
      reward = k_high_reward;
    } else {
      number = between(random, k_first_ultra, ranges.Nb_SecretCard);
      reward = k_ultra_reward;
    }
    draw.cards.push_back({collection, number});
    draw.earnings += reward.money;
    draw.experience += reward.experience;
  }
  return draw;
}

std::vector<PackOutcome> daily_pack_outcomes() {
  // The rare slots draw one after another, so every sequence of bands is one outcome.
  PackOutcome nothing_drawn;
  // The products grow from this one empty outcome with chance 1; an empty list would stay empty
  // through every pass.
  nothing_drawn.probability = 1;
  std::vector<PackOutcome> outcomes{nothing_drawn};
  // Each pass triples the list, from 1 to 3, 9 and 27. Sup, sup, ultra ends with chance 0.75 *
  // 0.75 * 0.03 = 0.016875 and earnings 5 + 5 + 300 = 310.
  for (int slot = k_normal_cards; slot < k_cards_per_pack; ++slot) {
    std::vector<PackOutcome> longer;
    for (const auto& outcome : outcomes) {
      for (const auto& band : k_rare_slot_bands) {
        auto next = outcome;
        next.bands.push_back(band.band);
        next.probability *= band.chance;
        next.earnings += band.reward.money;
        next.experience += band.reward.experience;
        longer.push_back(std::move(next));
      }
    }
    outcomes = std::move(longer);
  }
  return outcomes;
}

PackOdds daily_pack_odds() {
  BandValues rare_slot;
  for (const auto& band : k_rare_slot_bands) {
    rare_slot[band.band] = band.chance;
  }
  BandValues normal_slot;
  normal_slot[Band::normal] = 1;

  PackOdds odds;
  odds.pack_id = k_daily_pack_id;
  odds.per_slot.assign(static_cast<std::size_t>(k_normal_cards), normal_slot);
  odds.per_slot.insert(odds.per_slot.end(),
                       static_cast<std::size_t>(k_cards_per_pack - k_normal_cards), rare_slot);
  odds.outcomes = daily_pack_outcomes();
  // Reads per_slot and outcomes, so both must be filled by now. The expected earnings come to 3 *
  // (0.75 * 5 + 0.22 * 25 + 0.03 * 300) = 54.75.
  add_pack_summaries(odds);
  return odds;
}

std::string daily_packet(const DailyDraw& draw) {
  std::string packet;
  for (const auto& card : draw.cards) {
    packet += std::to_string(card.collection) + "*" + std::to_string(card.number) + "|";
  }
  return packet;
}

} // namespace zelvane::catalogue
