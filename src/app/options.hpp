#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zelvane {

// The command line of `zelvane`.
struct Options {
  bool help = false;
  bool headless = false;
  // A script file, or "-" for standard input.
  std::optional<std::string> script;
  std::optional<std::string> data_dir;
  std::optional<std::uint64_t> seed;
  // A base address, or "none" for no backend.
  std::optional<std::string> server;
};

// Throws std::invalid_argument with a message for the player.
Options parse_options(std::span<const std::string_view> arguments);

std::string_view usage();

} // namespace zelvane
