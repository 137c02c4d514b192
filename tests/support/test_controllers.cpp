/*
 * Implements the controllers of the test screens and hands them to the game. Each describe table
 * publishes operations and fields by name, and the methods show their results through the elements
 * those fields point to. TestCounter reads its count from the preferences when it starts and
 * writes it back on every add, so a later start resumes from it. It also spawns copies of a
 * template, whose TestToken holds the label and can remove the copy.
 */
#include "tests/support/test_controllers.hpp"

#include "platform/core/log.hpp"
#include "platform/engine/animator.hpp"
#include "platform/engine/controller_registry.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/store/key_value_store.hpp"
#include "platform/tasks/awaitables.hpp"

#include <cmath>
#include <map>

namespace zelvane::testing {

namespace {

// The counter's preference, which the automation scripts read and write by this key.
constexpr std::string_view k_counter_key = "TEST:COUNTER";

} // namespace

// The element fields are null by default and the methods follow them unchecked, so each one must
// be set before the method that uses it runs.
void TestCounter::describe(ControllerTable<TestCounter>& table) {
  table.operation("add", &TestCounter::add)
      .operation("announce", &TestCounter::announce)
      .operation("rename", &TestCounter::rename)
      .operation("show_panel", &TestCounter::show_panel)
      .operation("popped", &TestCounter::popped)
      .operation("spawn", &TestCounter::spawn)
      .field("counter", &TestCounter::counter)
      .field("message", &TestCounter::message)
      .field("greeting", &TestCounter::greeting)
      .field("touch", &TestCounter::touch)
      .field("panel", &TestCounter::panel)
      .field("items", &TestCounter::items)
      .field("delay", &TestCounter::delay);
}

void TestCounter::start() {
  m_count = engine().preferences().get_int(k_counter_key);
  counter->set_text(std::to_string(m_count));
  log().debug("TestCounter started at " + std::to_string(m_count));
}

void TestCounter::frame(float /*delta*/) {
  const auto& current = engine().touch();
  // A resting touch leaves the last text standing. It must be skipped here, because the map below
  // has no entry for that phase and its lookup would throw.
  if (!current || current->phase == TouchPhase::stationary) {
    return;
  }
  static const std::map<TouchPhase, std::string> names = {
      {TouchPhase::began, "began"}, {TouchPhase::moved, "moved"}, {TouchPhase::ended, "ended"}};
  // Coordinates are rounded to whole numbers: a move to (10.4, 20.6) shows "moved 10 21".
  touch->set_text(names.at(current->phase) + " " +
                  std::to_string(std::lround(current->position.x)) + " " +
                  std::to_string(std::lround(current->position.y)));
}

void TestCounter::leave() { log().debug("TestCounter left at " + std::to_string(m_count)); }

void TestCounter::add(int amount) {
  m_count += amount;
  counter->set_text(std::to_string(m_count));
  engine().preferences().set_int(k_counter_key, m_count);
  log().debug("counter " + std::to_string(m_count));
}

// The text is taken by value because the coroutine uses it again after the wait, when a caller's
// string might be gone.
Task<> TestCounter::announce(std::string text) const {
  message->set_text("waiting");
  co_await wait_seconds(delay);
  message->set_text(text);
  log().debug("announced");
}

void TestCounter::rename(const std::string& name) const { greeting->set_text("Hello, " + name); }

void TestCounter::show_panel() const { panel->animator()->play("pop"); }

void TestCounter::popped(const std::string& clip) { log().debug("popped " + clip); }

void TestCounter::spawn() {
  auto& copy = screen().instantiate("Token", *items);
  // The number rises before it is shown, so the first copy is "token 1". Removing a copy does not
  // lower it: after three spawns and one removal the next is "token 4". The template must carry a
  // TestToken whose label is set.
  copy.controller<TestToken>()->label->set_text("token " + std::to_string(++m_spawned));
}

void TestToken::describe(ControllerTable<TestToken>& table) {
  table.operation("remove", &TestToken::remove).field("label", &TestToken::label);
}

// The element destroyed is the one this controller sits on, so keep this as the last step.
void TestToken::remove() { screen().destroy(element()); }

void register_test_controllers(ControllerRegistry& registry) {
  registry.add<TestCounter>("TestCounter");
  registry.add<TestToken>("TestToken");
  registry.add_screens({"test_counter", "test_swipe", "test_tutorial"});
}

// The registration function is passed on, not called, so the receiver runs it on a registry of its
// choice.
GameAdditions test_screens() { return {register_test_controllers, ZELVANE_TEST_LAYOUTS_DIR}; }

} // namespace zelvane::testing
