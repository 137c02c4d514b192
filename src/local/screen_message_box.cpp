/*
 * Puts a title and a body into the message box found under the screen's root and plays its
 * entrance. The elements are looked up anew at each call, so no pointer to them is kept between
 * messages.
 */
#include "local/screen_message_box.hpp"

#include "platform/core/log.hpp"
#include "platform/engine/animator.hpp"
#include "platform/engine/element.hpp"

#include <string>

namespace zelvane::local {

namespace {

constexpr std::string_view k_message_box = "MessageBox";
constexpr std::string_view k_title = "message_title_text";
constexpr std::string_view k_body = "content_text";
constexpr std::string_view k_coming_in = "mess_come";

} // namespace

void ScreenMessageBox::show(std::string_view title, std::string_view body) {
  auto* box = m_screen_root->find(k_message_box);
  auto* title_text = box != nullptr ? box->find(k_title) : nullptr;
  auto* body_text = box != nullptr ? box->find(k_body) : nullptr;
  // Without a box both texts are null too, so this one test covers all three and `box` can be used
  // below.
  if (title_text == nullptr || body_text == nullptr) {
    // The player is not told, but the message is not lost either.
    log().error("no message box on this screen for: " + std::string(title) + " / " +
                std::string(body));
    return;
  }
  title_text->set_text(std::string(title));
  body_text->set_text(std::string(body));
  // The texts are already in place, so the box does not come in with the previous message.
  if (auto* animator = box->animator()) {
    animator->play(k_coming_in);
  } else {
    log().warning("the message box has no animator to play " + std::string(k_coming_in));
  }
}

} // namespace zelvane::local
