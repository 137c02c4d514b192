#pragma once

#include "catalogue/opening_record.hpp"
#include "local/message_box_presenter.hpp"
#include "platform/core/random_source.hpp"
#include "platform/store/key_value_store.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace zelvane::local {

// The draws of the local game, behind LocalBasicFuncs: each opening checks what the player
// may open, draws the pack, pays its earnings and experience into the local player state,
// leaves the values the reveal reads and files the rare cards in the local inventory.
class LocalBoosterGenerator {
public:
  // A refused opening answers so; the caller tells a refusal from a pack by it alone.
  static constexpr std::string_view k_refused = " 0";
  // The local game has no upgrades: every regular pack is drawn at 0 stars.
  static constexpr int k_upgradelevel = 0;

  LocalBoosterGenerator(PreferenceStore& preferences, RandomSource& random,
                        MessageBoxPresenter& message_box)
      : m_preferences(preferences), m_random(random), m_message_box(message_box) {}

  // A regular pack of `booster` (the COLL value): "packet earnings", or " 0" when the player
  // cannot pay its price.
  std::string CreateBooster(std::string_view booster);

  // A special pack "901" to "905", free once earned by levels: "packet earnings", or " 0"
  // when none is available yet.
  std::string CreateSpecialBooster(std::string_view booster);

  // A daily pack "999", counted on the Central European day `today`: three a day, the first
  // free, the second and third paid for by a rewarded advertisement before this is called.
  // "packet earnings", or " 0" when the day's three are used.
  std::string CreateDailyBooster(std::string_view today);
  static int daily_packs_left(const PreferenceStore& preferences, std::string_view today);
  // The Central European day now, on which the daily packs are counted.
  static std::string today();

  // The sup, high and highest ultra bounds of a collection joined by "|" ("1075|10016|9995"
  // for "003"); empty for a collection the game does not have.
  static std::string ReturnWaveValsFrom(std::string_view collection_id);

  // The last pack this generator drew, as the opening history keeps it; nothing while none
  // was drawn or for a pack of no collection.
  const std::optional<catalogue::OpeningRecord>& opened() const { return m_opened; }

private:
  // Pays a drawn pack into the player state (level, experience, money) and leaves the values
  // the reveal reads.
  void settle(const std::string& packet, int earnings, int experience);
  // Files a rare card in the local inventory and in the record of the opening.
  void keep(std::string_view inventory_key, std::string_view collection_id, int number);

  PreferenceStore& m_preferences;
  RandomSource& m_random;
  MessageBoxPresenter& m_message_box;
  std::optional<catalogue::OpeningRecord> m_opened;
};

} // namespace zelvane::local
