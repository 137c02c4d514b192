#pragma once

#include "catalogue/card_numbers.hpp"
#include "platform/tasks/task.hpp"
#include "platform/tasks/task_scope.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvane {
class Controller;
class Element;
} // namespace zelvane

namespace zelvane::local {

// What the reveals of both modes do with one card of a packet, on the elements their booster
// screens share: `card`, the rays of the rare cards, `ultratexts`, `AchieveNotif`,
// `coll-indice` with `ci-text`, and the preload's `Rescover`, `darkquid` and `cardsloader`.
// Each screen names its own light rays.
class CardReveal {
public:
  struct Rays {
    std::string_view ultra;
    std::string_view mythical;
  };

  // How a packet writes its cards: card numbers of the opened collection (regular packs), or
  // collection number "*" card number (daily and special packs).
  enum class PacketForm { numbers, collection_and_number };

  // What one step of the reveal put on show.
  struct Step {
    catalogue::CardEntry card;
    // Cards still face down after this one; 0 for the last card, which waits face down.
    int remains = 0;
    bool mythical = false;
    // An ultra or a mythical: its effect is worth a moment even when the rest goes at once.
    bool rare = false;
  };

  explicit CardReveal(Rays rays) : m_rays(rays) {}

  // Binds to the reveal controller whose screen it works on; called when it starts.
  void start(Controller& owner);
  void leave();

  // The packet entry as a card; throws for an entry that is none, which ends the reveal.
  static catalogue::CardEntry card_of(std::string_view entry, PacketForm form,
                                      std::string_view opened);
  // The cards of a packet that can be read, for the preload.
  static std::vector<catalogue::CardEntry> cards_of(std::string_view packet, PacketForm form,
                                                    std::string_view opened);

  // The next card of the stored packet, one per call: COLL follows the card when the packet
  // carries collections, `DownerText` counts down, the card's rarity and its animation play on
  // the owner, and the reveal counter goes down by one. The last card only shows the card back;
  // `show_last_card` puts its face on. Nothing when no card is left; throws for an entry that
  // is none.
  std::optional<Step> next_card(PacketForm form);
  // The face of the last card, after its pause.
  void show_last_card(const catalogue::CardEntry& card, PacketForm form);
  // The rest of the pack at once, in the steps taps would take, so that what is stored ends as
  // if every card had been tapped: each ultra and mythical keeps its effect on show for a short
  // moment, the others pass at once, and the last card gets its face without its pause.
  Task<> reveal_rest(PacketForm form);
  // The preload of the stored packet's cards.
  Task<> preload_packet(PacketForm form);

  // The rays of the card's rarity, the ultra banner and, for the first ultra ever, the
  // achievement, once the card before has ended its effects. Whether the card is mythical.
  bool show_rarity(const catalogue::CardEntry& card);
  // Ends what the card on show brought: its rays go back to rest, the ultra banner and the
  // mythical pop run to their end at once, and its picture's download is dropped.
  void end_card_effects();
  // "from the collection" and the card's collection name, for daily and special packs.
  void show_collection_indicator(std::string_view collection_id);
  // Puts the card's picture on `card`, dropping the download of the card before, whose late
  // picture must not cover this one.
  void show_on_card(const catalogue::CardEntry& card);
  // Whether the card last put on `card` is still waiting for its picture (or error picture).
  bool card_coming() const { return m_card_coming; }
  // The last card waits face down: the look `card` had before its first face.
  void show_card_back();

  // The ten pictures into the picture downloader's cache, two at a time, filling `darkquid`;
  // the second of each pair decides when the next pair starts. Hides `cardsloader` at the end.
  Task<> preload(std::vector<catalogue::CardEntry> cards);

private:
  // The card's picture on `target`, or `error_picture` when it cannot be had ("" keeps what
  // `target` showed).
  Task<> show_picture(catalogue::CardEntry card, Element& target, std::string error_picture);
  Task<> show_card_face(catalogue::CardEntry card);
  void remember_card_back();

  Rays m_rays;
  Controller* m_owner = nullptr;
  std::string m_card_back;
  bool m_card_back_kept = false;
  bool m_card_coming = false;
  TaskScope m_card_picture;
};

} // namespace zelvane::local
