#pragma once

#include "catalogue/parts/experience_bar.hpp"
#include "platform/engine/controller_type.hpp"

namespace zelvane::local {

// The local profile Lprofile: its level, experience and bar.
class LprofileInt final : public Controller {
public:
  void start() override;
};

// The experience bar of the local profile, filled by LoadXPbar.
extern const catalogue::ExperienceBarVariant k_LprofileInt_bar;

} // namespace zelvane::local
