#pragma once

#include "platform/engine/controller_type.hpp"
#include "platform/engine/geometry.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace zelvane::local {

// The local inventory screen Linv: pages of ten card pictures from the local inventory
// strings, of one collection, of its ultras only, or of the mythical cards.
class LinitInv final : public Controller {
public:
  static void describe(ControllerTable<LinitInv>& table);

  void start() override;

  // "collection number,page move,view": 999 is the collection last shown, a move of 2 goes to
  // the first page and any other m moves by m pages, the view "true" shows ultras only.
  void LoadInvFromColl(const std::string& collandmultipandultra);
  void LoadUltra();
  void LoadMythical();
  // The rare cards of the collection last shown that the player has yet to find, as locked
  // silhouettes, paged like the other views.
  void LoadMissing();

  // The picture of a card whose picture cannot be had.
  std::string errorTexture = "error";

  // The first entry of the page (from 1), the collection number last shown, and whether the
  // ultra view is on ("true" or "false").
  int fromval = 1;
  int previous = 0;
  std::string previousultra = "false";

private:
  void GetData(int coll);
  void GetUltraData(int coll);
  void show_page(const std::string& page, int coll, std::string_view empty_message);
  void LoadNext2cards(int count, int coll, std::vector<std::string> cards);
  // The slot `count` has its picture on the way: the list grows by it and the next one comes.
  void slot_filled(int count, int coll, std::vector<std::string> cards);
  void set_list_height();
  void show_missing(int coll);
  // The completion of the collection shown; mythicals have none.
  void show_completion(int coll);

  // The height of the card list being built.
  float flexibility_height = 0.0F;
  // Where the list starts, as laid out; a new page scrolls back there.
  Vec3 m_list_start;
  // The missing-cards view is on: the page controls page it until another view is chosen.
  bool m_missing_view = false;
};

} // namespace zelvane::local
