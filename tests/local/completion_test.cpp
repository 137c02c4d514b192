/*
 * Compares the completion that the local screens show with figures worked out here from the stored
 * inventory string and the catalogue's ranges. The tests act as a player does, by loading a
 * screen, running a frame and pressing buttons by name, then read the objects back. The
 * preferences carry the cards from the menu to the inventory screen, so the packs are opened
 * before that screen is loaded.
 */
#include "backend/options/options_controllers.hpp"
#include "catalogue/card_numbers.hpp"
#include "state/preference_keys.hpp"
#include "tests/local/local_screen_fixture.hpp"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

namespace zelvane::local {
namespace {

// Seeded openings from the local menu, then the completion the screens show of what was kept.
class LocalCompletionTest : public testing::LocalScreenTest {
protected:
  LocalCompletionTest() {
    // The local menu carries the settings panel of the options as well.
    register_options_controllers(m_registry);
    // A large sum, because an opening that the player cannot pay for keeps no card.
    m_preferences.set_float(keys::k_local_money, 100000);
  }

  // Loads the menu afresh for each pack, so that a press does not depend on what the purchase
  // before it left on the screen.
  void open(const std::string& pack, int times) {
    for (int i = 0; i < times; ++i) {
      engine().load_screen("Lmenu");
      run_frames(1);
      press("buy " + pack);
      run_frames(1);
    }
  }

  // The different cards of the collection's inventory string, read here on their own.
  std::set<int> kept(const std::string& collection_id) {
    // A set, as a card drawn twice is still one card of the collection. In "|9991|10005|" the text
    // before the first "|" is an empty entry, on which stoi would throw.
    std::set<int> numbers;
    std::stringstream entries(m_preferences.get_text(keys::local_inventory(collection_id)));
    std::string entry;
    while (std::getline(entries, entry, '|')) {
      if (!entry.empty()) {
        numbers.insert(std::stoi(entry));
      }
    }
    return numbers;
  }

  // Adds the sizes of the ultra and high ranges. Both ends belong to a range, hence each + 1:
  // numbers 5 to 7 are 7 - 5 + 1 = 3 cards. The id must be one the catalogue knows.
  static int rare_cards_of(const std::string& collection_id) {
    const auto* ranges = catalogue::find_collection_ranges(collection_id);
    return ranges->Nb_SecretCard - catalogue::k_first_ultra + 1 + ranges->Nb_HighCard -
           catalogue::k_first_high + 1;
  }

  // Counts the slots of one page that show "007dos" in a colour other than the default; the
  // picture alone does not make a slot locked.
  int locked_slots() {
    int locked = 0;
    for (int slot = 0; slot < 10; ++slot) {
      const auto& card = get("card (" + std::to_string(slot) + ")");
      locked += card.picture() == "007dos" && card.colour() != Colour{} ? 1 : 0;
    }
    return locked;
  }
};

TEST_F(LocalCompletionTest, CountsAfterSeededOpeningsAreTheCardsKept) {
  open("003", 40);
  open("999", 1);
  const auto owned = static_cast<int>(kept("003").size());
  const int total = rare_cards_of("003");
  ASSERT_GT(owned, 0) << "the seed keeps no card of 003";

  engine().load_screen("Linv");
  run_frames(1);
  EXPECT_TRUE(get("Completion").hidden());
  press("coll 003");
  EXPECT_FALSE(get("Completion").hidden());
  EXPECT_EQ(get("CompletionText").text(),
            std::to_string(owned) + " / " + std::to_string(total) + " rare cards");
  EXPECT_FLOAT_EQ(get("CompletionFill").fill_amount(),
                  static_cast<float>(owned) / static_cast<float>(total));

  press("MissingButton");
  // A page has ten slots: with 33 of 40 cards owned, 7 would be locked, and with 12 owned, 10.
  EXPECT_EQ(locked_slots(), std::min(10, total - owned));
  // The card pictures come back in their own colours with the collection's cards.
  press("AllButton");
  EXPECT_EQ(locked_slots(), 0);

  engine().load_screen("Lmenu");
  run_frames(1);
  // Whole-number division rounds down, and the multiplication must come first: 7 of 40 gives 700 /
  // 40 = 17, while 7 / 40 would already be 0.
  EXPECT_EQ(get("buy 003/completion strip/completion").text(),
            std::to_string(owned * 100 / total) + " % collected");
  EXPECT_EQ(get("buy 001/completion strip/completion").text(),
            std::to_string(static_cast<int>(kept("001").size()) * 100 / rare_cards_of("001")) +
                " % collected");
}

TEST_F(LocalCompletionTest, MissingCardsPageOnAndMythicalsHaveNoCompletion) {
  engine().load_screen("Linv");
  run_frames(1);
  press("coll 001");
  EXPECT_EQ(get("CompletionText").text(),
            "0 / " + std::to_string(rare_cards_of("001")) + " rare cards");
  press("MissingButton");
  EXPECT_EQ(locked_slots(), 10);
  // "001" has 40 rare cards: four pages, and nothing past them.
  for (int page = 0; page < 4; ++page) {
    // Three presses reach the fourth page, with cards 31 to 40; the fourth press goes past it.
    press("NextPage");
  }
  EXPECT_EQ(locked_slots(), 0);
  EXPECT_EQ(get("responder").text(), "no more missing cards.");
  // One step back lands on the last page, which is full.
  press("PrevPage");
  EXPECT_EQ(locked_slots(), 10);
  press("Mythicals");
  EXPECT_TRUE(get("Completion").hidden());
  EXPECT_EQ(locked_slots(), 0);
}

} // namespace
} // namespace zelvane::local
