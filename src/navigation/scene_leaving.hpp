#pragma once

#include "platform/tasks/task.hpp"

#include <string>
#include <string_view>

namespace zelvane {

class Engine;
class Screen;

// How long a button or a swipe lets the leaving animation run before the next screen loads,
// in seconds of game time.
inline constexpr double k_leaving_delay = 0.1;

// Waits the leaving delay, then loads `name`. Run as a task of the controller that leaves.
Task<> load_after_leaving(Engine& engine, std::string name);

// Plays `state` on the animator of the screen's `ScrollingMenu`, when it has one.
void play_leaving_animation(const Screen& screen, std::string_view state);

// The leaving animations of the scrolling menu: towards the profile, towards the menu.
inline constexpr std::string_view k_towards_profile = "swipe-right-left";
inline constexpr std::string_view k_towards_menu = "swipe-RC";

} // namespace zelvane
