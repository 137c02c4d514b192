#pragma once

#include <variant>

namespace zelvane::server {

// Why the rules refused a request. Each family of routes answers them with its own words.
enum class Refusal {
  pack_locked,      // a regular pack below its unlock level
  not_enough_money, // a pack or a star the player cannot pay
  no_special_pack,  // no special pack of that kind is available now
  no_daily_pack,    // the three daily packs of the day are used
  all_stars_bought, // the collection has its six stars
  double_refused,   // nothing to double, already doubled, or another sum
};

// What a rule produced, or why it refused.
template <class T> using Outcome = std::variant<T, Refusal>;

} // namespace zelvane::server
