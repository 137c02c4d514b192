#pragma once

#include "platform/engine/controller_type.hpp"

namespace zelvane::local {

// The local profile Lprofile: its level, experience and bar.
class LprofileInt final : public Controller {
public:
  void start() override;
};

} // namespace zelvane::local
