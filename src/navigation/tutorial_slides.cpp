/*
 * Holds the slide texts and hands out the list for a sequence code by reference. The lists are
 * function statics, all built on the first call whatever its code, and they live until the program
 * ends, so a returned reference stays valid.
 */
#include "navigation/tutorial_slides.hpp"

namespace zelvane {

// Long slides are written across lines, which reads as a missing comma to the linter.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)
const std::vector<std::string>& tutorial_slides(int code) {
  // One element is one slide, so adding or removing an element changes the number of presses:
  // these four slides take five.
  static const std::vector<std::string> main_page = {
      "Welcome to Zelvane Vrell !",
      "Here is 300$ to start your journey !",
      "You have to open boosters to earn money and collect all cards !",
      "Open packs in <color=red>Flame</color> to earn more money and to have more chance !",
  };
  // The fifth slide is two adjacent literals joined into one string. A comma between them would
  // make two slides and cut the sentence in half.
  static const std::vector<std::string> inventory = {
      "Welcome to your inventory ! ",
      "All of your cards are stocked here,",
      "be aware that only <color=#faff>rare cards are stored</color>",
      "Let's have a look at your collection :)",
      "<color=#faff>click on a collection</color> to see all the cards you have in that "
      "collection",
      "If you want, you can sort by ultras",
  };
  static const std::vector<std::string> leaderboard = {
      "Here is the <color=#faff>leaderboard</color>",
      "you can see the <color=green>top 100 richest</color> in the game",
      "select a category among the proposed ones",
  };
  // Five slides, the fourth joined from two literals; the space before the closing quote keeps the
  // words apart.
  static const std::vector<std::string> upgrade_page = {
      "Welcome to the <color=#faff>upgrade menu !</color>",
      "Here you can upgrade boosters with money",
      "The more you upgrade a booster, the bigger the better rewards are going to be.",
      "with each improvement of a booster, <color=#faff>it gains a star</color>, they can each "
      "have a maximum of <color=#faff>6</color>",
      "prices increase according to the number of stars.",
  };
  static const std::vector<std::string> specials_tab = {
      "Welcome to the <color=#faff>specials tab !</color>",
      "Here you can open your special packs",
      "Every time you pass a <color=#faff>certain number of levels</color>, you earn a special "
      "pack.",
      "There are different packs to unlock, each offering better rewards as you progress.",
      "For exemple, every <color=#faff>5 levels</color>, you get a <color=#faff>Zibo "
      "Pack</color>.",
      "It is a great pack, the <color=#faff>more</color> you will pass important level caps, the "
      "<color=#faff>better</color> the specical pack you will get will be",
      "Remember, you can only get <color=#ff4538>Mythicals</color> from the specials packs..",
  };
  // A static empty list, because returning a reference to a temporary would leave the caller with
  // a dangling one.
  static const std::vector<std::string> none;
  // The numbers must stay equal to the constants in tutorial.cpp, which asks for each list by
  // code. A mismatch gives an empty list, and show_next_slide would then end that tutorial on its
  // first call.
  switch (code) {
  case 21:
    return main_page;
  case 3:
    return inventory;
  case 4:
    return leaderboard;
  case 22:
    return upgrade_page;
  case 23:
    return specials_tab;
  default:
    return none;
  }
}
// NOLINTEND(bugprone-suspicious-missing-comma)

} // namespace zelvane
