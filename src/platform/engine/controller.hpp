#pragma once

#include "platform/tasks/task.hpp"
#include "platform/tasks/task_scope.hpp"

#include <cstddef>

namespace zelvane {

class ControllerType;
class Element;
class Engine;
class Screen;

// A screen controller: game logic attached to an element of a layout. Override only the hooks
// you need. Public operations and layout fields are declared once per class in a table (see
// controller_type.hpp), never by comparing names.
//
//   wake    once, when the controller is made and its fields are set, active or not
//   start   once, before the first frame the controller's element is active in
//   frame   every frame while the element is active, with the game-time delta
//   leave   when the screen is left or the element destroyed; its tasks end right after
class Controller {
public:
  Controller() = default;
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;
  Controller(Controller&&) = delete;
  Controller& operator=(Controller&&) = delete;
  virtual ~Controller();

  virtual void wake() {}
  virtual void start() {}
  virtual void frame(float /*delta*/) {}
  virtual void leave() {}

  Element& element() const { return *m_element; }
  Screen& screen() const { return *m_screen; }
  Engine& engine() const { return *m_engine; }
  const ControllerType& type() const { return *m_type; }

  // Starts a task owned by this controller: it runs at once up to its first wait and is
  // cancelled when the controller ends.
  void start_task(Task<> task);
  void stop_tasks();
  std::size_t running_tasks();

private:
  friend class Screen;
  void attach(const ControllerType& type, Element& element, Screen& screen, Engine& engine);
  // The engine's side of the hooks.
  bool m_started = false;
  bool m_ended = false;

  const ControllerType* m_type = nullptr;
  Element* m_element = nullptr;
  Screen* m_screen = nullptr;
  Engine* m_engine = nullptr;
  TaskScope m_tasks;
};

} // namespace zelvane
