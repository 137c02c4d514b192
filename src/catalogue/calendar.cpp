/*
 * Formats moments as Central European dates and times through one shared helper, so both texts use
 * the same zone and agree on the day.
 */
#include "catalogue/calendar.hpp"

#include <date/tz.h>

namespace zelvane::catalogue {

namespace {

// The zone is looked up once, on first use.
const date::time_zone* central_europe() {
  static const date::time_zone* const zone = date::locate_zone("Europe/Berlin");
  return zone;
}

std::string formatted(const char* pattern, std::chrono::system_clock::time_point when) {
  const auto local =
      date::make_zoned(central_europe(), std::chrono::floor<std::chrono::seconds>(when));
  return date::format(pattern, local);
}

} // namespace

// The day turns at local midnight: 22:30 UTC on 30 June is already 1 July here, while 22:30 UTC on
// 30 January is still 30 January.
std::string central_european_day(std::chrono::system_clock::time_point when) {
  return formatted("%F", when);
}

std::string central_european_time(std::chrono::system_clock::time_point when) {
  return formatted("%F %H:%M", when);
}

} // namespace zelvane::catalogue
