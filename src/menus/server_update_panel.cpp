/*
 * Decides whether the panel of granted special packs is due, and fills and opens it. The two
 * functions share one stored mark: open_server_update writes "read", and server_update_due answers
 * no once it finds that value. Opening does not ask whether the panel is due, so that check is
 * left to the caller.
 */
#include "menus/server_update_panel.hpp"

#include "menus/cached_pack_picture.hpp"
#include "menus/player_state.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/animator.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/screen.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

namespace zelvane::menus {

namespace {

constexpr std::string_view k_read = "read";
constexpr std::string_view k_rewards = "newserverpanel/Scroll View/Viewport/Content/rewards/b0";

} // namespace

bool server_update_due(const PreferenceStore& preferences, std::string_view token) {
  return token.find('|') != std::string_view::npos &&
         preferences.get_text(keys::k_update_server) != k_read;
}

void open_server_update(Screen& screen, PreferenceStore& preferences,
                        const catalogue::PackImageCache& cache) {
  const auto opened = parse_opened(preferences.get_text(keys::k_g_opened));
  if (!opened) {
    log().error("the special packs opened are not five numbers; no update panel");
    return;
  }
  // Marked only after the counts could be read, so an unreadable `G:OPENED` leaves the panel due
  // for another time.
  preferences.set_text(keys::k_update_server, std::string(k_read));
  log().debug("[ NewServerManager] >> " + std::to_string(opened->at(0)) + " " +
              std::to_string(opened->at(1)));
  if (auto* animator = screen.get("newservermenu").animator()) {
    animator->play("open");
  }
  for (std::size_t i = 0; i < opened->size(); ++i) {
    const auto slot = std::to_string(i + 1);
    // Widened first: the backend's count could be the smallest int, whose negation overflows.
    const auto granted = -static_cast<long long>(opened->at(i));
    // A stored count of -3 for the first kind shows as "x3" in `btext01`.
    screen.get("btext0" + slot).set_text("x" + std::to_string(granted));
  }
  auto& list = screen.get("newserverpanel/Scroll View/Viewport/Content");
  list.set_position({list.position().x, 0.0F, list.position().z});
  for (std::size_t i = 0; i < opened->size(); ++i) {
    const auto slot = std::to_string(i + 1);
    // The slot number completes both names: slot 1 puts picture "901" on the element whose path
    // ends in `rewards/b01`.
    UpdateImageFromUrlQuickly(cache, screen.get(std::string(k_rewards) + slot), "90" + slot, 1.0F);
  }
}

} // namespace zelvane::menus
