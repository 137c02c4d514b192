/*
 * Keeps the tables of controller classes by name, next to a set of known screen names. The add
 * template builds a table and passes it to insert; lookups then hand out pointers to those tables,
 * which stay valid while the registry lives because no method removes an entry.
 */
#include "platform/engine/controller_registry.hpp"

#include "platform/core/quoted.hpp"
#include "platform/engine/engine_error.hpp"

#include <stdexcept>

namespace zelvane {

const ControllerType* ControllerRegistry::find(std::string_view name) const {
  const auto found = m_types.find(name);
  return found == m_types.end() ? nullptr : found->second.get();
}

const ControllerType& ControllerRegistry::get(std::string_view name) const {
  const auto* type = find(name);
  if (type == nullptr) {
    throw EngineError("no controller class " + in_quotes(name));
  }
  return *type;
}

std::vector<std::string> ControllerRegistry::names() const {
  std::vector<std::string> names;
  names.reserve(m_types.size());
  for (const auto& [name, type] : m_types) {
    names.push_back(name);
  }
  return names;
}

void ControllerRegistry::insert(ControllerType type) {
  // A copy, because the type it comes from is moved away in the same call that uses the name as
  // key.
  auto name = type.name();
  if (m_types.contains(name)) {
    throw std::logic_error("controller class " + name + " is registered twice");
  }
  m_types.emplace(std::move(name), std::make_unique<const ControllerType>(std::move(type)));
}

void ControllerRegistry::add_screens(std::initializer_list<std::string_view> names) {
  m_screens.insert(names.begin(), names.end());
}

bool ControllerRegistry::has_screen(std::string_view name) const {
  return m_screens.find(name) != m_screens.end();
}

} // namespace zelvane
