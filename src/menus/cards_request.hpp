#pragma once

#include <string>
#include <string_view>

namespace zelvane {
class Engine;
}

namespace zelvane::menus {

// The cloud form of the player's cards request for one collection
// (center2gen?call=getcards&params=COLL||TOKEN), as the inventory and the pack tiles send it.
std::string cards_address(const Engine& engine, std::string_view collection_id);

} // namespace zelvane::menus
