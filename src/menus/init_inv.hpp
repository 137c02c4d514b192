#pragma once

#include "platform/engine/controller_type.hpp"
#include "platform/tasks/task.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zelvane {
class Element;
}

namespace zelvane::menus {

struct CollectionButton;

// The online inventory `inv`: a row of collection buttons made from the pack list, and pages
// of ten card pictures with their multipliers, cut from the backend's answer for one
// collection (kept under FS:Collection), or its ultras only.
//
// The screen's main controller holds the button template; every button carries an InitInv of
// its own whose press passes the button's argument. The main controller alone loads and pages,
// whichever controller was pressed, so that a new load cancels the requests and pictures of
// the one before and no slot receives a picture of another collection.
class InitInv final : public Controller {
public:
  static void describe(ControllerTable<InitInv>& table);

  void start() override;

  // "collection,move,view"; "checker" stands for the text of this controller's own `checker`.
  void LoadInvFromColl(const std::string& collandmultipandultra);
  void LoadUltra();
  // The rare cards of the current collection the player has yet to find, as locked
  // silhouettes; the page controls page them until another view is chosen.
  void LoadMissing();
  // +1 the next page, -1 the one before; a page past either end changes nothing.
  void LoadNewPage(int index);
  // Shows card `count` of the page in slot `count` and goes on with the next one as soon as
  // its picture has started; `allinfo` are the multipliers, when the answer had them.
  void LoadNextCard(int count, int coll, std::vector<std::string> cardsy,
                    std::optional<std::vector<std::string>> allinfo);
  // The web form of the cards request (a page of numbers, without multipliers).
  Task<> GetData(int coll);
  Task<> GetUltraData(int coll);

  // The page start the web form asks for, from 1.
  int fromval = 1;
  // "true" after the ultra view was chosen, "false" after the regular one was.
  std::string previousultra;
  std::string errorTexture = "error";
  // The first entry of the shown page within the kept answer.
  int globalindex = 0;
  // The template of one collection button; set on the main controller only.
  std::string collectionbutton;
  // Where the collection buttons go.
  Element* contentTransform = nullptr;
  // Pages cut from the kept answer (true) or asked for again (false).
  bool CachedPaging = true;
  std::vector<std::string> cards;
  float flexibility_height = 0.0F;

private:
  InitInv& page_owner();
  void load(const std::string& argument);
  void LoadPacks();
  void LoadPack(const CollectionButton& button, std::size_t place);
  void CleanUpTheScene();
  void empty_slots();
  Task<> FS_GetData(int coll);
  void FS_GetUltraData(int coll);
  bool show_first_page(const std::string& body, int coll);
  enum class UltraView { all_cards, ultras_only };
  std::string web_cards_address(int coll, UltraView view) const;
  void show_web_page(const std::string& body, int coll, UltraView view);
  void slot_started(int count, int coll, const std::vector<std::string>& cardsy,
                    const std::optional<std::vector<std::string>>& allinfo);
  void end_list(const std::string& line);
  void keep_collection(const std::string& body);
  // The completion of the collection from its cards answer; hidden when there is none.
  void show_completion(int coll, const std::optional<std::vector<int>>& owned);
  void show_missing_page();

  // The first missing card of the page shown (from 0), while the missing view is on.
  std::optional<std::size_t> m_missing_from;
};

} // namespace zelvane::menus
