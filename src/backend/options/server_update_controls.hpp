#pragma once

#include "platform/engine/controller_type.hpp"
#include "platform/tasks/task.hpp"

namespace zelvane {

class Element;

// The close control of the main page's server-update panel.
class NewServerManager final : public Controller {
public:
  static void describe(ControllerTable<NewServerManager>& table);

  void closePanel();
};

// Puts the server-update panel's list back at its top twice shortly after it starts, since
// the panel may open while its list is still being filled.
class ResetScrollPosition final : public Controller {
public:
  static void describe(ControllerTable<ResetScrollPosition>& table);

  void start() override;

  // The scroll view served; its own element when the screen sets none.
  Element* scrollRect = nullptr;

private:
  Task<> reset();
  void to_top() const;
};

} // namespace zelvane
