#pragma once

#include <string>

namespace zelvane::catalogue {

// Money as the screens show it: a whole number (rounded half away from zero) of at least two
// digits, grouped by three with one blank between the groups: 0 -> "00", 7 -> "07",
// 1234567 -> "1 234 567". A value that is not a number shows as "00".
std::string money_format(double amount);

} // namespace zelvane::catalogue
