#pragma once

#include "local/message_box_presenter.hpp"

namespace zelvane {
class Element;
}

namespace zelvane::local {

// The message box of a screen: the element `MessageBox`, its title text `message_title_text`,
// its body text `content_text` (which may carry colour markup) and the animation state
// `mess_come` that brings it in.
class ScreenMessageBox final : public MessageBoxPresenter {
public:
  // `screen_root` is the root element of the screen, which outlives its controllers.
  explicit ScreenMessageBox(Element& screen_root) : m_screen_root(&screen_root) {}

  void show(std::string_view title, std::string_view body) override;

private:
  Element* m_screen_root;
};

} // namespace zelvane::local
