/*
 * Picks the server version that applies at a given moment. parse_schedule_data turns the JSON text
 * into windows and checks only its shape; the times stay text until matches reads them.
 * GetCurrentVersion converts the moment to a minute of the Central European day and returns the
 * version of the first window that holds it.
 */
#include "backend/schedule.hpp"

#include <date/tz.h>
#include <nlohmann/json.hpp>

namespace zelvane::backend {

namespace {

using Minutes = int;
constexpr Minutes k_last_minute = (23 * 60) + 59;

// Gives the minutes since midnight, from 0 to 1439: "07:45" becomes 7 * 60 + 45 = 465. "7:45"
// fails on its length and "24:00" on its hour.
std::optional<Minutes> time_of_day(std::string_view text) {
  if (text.size() != 5 || text[2] != ':') {
    return std::nullopt;
  }
  const auto digit = [&](std::size_t at) -> std::optional<int> {
    if (text[at] < '0' || text[at] > '9') {
      return std::nullopt;
    }
    return text[at] - '0';
  };
  const auto h1 = digit(0);
  const auto h2 = digit(1);
  const auto m1 = digit(3);
  const auto m2 = digit(4);
  if (!h1 || !h2 || !m1 || !m2) {
    return std::nullopt;
  }
  const int hours = (*h1 * 10) + *h2;
  const int minutes = (*m1 * 10) + *m2;
  if (hours > 23 || minutes > 59) {
    return std::nullopt;
  }
  return (hours * 60) + minutes;
}

// The schedule is kept in the time of the game's home, Central European time with its summer
// time, whatever the device's own zone.
Minutes central_european_minute(std::chrono::system_clock::time_point now) {
  // Looked up on the first call only and kept for the later ones.
  static const date::time_zone* const zone = date::locate_zone("Europe/Berlin");
  const auto local = date::make_zoned(zone, std::chrono::floor<std::chrono::minutes>(now));
  // Local time less its own midnight gives the wall-clock minute: 22:30 UTC in July is 00:30 here,
  // so the result is 30.
  const auto since_midnight =
      local.get_local_time() - date::floor<date::days>(local.get_local_time());
  return static_cast<Minutes>(
      std::chrono::duration_cast<std::chrono::minutes>(since_midnight).count());
}

bool matches(const Schedule& schedule, Minutes now) {
  const auto start = time_of_day(schedule.start);
  auto end = time_of_day(schedule.end);
  if (!start || !end) {
    return false;
  }
  // An end of midnight becomes 1439. Without this, "00:00" to "00:00" would match only minute 0
  // instead of the whole day.
  if (*end == 0) {
    end = k_last_minute;
  }
  if (*start <= *end) {
    return *start <= now && now <= *end;
  }
  // The window crosses midnight: "22:00" to "06:00" is 1320 to 360, so 23:30 (1410) matches the
  // first part and 05:59 (359) the second.
  return (*start <= now && now <= k_last_minute) || now < *end;
}

} // namespace

std::optional<std::vector<Schedule>> parse_schedule_data(std::string_view text) {
  // With exceptions switched off, malformed text gives a discarded value, which is not an object
  // and so fails the next test.
  const auto document = nlohmann::json::parse(text, nullptr, false);
  if (!document.is_object() || !document.contains("schedules") ||
      !document["schedules"].is_array()) {
    return std::nullopt;
  }
  std::vector<Schedule> schedules;
  for (const auto& entry : document["schedules"]) {
    const auto text_of = [&](const char* key) -> std::optional<std::string> {
      if (!entry.is_object() || !entry.contains(key) || !entry[key].is_string()) {
        return std::nullopt;
      }
      return entry[key].get<std::string>();
    };
    auto start = text_of("start");
    auto end = text_of("end");
    auto version = text_of("version");
    if (!start || !end || !version) {
      // One faulty entry refuses the whole document, so no caller works with part of a schedule.
      // An empty array is valid and gives an empty list.
      return std::nullopt;
    }
    schedules.push_back({std::move(*start), std::move(*end), std::move(*version)});
  }
  return schedules;
}

std::string GetCurrentVersion(const std::vector<Schedule>& schedules,
                              std::chrono::system_clock::time_point now) {
  const Minutes minute = central_european_minute(now);
  // Where windows overlap, the earlier one in the document wins.
  for (const auto& schedule : schedules) {
    if (matches(schedule, minute)) {
      return schedule.version;
    }
  }
  return std::string(k_version_not_found);
}

} // namespace zelvane::backend
