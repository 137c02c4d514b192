/*
 * Implements the element tree: children owned through unique_ptr with plain parent pointers back
 * up, lookup by path, and copying. find splits off an occurrence suffix; find_all splits the path
 * and tests each visited element upwards along its parents, so lookup relies on add_child and
 * detach keeping both directions in step. Activity and hiding are worked out on each call by
 * climbing towards the root, so a change to a parent needs no update below it.
 */
#include "platform/engine/element.hpp"

#include "platform/core/number_text.hpp"
#include "platform/engine/animator.hpp"
#include "platform/engine/audio_source.hpp"
#include "platform/engine/controller.hpp"
#include "platform/engine/input_field.hpp"

#include <algorithm>
#include <charconv>

namespace zelvane {

namespace {

// Returns views into the caller's text, which must outlive them. There is at least one name, and
// empty ones are kept: "a//b" gives "a", "" and "b".
std::vector<std::string_view> split_path(std::string_view path) {
  std::vector<std::string_view> names;
  while (true) {
    const auto slash = path.find('/');
    names.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) {
      return names;
    }
    path.remove_prefix(slash + 1);
  }
}

// Whether `element` ends the path `names`, its first name at or below `top`.
bool ends_path(const Element& element, const std::vector<std::string_view>& names,
               const Element& top) {
  const Element* at = &element;
  // Matches from the last name back while climbing: for "a/b" the element must be named b and its
  // parent a. The test against `top` comes before each climb, so no name is matched above the
  // subtree searched.
  for (std::size_t i = names.size(); i-- > 0;) {
    if (at == nullptr || at->name() != names[i]) {
      return false;
    }
    if (i > 0) {
      if (at == &top) {
        return false;
      }
      at = at->parent();
    }
  }
  return true;
}

} // namespace

std::string markup_literal(std::string_view text) {
  constexpr std::string_view k_open = "<noparse>";
  constexpr std::string_view k_close = "</noparse>";
  if (text.find('<') == std::string_view::npos) {
    return std::string(text);
  }
  // Inside the literal a "</noparse>" of the text would end it early: the literal is closed
  // before it, the tag itself stands where nothing is open (and so is drawn as written), and a
  // new literal opens after it.
  std::string literal(k_open);
  // Each pass drops the text up to and including the closing tag, so the search goes on in the
  // remainder, which the final append closes.
  for (auto at = text.find(k_close); at != std::string_view::npos; at = text.find(k_close)) {
    literal.append(text.substr(0, at)).append(k_close).append(k_close).append(k_open);
    text.remove_prefix(at + k_close.size());
  }
  literal.append(text).append(k_close);
  return literal;
}

// Only the last "@" counts: "a@b@2" gives "a@b" and 2. With nothing after it, no number or a
// number below 1, the "@" belongs to the name, so "a@0" comes back whole with 1.
std::pair<std::string_view, int> split_occurrence(std::string_view path) {
  const auto at = path.rfind('@');
  if (at == std::string_view::npos || at + 1 == path.size()) {
    return {path, 1};
  }
  const auto occurrence = whole_number<int>(path.substr(at + 1));
  if (!occurrence || *occurrence < 1) {
    return {path, 1};
  }
  return {path.substr(0, at), *occurrence};
}

Element::Element(std::string name) : m_name(std::move(name)) {}

// Defaulted here because destroying the unique_ptr members needs the complete component classes,
// which the header only declares.
Element::~Element() = default;

// Takes ownership of a child that must not be null. The returned reference stays valid when the
// list grows, since only the pointers move.
Element& Element::add_child(std::unique_ptr<Element> child) {
  child->m_parent = this;
  m_children.push_back(std::move(child));
  return *m_children.back();
}

Element& Element::add_child(std::string name) {
  return add_child(std::make_unique<Element>(std::move(name)));
}

std::unique_ptr<Element> Element::detach() {
  if (m_parent == nullptr) {
    return nullptr;
  }
  auto& siblings = m_parent->m_children;
  const auto found = std::find_if(siblings.begin(), siblings.end(),
                                  [this](const auto& sibling) { return sibling.get() == this; });
  // Ownership is taken out before the erase; otherwise erasing the entry would destroy this
  // element.
  auto self = std::move(*found);
  siblings.erase(found);
  m_parent = nullptr;
  return self;
}

bool Element::contains(const Element& other) const {
  for (const Element* at = &other; at != nullptr; at = at->m_parent) {
    if (at == this) {
      return true;
    }
  }
  return false;
}

// The action must not destroy the element it is given, because that element's children are read
// right after it.
void Element::visit(const std::function<void(Element&)>& action) {
  action(*this);
  // Children added while visiting are visited too; indices stay valid where pointers might not.
  for (std::size_t i = 0; // NOLINT(modernize-loop-convert): the vector may grow meanwhile
       i < m_children.size(); ++i) {
    m_children[i]->visit(action);
  }
}

std::vector<Element*> Element::find_all(std::string_view path) {
  std::vector<Element*> found;
  // Splitting an empty path gives one empty name, which would match every unnamed element.
  if (path.empty()) {
    return found;
  }
  const auto names = split_path(path);
  visit([&](Element& element) {
    if (ends_path(element, names, *this)) {
      found.push_back(&element);
    }
  });
  return found;
}

Element* Element::find(std::string_view path, int occurrence) {
  const auto [plain, suffix] = split_occurrence(path);
  // A valid suffix wins over the parameter, even "@1": find("a@1", 3) returns the first match.
  // Comparing the paths tells "a@1" from a plain "a", as both give a suffix of 1.
  if (suffix != 1 || plain != path) {
    occurrence = suffix;
  }
  const auto found = find_all(plain);
  if (occurrence < 1 || static_cast<std::size_t>(occurrence) > found.size()) {
    return nullptr;
  }
  return found[static_cast<std::size_t>(occurrence) - 1];
}

bool Element::active_in_tree() const {
  for (const Element* at = this; at != nullptr; at = at->m_parent) {
    if (!at->m_active) {
      return false;
    }
  }
  return true;
}

// A zero in x or y is enough, and z is ignored. The test is exact, so a very small scale still
// counts as shown.
bool Element::hidden() const { return m_scale.x == 0.0F || m_scale.y == 0.0F; }

bool Element::hidden_in_tree() const {
  for (const Element* at = this; at != nullptr; at = at->m_parent) {
    if (at->hidden()) {
      return true;
    }
  }
  return false;
}

float Element::material(std::string_view name) const {
  const auto found = m_materials.find(name);
  return found == m_materials.end() ? 0.0F : found->second;
}

void Element::set_material(std::string_view name, float value) {
  const auto found = m_materials.find(name);
  if (found == m_materials.end()) {
    m_materials.emplace(std::string(name), value);
  } else {
    found->second = value;
  }
}

// Tells a value set to 0 from one never set, which material reports alike.
bool Element::has_material(std::string_view name) const { return m_materials.contains(name); }

Animator& Element::add_animator() {
  if (!m_animator) {
    m_animator = std::make_unique<Animator>(*this);
  }
  return *m_animator;
}

AudioSource& Element::add_audio_source() {
  if (!m_audio_source) {
    m_audio_source = std::make_unique<AudioSource>();
  }
  return *m_audio_source;
}

InputField& Element::add_input_field() {
  if (!m_input_field) {
    m_input_field = std::make_unique<InputField>();
  }
  return *m_input_field;
}

void Element::add_press_handler(std::function<void()> handler) {
  m_press_handlers.push_back(std::move(handler));
}

void Element::add_controller(std::unique_ptr<Controller> controller) {
  m_controllers.push_back(std::move(controller));
}

// The caller owns the returned root, which has no parent. Each element is entered in `map_out`
// before its children are copied, so afterwards the map covers the whole subtree.
std::unique_ptr<Element> Element::copy_tree(std::map<const Element*, Element*>& map_out) const {
  auto copy = std::make_unique<Element>(m_name);
  map_out[this] = copy.get();
  copy->m_active = m_active;
  copy->m_position = m_position;
  copy->m_scale = m_scale;
  copy->m_size = m_size;
  copy->m_rotation = m_rotation;
  copy->m_text = m_text;
  copy->m_text_size = m_text_size;
  copy->m_text_align = m_text_align;
  copy->m_picture = m_picture;
  copy->m_colour = m_colour;
  copy->m_fill_amount = m_fill_amount;
  copy->m_interactable = m_interactable;
  copy->m_materials = m_materials;
  if (m_animator) {
    // The animator is built for the copy, as it is tied to one element; the audio source is copied
    // with its playback state.
    copy->m_animator = std::make_unique<Animator>(*m_animator, *copy);
  }
  if (m_audio_source) {
    copy->m_audio_source = std::make_unique<AudioSource>(*m_audio_source);
  }
  if (m_input_field) {
    copy->m_input_field = std::make_unique<InputField>(m_input_field->copy_bindings());
  }
  // These copies still point at the original's controllers until they are rebound.
  copy->m_press_bindings = m_press_bindings;
  for (const auto& child : m_children) {
    copy->add_child(child->copy_tree(map_out));
  }
  return copy;
}

} // namespace zelvane
