/*
 * Rolls the cards of one pack from the pack tables and adds up the money and experience they
 * bring. A regular pack draws its normal cards first and then rolls a band for each rare slot; a
 * special pack tries each card for a mythical one before it rolls a collection and a band. The
 * packet functions write a finished draw as text. The RandomSource is the only state carried from
 * card to card, so adding, dropping or reordering a roll changes the pack that a given sequence of
 * random numbers yields.
 */
#include "catalogue/pack_draw.hpp"

#include "catalogue/card_numbers.hpp"
#include "catalogue/pack_ids.hpp"
#include "catalogue/pack_tables.hpp"

#include <algorithm>
#include <cstddef>

namespace zelvane::catalogue {

namespace {

// A band's numbers run from its lowest number up to and including the collection's highest.
int draw_number(Band band, const CollectionRanges& ranges, RandomSource& random) {
  // range() leaves out its upper bound, hence the + 1 to reach the highest number.
  switch (band) {
  case Band::sup:
    return random.range(k_first_sup, ranges.Nb_SupCard + 1);
  case Band::ultra:
    return random.range(k_first_ultra, ranges.Nb_SecretCard + 1);
  case Band::high:
    return random.range(k_first_high, ranges.Nb_HighCard + 1);
  case Band::normal:
  case Band::mythical:
    break;
  }
  return random.range(1, ranges.Nb_NormalCard + 1);
}

// Two separate rolls: the first settles sup, and only when it fails does the second part ultra
// from high. The ultra chance is therefore the second roll's share of what the first leaves over,
// not of all slots.
Band roll_rare_slot(RandomSource& random) {
  const auto& rolls = k_rare_slot_rolls;
  if (random.range(0, rolls.roll_end) > rolls.sup_above) {
    return Band::sup;
  }
  return random.range(0, rolls.roll_end) <= rolls.ultra_at_most ? Band::ultra : Band::high;
}

int roll_special_collection(RandomSource& random) {
  const auto faces = static_cast<int>(k_special_collection_faces.size());
  // The die shows k_special_first_face and up, one face per list entry; taking the first face off
  // again gives an index from 0. A collection listed on several faces comes that much more often.
  const int face = random.range(k_special_first_face, k_special_first_face + faces);
  return k_special_collection_faces.at(static_cast<std::size_t>(face - k_special_first_face));
}

// A special pack stops one below each bound, so the highest number of a band never comes;
// where that leaves the range empty ("004" ultras) the range's lowest number comes.
SpecialCard draw_special_card(const SpecialPackRow& row, int special_number, RandomSource& random) {
  // A mythical card takes the special id as its collection, so its ranges are those of "00901" for
  // pack 901; otherwise a regular collection is rolled.
  if (static_cast<double>(random.value()) < row.mythical_rate) {
    const auto* ranges = find_collection_ranges(collection_id_of_number(special_number));
    return {special_number, random.range(1, ranges->Nb_SecretCard)};
  }
  const int collection = roll_special_collection(random);
  const auto* ranges = find_collection_ranges(collection_id_of_number(collection));
  // The comparison is strict and rolls start at 0, so a threshold of 10 wins on 0 to 9.
  if (row.ultra_threshold > random.range(0, k_special_ultra_roll_end)) {
    return {collection, random.range(k_first_ultra, ranges->Nb_SecretCard)};
  }
  return {collection, random.range(k_first_high, ranges->Nb_HighCard)};
}

} // namespace

Band SpecialCard::band() const { return band_of(collection_id_of_number(collection), number); }

RegularDraw draw_regular_pack(std::string_view pack_id, int stars, RandomSource& random) {
  const auto& row = regular_pack_row(pack_id);
  const auto& ranges = *find_collection_ranges(row.ranges_of);
  // The clamp keeps the count of normal cards from going negative and the pack at k_cards_per_pack
  // cards.
  const int rare_slots = std::clamp(row.nonultracards, 0, k_cards_per_pack);

  RegularDraw draw;
  draw.cards.reserve(k_cards_per_pack);
  for (int card = 0; card < k_cards_per_pack - rare_slots; ++card) {
    draw.cards.push_back(draw_number(Band::normal, ranges, random));
  }
  for (int slot = 0; slot < rare_slots; ++slot) {
    const Band band = roll_rare_slot(random);
    draw.cards.push_back(draw_number(band, ranges, random));
    draw.earnings += rare_slot_earnings(row, stars, slot, band);
    draw.experience += rare_slot_experience(row, band);
  }
  // Has to follow the loop, since the bonus is judged on the sum of all rare slots, not yet
  // including itself: slots worth 25 against a threshold of 20 with a bonus of 50 make 75.
  draw.earnings += pack_bonus(row, stars, draw.earnings);
  return draw;
}

SpecialDraw draw_special_pack(std::string_view special_id, RandomSource& random) {
  SpecialDraw draw;
  const auto* row = find_special_pack_row(special_id);
  const auto special_number = parse_positive(special_id);
  // Returns before the random source is touched, so an unknown id uses up no random numbers.
  if (row == nullptr || !special_number) {
    return draw;
  }
  draw.cards.reserve(k_cards_per_pack);
  for (int card = 0; card < k_cards_per_pack; ++card) {
    const auto drawn = draw_special_card(*row, *special_number, random);
    const auto reward = special_reward(drawn.band());
    draw.cards.push_back(drawn);
    draw.earnings += reward.money;
    draw.experience += reward.experience;
  }
  return draw;
}

std::string regular_packet(const RegularDraw& draw) {
  std::string packet;
  for (const int number : draw.cards) {
    packet += std::to_string(number);
    packet += '|';
  }
  return packet;
}

std::string special_packet(const SpecialDraw& draw) {
  std::string packet;
  for (const auto& card : draw.cards) {
    packet += std::to_string(card.collection);
    packet += '*';
    packet += std::to_string(card.number);
    packet += '|';
  }
  return packet;
}

} // namespace zelvane::catalogue
