/*
 * Works out what a player should hold from the openings the server answered, and compares that
 * with what it does hold. answered_opening parses a response body, after_openings applies the
 * parsed openings to a starting state, and one_whole_opening_more accepts a state that is ahead of
 * the result by one complete opening. A half-applied opening matches neither state.
 */
#include "player_ledger.hpp"

#include "catalogue/card_numbers.hpp"
#include "catalogue/pack_tables.hpp"
#include "catalogue/progression.hpp"
#include "test_server.hpp"

#include <charconv>

namespace zelvane::server::testing {

namespace {

constexpr std::string_view k_pack = "001";
constexpr std::int64_t k_price = 8;

// The whole text has to be one int: "12x" stops before the end, and an empty or overflowing text
// fails as well, each giving nullopt.
std::optional<int> number_of(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

} // namespace

std::string describe(const PlayerState& state) {
  std::string text = "money " + std::to_string(state.money) + ", level " +
                     std::to_string(state.level) + ", experience " +
                     std::to_string(state.experience) + ", cards";
  for (const auto& [number, count] : state.cards) {
    text += " " + std::to_string(number) + "x" + std::to_string(count);
  }
  return text;
}

std::optional<AnsweredOpening> answered_opening(std::string_view body) {
  const auto parts = fields(body, "/");
  if (parts.size() != 3) {
    return std::nullopt;
  }
  // For "12/5|7/1:0:8" the earnings are 12, the level 1 and the experience afterwards 8. The
  // middle value, the experience before, is not parsed.
  const auto progress = fields(parts[2], ":");
  const auto earnings = number_of(parts[0]);
  if (progress.size() != 3 || !earnings) {
    return std::nullopt;
  }
  const auto level = number_of(progress[0]);
  const auto after = number_of(progress[2]);
  if (!level || !after) {
    return std::nullopt;
  }
  AnsweredOpening opening{*earnings, *level, *after, {}};
  for (const auto& card : fields(parts[1], "|")) {
    // Empty pieces are skipped, so an opening without cards or with a trailing "|" is still valid.
    if (card.empty()) {
      continue;
    }
    const auto number = number_of(card);
    if (!number) {
      return std::nullopt;
    }
    if (catalogue::is_stored(k_pack, *number)) {
      opening.stored_cards.push_back(*number);
    }
  }
  return opening;
}

PlayerState after_openings(const PlayerState& before,
                           const std::vector<AnsweredOpening>& answered) {
  PlayerState state = before;
  for (const auto& opening : answered) {
    state.money += opening.earnings - k_price;
    // Level and experience are totals from the answer, not increments, so the last opening decides
    // them and the order of `answered` matters.
    state.level = opening.level;
    state.experience = opening.experience_after;
    for (const int number : opening.stored_cards) {
      ++state.cards[number];
    }
  }
  return state;
}

bool one_whole_opening_more(const PlayerState& expected, const PlayerState& actual) {
  // Pack "001" has one rare slot, and the player no stars: the slot's band fixes the earnings,
  // the experience and whether one card is stored, so the three must agree.
  const auto& row = catalogue::regular_pack_row(k_pack);
  for (const auto band : {catalogue::Band::sup, catalogue::Band::high, catalogue::Band::ultra}) {
    const int slot_earnings = catalogue::rare_slot_earnings(row, 0, 0, band);
    const int earnings = slot_earnings + catalogue::pack_bonus(row, 0, slot_earnings);
    const auto progress = catalogue::add_experience({expected.level, expected.experience},
                                                    catalogue::rare_slot_experience(row, band));
    if (actual.money != expected.money - k_price + earnings || actual.level != progress.level ||
        actual.experience != progress.experience) {
      continue;
    }
    // Subtracting the expected counts leaves the surplus: {5: 3} less {5: 2} is {5: 1}. A card
    // missing from `actual` is created at 0 and goes negative, so it stays in the map and fails
    // both checks below.
    auto extra = actual.cards;
    for (const auto& [number, count] : expected.cards) {
      if ((extra[number] -= count) == 0) {
        extra.erase(number);
      }
    }
    // A draw of this band stores no card, so any difference in the cards rules it out.
    if (band == catalogue::Band::sup) {
      return extra.empty();
    }
    return extra.size() == 1 && extra.begin()->second == 1 &&
           catalogue::band_of(k_pack, extra.begin()->first) == band;
  }
  return false;
}

} // namespace zelvane::server::testing
