#pragma once

#include "platform/engine/controller_type.hpp"

#include <string>

namespace zelvane {

class Element;

// The button navigator: a click sound, the leaving animation of the scrolling menu, and the
// next screen a moment later.
class fadegoto final : public Controller {
public:
  static void describe(ControllerTable<fadegoto>& table);

  void Gotothe(const std::string& name);
  // Stores on which page the menu opens its scrolling menu (`WF`), then goes to `menu1.1`.
  void SetGTMfrom(int wf);
  // The same, going to the local menu `Lmenu`.
  void Set_L_GTMfrom(int wf);

  // The element whose audio source is the button sound, played when `SE:SFX` is 1.
  Element* buttonsound = nullptr;

private:
  void remember_page(int wf) const;
};

} // namespace zelvane
