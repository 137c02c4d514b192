/*
 * Holds one screen's element tree and takes its controllers through wake, start, frame and leave.
 * The engine wakes them once the screen is built, then on each frame starts those newly active,
 * runs frame hooks and advances animators and audio. Destroying an element queues it, and
 * remove_destroyed later ends its controllers, stops their tasks and clears bindings to them. The
 * started and ended flags on a controller keep start and leave from running twice. Hooks run
 * through the engine's guard, so one that throws is logged and the rest still run.
 */
#include "platform/engine/screen.hpp"

#include "platform/core/log.hpp"
#include "platform/engine/animator.hpp"
#include "platform/engine/audio_source.hpp"
#include "platform/engine/controller.hpp"
#include "platform/engine/controller_type.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/engine_error.hpp"
#include "platform/engine/input_field.hpp"

#include <algorithm>
#include <set>

namespace zelvane {

namespace {

// The controllers of one element, by index: hooks may attach more.
template <class Action> void for_each_controller(Element& element, Action action) {
  // The size is read again on each turn, so a controller attached by a hook is visited in the same
  // loop.
  for (std::size_t i = 0; // NOLINT(modernize-loop-convert): the vector may grow meanwhile
       i < element.controllers().size(); ++i) {
    action(*element.controllers()[i]);
  }
}

// A target missing from the map stays as it is, so a copied button that calls a controller outside
// the copied tree still calls that same one.
void rebind(std::vector<Binding>& bindings, const std::map<const Controller*, Controller*>& map) {
  for (auto& binding : bindings) {
    const auto found = map.find(binding.target);
    if (found != map.end()) {
      binding.target = found->second;
    }
  }
}

// The binding stays in the list with a null target; Engine::run_binding then logs a warning
// instead of calling a controller that is gone.
void unbind(std::vector<Binding>& bindings, const std::set<const Controller*>& gone) {
  for (auto& binding : bindings) {
    if (gone.contains(binding.target)) {
      binding.target = nullptr;
    }
  }
}

} // namespace

Screen::Screen(std::string name, Engine& engine)
    : m_name(std::move(name)), m_engine(&engine), m_root(std::make_unique<Element>("")) {
  m_tasks.bind(engine.scheduler(), "screen " + m_name);
}

Screen::~Screen() {
  // Does nothing if the screen was already left, but the cancelling below still runs and catches
  // tasks started since.
  leave();
  // Tasks go before the elements their frames may still point to.
  m_tasks.cancel_all();
  const auto stop = [](Element& element) {
    for_each_controller(element, [](Controller& controller) { controller.stop_tasks(); });
  };
  m_root->visit(stop);
  // Templates live outside the root's tree, so the walk above does not reach their controllers.
  for (auto& element : m_templates) {
    element->visit(stop);
  }
}

Element* Screen::find(std::string_view path, int occurrence) const {
  return m_root->find(path, occurrence);
}

Element& Screen::get(std::string_view path) const {
  auto* element = find(path);
  if (element == nullptr) {
    throw EngineError("screen " + m_name + " has no element \"" + std::string(path) + "\"");
  }
  return *element;
}

std::vector<Element*> Screen::find_all(std::string_view path) const {
  return m_root->find_all(path);
}

// A snapshot in tree order, without the templates' controllers. The pointers last only as long as
// their elements.
std::vector<Controller*> Screen::controllers() const {
  std::vector<Controller*> found;
  m_root->visit([&](Element& element) {
    for (const auto& controller : element.controllers()) {
      found.push_back(controller.get());
    }
  });
  return found;
}

// Occurrences count from 1, and only a matching name lowers the count: with 2, the first match
// brings it to 1 and the second to 0, which is returned. Zero or less finds nothing.
Controller* Screen::find_controller(std::string_view class_name, int occurrence) const {
  for (auto* controller : controllers()) {
    if (controller->type().name() == class_name && --occurrence == 0) {
      return controller;
    }
  }
  return nullptr;
}

// Looks on the element itself, then on each ancestor, and last across the whole screen, so a
// controller in another branch can answer when none is above.
Controller* Screen::nearest_controller(Element& from, std::string_view class_name) const {
  for (Element* at = &from; at != nullptr; at = at->parent()) {
    for (const auto& controller : at->controllers()) {
      if (controller->type().name() == class_name) {
        return controller.get();
      }
    }
  }
  return find_controller(class_name);
}

Element* Screen::find_template(std::string_view name) const {
  for (const auto& element : m_templates) {
    if (element->name() == name) {
      return element.get();
    }
  }
  return nullptr;
}

Element& Screen::add_template(std::unique_ptr<Element> element) {
  m_templates.push_back(std::move(element));
  return *m_templates.back();
}

Element& Screen::instantiate(std::string_view template_name, Element& parent) {
  const auto* original = find_template(template_name);
  if (original == nullptr) {
    throw EngineError("screen " + m_name + " has no template \"" + std::string(template_name) +
                      "\"");
  }
  return instantiate(*original, parent);
}

// Works in passes because fields and bindings may point anywhere in the tree: elements first, then
// new controllers, then field values, then bindings. The copy is woken last, so its wake hooks see
// their fields set and their element on the screen; start waits for the next start_controllers.
Element& Screen::instantiate(const Element& original, Element& parent) {
  std::map<const Element*, Element*> elements;
  auto copy = original.copy_tree(elements);
  std::map<const Controller*, Controller*> controllers;
  for (const auto& [from, to] : elements) {
    for (const auto& controller : from->controllers()) {
      controllers[controller.get()] = &attach(controller->type(), *to);
    }
  }
  // A reference into the original tree moves to the matching copy, while one to an element outside
  // it is kept, so the copy shares that element.
  const ElementMap map_element = [&elements](Element* element) {
    const auto found = elements.find(element);
    return found == elements.end() ? element : found->second;
  };
  for (const auto& [from, to] : controllers) {
    for (const auto& [name, field] : from->type().fields()) {
      field.copy(*from, *to, map_element);
    }
  }
  copy->visit([&](Element& element) {
    rebind(element.press_bindings(), controllers);
    if (auto* input = element.input_field()) {
      rebind(input->on_change(), controllers);
      rebind(input->on_end_edit(), controllers);
    }
  });
  auto& added = parent.add_child(std::move(copy));
  wake(added);
  return added;
}

// The element stays in the tree until remove_destroyed, so code now running on it can finish.
// Asking twice queues it once; the root, a template or a detached element is refused.
void Screen::destroy(Element& element) {
  if (&element == m_root.get() || !m_root->contains(element)) {
    throw EngineError("only an element on screen " + m_name + " can be destroyed");
  }
  if (std::find(m_destroyed.begin(), m_destroyed.end(), &element) == m_destroyed.end()) {
    m_destroyed.push_back(&element);
  }
}

// The task belongs to the screen rather than to a controller, so it runs on when an element is
// destroyed and is cancelled when the screen is left.
void Screen::start_task(Task<> task) { m_tasks.start(std::move(task)); }

// Tests the same conditions as Engine::press, so the control found is one that press accepts. A
// hidden or inactive first choice gives way to the next path.
Element* Screen::first_pressable(const std::vector<std::string>& paths) const {
  for (const auto& path : paths) {
    auto* control = find(path);
    if (control != nullptr && control->is_control() && control->active_in_tree() &&
        !control->hidden_in_tree() && control->interactable()) {
      return control;
    }
  }
  return nullptr;
}

Element* Screen::main_control() const { return first_pressable(m_main_controls); }

Element* Screen::key_control(Key key) const {
  if (key == Key::enter || key == Key::space) {
    return main_control();
  }
  const auto bound = m_key_controls.find(key);
  return bound != m_key_controls.end() ? first_pressable(bound->second) : nullptr;
}

// The controller learns its element and screen before the element takes ownership of it. Waking is
// left to the caller, as instantiate must fill in the fields first.
Controller& Screen::attach(const ControllerType& type, Element& element) {
  auto controller = type.create();
  auto& attached = *controller;
  attached.attach(type, element, *this, *m_engine);
  element.add_controller(std::move(controller));
  return attached;
}

// Reaches inactive elements too, and no flag guards it: a second call on the same tree would wake
// its controllers again.
void Screen::wake(Element& element) {
  element.visit([](Element& below) {
    for_each_controller(below, [](Controller& controller) {
      controller.engine().run_guarded(controller.type().name() + ".wake",
                                      [&controller] { controller.wake(); });
    });
  });
}

void Screen::wake_controllers() { wake(*m_root); }

void Screen::start_controllers() {
  m_root->visit([this](Element& element) {
    if (!element.active_in_tree()) {
      return;
    }
    for_each_controller(element, [this](Controller& controller) {
      if (!controller.m_started && !controller.m_ended) {
        // Set before the hook runs, so a start that throws is not tried again on the next frame.
        controller.m_started = true;
        m_engine->run_guarded(controller.type().name() + ".start",
                              [&controller] { controller.start(); });
      }
    });
  });
}

void Screen::run_frame_hooks(float delta) {
  // Collected first, as a hook may change the tree. A controller added by a hook waits for a later
  // frame, and one whose element a hook deactivates still gets this frame's call.
  std::vector<Controller*> running;
  m_root->visit([&](Element& element) {
    if (element.active_in_tree()) {
      for (const auto& controller : element.controllers()) {
        if (controller->m_started && !controller->m_ended) {
          running.push_back(controller.get());
        }
      }
    }
  });
  for (auto* controller : running) {
    m_engine->run_guarded(controller->type().name() + ".frame",
                          [controller, delta] { controller->frame(delta); });
  }
}

void Screen::advance_components(float game_delta, float real_delta, Motion motion) {
  std::vector<Element*> active;
  m_root->visit([&](Element& element) {
    if (element.active_in_tree() &&
        (element.animator() != nullptr || element.audio_source() != nullptr)) {
      active.push_back(&element);
    }
  });
  for (auto* element : active) {
    if (auto* animator = element->animator()) {
      // Animators get both clocks, audio only game time: at time scale 0.5, a frame of 0.02 s
      // passes 0.01 and 0.02 here but 0.01 to the audio source.
      animator->advance(
          game_delta, real_delta,
          [this, element](const AnimationEvent& event) {
            auto* target = nearest_controller(*element, event.controller);
            if (target == nullptr) {
              m_engine->log().warning("animation event " + event.controller + "." +
                                      event.operation + " on " + element->name() +
                                      " found no controller");
              return;
            }
            const auto& operation = target->type().operation(event.operation);
            m_engine->run_guarded(event.controller + "." + event.operation,
                                  [&] { operation.invoke(*target, event.argument); });
          },
          motion);
    }
    if (auto* audio = element->audio_source()) {
      audio->advance(game_delta);
    }
  }
}

void Screen::end_controllers(Element& element) {
  element.visit([](Element& below) {
    for_each_controller(below, [](Controller& controller) {
      if (controller.m_started && !controller.m_ended) {
        controller.m_ended = true;
        controller.engine().run_guarded(controller.type().name() + ".leave",
                                        [&controller] { controller.leave(); });
      }
      // Also marks controllers that never started: they get no leave hook, and start_controllers
      // will pass them over from now on.
      controller.m_ended = true;
    });
  });
}

void Screen::remove_destroyed() {
  // Repeats because a leave hook may destroy further elements; taking the list out first lets
  // those requests gather in an empty one.
  while (!m_destroyed.empty()) {
    auto destroyed = std::exchange(m_destroyed, {});
    // An element below another destroyed one goes with it.
    std::erase_if(destroyed, [&destroyed](const Element* element) {
      // With a panel and a button inside it both queued, only the panel is kept, so the button is
      // not ended or detached separately.
      return std::any_of(destroyed.begin(), destroyed.end(), [element](const Element* other) {
        return other != element && other->contains(*element);
      });
    });
    std::set<const Controller*> gone;
    for (auto* element : destroyed) {
      end_controllers(*element);
      element->visit([&gone](Element& below) {
        for (const auto& controller : below.controllers()) {
          controller->stop_tasks();
          gone.insert(controller.get());
        }
      });
    }
    // Hooks above may have asked for more destruction of these same elements.
    std::erase_if(m_destroyed, [&destroyed](const Element* element) {
      return std::any_of(destroyed.begin(), destroyed.end(),
                         [element](const Element* other) { return other->contains(*element); });
    });
    // Detached only after the leave hooks, which can still use the tree around them. From here on
    // the addresses in the gone set are compared, not followed.
    for (auto* element : destroyed) {
      element->detach();
    }
    m_root->visit([&gone](Element& element) {
      unbind(element.press_bindings(), gone);
      if (auto* input = element.input_field()) {
        unbind(input->on_change(), gone);
        unbind(input->on_end_edit(), gone);
      }
    });
  }
}

void Screen::leave() {
  if (m_left) {
    return;
  }
  // Set before the hooks run, so a leave hook that leads back here returns at once.
  m_left = true;
  end_controllers(*m_root);
  // Follows the hooks, so a screen task started by a leave hook is cancelled as well.
  m_tasks.cancel_all();
  m_root->visit([](Element& element) {
    for_each_controller(element, [](Controller& controller) { controller.stop_tasks(); });
  });
}

} // namespace zelvane
