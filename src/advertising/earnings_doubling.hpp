#pragma once

#include "platform/tasks/task.hpp"

namespace zelvane {

// What a reveal controller offers the advertising controller of its screen: the routine that
// doubles the earnings of the pack just revealed, run once a rewarded advertisement was watched
// to its end. The online reveal (`NextCard`) implements it.
class EarningsDoubling {
public:
  EarningsDoubling() = default;
  EarningsDoubling(const EarningsDoubling&) = default;
  EarningsDoubling& operator=(const EarningsDoubling&) = default;
  EarningsDoubling(EarningsDoubling&&) = default;
  EarningsDoubling& operator=(EarningsDoubling&&) = default;
  virtual ~EarningsDoubling() = default;

  virtual Task<> FS_DoubleTheEarn() = 0;
};

} // namespace zelvane
