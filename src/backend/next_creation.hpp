#pragma once

#include "platform/engine/controller_type.hpp"
#include "platform/tasks/task.hpp"

#include <string>

namespace zelvane::backend {

// The account-creation screen `signup`: pages 0 (name), 1 (password twice), 2 (welcome) and 3
// (closing), the name check before page 1 and the sign-up as page 2 shows. A guest's token goes
// along so that its progress moves to the new account.
class nextcreation final : public Controller {
public:
  static void describe(ControllerTable<nextcreation>& table);

  void start() override;

  void NextRequest(int towards);
  Task<> loadandwait(int oldone, int towards);
  Task<> FS_Usercheck(int oldone, int towards);
  Task<> FS_SendData();

private:
  void show_error(std::string message) const;
  void name_answer(bool free, int oldone, int towards);
};

} // namespace zelvane::backend
