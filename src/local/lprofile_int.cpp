#include "local/lprofile_int.hpp"

#include "catalogue/parts/experience_bar.hpp"
#include "platform/engine/engine.hpp"

namespace zelvane::local {

void LprofileInt::start() {
  start_task(catalogue::LoadXPbar(screen(), engine().preferences(), catalogue::k_LprofileInt_bar));
}

} // namespace zelvane::local
