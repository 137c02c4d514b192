#pragma once

#include "platform/layout/json_cursor.hpp"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zelvane {

class Controller;
class Element;
class Engine;
class Screen;
struct AnimationClip;
struct Binding;

// Builds the elements, pieces, clips and templates of one layout into a screen. Controllers'
// fields, bindings and the clips' targets name elements and controllers anywhere on the
// screen, so they are kept and linked once everything is built.
class ScreenBuilder {
public:
  ScreenBuilder(Engine& engine, Screen& screen) : m_engine(engine), m_screen(screen) {}

  void build(const JsonCursor& layout);

private:
  struct PendingFields {
    Controller* controller = nullptr;
    JsonCursor fields;
    Element* scope = nullptr; // the template the controller belongs to, or null on the screen
  };
  struct PendingBinding {
    Element* element = nullptr;
    std::vector<Binding>* list = nullptr;
    JsonCursor node;
    Element* scope = nullptr;
  };
  struct PendingAnimator {
    Element* element = nullptr;
    Element* scope = nullptr;
    std::vector<const AnimationClip*> clips;
    JsonCursor where;
  };

  void read_clips(const JsonCursor& clips, const std::string& origin);
  Element& build_element(const JsonCursor& node, Element& parent, Element* scope);
  Element& build_piece(const JsonCursor& node, Element& parent, Element* scope);
  std::vector<const AnimationClip*> read_animator(const JsonCursor& node, Element& element);
  void attach_controller(const JsonCursor& node, Element& element, Element* scope);
  void queue_bindings(const JsonCursor& nodes, Element& element, std::vector<Binding>& list,
                      Element* scope);
  void retarget_scope(Element& kept);
  Element* find_in_scope(std::string_view path, Element* scope) const;

  void set_fields();
  void resolve_bindings();
  void check_animators() const;

  Engine& m_engine;
  Screen& m_screen;
  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> m_clips;
  std::map<std::string, std::string, std::less<>> m_clip_origins;
  // The pieces being included, innermost last.
  std::vector<std::string> m_pieces;
  // Bindings and fields point into the pieces' documents until the screen is built.
  std::vector<std::unique_ptr<nlohmann::json>> m_piece_documents;
  std::vector<PendingFields> m_fields;
  std::vector<PendingBinding> m_bindings;
  std::vector<PendingAnimator> m_animators;
};

} // namespace zelvane
