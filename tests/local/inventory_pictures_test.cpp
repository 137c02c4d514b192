#include "tests/local/local_screen_fixture.hpp"

#include "platform/engine/controller.hpp"
#include "state/preference_keys.hpp"

namespace zelvane::local::testing {
namespace {

class InventoryPicturesTest : public LocalScreenTest {
protected:
  InventoryPicturesTest() {
    m_preferences.set_text(keys::k_local_mythicals, "|3|1|");
    m_preferences.set_text(keys::local_inventory("002"), "|9995|10001|");
    engine().load_screen("Linv");
  }
  void call(std::string_view operation, std::string_view argument = {}) {
    engine().call(*engine().screen()->find_controller("LinitInv"), operation, argument);
  }
};

// Each card is preloaded, and as soon as that starts its slot asks for the same picture: every
// mythical under "00905", whichever special pack it came from.
TEST_F(InventoryPicturesTest, SlotsShowTheirCardsOrTheErrorTexture) {
  call("LoadMythical");
  auto asked = m_http.pending();
  std::sort(asked.begin(), asked.end());
  EXPECT_EQ(asked, (std::vector<std::string>{card_url("00905", 1), card_url("00905", 1),
                                             card_url("00905", 3), card_url("00905", 3)}));
  m_http.answer(card_url("00905", 3));
  m_http.answer(card_url("00905", 1), false);
  run_frames(2);
  EXPECT_EQ(get("card (0)").picture(), card_url("00905", 3));
  EXPECT_EQ(get("card (1)").picture(), "error");
  EXPECT_EQ(get("card (2)").picture(), "Empty");
  EXPECT_EQ(get("responder").text(), "");
}

// A stored entry that is no number shows the error picture in its slot; the cards after it
// still show, and the list counts every slot.
TEST_F(InventoryPicturesTest, AnEntryThatIsNoNumberTakesOnlyItsOwnSlot) {
  m_preferences.set_text(keys::local_inventory("004"), "|12|x7|30|");
  call("LoadInvFromColl", "4,2,false");
  m_http.answer(card_url("004", 12));
  m_http.answer(card_url("004", 30));
  run_frames(2);
  EXPECT_EQ(get("card (0)").picture(), card_url("004", 12));
  EXPECT_EQ(get("card (1)").picture(), "error");
  EXPECT_EQ(get("card (2)").picture(), card_url("004", 30));
  EXPECT_EQ(get("card (3)").picture(), "Empty");
  EXPECT_FLOAT_EQ(get("Content").size().y, 3.0F * (get("card (0)").size().y + 10.0F));
}

TEST_F(InventoryPicturesTest, AnotherPageDropsThePicturesOfTheOneBefore) {
  call("LoadMythical");
  call("LoadInvFromColl", "2,2,false");
  m_http.answer(card_url("00905", 3));
  m_http.answer(card_url("002", 9995));
  run_frames(2);
  EXPECT_EQ(get("card (0)").picture(), card_url("002", 9995));
  EXPECT_EQ(get("card (1)").picture(), "Empty");
}

} // namespace
} // namespace zelvane::local::testing
