#pragma once

#include <string_view>

namespace zelvane::server {

// The stock file the server sells when none is given.
std::string_view default_stock_text();

} // namespace zelvane::server
