#pragma once

#include "server/http/answer.hpp"
#include "server/http/request.hpp"

#include <optional>
#include <string_view>

namespace zelvane::server {

inline constexpr std::string_view k_card_pictures = "/vrell/cards/";
inline constexpr std::string_view k_pack_pictures = "/vrell/packs/";

// /vrell/cards/COLL/NUMBER.jpg: the server's own picture of that card; 404 for a card that
// cannot exist.
Answer card_picture(const Request& request);

// /vrell/packs/ID.png: the picture of pack list record ID; 404 for an id without one.
Answer pack_picture(const Request& request);

} // namespace zelvane::server
