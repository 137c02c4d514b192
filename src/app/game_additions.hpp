#pragma once

#include <filesystem>
#include <functional>
#include <optional>

namespace zelvane {

class ControllerRegistry;

// What a program built on the game adds to it, such as the tests' driver with its test
// screens: controller classes beside the game's, and a folder of layouts beside its own.
struct GameAdditions {
  std::function<void(ControllerRegistry&)> register_controllers;
  std::optional<std::filesystem::path> layouts_folder;
};

} // namespace zelvane
