#pragma once

#include <string>
#include <string_view>
#include <vector>

// The inventory's row of collection buttons, made from the cached pack list.
namespace zelvane::menus {

struct CollectionButton {
  // The record id the button stands for ("001", "00901").
  std::string id;
  std::string name;
  // The load argument its press passes: the id without its leading zeros, ",2,false".
  std::string argument;
};

// One button per record whose id holds "00" and whose name is not "test", in the order of the
// list; then, since the pack list has no record of its own for the mythical collections
// "00901" to "00905", one button for each special pack record ("901-" .. "905-") that sells
// them, named as that pack and opening its mythical collection, unless a record already gave
// that collection its button.
std::vector<CollectionButton> collection_buttons(std::string_view stockcache);

} // namespace zelvane::menus
