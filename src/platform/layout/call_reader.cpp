/*
 * Reads the "call" and "arg" of bindings and clip events and checks them against the registry
 * while the layout loads. A caller first splits the name with read_call, then looks it up with
 * checked_operation, and then has parsed_argument convert the text for that operation. Errors from
 * the registry or the argument parser are thrown again with the place in the layout in front.
 */
#include "platform/layout/call_reader.hpp"

#include "platform/core/quoted.hpp"
#include "platform/engine/controller_registry.hpp"
#include "platform/engine/engine_error.hpp"

namespace zelvane {

CallText read_call(const JsonCursor& node, std::string_view kind) {
  const auto call = node.member("call");
  if (!call) {
    node.fail(std::string(kind) + " needs \"call\"");
  }
  const auto text = call->text();
  const auto dot = text.rfind('.');
  // Refuses "open" (no dot), ".open" (no class) and "Menu." (no operation), so both halves are
  // non-empty below.
  if (dot == std::string::npos || dot == 0 || dot + 1 == text.size()) {
    node.fail("expected \"Class.operation\", found " + in_quotes(text));
  }
  return {text.substr(0, dot), text.substr(dot + 1)};
}

const Operation& checked_operation(const ControllerRegistry& registry, const CallText& call,
                                   const JsonCursor& where) {
  try {
    // ScreenBuilder stores the address of the returned operation in its bindings, so the operation
    // must stay in place as long as they do.
    return registry.get(call.class_name).operation(call.operation);
  } catch (const EngineError& missing) {
    where.fail(missing.what());
  }
}

OperationArgument parsed_argument(const ControllerRegistry& registry, const Operation& operation,
                                  const std::string& text, const JsonCursor& where) {
  // Checked before parsing, and for an empty text too, so a wrong screen name shows up at load and
  // not at the press.
  if (operation.argument == ArgumentKind::screen_name && !registry.has_screen(text)) {
    where.fail(operation.name + " names no screen of the game: " + in_quotes(text));
  }
  try {
    return parse_argument(operation.argument, text);
  } catch (const EngineError& wrong) {
    where.fail("the argument of " + operation.name + ": " + wrong.what());
  }
}

} // namespace zelvane
