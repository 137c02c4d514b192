#pragma once

#include "platform/tasks/task.hpp"

#include <string>
#include <string_view>

namespace zelvane {
class PreferenceStore;
class Screen;
} // namespace zelvane

// The experience bar that fills step by step: on the menus and profiles up to the stored
// experience, on the reveals from the experience before a pack to the experience after it.
namespace zelvane::catalogue {

enum class ExperienceBarForm {
  // Counts from ten below the stored experience up to it.
  menu,
  // Slides the level notice in, then counts from `XP` to `AFTERXP`.
  reveal,
};

enum class LevelTextStyle {
  // "Level " + L
  level,
  // "Level " + L + " <size=30>(" + E + "/" + goal(L) + ")</size>"
  level_and_progress,
};

enum class ExperienceBarExtra {
  none,
  // The profile also shows E + "/" + goal(L) in `liquidtext` and the name in `UsernameNew`.
  progress_and_name,
  // The online reveal keeps the level after the pack under G:LEVEL.
  store_online_level,
};

// Where one screen's bar reads its values and which elements it fills. Each screen keeps its
// own beside its controller.
struct ExperienceBarVariant {
  ExperienceBarForm form;
  std::string_view level_key;
  // The stored experience (menu form) or the experience before the pack (reveal form).
  std::string_view experience_key;
  // The experience after the pack; reveal form only.
  std::string_view target_key{};
  std::string_view bar;
  std::string_view level_text;
  LevelTextStyle style;
  ExperienceBarExtra extra;
};

// The level text of a menu variant, without the animation (the local menu's one-shot form).
std::string level_text_of(const ExperienceBarVariant& variant, int level, int experience);

// The experience-bar task. Elements are looked up on `screen` by name; a missing one is a
// layout fault and ends the task with an error. The screen and the store must outlive it (a
// screen's tasks end when it is left).
Task<> LoadXPbar(Screen& screen, PreferenceStore& preferences, ExperienceBarVariant variant);

} // namespace zelvane::catalogue
