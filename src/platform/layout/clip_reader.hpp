#pragma once

#include "platform/layout/json_cursor.hpp"

#include <memory>
#include <string>

namespace zelvane {

class ControllerRegistry;
struct AnimationClip;

// A clip of a layout:
//   {"length": 1, "loop": false,
//    "tracks": [{"element": "Child/Path", "property": "position|scale|rotation|colour|alpha",
//                "keys": [[time, value], ...]}],
//    "events": [{"time": 0.5, "call": "Class.operation", "arg": "text"}]}
// An event's operation must be one the registry knows, with an argument that fits; whether
// the screen has such a controller is for the screen to check once it is built.
std::shared_ptr<const AnimationClip> read_clip(const std::string& name, const JsonCursor& node,
                                               const ControllerRegistry& registry);

} // namespace zelvane
