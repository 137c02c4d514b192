#include "state/diagnostic_test.hpp"

#include "platform/core/log.hpp"

namespace zelvane::state {

void Test::start() {
  log().warning("hello");
  // Elements of the 2D engine carry no skinned meshes, so the list is always empty.
  log().warning("");
}

} // namespace zelvane::state
