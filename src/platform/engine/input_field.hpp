#pragma once

#include "platform/engine/binding.hpp"

#include <functional>
#include <string>
#include <vector>

namespace zelvane {

// An input field on an element; the element's text is what has been typed. Its change
// handlers run as the player types: the layout's bindings (given the typed text when they name
// no argument of their own) and handlers added by controllers. A masked field shows one '*'
// for each character typed, while its text stays what was typed.
class InputField {
public:
  bool masked() const { return m_masked; }
  void set_masked(bool masked) { m_masked = masked; }
  // What the player is composing with an input method, not yet typed; shown after the text.
  const std::string& composition() const { return m_composition; }
  void set_composition(std::string composition) { m_composition = std::move(composition); }
  bool focused() const { return m_focused; }
  void set_focused(bool focused) { m_focused = focused; }

  using Handler = std::function<void(const std::string& text)>;

  std::vector<Binding>& on_change() { return m_on_change; }
  const std::vector<Binding>& on_change() const { return m_on_change; }
  std::vector<Binding>& on_end_edit() { return m_on_end_edit; }
  const std::vector<Binding>& on_end_edit() const { return m_on_end_edit; }

  void add_change_handler(Handler handler) { m_change_handlers.push_back(std::move(handler)); }
  void add_end_edit_handler(Handler handler) { m_end_edit_handlers.push_back(std::move(handler)); }
  const std::vector<Handler>& change_handlers() const { return m_change_handlers; }
  const std::vector<Handler>& end_edit_handlers() const { return m_end_edit_handlers; }

  // Only the layout's bindings carry over to a copied element, as handlers belong to the code
  // that added them.
  InputField copy_bindings() const {
    InputField copy;
    copy.m_masked = m_masked;
    copy.m_on_change = m_on_change;
    copy.m_on_end_edit = m_on_end_edit;
    return copy;
  }

private:
  bool m_masked = false;
  bool m_focused = false;
  std::string m_composition;
  std::vector<Binding> m_on_change;
  std::vector<Binding> m_on_end_edit;
  std::vector<Handler> m_change_handlers;
  std::vector<Handler> m_end_edit_handlers;
};

} // namespace zelvane
