/*
 * Counts a number up or down on a text element, one frame at a time, in a coroutine that
 * StartNumberAnimation hands to a controller. Each frame turns the elapsed time into a share of
 * the distance, and number_text formats the result.
 */
#include "catalogue/parts/number_animation.hpp"

#include "catalogue/money_format.hpp"
#include "platform/engine/controller.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/tasks/awaitables.hpp"

#include <algorithm>

namespace zelvane::catalogue {

std::string number_text(int value, NumberStyle style) {
  return style == NumberStyle::money ? money_format(value) : std::to_string(value);
}

Task<> AnimateNumber(const Engine& engine, Element& target, int start, int end, float time,
                     std::string extra, NumberStyle style) {
  float elapsed = 0.0F;
  while (elapsed < time) {
    const double t = std::clamp(static_cast<double>(elapsed) / static_cast<double>(time), 0.0, 1.0);
    // From 0 to 10 over 1 second, an elapsed 0.25 gives 2.5, shown as 2. Subtracting in double
    // keeps distant ends from overflowing an int.
    const double value = start + (static_cast<double>(end) - start) * t;
    target.set_text(number_text(static_cast<int>(value), style) + extra);
    elapsed += engine.delta();
    co_await next_frame();
  }
  // The loop stops before the share reaches 1, so the exact end value is written here.
  target.set_text(number_text(end, style) + extra);
}

void StartNumberAnimation(Controller& owner, Element& target, NumberStyle style, int startNumber,
                          int endNumber, float duration, std::string extra) {
  owner.start_task(AnimateNumber(owner.engine(), target, startNumber, endNumber, duration,
                                 std::move(extra), style));
}

} // namespace zelvane::catalogue
