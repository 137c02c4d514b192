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
};

} // namespace zelvane::online
