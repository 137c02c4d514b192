#pragma once

#include "platform/tasks/task.hpp"

#include <string>

namespace zelvane {
class Controller;
class Element;
class Engine;
} // namespace zelvane

// The count-up of an amount on a text, used for money on the main page and earnings on the
// reveal.
namespace zelvane::catalogue {

enum class NumberStyle {
  // In the money format ("1 234"), as the main page shows money.
  money,
  // As a plain decimal integer, as the reveal shows earnings.
  plain,
};

std::string number_text(int value, NumberStyle style);

// Shows on `target`, every frame for `time` seconds of game time, the value moving linearly
// from `start` to `end` (truncated to a whole number) followed by `extra`, then `end` followed
// by `extra`. A time of 0 shows the end value at once. `target` must outlive the task.
Task<> AnimateNumber(const Engine& engine, Element& target, int start, int end, float time,
                     std::string extra, NumberStyle style);

// Starts AnimateNumber on `target` as a task of `owner`.
void StartNumberAnimation(Controller& owner, Element& target, NumberStyle style, int startNumber,
                          int endNumber, float duration, std::string extra);

} // namespace zelvane::catalogue
