#pragma once

#include <functional>
#include <string>

namespace zelvane {
class Engine;
}

namespace zelvane::backend {

// Opens an address outside the game; false when the system could not. The window sets the
// system's opener; without one (headless runs) the link is only logged.
using LinkOpener = std::function<bool(const std::string& address)>;
void set_link_opener(LinkOpener opener);

// Opens the community link of the settings. A missing setting is logged and nothing opens.
void open_community_link(const Engine& engine);

} // namespace zelvane::backend
