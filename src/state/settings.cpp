/*
 * Maps each backend mode to a fixed name; the views refer to string literals and stay valid
 * throughout.
 */
#include "state/settings.hpp"

namespace zelvane {

std::string_view backend_mode_name(BackendMode mode) {
  switch (mode) {
  case BackendMode::embedded:
    return "embedded";
  case BackendMode::remote:
    return "remote";
  case BackendMode::none:
    return "none";
  }
  // Reached only by a value outside the enumerators.
  return "embedded";
}

} // namespace zelvane
