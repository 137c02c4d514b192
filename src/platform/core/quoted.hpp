#pragma once

#include <string>
#include <string_view>

namespace zelvane {

// A name as error messages show it: "Lmenu".
inline std::string in_quotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

} // namespace zelvane
