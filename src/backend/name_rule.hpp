#pragma once

#include <string_view>

namespace zelvane::backend {

// The rule of account names and passwords: one or more ASCII letters or digits, nothing else.
// The device checks no length; the backend refuses names longer than it keeps.
bool follows_name_rule(std::string_view text);

} // namespace zelvane::backend
