#pragma once

#include "server/server.hpp"

#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace zelvane::server {

struct ShowHelp {};

struct OptionError {
  std::string message;
};

// The server the command line asks for. A --stock file is read here, so that a missing file is
// an option error.
std::variant<ServerConfig, ShowHelp, OptionError>
parse_options(std::span<const std::string_view> arguments);

std::string_view usage_text();

} // namespace zelvane::server
