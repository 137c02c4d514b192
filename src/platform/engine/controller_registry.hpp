#pragma once

#include "platform/engine/controller_type.hpp"

#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zelvane {

// Maps controller class names, as layouts write them, to their tables. Each subsystem adds its
// classes in one function, e.g. `void register_local_controllers(ControllerRegistry&)`.
class ControllerRegistry {
public:
  // T is default-constructible and may declare `static void describe(ControllerTable<T>&)`.
  template <class T> void add(std::string name) {
    ControllerTable<T> table(std::move(name));
    if constexpr (requires { T::describe(table); }) {
      T::describe(table);
    }
    insert(std::move(table).take());
  }

  const ControllerType* find(std::string_view name) const;
  // Throws EngineError for an unknown class.
  const ControllerType& get(std::string_view name) const;
  std::vector<std::string> names() const;

  // The screens a layout may name as the argument of a screen operation.
  void add_screens(std::initializer_list<std::string_view> names);
  bool has_screen(std::string_view name) const;

private:
  // Throws std::logic_error when the name is taken.
  void insert(ControllerType type);
  std::map<std::string, std::unique_ptr<const ControllerType>, std::less<>> m_types;
  std::set<std::string, std::less<>> m_screens;
};

} // namespace zelvane
