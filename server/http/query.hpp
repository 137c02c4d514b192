#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zelvane::server {

// "%41" and friends decoded; "+" stays "+". Nullopt for a broken escape.
std::optional<std::string> percent_decode(std::string_view text);

// The key=value pairs of a query, decoded. Nullopt for a broken escape or a key given twice: a
// request that says two things is refused rather than guessed at.
std::optional<std::vector<std::pair<std::string, std::string>>> parse_query(std::string_view query);

} // namespace zelvane::server
