/*
 * Builds the three texts of a history row from one opening record, without keeping anything or
 * touching the screen.
 */
#include "menus/history_texts.hpp"

#include "catalogue/pack_ids.hpp"

#include <cmath>

namespace zelvane::menus {

std::string luck_text(const catalogue::OpeningRecord& record) {
  const auto percent = catalogue::luck_percent(record);
  if (!percent) {
    return {};
  }
  // The share is cut to a whole number: 99.9 reads as 99.
  return "luckier than " + std::to_string(static_cast<int>(std::floor(*percent))) + " % of packs";
}

std::string pack_text(const catalogue::OpeningRecord& record) {
  const auto name = catalogue::display_name(record.pack_id);
  // The daily pack is recognised by having no display name, so any other id without one reads the
  // same.
  std::string text = name.empty() ? std::string("Daily pack") : std::string(name);
  if (record.flame == catalogue::FlameDraw::on) {
    text += " (flame)";
  }
  return text;
}

std::string earnings_text(const catalogue::OpeningRecord& record) {
  const auto cards = record.rare_cards.size();
  // Only a count of one takes the singular; none reads "0 rare cards".
  return "+" + std::to_string(record.earnings) + ", " + std::to_string(cards) +
         (cards == 1 ? " rare card" : " rare cards");
}

} // namespace zelvane::menus
