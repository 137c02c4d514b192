#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zelvane {

class Engine;
class Screen;

// Builds a screen from its layout file `NAME.json` in the engine's layout folder: elements,
// clips, templates, controllers with their fields, and bindings. Nothing is started. Throws
// EngineError naming the file and what is missing (an unknown screen, controller class,
// operation, field or element) or malformed; unknown keys are errors too, so typos fail.
//
// A layout:
//   { "elements": [ELEMENT...], "templates": [ELEMENT...], "clips": {"NAME": CLIP} }
// ELEMENT (every key but "name" optional):
//   { "name": "Panel", "active": true, "position": [x, y, z], "scale": [x, y, z],
//     "size": [w, h], "rotation": [x, y, z], "text": "<color=#faff>x</color>",
//     "text_size": 48, "text_align": "center" or "left" or "right",
//     "picture": "name or address", "colour": [r, g, b, a], "fill": 1, "interactable": true,
//     "materials": {"_Glow": 0.5},
//     "on_press": [BINDING...],
//     "input": {"on_change": [BINDING...], "on_end_edit": [BINDING...]},
//     "animator": {"states": {"STATE": "CLIP"} or ["CLIP"...], "play": "STATE",
//                  "time": "game" or "real"},
//     "audio": {"clip": "name", "volume": 1, "loop": false, "duration": 1.5, "play": false},
//     "controllers": [{"class": "TestCounter", "fields": {"step": 2, "label": "Counter"}}],
//     "children": [ELEMENT...] }
// BINDING: {"call": "Class.operation", "arg": "text"}, calling the nearest controller of that
//   class (on the element, its parents, else the first on the screen). Without "arg" an input
//   field passes the typed text and a control passes nothing.
// CLIP: {"length": 1, "loop": false,
//        "tracks": [{"element": "Child/Path", "property": "position|scale|rotation|colour|alpha",
//                    "keys": [[time, value], ...]}],
//        "events": [{"time": 0.5, "call": "Class.operation", "arg": "text"}]}
// Element fields of controllers are paths, looked up first in the controller's own template,
// then on the screen.
// An ELEMENT may also be {"include": "shared/MessageBox"}: the element of the piece file
// shared/MessageBox.json in the layout folder, {"clips": {"NAME": CLIP}, "element": ELEMENT},
// whose clips join the layout's (a clip name may not be given twice by two files). Pieces let
// every screen share one message box.
std::unique_ptr<Screen> build_screen(Engine& engine, std::string_view name);

// The names of every layout in a folder, sorted.
std::vector<std::string> layout_names(const std::filesystem::path& folder);

} // namespace zelvane
