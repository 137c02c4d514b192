/*
 * Keeps one opener for the whole process and hands it the community link from the settings.
 */
#include "backend/community_link.hpp"

#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "state/settings.hpp"

namespace zelvane::backend {

namespace {

LinkOpener& opener() {
  static LinkOpener installed;
  return installed;
}

} // namespace

void set_link_opener(LinkOpener link_opener) { opener() = std::move(link_opener); }

void open_community_link(const Engine& engine) {
  const auto& link = engine.settings().community_link;
  if (link.empty()) {
    log().warning("community link: no community_link is set");
    return;
  }
  // An empty std::function tests false, and calling it would throw std::bad_function_call, so this
  // test must stay ahead of the call below.
  if (!opener()) {
    log().debug("community link: " + link + " (no system opener here)");
    return;
  }
  if (!opener()(link)) {
    log().warning("community link: the system could not open " + link);
  }
}

} // namespace zelvane::backend
