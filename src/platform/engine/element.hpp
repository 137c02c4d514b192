#pragma once

#include "platform/engine/binding.hpp"
#include "platform/engine/geometry.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zelvane {

class Animator;
class AudioSource;
class Controller;
class InputField;

// Where a text's lines sit in its rectangle.
enum class TextAlign { center, left, right };

// A UI element of a screen: a node of the layout's tree with its properties, optional
// components (animator, audio source, input field), the controllers attached to it and, when it
// is a control, the operations a press runs. Texts keep their colour and size markup as written
// ("<color=#faff>x</color>"); the renderer reads it.
class Element {
public:
  explicit Element(std::string name);
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;
  Element(Element&&) = delete;
  Element& operator=(Element&&) = delete;
  ~Element();

  const std::string& name() const { return m_name; }
  void set_name(std::string name) { m_name = std::move(name); }

  // The tree.
  Element* parent() const { return m_parent; }
  const std::vector<std::unique_ptr<Element>>& children() const { return m_children; }
  Element& add_child(std::unique_ptr<Element> child);
  Element& add_child(std::string name);
  // Takes the element out of its parent; the caller owns it then.
  std::unique_ptr<Element> detach();
  // True when `other` is this element or lies below it.
  bool contains(const Element& other) const;

  // Finds a name or a path of names joined by "/" whose first name may be anywhere in this
  // subtree (this element included); the k-th match (from 1) in tree order, or nullptr.
  Element* find(std::string_view path, int occurrence = 1);
  std::vector<Element*> find_all(std::string_view path);
  // Calls `action` on this element and every element below it, in tree order.
  void visit(const std::function<void(Element&)>& action);

  // Properties.
  bool active() const { return m_active; }
  void set_active(bool active) { m_active = active; }
  // Active itself and all its parents.
  bool active_in_tree() const;
  Vec3 position() const { return m_position; }
  void set_position(Vec3 position) { m_position = position; }
  Vec3 scale() const { return m_scale; }
  void set_scale(Vec3 scale) { m_scale = scale; }
  // Hidden means the scale (0, 1, 1); shown is (1, 1, 1).
  bool hidden() const;
  void hide() { m_scale = {0.0F, 1.0F, 1.0F}; }
  void show() { m_scale = {1.0F, 1.0F, 1.0F}; }
  // Hidden itself or below a hidden parent (a zero scale anywhere up the tree).
  bool hidden_in_tree() const;
  Vec2 size() const { return m_size; }
  void set_size(Vec2 size) { m_size = size; }
  // Euler angles in degrees.
  Vec3 rotation() const { return m_rotation; }
  void set_rotation(Vec3 rotation) { m_rotation = rotation; }
  const std::string& text() const { return m_text; }
  void set_text(std::string text) { m_text = std::move(text); }
  // The text's size in canvas units before scale; markup may change it for a part.
  float text_size() const { return m_text_size; }
  void set_text_size(float size) { m_text_size = size; }
  TextAlign text_align() const { return m_text_align; }
  void set_text_align(TextAlign align) { m_text_align = align; }
  // A picture's name (an asset) or address (a downloaded picture); empty when none.
  const std::string& picture() const { return m_picture; }
  void set_picture(std::string picture) { m_picture = std::move(picture); }
  Colour colour() const { return m_colour; }
  void set_colour(Colour colour) { m_colour = colour; }
  void set_alpha(float alpha) { m_colour.a = alpha; }
  // How much of a filled picture shows, from 0 to 1.
  float fill_amount() const { return m_fill_amount; }
  void set_fill_amount(float amount) { m_fill_amount = amount; }
  // Material values such as "_Glow"; 0 when never set.
  float material(std::string_view name) const;
  void set_material(std::string_view name, float value);
  bool has_material(std::string_view name) const;
  // Whether a control reacts to presses.
  bool interactable() const { return m_interactable; }
  void set_interactable(bool interactable) { m_interactable = interactable; }

  // Components, each made on first use of the adder.
  Animator* animator() const { return m_animator.get(); }
  Animator& add_animator();
  AudioSource* audio_source() const { return m_audio_source.get(); }
  AudioSource& add_audio_source();
  InputField* input_field() const { return m_input_field.get(); }
  InputField& add_input_field();

  // A control: what a press runs, the layout's bindings first, then handlers added in code.
  bool is_control() const { return !m_press_bindings.empty() || !m_press_handlers.empty(); }
  std::vector<Binding>& press_bindings() { return m_press_bindings; }
  const std::vector<Binding>& press_bindings() const { return m_press_bindings; }
  void add_press_handler(std::function<void()> handler);
  const std::vector<std::function<void()>>& press_handlers() const { return m_press_handlers; }

  // Controllers attached in layout order. Screen attaches them.
  const std::vector<std::unique_ptr<Controller>>& controllers() const { return m_controllers; }
  void add_controller(std::unique_ptr<Controller> controller);
  // The first attached controller of type T, or nullptr.
  template <class T> T* controller() const {
    for (const auto& attached : m_controllers) {
      if (auto* found = dynamic_cast<T*>(attached.get())) {
        return found;
      }
    }
    return nullptr;
  }

  // A copy of this subtree's elements and components, without controllers, press handlers or
  // change handlers; Screen::instantiate adds the controllers and rebinds. `map_out` receives
  // each original and its copy.
  std::unique_ptr<Element> copy_tree(std::map<const Element*, Element*>& map_out) const;

private:
  std::string m_name;
  Element* m_parent = nullptr;
  std::vector<std::unique_ptr<Element>> m_children;
  bool m_active = true;
  Vec3 m_position;
  Vec3 m_scale{1.0F, 1.0F, 1.0F};
  Vec2 m_size;
  Vec3 m_rotation;
  std::string m_text;
  float m_text_size = 48.0F;
  TextAlign m_text_align = TextAlign::center;
  std::string m_picture;
  Colour m_colour;
  float m_fill_amount = 1.0F;
  bool m_interactable = true;
  std::map<std::string, float, std::less<>> m_materials;
  std::unique_ptr<Animator> m_animator;
  std::unique_ptr<AudioSource> m_audio_source;
  std::unique_ptr<InputField> m_input_field;
  std::vector<Binding> m_press_bindings;
  std::vector<std::function<void()>> m_press_handlers;
  std::vector<std::unique_ptr<Controller>> m_controllers;
};

// A text from outside the game (a player's name) written so that it shows as it reads: any
// "<" it holds is put inside <noparse>...</noparse>, which the renderer draws as written, so
// it cannot open or close colour and size markup around it. A text without "<" stays as it is.
std::string markup_literal(std::string_view text);

// Splits "PATH@k" into the path and k (1 when there is no "@k" suffix).
std::pair<std::string_view, int> split_occurrence(std::string_view path);

} // namespace zelvane
