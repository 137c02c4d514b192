#pragma once

#include "platform/engine/controller_type.hpp"

#include <string>

namespace zelvane {
class Element;
}

namespace zelvane::online {

// The three pages of the main screen, switched by its tabs: 1 the pack list and daily packs,
// 2 the upgrade page, 3 the specials tab. It fits the shared scrolling list to the page,
// builds the special-pack tiles once per start of the screen, counts the special packs that
// can be opened now (online or local keys) and starts the first-visit tutorials of pages 2
// and 3.
class IslandController final : public Controller {
public:
  static void describe(ControllerTable<IslandController>& table);

  void start() override;

  void changeTo(int floatingpage);

  // Set in the screen.
  Element* v2 = nullptr;
  Element* v3 = nullptr;
  Element* v4 = nullptr;
  Element* flexing = nullptr;
  Element* clicksound = nullptr;
  // The element that carries the screen's InitTutorial.
  Element* tutocall = nullptr;
  Element* TutoPanel = nullptr;
  // The name of the special-pack tile's template.
  std::string boostertemplate;
  Element* contentTransform = nullptr;
  Element* DailyPanel = nullptr;
  // Optional: the bar whose first three children are the tabs of pages 1 to 3; the tab of the
  // page shown is lit.
  Element* tabs = nullptr;

  // Special tiles made since the screen started.
  int General_I = 0;

private:
  void show_specials();
  void show_upgrades();
  void show_main_page();
  void light_tab(int page) const;
  void first_visit_tutorial(std::string_view code);
  void LoadPacks();
  void LoadPack(const std::string& number, const std::string& name, const std::string& prize);
  void count_special_packs();
  void LoadStarsIn();
};

// The update notice of the main screen: closed by either of its buttons, one of which leads
// to the specials tab. It also marks the version once the main page's tutorial was done, and
// opens the notice then, so that a player sees it once.
class updateController final : public Controller {
public:
  static void describe(ControllerTable<updateController>& table);

  void start() override;

  void CloseUM();
  void CloseUM_AndGoToSpecials();

  // The element that carries the screen's IslandController.
  Element* islandController = nullptr;
};

} // namespace zelvane::online
