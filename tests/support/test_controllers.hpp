#pragma once

#include "app/game_additions.hpp"
#include "platform/engine/controller_type.hpp"
#include "platform/tasks/task.hpp"

#include <string>

namespace zelvane {
class ControllerRegistry;
class Element;
} // namespace zelvane

namespace zelvane::testing {

// The controller of the engine's test screen (test_counter), which the automation tests drive:
// a counter kept in the preference store, a delayed message, a greeting typed in a field, the
// current touch, a panel's animation and copies of a template.
class TestCounter final : public Controller {
public:
  static void describe(ControllerTable<TestCounter>& table);

  void start() override;
  void frame(float delta) override;
  void leave() override;

  void add(int amount);
  // Shows "waiting", then `text` after `delay` seconds of game time.
  Task<> announce(std::string text) const;
  void rename(const std::string& name) const;
  void show_panel() const;
  void popped(const std::string& clip);
  void spawn();

  Element* counter = nullptr;
  Element* message = nullptr;
  Element* greeting = nullptr;
  Element* touch = nullptr;
  Element* panel = nullptr;
  Element* items = nullptr;
  float delay = 1.0F;

private:
  int m_count = 0;
  int m_spawned = 0;
};

// A copy of the test screen's template: shows its number and removes itself when pressed.
class TestToken final : public Controller {
public:
  static void describe(ControllerTable<TestToken>& table);

  void remove();

  Element* label = nullptr;
};

// The test screens' controllers and names, beside the game's.
void register_test_controllers(ControllerRegistry& registry);

// The game with the test screens: their controllers, and their layouts of tests/support/layouts.
GameAdditions test_screens();

} // namespace zelvane::testing
