#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvane::server::testing {

// What the server holds of one player of the crash test: money, level, experience and the
// stored cards of collection "001" (number to count).
struct PlayerState {
  std::int64_t money = 0;
  int level = 1;
  int experience = 0;
  std::map<int, int> cards;

  bool operator==(const PlayerState&) const = default;
};

std::string describe(const PlayerState& state);

// An opening of regular pack "001" that the server answered 200.
struct AnsweredOpening {
  int earnings = 0;
  int level = 1;
  int experience_after = 0;
  std::vector<int> stored_cards;
};

// The OpeningResponse body of a "001" opening; nullopt when it is not one.
std::optional<AnsweredOpening> answered_opening(std::string_view body);

// `before` with the answered openings applied in order: the price of each paid, its earnings
// credited, its level and experience taken, its stored cards added.
PlayerState after_openings(const PlayerState& before, const std::vector<AnsweredOpening>& answered);

// Whether `actual` is `expected` with exactly one more whole "001" opening applied: its price
// paid, and earnings, experience and stored cards that all belong to one draw of its rare slot.
bool one_whole_opening_more(const PlayerState& expected, const PlayerState& actual);

} // namespace zelvane::server::testing
