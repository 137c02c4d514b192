#pragma once

#include "platform/engine/controller_type.hpp"

namespace zelvane {
class Element;
}

namespace zelvane::online {

// The closed pack of the booster screen: it keeps the card away until the player taps the
// pack, then tears the pack open and pops the card out for the reveal.
class LaunchAnim final : public Controller {
public:
  static void describe(ControllerTable<LaunchAnim>& table);

  void start() override;

  void Launch();

  // The tear-open sound.
  Element* zipbooster = nullptr;

private:
  Element* m_cardobj = nullptr;
  // The reveal's tap hint, shown once the pack is open so that the closed pack asks for one
  // tap only.
  Element* m_tap_hint = nullptr;
};

} // namespace zelvane::online
