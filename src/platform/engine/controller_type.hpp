#pragma once

#include "platform/engine/controller.hpp"
#include "platform/engine/geometry.hpp"
#include "platform/tasks/task.hpp"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace zelvane {

class Element;

// The argument of an operation as its method takes it. A layout (or the automation) passes it
// as text; it is converted once, when the layout loads. A screen name is a text that must be
// one of the registry's screens when a layout gives it.
enum class ArgumentKind { none, text, integer, number, boolean, screen_name };
using OperationArgument = std::variant<std::monostate, std::string, int, float, bool>;
// Throws EngineError when the text does not fit the kind.
OperationArgument parse_argument(ArgumentKind kind, std::string_view text);

struct Operation {
  std::string name;
  ArgumentKind argument = ArgumentKind::none;
  std::function<void(Controller&, const OperationArgument&)> invoke;
};

// How a layout value becomes a field: element fields are paths, resolved on the screen.
struct FieldContext {
  std::function<Element*(std::string_view path)> find_element;
};
// Maps an element of a copied subtree to its copy (elements outside it map to themselves).
using ElementMap = std::function<Element*(Element*)>;

struct Field {
  std::string name;
  // Throws EngineError when the value does not fit the field.
  std::function<void(Controller&, const nlohmann::json&, const FieldContext&)> set;
  std::function<void(const Controller& from, Controller& to, const ElementMap&)> copy;
};

// The field types a layout can set.
void read_field(const nlohmann::json& value, bool& field, const FieldContext& context);
void read_field(const nlohmann::json& value, int& field, const FieldContext& context);
void read_field(const nlohmann::json& value, float& field, const FieldContext& context);
void read_field(const nlohmann::json& value, std::string& field, const FieldContext& context);
void read_field(const nlohmann::json& value, Vec2& field, const FieldContext& context);
void read_field(const nlohmann::json& value, Vec3& field, const FieldContext& context);
void read_field(const nlohmann::json& value, Colour& field, const FieldContext& context);
void read_field(const nlohmann::json& value, Element*& field, const FieldContext& context);
void read_field(const nlohmann::json& value, std::vector<int>& field, const FieldContext& context);
void read_field(const nlohmann::json& value, std::vector<float>& field,
                const FieldContext& context);
void read_field(const nlohmann::json& value, std::vector<std::string>& field,
                const FieldContext& context);
void read_field(const nlohmann::json& value, std::vector<Element*>& field,
                const FieldContext& context);

template <class T> void remap_field(T& /*field*/, const ElementMap& /*map*/) {}
void remap_field(Element*& field, const ElementMap& map);
void remap_field(std::vector<Element*>& field, const ElementMap& map);

// The one table of a controller class: its name, how to make one, its public operations and
// its layout fields, looked up by name.
class ControllerType {
public:
  using Factory = std::function<std::unique_ptr<Controller>()>;
  ControllerType(std::string name, Factory factory);

  const std::string& name() const { return m_name; }
  std::unique_ptr<Controller> create() const { return m_factory(); }

  const Operation* find_operation(std::string_view name) const;
  // Throws EngineError naming the class and the operation.
  const Operation& operation(std::string_view name) const;
  const Field* find_field(std::string_view name) const;
  const std::map<std::string, Field, std::less<>>& fields() const { return m_fields; }

  void add_operation(Operation operation);
  void add_field(Field field);

private:
  std::string m_name;
  Factory m_factory;
  std::map<std::string, Operation, std::less<>> m_operations;
  std::map<std::string, Field, std::less<>> m_fields;
};

namespace detail {

template <class R> inline constexpr bool is_task_v = false;
template <class T> inline constexpr bool is_task_v<Task<T>> = true;

template <class A> constexpr ArgumentKind argument_kind() {
  using Plain = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<Plain, std::string> || std::is_same_v<Plain, std::string_view>) {
    return ArgumentKind::text;
  } else if constexpr (std::is_same_v<Plain, int>) {
    return ArgumentKind::integer;
  } else if constexpr (std::is_same_v<Plain, float>) {
    return ArgumentKind::number;
  } else if constexpr (std::is_same_v<Plain, bool>) {
    return ArgumentKind::boolean;
  } else {
    static_assert(sizeof(A) == 0, "an operation takes a text, int, float or bool argument");
  }
}

template <class A> decltype(auto) argument_value(const OperationArgument& argument) {
  using Plain = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<Plain, std::string_view>) {
    return std::string_view(std::get<std::string>(argument));
  } else {
    return std::get<Plain>(argument);
  }
}

} // namespace detail

// Filled by a controller class's `static void describe(ControllerTable<Class>&)`:
//   table.operation("add", &TestCounter::add).field("step", &TestCounter::step);
// An operation is a public method taking nothing or one text, int, float or bool; one that
// returns a Task<> is started as a task of the controller (it must take its argument by value,
// since it outlives the call).
template <class T> class ControllerTable {
public:
  explicit ControllerTable(std::string name)
      : m_type(std::move(name), [] { return std::unique_ptr<Controller>(std::make_unique<T>()); }) {
  }

  template <class R, class... A>
  ControllerTable& operation(std::string name, R (T::*method)(A...)) {
    return add_operation<R, A...>(std::move(name), method);
  }
  template <class R, class... A>
  ControllerTable& operation(std::string name, R (T::*method)(A...) const) {
    return add_operation<R, A...>(std::move(name), method);
  }

  // An operation whose text argument names a screen, such as a "go to" of a button.
  template <class R, class A>
  ControllerTable& screen_operation(std::string name, R (T::*method)(A)) {
    static_assert(detail::argument_kind<A>() == ArgumentKind::text,
                  "a screen operation takes the screen's name as a text");
    add_operation<R, A>(std::move(name), method, ArgumentKind::screen_name);
    return *this;
  }

  template <class M> ControllerTable& field(std::string name, M T::*member) {
    m_type.add_field(Field{
        std::move(name),
        [member](Controller& controller, const nlohmann::json& value, const FieldContext& context) {
          read_field(value, static_cast<T&>(controller).*member, context);
        },
        [member](const Controller& from, Controller& to, const ElementMap& map) {
          auto& copy = static_cast<T&>(to).*member;
          copy = static_cast<const T&>(from).*member;
          remap_field(copy, map);
        }});
    return *this;
  }

  ControllerType take() && { return std::move(m_type); }

private:
  template <class R, class... A, class Method>
  ControllerTable& add_operation(std::string name, Method method,
                                 std::optional<ArgumentKind> named_kind = std::nullopt) {
    static_assert(sizeof...(A) <= 1, "an operation takes at most one argument");
    static_assert(std::is_void_v<R> || detail::is_task_v<R>, "an operation returns void or a Task");
    ArgumentKind kind = ArgumentKind::none;
    if constexpr (sizeof...(A) == 1) {
      kind = named_kind.value_or(detail::argument_kind<A...>());
      if constexpr (detail::is_task_v<R>) {
        static_assert((!std::is_reference_v<A> && ...) &&
                          (!std::is_same_v<std::remove_cvref_t<A>, std::string_view> && ...),
                      "a task operation takes its argument by value");
      }
    }
    m_type.add_operation(Operation{
        std::move(name), kind, [method](Controller& controller, const OperationArgument& argument) {
          auto& self = static_cast<T&>(controller);
          if constexpr (detail::is_task_v<R>) {
            if constexpr (sizeof...(A) == 0) {
              self.start_task((self.*method)());
            } else {
              self.start_task((self.*method)(detail::argument_value<A...>(argument)));
            }
          } else if constexpr (sizeof...(A) == 0) {
            (self.*method)();
          } else {
            (self.*method)(detail::argument_value<A...>(argument));
          }
        }});
    return *this;
  }

  ControllerType m_type;
};

} // namespace zelvane
