#pragma once

#include "platform/engine/controller_type.hpp"

#include <string>
#include <vector>

namespace zelvane {

class Element;

// The first-visit tutorial of a screen: a panel of text slides for the sequence `code`. A
// sequence of n slides takes n + 1 presses of the next-slide control after it comes in; the
// last press closes the panel and stores "done" under `TUTO:` + code, after which the screen
// shows no tutorial again. Sequences 21, 22 and 23 can be started by code from another page
// (`StartTutorialByCode`); 3 and 4 follow the screen's own `code` whatever is asked.
class InitTutorial final : public Controller {
public:
  static void describe(ControllerTable<InitTutorial>& table);

  InitTutorial();

  void start() override;

  void StartTutorialByCode(int ecode);
  void NextTutoSlide();

  // The slide panel, with the animator states `arrive` and `out`.
  Element* TutoPanel = nullptr;
  // Blocks the screen behind the slides.
  Element* Blockpanel = nullptr;
  Element* TutoText = nullptr;
  int code = 0;
  // Index of the next slide.
  int slides = 0;

  std::vector<std::string> Four;
  std::vector<std::string> Three;
  std::vector<std::string> TwentyOne;
  std::vector<std::string> TwentyTwo;
  std::vector<std::string> TwentyThree;

private:
  const std::vector<std::string>* sequence(int number) const;
  void show_next_slide(int number);
  void play_on_panel(std::string_view state) const;
};

} // namespace zelvane
