#pragma once

#include "catalogue/parts/experience_bar.hpp"
#include "platform/engine/controller_type.hpp"

namespace zelvane::menus {

// The online profile `profile`: the player's name, level and experience bar, the news line of
// the pack list with its picture, and for a guest the way to turn the guest into an account
// (`transferdatabtn`). It reads only the preference store and the pack-picture files.
class ProfileInit final : public Controller {
public:
  void start() override;

  // The news record's text in `line_text` and its picture in `promotionimg`; the last news
  // record of the pack list wins, and without one both stay as laid out.
  void PutEmOnDaNews();
};

// The experience bar of the online profile, filled by LoadXPbar.
extern const catalogue::ExperienceBarVariant k_ProfileInit_bar;

} // namespace zelvane::menus
