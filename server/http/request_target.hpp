#pragma once

#include "server/http/request.hpp"

#include <optional>
#include <string_view>

namespace zelvane::server {

// A request with the path and the decoded query of `target` ("/center2gen?call=getdata&..."),
// its body and headers still empty; nullopt for a query that cannot be read.
std::optional<Request> request_of_target(Method method, std::string_view target);

} // namespace zelvane::server
