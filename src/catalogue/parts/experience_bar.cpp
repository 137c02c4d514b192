/*
 * Fills an experience bar one point at a time in a coroutine, either for a menu or for the reveal
 * after a pack. LoadXPbar picks the form from the variant and awaits that coroutine to its end.
 * Both forms read level and experience from the preference store, and each step is a wait, a new
 * fill and a debug line. The menu form takes its level text from level_text_of, which also works
 * without a task.
 */
#include "catalogue/parts/experience_bar.hpp"

#include "catalogue/progression.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/animator.hpp"
#include "platform/engine/screen.hpp"
#include "platform/store/key_value_store.hpp"
#include "platform/tasks/awaitables.hpp"
#include "state/preference_keys.hpp"

#include <array>
#include <charconv>

namespace zelvane::catalogue {

namespace {

constexpr double k_step_seconds = 0.01;
constexpr std::string_view k_level_notice = "LevelNotif";
constexpr std::string_view k_level_notice_state = "leveldown";

// The bar's fill: i as a share of the level's goal.
float fill_of(int i, int level) {
  return static_cast<float>(i) * 100.0F / static_cast<float>(goal(level)) / 100.0F;
}

// The value the bar writes to the debug log at each step. It measures against 10 L + 90,
// which is 1 exactly when the reveal switches to the level-up text.
std::string debug_value_of(int i, int level) {
  // For level 3 the divisor is 120, so i = 60 gives 0.5 and i = 120 gives 1.
  const float value = static_cast<float>(i) * 100.0F / static_cast<float>(10 * level + 90) / 100.0F;
  std::array<char, 32> buffer{};
  const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  // to_chars writes no closing zero, so the string is built from the start and end pointers.
  return {buffer.data(), written.ptr};
}

Task<> menu_bar(Screen& screen, PreferenceStore& preferences, ExperienceBarVariant variant) {
  const int experience = preferences.get_int(variant.experience_key);
  const int level = preferences.get_int(variant.level_key);
  screen.get(variant.level_text).set_text(level_text_of(variant, level, experience));
  if (variant.extra == ExperienceBarExtra::progress_and_name) {
    screen.get("liquidtext")
        .set_text(std::to_string(experience) + "/" + std::to_string(goal(level)));
    screen.get("UsernameNew").set_text(preferences.get_text(keys::k_g_username));
  }
  auto& bar = screen.get(variant.bar);
  // With 40 stored the loop runs from 30 to 40, eleven steps; with less than 10 stored it starts
  // at a negative i.
  for (int i = experience - 10; i <= experience; ++i) {
    co_await wait_real_seconds(k_step_seconds);
    bar.set_fill_amount(fill_of(i, level));
    log().debug(debug_value_of(i, level));
  }
}

Task<> reveal_bar(Screen& screen, PreferenceStore& preferences, ExperienceBarVariant variant) {
  auto& notice = screen.get(k_level_notice);
  co_await wait_seconds(1.0);
  // The level is read after the wait, so a value stored during that second is the one shown.
  const int level = preferences.get_int(variant.level_key);
  if (auto* animator = notice.animator()) {
    animator->play(k_level_notice_state);
  } else {
    log().warning(std::string(k_level_notice) + " has no animator");
  }
  auto& level_text = screen.get(variant.level_text);
  level_text.set_text("Level " + std::to_string(level));
  if (variant.extra == ExperienceBarExtra::store_online_level) {
    preferences.set_int(keys::k_g_level, level);
  }
  co_await wait_seconds(0.33);
  auto& bar = screen.get(variant.bar);
  const int target = preferences.get_int(variant.target_key);
  // After a level-up that left less experience than before, the bar keeps its fill.
  for (int i = preferences.get_int(variant.experience_key); i <= target; ++i) {
    co_await wait_real_seconds(k_step_seconds);
    bar.set_fill_amount(fill_of(i, level));
    log().debug(debug_value_of(i, level));
    // At level 3, a count from 115 to 125 changes the text at i = 120 and the bar goes on to 125.
    // A count that begins above 120 leaves the text alone.
    if (i == 10 * level + 90) {
      level_text.set_text("Level Up ! (" + std::to_string(level) + ")");
    }
  }
}

} // namespace

std::string level_text_of(const ExperienceBarVariant& variant, int level, int experience) {
  auto text = "Level " + std::to_string(level);
  if (variant.style == LevelTextStyle::level_and_progress) {
    text +=
        " <size=30>(" + std::to_string(experience) + "/" + std::to_string(goal(level)) + ")</size>";
  }
  return text;
}

// The variant is copied into the task, but its string views still point at the caller's
// characters, which must live until the task ends.
Task<> LoadXPbar(Screen& screen, PreferenceStore& preferences, ExperienceBarVariant variant) {
  if (variant.form == ExperienceBarForm::menu) {
    co_await menu_bar(screen, preferences, variant);
  } else {
    co_await reveal_bar(screen, preferences, variant);
  }
}

} // namespace zelvane::catalogue
