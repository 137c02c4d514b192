#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvane::backend {

// One window of the server's version schedule: times of day as "HH:mm".
struct Schedule {
  std::string start;
  std::string end;
  std::string version;
};

// The schedule document {"schedules": [{"start", "end", "version"}, ...]}, or nothing when
// the text is not one (the backend's answer is never trusted to be).
std::optional<std::vector<Schedule>> parse_schedule_data(std::string_view text);

inline constexpr std::string_view k_version_not_found = "Version not found";

// The version of the first window holding `now` in Central European time (to the minute), or
// "Version not found". An end of "00:00" means the end of the day; a start after the end is a
// window across midnight. Windows whose times are not "HH:mm" never match.
std::string GetCurrentVersion(const std::vector<Schedule>& schedules,
                              std::chrono::system_clock::time_point now);

} // namespace zelvane::backend
