#pragma once

#include "advertising/earnings_doubling.hpp"
#include "catalogue/parts/experience_bar.hpp"
#include "local/card_reveal.hpp"
#include "platform/engine/controller_type.hpp"
#include "platform/tasks/task.hpp"

#include <string>

namespace zelvane {
class AudioSource;
class Element;
} // namespace zelvane

namespace zelvane::online {

// The reveal of an online pack on the booster screen. It reads what the opening stored
// (`cardspacket`, `EARNS`, `level`, `XP`, `AFTERXP`, `CURRENTWAVE`), preloads the ten card
// pictures while the pack is closed, shows one card per tap with the effects of its rarity,
// then the earnings with their count-up, the experience bar, the offer to double them and the
// controls to open again or go back to the main page. The music is lowered meanwhile.
class NextCard final : public Controller, public EarningsDoubling {
public:
  static void describe(ControllerTable<NextCard>& table);

  void start() override;
  void leave() override;

  // One call per card, and one more for the earnings (again on every later call).
  void SetNextCard();
  // Shows the rest of the pack at once, then the earnings.
  void RevealAll();
  void gotomenu();
  // Fade the music from its volume to `targetVolume` over `duration` seconds; nothing with
  // the music off.
  void ReduceVolume(float targetVolume, float duration);
  void IncreaseVolume(float targetVolume, float duration);
  void StartNumberAnimation(int startNumber, int endNumber, float duration, std::string extra);

  // Asks the backend to pay the pack's earnings once more, after a rewarded advertisement was
  // watched to its end, and shows the doubled earnings once the backend paid them. One request
  // per pack, however often it is asked for.
  Task<> FS_DoubleTheEarn() override;
  // The same through the web family; nothing starts it.
  Task<> DoubleTheEarn();

  // The preload chain, run once at start.
  Task<> DOY();
  // Shows the last card after a pause, under the `nextlast` animation.
  Task<> Wait2f(catalogue::CardEntry card);

  // Set in the screen.
  Element* whoopsound = nullptr;
  Element* earnsound = nullptr;
  Element* whooshwait = nullptr;
  Element* confetti = nullptr;

  // The opening id as the screen started, whatever COLL follows later.
  std::string realcoll;
  bool IsDaily = false;
  bool IsSpecial = false;

private:
  void reveal_next_card();
  Task<> reveal_all();
  void show_earnings();
  // Daily and special packs write collection "*" number, and COLL follows the card shown.
  bool cards_carry_collection() const { return IsDaily || IsSpecial; }
  local::CardReveal::PacketForm packet_form() const;

  local::CardReveal m_reveal{{.ultra = "LightRaysU", .mythical = "LightRaysM"}};
  Task<> double_the_earnings(std::string address);

  // The music of the screen when it is on, else nullptr.
  AudioSource* m_music = nullptr;
  bool m_double_asked = false;
  // Taps wait while the rest of the pack is revealed at once.
  bool m_revealing_all = false;
};

// The experience bar of the online reveal, filled by LoadXPbar.
extern const catalogue::ExperienceBarVariant k_NextCard_bar;

} // namespace zelvane::online
