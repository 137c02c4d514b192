/*
 * Gives a controller its type, element, screen and engine in attach, which must come before the
 * accessors are used, and forwards task calls to one TaskScope bound to the engine's scheduler.
 */
#include "platform/engine/controller.hpp"

#include "platform/engine/controller_type.hpp"
#include "platform/engine/engine.hpp"

namespace zelvane {

Controller::~Controller() = default;

void Controller::attach(const ControllerType& type, Element& element, Screen& screen,
                        Engine& engine) {
  m_type = &type;
  m_element = &element;
  m_screen = &screen;
  m_engine = &engine;
  m_tasks.bind(engine.scheduler(), type.name());
}

void Controller::start_task(Task<> task) { m_tasks.start(std::move(task)); }

void Controller::stop_tasks() { m_tasks.cancel_all(); }

std::size_t Controller::running_tasks() { return m_tasks.running(); }

} // namespace zelvane
