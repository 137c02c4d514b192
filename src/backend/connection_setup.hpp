#pragma once

#include "platform/engine/controller_type.hpp"
#include "platform/tasks/task.hpp"

#include <filesystem>
#include <string>

namespace zelvane::backend {

// The connection screen `setup`: which backend the game uses, another address typed and
// checked with the state probe before it is saved, or the built-in backend again. A saved
// choice applies from the next start of the game, which reads settings.json.
class ConnectionSetup final : public Controller {
public:
  static void describe(ControllerTable<ConnectionSetup>& table);

  void start() override;

  Task<> CheckAndSave();
  void UseBuiltIn();

private:
  void say(std::string text) const;
  std::filesystem::path settings_file() const;
};

} // namespace zelvane::backend
