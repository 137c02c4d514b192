#pragma once

#include <chrono>
#include <string>

namespace zelvane::catalogue {

// The calendar day in Central European time ("YYYY-MM-DD"), summer time included: the daily
// packs are counted per such day.
std::string central_european_day(std::chrono::system_clock::time_point when);

// The day and the time of day in Central European time ("YYYY-MM-DD HH:MM").
std::string central_european_time(std::chrono::system_clock::time_point when);

} // namespace zelvane::catalogue
