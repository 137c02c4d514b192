/*
 * Fills the online profile when its screen starts. The news is put up at once, while the
 * experience bar runs as a task that can go on after start() has returned. A screen without an
 * admanager skips the rewarded ad and is filled all the same.
 */
#include "menus/profile_init.hpp"

#include "advertising/admanager.hpp"
#include "catalogue/pack_list.hpp"
#include "catalogue/parts/experience_bar.hpp"
#include "catalogue/parts/pack_image_cache.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

namespace zelvane::menus {

// The level and experience keys are two of those store_player_state writes, so the bar shows the
// last state stored.
const catalogue::ExperienceBarVariant k_ProfileInit_bar{
    .form = catalogue::ExperienceBarForm::menu,
    .level_key = keys::k_g_level,
    .experience_key = keys::k_g_xp,
    .bar = "liquid",
    .level_text = "level_text",
    .style = catalogue::LevelTextStyle::level,
    .extra = catalogue::ExperienceBarExtra::progress_and_name};

void ProfileInit::start() {
  if (auto* ads = screen().find_controller<admanager>()) {
    ads->LoadRewardedAd();
  }
  auto& preferences = engine().preferences();
  if (preferences.get_text(keys::k_guest_username).empty()) {
    screen().get("transferdatabtn").hide();
  }
  PutEmOnDaNews();
  start_task(catalogue::LoadXPbar(screen(), preferences, k_ProfileInit_bar));
}

void ProfileInit::PutEmOnDaNews() {
  const catalogue::PackImageCache cache(engine().data_folder());
  for (const auto& record :
       catalogue::parse_pack_list(engine().preferences().get_text(keys::k_stockcache))) {
    log().debug("pack list record " + std::string(record.id()));
    if (!record.is_news()) {
      continue;
    }
    screen().get("line_text").set_text(std::string(record.price_text()));
    const auto id = std::string(record.id());
    const auto picture = cache.load(id);
    log().debug("found an image in storage " + id);
    // The text is already set here, so a news record whose picture does not load still shows its
    // words and leaves `promotionimg` as it was. The loaded picture serves only as a check: the
    // element is given the path of the file.
    if (picture) {
      screen().get("promotionimg").set_picture("file://" + cache.file_of(id)->string());
    }
  }
}

} // namespace zelvane::menus
