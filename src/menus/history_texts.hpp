#pragma once

#include "catalogue/opening_record.hpp"

#include <string>

// What the history screen says of one opening.
namespace zelvane::menus {

// "luckier than 87 % of packs"; the share is rounded down, so that no opening short of the
// best one reads as luckier than every pack. Empty for an opening without a known distribution.
std::string luck_text(const catalogue::OpeningRecord& record);

// The pack's name, "Daily pack" for the daily one, with " (flame)" for a flame opening.
std::string pack_text(const catalogue::OpeningRecord& record);

// "+120, 2 rare cards".
std::string earnings_text(const catalogue::OpeningRecord& record);

} // namespace zelvane::menus
