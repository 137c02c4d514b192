#include "app/all_controllers.hpp"

#include "app/test_controllers.hpp"

namespace zelvane {

void register_all_controllers(ControllerRegistry& registry) { register_test_controllers(registry); }

} // namespace zelvane
