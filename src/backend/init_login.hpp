#pragma once

#include "platform/engine/controller_type.hpp"
#include "platform/tasks/task.hpp"

#include <string>

namespace zelvane::backend {

// The login form `login`: name and password fields, the password shown or masked behind the
// eye control, and the cloud login that stores the token and returns to `welcome`.
class InitLogin final : public Controller {
public:
  static void describe(ControllerTable<InitLogin>& table);

  void frame(float delta) override;

  void LoginNow();
  void HidePass();
  void ShowPass();
  Task<> FS_Login(std::string username, std::string password);

private:
  void refused() const;
};

} // namespace zelvane::backend
