/*
 * Turns layout text and JSON into typed arguments and fields, and keeps the by-name tables of a
 * controller class. parse_argument picks the variant alternative by kind; the read_field overloads
 * check the JSON's type before converting and throw EngineError on a mismatch. When fields are
 * copied, remap_field passes element pointers through the map. ControllerType fills its tables
 * through the add methods, where a repeated name is a std::logic_error, and serves them through
 * the find methods.
 */
#include "platform/engine/controller_type.hpp"

#include "platform/core/number_text.hpp"
#include "platform/core/quoted.hpp"
#include "platform/engine/engine_error.hpp"

#include <nlohmann/json.hpp>

#include <charconv>
#include <string>

namespace zelvane {

namespace {

template <class Number> Number parse_number(std::string_view text, const char* what) {
  const auto value = whole_number<Number>(text);
  if (!value) {
    throw EngineError(in_quotes(text) + " is not " + what);
  }
  return *value;
}

// The caller works out `fits`, so one check can cover an array's size as well as its type.
void expect_type(const nlohmann::json& value, bool fits, const char* what) {
  if (!fits) {
    throw EngineError("expected " + std::string(what) + ", found " + value.dump());
  }
}

// Whole numbers pass too, so a layout may write 1 for 1.0.
float read_float(const nlohmann::json& value) {
  expect_type(value, value.is_number(), "a number");
  return value.get<float>();
}

// Takes from 2 to Count numbers, which keeps the index in range. Places without a number stay 0:
// [5, 6] read with a Count of 3 gives 5, 6, 0.
template <std::size_t Count> std::array<float, Count> read_floats(const nlohmann::json& value) {
  expect_type(value, value.is_array() && value.size() >= 2 && value.size() <= Count,
              Count == 4 ? "an array of 3 or 4 numbers" : "an array of 2 or 3 numbers");
  std::array<float, Count> numbers{};
  for (std::size_t i = 0; i < value.size(); ++i) {
    numbers.at(i) = read_float(value[i]);
  }
  return numbers;
}

// A JSON null deliberately means no element, while a path that finds nothing is an error.
Element* read_element(const nlohmann::json& value, const FieldContext& context) {
  if (value.is_null()) {
    return nullptr;
  }
  expect_type(value, value.is_string(), "an element path");
  const auto path = value.get<std::string>();
  auto* element = context.find_element(path);
  if (element == nullptr) {
    throw EngineError("no element " + in_quotes(path));
  }
  return element;
}

// The list is built apart and returned whole, so a bad item throws before the caller's field is
// assigned.
template <class Item, class Read>
std::vector<Item> read_list(const nlohmann::json& value, Read read) {
  expect_type(value, value.is_array(), "an array");
  std::vector<Item> items;
  items.reserve(value.size());
  for (const auto& item : value) {
    items.push_back(read(item));
  }
  return items;
}

} // namespace

// The alternative stored here must be the one argument_value later asks for with std::get. A
// screen name is kept as plain text; whether the screen exists is not checked here.
OperationArgument parse_argument(ArgumentKind kind, std::string_view text) {
  switch (kind) {
  case ArgumentKind::none:
    return std::monostate{};
  case ArgumentKind::text:
  case ArgumentKind::screen_name:
    return std::string(text);
  case ArgumentKind::integer:
    return parse_number<int>(text, "an integer");
  case ArgumentKind::number:
    return parse_number<float>(text, "a number");
  case ArgumentKind::boolean:
    // The match is exact: "True" or "yes" throws.
    if (text == "true" || text == "1") {
      return true;
    }
    if (text == "false" || text == "0") {
      return false;
    }
    throw EngineError(in_quotes(text) + " is not true or false");
  }
  // Reached only with a value outside the enumerators, since each case above returns or throws.
  return std::monostate{};
}

void read_field(const nlohmann::json& value, bool& field, const FieldContext& /*context*/) {
  expect_type(value, value.is_boolean(), "true or false");
  field = value.get<bool>();
}

void read_field(const nlohmann::json& value, int& field, const FieldContext& /*context*/) {
  // A JSON 2.0 is held as a floating-point value, so it is refused here.
  expect_type(value, value.is_number_integer(), "an integer");
  field = value.get<int>();
}

void read_field(const nlohmann::json& value, float& field, const FieldContext& /*context*/) {
  field = read_float(value);
}

void read_field(const nlohmann::json& value, std::string& field, const FieldContext& /*context*/) {
  expect_type(value, value.is_string(), "a text");
  field = value.get<std::string>();
}

void read_field(const nlohmann::json& value, Vec2& field, const FieldContext& /*context*/) {
  expect_type(value, value.is_array() && value.size() == 2, "an array of 2 numbers");
  field = {read_float(value[0]), read_float(value[1])};
}

void read_field(const nlohmann::json& value, Vec3& field, const FieldContext& /*context*/) {
  const auto numbers = read_floats<3>(value);
  field = {numbers[0], numbers[1], numbers[2]};
}

void read_field(const nlohmann::json& value, Colour& field, const FieldContext& /*context*/) {
  // read_floats<4> alone would let two numbers through, so the lower bound of three is checked
  // first.
  expect_type(value, value.is_array() && (value.size() == 3 || value.size() == 4),
              "an array of 3 or 4 numbers");
  const auto numbers = read_floats<4>(value);
  // Without a fourth number numbers[3] is 0, so the size decides: [1, 0, 0] becomes 1, 0, 0 with
  // alpha 1.
  field = {numbers[0], numbers[1], numbers[2], value.size() == 4 ? numbers[3] : 1.0F};
}

void read_field(const nlohmann::json& value, Element*& field, const FieldContext& context) {
  field = read_element(value, context);
}

void read_field(const nlohmann::json& value, std::vector<int>& field, const FieldContext& context) {
  // Each item goes through the single-value overload, so lists and single fields accept the same
  // values.
  field = read_list<int>(value, [&](const nlohmann::json& item) {
    int number = 0;
    read_field(item, number, context);
    return number;
  });
}

void read_field(const nlohmann::json& value, std::vector<float>& field,
                const FieldContext& /*context*/) {
  field = read_list<float>(value, read_float);
}

void read_field(const nlohmann::json& value, std::vector<std::string>& field,
                const FieldContext& context) {
  field = read_list<std::string>(value, [&](const nlohmann::json& item) {
    std::string text;
    read_field(item, text, context);
    return text;
  });
}

// A null item stays in the list as a nullptr entry, so positions match the layout's array.
void read_field(const nlohmann::json& value, std::vector<Element*>& field,
                const FieldContext& context) {
  field = read_list<Element*>(
      value, [&](const nlohmann::json& item) { return read_element(item, context); });
}

// The map is called for a null field too, so it has to accept nullptr.
void remap_field(Element*& field, const ElementMap& map) { field = map(field); }

void remap_field(std::vector<Element*>& field, const ElementMap& map) {
  for (auto& element : field) {
    element = map(element);
  }
}

ControllerType::ControllerType(std::string name, Factory factory)
    : m_name(std::move(name)), m_factory(std::move(factory)) {}

// Adding entries does not move a map's existing nodes, so a pointer given out here survives later
// declarations.
const Operation* ControllerType::find_operation(std::string_view name) const {
  const auto found = m_operations.find(name);
  return found == m_operations.end() ? nullptr : &found->second;
}

const Operation& ControllerType::operation(std::string_view name) const {
  const auto* found = find_operation(name);
  if (found == nullptr) {
    throw EngineError("controller " + m_name + " has no operation " + in_quotes(name));
  }
  return *found;
}

const Field* ControllerType::find_field(std::string_view name) const {
  const auto found = m_fields.find(name);
  return found == m_fields.end() ? nullptr : &found->second;
}

void ControllerType::add_operation(Operation operation) {
  // Copied because the operation is moved in the same call; the error message needs the name as
  // well.
  const auto name = operation.name;
  if (!m_operations.emplace(name, std::move(operation)).second) {
    throw std::logic_error("controller " + m_name + " declares operation " + name + " twice");
  }
}

void ControllerType::add_field(Field field) {
  const auto name = field.name;
  if (!m_fields.emplace(name, std::move(field)).second) {
    throw std::logic_error("controller " + m_name + " declares field " + name + " twice");
  }
}

} // namespace zelvane
