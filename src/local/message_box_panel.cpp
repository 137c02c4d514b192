/*
 * Lets the message box be closed by name from its layout, by playing the closing state on the
 * element this controller sits on.
 */
#include "local/message_box_panel.hpp"

#include "local/screen_parts.hpp"
#include "platform/engine/element.hpp"

namespace zelvane::local {

void MessageBoxPanel::describe(ControllerTable<MessageBoxPanel>& table) {
  table.operation("Close", &MessageBoxPanel::Close);
}

void MessageBoxPanel::Close() { play_state(element(), "mess_go"); }

} // namespace zelvane::local
