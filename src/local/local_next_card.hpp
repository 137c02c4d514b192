#pragma once

#include "catalogue/parts/experience_bar.hpp"
#include "local/card_reveal.hpp"
#include "platform/engine/controller_type.hpp"
#include "platform/tasks/task.hpp"
#include "platform/tasks/task_scope.hpp"

#include <string>
#include <string_view>

namespace zelvane {
class Element;
}

namespace zelvane::local {

// The reveal of a local pack on Lbooster: it preloads the ten card pictures, shows one card
// per tap with the effects of its rarity, then the earnings with the experience bar, the offer
// to double them and the controls to open the same pack again or go back to Lmenu. It reads
// what the local draw stored; it writes only the reveal counter, the collection of the card
// shown, the first-ultra achievement and a doubling of the money.
class LocalNextCard final : public Controller {
public:
  static void describe(ControllerTable<LocalNextCard>& table);

  void start() override;
  void leave() override;

  // One call per card, and one more for the earnings. A tap is taken only once the pack is
  // open and the card before is on show, so that quick taps cannot pass a card unseen.
  void SetNextCard();
  // Shows the rest of the pack at once, then the earnings; taken when a tap would be.
  void RevealAll();
  // The end of the pack's tearing open, from the layout's clip: the reveal takes taps from now.
  void pack_opened();
  void gotomenu();
  Task<> DoubleTheEarn_call();
  // The doubling without an advertisement, not started.
  Task<> DoubleTheEarn();
  // Pays the pack's earnings once more, the first time only; whether it did.
  bool double_earnings();

  // The preload chain: the ten pictures into the cache, two at a time, filling `darkquid`.
  Task<> DOY();
  // Shows the last card after a pause, under the `nextlast` animation.
  Task<> Wait2f(catalogue::CardEntry card);

  // Set in the screen.
  bool DebugMode = false;
  Element* whoopsound = nullptr;
  Element* earnsound = nullptr;
  Element* confetti = nullptr;
  // Set at start for a special or daily pack: its entries carry their collection, and COLL
  // follows the card shown.
  bool IsDaily = false;

private:
  void reveal_next_card();
  Task<> reveal_all();
  void show_earnings();
  CardReveal::PacketForm packet_form() const;
  // Why a tap now is not taken, or empty when it is.
  std::string_view tap_refusal() const;

  CardReveal m_reveal{{.ultra = "LightRaysULTRA", .mythical = "LightRaysMYTHICAL"}};
  bool m_doubled = false;
  bool m_pack_open = false;
  // From the tap on the last card until its face is put on the card.
  bool m_last_card_waiting = false;
  bool m_revealing_all = false;
  TaskScope m_last_card;
};

// The experience bar of the local reveal, filled by LoadXPbar.
extern const catalogue::ExperienceBarVariant k_LocalNextCard_bar;

} // namespace zelvane::local
