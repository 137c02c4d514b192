/*
 * Pins down how an instant in UTC is matched against daily windows written in Central European
 * time, and which schedule documents are accepted. The instants are built by utc() and passed in,
 * so no result depends on the real clock. When no window matches, the lookup gives a fixed text
 * instead of a version.
 */
#include "backend/schedule.hpp"

#include <date/date.h>
#include <gtest/gtest.h>

#include <vector>

namespace zelvane::backend {
namespace {

using std::chrono::system_clock;

// The day converts to its midnight in UTC, and the hours and minutes are added to that.
system_clock::time_point utc(date::year_month_day day, int hours, int minutes) {
  return date::sys_days(day) + std::chrono::hours(hours) + std::chrono::minutes(minutes);
}

TEST(GetCurrentVersion, WindowsInCentralEuropeanTime) {
  using date::January;
  using date::July;
  const auto winter = date::year(2025) / January / 15;
  const auto summer = date::year(2025) / July / 15;
  // The end lies before the start, so the window runs over midnight: 23:30 and 01:59 are inside.
  // The end itself is outside, so 02:00 no longer matches.
  const std::vector<Schedule> across_midnight{{"22:00", "02:00", "night"}};
  // An end of 00:00 means the end of the day, so 23:59 still matches.
  const std::vector<Schedule> to_day_end{{"18:00", "00:00", "evening"}};
  struct Case {
    // Points at the vectors of this test, which must live as long as the cases.
    const std::vector<Schedule>* schedules;
    system_clock::time_point now;
    std::string_view version;
  };
  const std::vector<Schedule> none;
  // Both windows hold 11:30, and the entry listed first decides.
  const std::vector<Schedule> first_wins{{"10:00", "12:00", "a"}, {"11:00", "13:00", "b"}};
  const std::vector<Case> cases{
      // Winter: Central European time is UTC + 1.
      {&across_midnight, utc(winter, 22, 30), "night"},             // 23:30
      {&across_midnight, utc(winter, 0, 59), "night"},              // 01:59
      {&across_midnight, utc(winter, 1, 0), "Version not found"},   // 02:00
      {&across_midnight, utc(winter, 20, 59), "Version not found"}, // 21:59
      {&to_day_end, utc(winter, 17, 0), "evening"},                 // 18:00
      {&to_day_end, utc(winter, 22, 59), "evening"},                // 23:59
      {&to_day_end, utc(winter, 16, 59), "Version not found"},      // 17:59
      // Summer time: UTC + 2.
      {&to_day_end, utc(summer, 16, 0), "evening"},            // 18:00
      {&to_day_end, utc(summer, 15, 59), "Version not found"}, // 17:59
      {&none, utc(winter, 12, 0), "Version not found"},
      {&first_wins, utc(winter, 10, 30), "a"}, // 11:30
  };
  for (const auto& [schedules, now, version] : cases) {
    EXPECT_EQ(GetCurrentVersion(*schedules, now), version)
        << date::format("%F %R UTC", std::chrono::floor<std::chrono::minutes>(now));
  }
}

TEST(GetCurrentVersion, AWindowWithTimesThatAreNotHoursAndMinutesNeverMatches) {
  // The entries have an hour past 23, empty times and an hour of one digit. The lookup at 8:30 UTC
  // is 09:30 in winter, so "z" would match if "9:00" were read as a time.
  const std::vector<Schedule> broken{
      {"25:00", "26:00", "x"}, {"", "", "y"}, {"9:00", "10:00", "z"}};
  EXPECT_EQ(GetCurrentVersion(broken, utc(date::year(2025) / 1 / 15, 8, 30)), k_version_not_found);
}

TEST(ParseScheduleData, ReadsTheDocumentAndRefusesAnythingElse) {
  const auto read =
      parse_schedule_data(R"({"schedules":[{"start":"00:00","end":"00:00","version":"1"}]})");
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 1U);
  EXPECT_EQ(read->front().version, "1");
  // One flaw refuses the whole document: text that is not JSON or is cut off, the wrong outer
  // shape, a missing version, or a start that is a number.
  for (const char* bad : {"", "<html>busy</html>", "[]", R"({"schedules":3})",
                          R"({"schedules":[{"start":"00:00","end":"01:00"}]})",
                          R"({"schedules":[{"start":1,"end":"01:00","version":"1"}]})",
                          R"({"schedules":[{"start":"00:00","end":"01:0)"}) {
    EXPECT_FALSE(parse_schedule_data(bad)) << bad;
  }
}

} // namespace
} // namespace zelvane::backend
