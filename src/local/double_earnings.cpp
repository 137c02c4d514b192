/*
 * Credits the stored earnings of a pack a second time and shows the total on the screen.
 */
#include "local/double_earnings.hpp"

#include "platform/engine/element.hpp"
#include "platform/engine/screen.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

#include <string>

namespace zelvane::local {

namespace {

constexpr Colour k_gold{0.9562264F, 0.8324433F, 0.0F, 1.0F};

} // namespace

void credit_double_earnings(PreferenceStore& preferences, Screen& screen) {
  const int earns = preferences.get_int(keys::k_earns);
  // Earnings of 40 add 40 here and show as "80 $", the first 40 having been paid before. `EARNS`
  // is not cleared, so each call pays again.
  preferences.set_float(keys::k_local_money,
                        preferences.get_float(keys::k_local_money) + static_cast<float>(earns));
  auto& earn_text = screen.get("earn_text");
  earn_text.set_text(std::to_string(2 * earns) + " $");
  earn_text.set_colour(k_gold);
}

} // namespace zelvane::local
