/*
 * Finds a screen's layout file by name, parses it and has a ScreenBuilder fill a new Screen from
 * it. A bad name, a missing file and broken JSON all end in an EngineError before a Screen is
 * made; a fault found later, while building, destroys the half-built one. layout_names lists what
 * a folder offers.
 */
#include "platform/layout/layout_loader.hpp"

#include "platform/core/quoted.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/engine_error.hpp"
#include "platform/engine/screen.hpp"
#include "platform/layout/screen_builder.hpp"
#include "platform/store/atomic_file.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace zelvane {

namespace {

bool valid_screen_name(std::string_view name) {
  // The empty test must come first, since front() needs a character. "../a" fails for its dot and
  // "a/b" for its slash; a zero character would end the path early in system calls.
  return !name.empty() && name.front() != '.' &&
         name.find_first_of("/\\") == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

} // namespace

std::unique_ptr<Screen> build_screen(Engine& engine, std::string_view name) {
  // Screen names come from layouts and game data; they never leave the layout folder.
  if (!valid_screen_name(name)) {
    throw EngineError("no screen " + in_quotes(name));
  }
  const auto file_name = std::string(name) + ".json";
  const auto text = read_file(engine.layout_file(file_name));
  if (!text) {
    throw EngineError("no screen " + in_quotes(name) + " (no layout " + file_name + ")");
  }
  // Must outlive the builder below, whose cursors point into it until build returns.
  nlohmann::json layout;
  try {
    layout = nlohmann::json::parse(*text);
  } catch (const nlohmann::json::parse_error& broken) {
    throw EngineError("layout " + file_name + " is not valid JSON: " + broken.what());
  }
  auto screen = std::make_unique<Screen>(std::string(name), engine);
  ScreenBuilder(engine, *screen).build(JsonCursor(layout, "layout " + file_name));
  return screen;
}

std::vector<std::string> layout_names(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  // Does not go into subfolders, so pieces such as shared/MessageBox.json are not listed. A folder
  // that cannot be opened throws std::filesystem::filesystem_error.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") {
      names.push_back(entry.path().stem().string());
    }
  }
  // Directory order is unspecified, so sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

} // namespace zelvane
