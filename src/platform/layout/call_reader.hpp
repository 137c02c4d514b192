#pragma once

#include "platform/engine/controller_type.hpp"
#include "platform/layout/json_cursor.hpp"

#include <string>

namespace zelvane {

class ControllerRegistry;

// What a binding or a clip event calls: "Class.operation" with its argument as written.
struct CallText {
  std::string class_name;
  std::string operation;
};

// {"call": "Class.operation", ...} of `node`; `kind` names the node in the message when the
// call is missing ("a binding", "an event"). Split at the last dot, so that class names may
// not but operations never hold one.
CallText read_call(const JsonCursor& node, std::string_view kind);

// The operation the registry knows by those names; a layout fault at `where` otherwise.
const Operation& checked_operation(const ControllerRegistry& registry, const CallText& call,
                                   const JsonCursor& where);

// The argument `text` as the operation takes it; a layout fault at `where` when it does not
// fit, or names a screen the registry does not know.
OperationArgument parsed_argument(const ControllerRegistry& registry, const Operation& operation,
                                  const std::string& text, const JsonCursor& where);

} // namespace zelvane
