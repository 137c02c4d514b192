#pragma once

#include "platform/engine/animator.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/key.hpp"
#include "platform/tasks/task.hpp"
#include "platform/tasks/task_scope.hpp"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zelvane {

class Controller;
class ControllerType;
class Engine;

// One loaded screen: the element tree of its layout, its templates and its tasks. Leaving the
// screen ends every controller (leave hook), then cancels every task, then drops the elements.
class Screen {
public:
  Screen(std::string name, Engine& engine);
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;
  Screen(Screen&&) = delete;
  Screen& operator=(Screen&&) = delete;
  ~Screen();

  const std::string& name() const { return m_name; }
  Engine& engine() const { return *m_engine; }
  Element& root() const { return *m_root; }

  // Elements by name or path ("A/B/C", the first name anywhere), the k-th match in tree order;
  // a trailing "@k" in `path` picks the k-th as well.
  Element* find(std::string_view path, int occurrence = 1) const;
  // As find, but throws EngineError naming the path when nothing matches.
  Element& get(std::string_view path) const;
  std::vector<Element*> find_all(std::string_view path) const;

  // Controllers on the screen (templates excluded), in tree order.
  std::vector<Controller*> controllers() const;
  // The k-th controller (from 1) of the named class, or nullptr.
  Controller* find_controller(std::string_view class_name, int occurrence = 1) const;
  template <class T> T* find_controller() const {
    for (auto* controller : controllers()) {
      if (auto* found = dynamic_cast<T*>(controller)) {
        return found;
      }
    }
    return nullptr;
  }

  // The controller of that class nearest to `from`: on it, then on its parents, then the first
  // on the screen. Bindings and animation events name their controllers this way.
  Controller* nearest_controller(Element& from, std::string_view class_name) const;

  // Templates: subtrees the layout declares outside the tree, to be copied in.
  Element* find_template(std::string_view name) const;
  Element& add_template(std::unique_ptr<Element> element);
  // Copies the template (or any element) with its controllers, whose fields are copied and
  // whose element fields and bindings inside the copy point to the copy. The copy's controllers
  // wake at once and start before the next frame.
  Element& instantiate(std::string_view template_name, Element& parent);
  Element& instantiate(const Element& original, Element& parent);
  // Ends the element's controllers and removes it after the current step of the frame.
  void destroy(Element& element);

  // The control Enter presses: the first of the main controls' paths that names a control
  // which can be pressed now (a form's pages each have their own); null when none can.
  Element* main_control() const;
  void set_main_controls(std::vector<std::string> paths) { m_main_controls = std::move(paths); }
  // The control a key presses: the main control for Enter and Space, else the first of the
  // paths bound to the key that names a control which can be pressed now; null when none can.
  Element* key_control(Key key) const;
  void set_key_controls(std::map<Key, std::vector<std::string>> controls) {
    m_key_controls = std::move(controls);
  }

  // Starts a task owned by the screen.
  void start_task(Task<> task);

  // Attaches a new controller of `type` to `element` (the layout loader's and instantiate's
  // side).
  Controller& attach(const ControllerType& type, Element& element);

  // The engine's side.
  void wake_controllers();
  void start_controllers();
  void run_frame_hooks(float delta);
  void advance_components(float game_delta, float real_delta, Motion motion);
  void remove_destroyed();
  void leave();

private:
  Element* first_pressable(const std::vector<std::string>& paths) const;
  static void end_controllers(Element& element);
  static void wake(Element& element);

  std::string m_name;
  Engine* m_engine;
  std::unique_ptr<Element> m_root;
  std::vector<std::unique_ptr<Element>> m_templates;
  std::vector<Element*> m_destroyed;
  std::vector<std::string> m_main_controls;
  std::map<Key, std::vector<std::string>> m_key_controls;
  TaskScope m_tasks;
  bool m_left = false;
};

} // namespace zelvane
