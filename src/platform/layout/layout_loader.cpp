#include "platform/layout/layout_loader.hpp"

#include "platform/engine/animator.hpp"
#include "platform/engine/audio_source.hpp"
#include "platform/engine/controller.hpp"
#include "platform/engine/controller_registry.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/engine_error.hpp"
#include "platform/engine/input_field.hpp"
#include "platform/engine/screen.hpp"
#include "platform/store/atomic_file.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <set>

namespace zelvane {

namespace {

using nlohmann::json;

std::string in_quotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A layout fault, with where in the layout it is.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
  throw EngineError(where + ": " + what);
}

void allow_keys(const json& object, std::initializer_list<std::string_view> keys,
                const std::string& where) {
  if (!object.is_object()) {
    fail(where, "expected an object, found " + object.dump());
  }
  for (const auto& [key, value] : object.items()) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
      fail(where, "unknown key " + in_quotes(key));
    }
  }
}

const json* member(const json& object, std::string_view key) {
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

std::string text_of(const json& value, const std::string& where) {
  if (!value.is_string()) {
    fail(where, "expected a text, found " + value.dump());
  }
  return value.get<std::string>();
}

float number_of(const json& value, const std::string& where) {
  if (!value.is_number()) {
    fail(where, "expected a number, found " + value.dump());
  }
  return value.get<float>();
}

bool flag_of(const json& value, const std::string& where) {
  if (!value.is_boolean()) {
    fail(where, "expected true or false, found " + value.dump());
  }
  return value.get<bool>();
}

const json& array_of(const json& value, const std::string& where) {
  if (!value.is_array()) {
    fail(where, "expected an array, found " + value.dump());
  }
  return value;
}

// [x, y] or [x, y, z]; a missing z is `z`.
Vec3 vector_of(const json& value, float z, const std::string& where) {
  if (!value.is_array() || value.size() < 2 || value.size() > 3) {
    fail(where, "expected [x, y] or [x, y, z], found " + value.dump());
  }
  return {number_of(value[0], where), number_of(value[1], where),
          value.size() == 3 ? number_of(value[2], where) : z};
}

Colour colour_of(const json& value, const std::string& where) {
  if (!value.is_array() || value.size() < 3 || value.size() > 4) {
    fail(where, "expected [r, g, b] or [r, g, b, a], found " + value.dump());
  }
  return {number_of(value[0], where), number_of(value[1], where), number_of(value[2], where),
          value.size() == 4 ? number_of(value[3], where) : 1.0F};
}

TextAlign text_align_of(const json& value, const std::string& where) {
  const auto align = text_of(value, where);
  if (align == "center") {
    return TextAlign::center;
  }
  if (align == "left") {
    return TextAlign::left;
  }
  if (align == "right") {
    return TextAlign::right;
  }
  fail(where, R"(expected "center", "left" or "right", found )" + in_quotes(align));
}

void check_name(const std::string& name, const std::string& where) {
  if (name.empty() || name.find('/') != std::string::npos ||
      split_occurrence(name).first.size() != name.size()) {
    fail(where, R"(an element name must be non-empty, without "/" and without an "@k" ending: )" +
                    in_quotes(name));
  }
}

// "Class.operation", split at the last dot so that class names may not but operations never
// hold one.
std::pair<std::string, std::string> split_call(const std::string& call, const std::string& where) {
  const auto dot = call.rfind('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == call.size()) {
    fail(where, "expected \"Class.operation\", found " + in_quotes(call));
  }
  return {call.substr(0, dot), call.substr(dot + 1)};
}

// Piece names come from layouts; like screen names they never leave the layout folder.
bool valid_piece_name(std::string_view name) {
  if (name.empty() || name.find('\\') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos) {
    return false;
  }
  std::size_t start = 0;
  while (start <= name.size()) {
    const auto end = std::min(name.find('/', start), name.size());
    const auto part = name.substr(start, end - start);
    if (part.empty() || part.front() == '.') {
      return false;
    }
    start = end + 1;
  }
  return true;
}

class LayoutBuilder {
public:
  LayoutBuilder(Engine& engine, Screen& screen, std::string file)
      : m_engine(engine), m_screen(screen), m_file(std::move(file)) {}

  void build(const json& layout) {
    allow_keys(layout, {"elements", "templates", "clips"}, m_file);
    if (const auto* clips = member(layout, "clips")) {
      read_clips(*clips, m_file, m_file);
    }
    if (const auto* elements = member(layout, "elements")) {
      for (const auto& node : array_of(*elements, m_file + ": elements")) {
        build_element(node, m_screen.root(), nullptr, m_file);
      }
    }
    if (const auto* templates = member(layout, "templates")) {
      for (const auto& node : array_of(*templates, m_file + ": templates")) {
        auto holder = std::make_unique<Element>("");
        auto& element = build_element(node, *holder, nullptr, m_file + ": template");
        if (m_screen.find_template(element.name()) != nullptr) {
          fail(m_file, "two templates are named " + in_quotes(element.name()));
        }
        auto& kept = m_screen.add_template(element.detach());
        retarget_scope(kept);
      }
    }
    set_fields();
    resolve_bindings();
    check_animators();
  }

private:
  struct PendingFields {
    Controller* controller;
    const json* fields;
    Element* scope; // the template the controller belongs to, or null on the screen
    std::string where;
  };
  struct PendingBinding {
    Element* element;
    std::vector<Binding>* list;
    const json* node;
    Element* scope;
    std::string where;
  };
  struct PendingAnimator {
    Element* element;
    Element* scope;
    std::vector<const AnimationClip*> clips;
    std::string where;
  };

  // Elements built while reading a template point to its holder until it moves in place.
  void retarget_scope(Element& kept) {
    for (auto& pending : m_fields) {
      if (pending.scope == nullptr && !m_screen.root().contains(pending.controller->element())) {
        pending.scope = &kept;
      }
    }
    for (auto& pending : m_bindings) {
      if (pending.scope == nullptr && !m_screen.root().contains(*pending.element)) {
        pending.scope = &kept;
      }
    }
    for (auto& pending : m_animators) {
      if (pending.scope == nullptr && !m_screen.root().contains(*pending.element)) {
        pending.scope = &kept;
      }
    }
  }

  Element* find_in_scope(std::string_view path, Element* scope) const {
    if (scope != nullptr) {
      if (auto* element = scope->find(path)) {
        return element;
      }
    }
    return m_screen.find(path);
  }

  // `origin` is the file the clips are written in; a piece included twice brings its clips
  // once, but two files may not give one name to two clips.
  void read_clips(const json& clips, const std::string& where, const std::string& origin) {
    if (!clips.is_object()) {
      fail(where + ": clips", "expected an object of clips by name");
    }
    for (const auto& [name, node] : clips.items()) {
      const auto [known, added] = m_clip_origins.try_emplace(name, origin);
      if (!added) {
        if (known->second == origin) {
          continue;
        }
        fail(where, "the clip " + in_quotes(name) + " is also in " + known->second);
      }
      m_clips[name] = read_clip(name, node, where + ": clip " + in_quotes(name));
    }
  }

  // {"include": "shared/MessageBox"} stands for the element of the piece
  // shared/MessageBox.json in the layout folder: {"clips": {...}, "element": ELEMENT}.
  Element& build_piece(const json& node, Element& parent, Element* scope,
                       const std::string& outer) {
    allow_keys(node, {"include"}, outer);
    const auto piece = text_of(node["include"], outer + ": include");
    const auto where = outer + ": include " + in_quotes(piece);
    if (!valid_piece_name(piece)) {
      fail(where, "a piece is named by a path below the layout folder");
    }
    if (std::find(m_pieces.begin(), m_pieces.end(), piece) != m_pieces.end()) {
      fail(where, "the piece includes itself");
    }
    const auto file = "piece " + piece + ".json";
    const auto text = read_file(m_engine.layouts_folder() / (piece + ".json"));
    if (!text) {
      fail(where, "no " + file);
    }
    // Bindings and fields point into the piece until the screen is built.
    auto& content = *m_piece_documents.emplace_back(std::make_unique<json>());
    try {
      content = json::parse(*text);
    } catch (const json::parse_error& broken) {
      fail(where, file + " is not valid JSON: " + broken.what());
    }
    allow_keys(content, {"clips", "element"}, file);
    if (const auto* clips = member(content, "clips")) {
      read_clips(*clips, file, file);
    }
    const auto* element = member(content, "element");
    if (element == nullptr) {
      fail(file, "a piece needs an element");
    }
    m_pieces.push_back(piece);
    auto& built = build_element(*element, parent, scope, file);
    m_pieces.pop_back();
    return built;
  }

  std::shared_ptr<const AnimationClip> read_clip(const std::string& name, const json& node,
                                                 const std::string& where) {
    allow_keys(node, {"length", "loop", "tracks", "events"}, where);
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    if (const auto* length = member(node, "length")) {
      clip->length = number_of(*length, where + ": length");
    }
    if (const auto* loop = member(node, "loop")) {
      clip->loop = flag_of(*loop, where + ": loop");
    }
    if (const auto* tracks = member(node, "tracks")) {
      for (const auto& track : array_of(*tracks, where + ": tracks")) {
        clip->tracks.push_back(read_track(track, where + ": track"));
      }
    }
    if (const auto* events = member(node, "events")) {
      for (const auto& event : array_of(*events, where + ": events")) {
        clip->events.push_back(read_event(event, where + ": event"));
      }
    }
    return clip;
  }

  static AnimationTrack read_track(const json& node, const std::string& where) {
    allow_keys(node, {"element", "property", "keys"}, where);
    AnimationTrack track;
    if (const auto* element = member(node, "element")) {
      track.element = text_of(*element, where + ": element");
    }
    static const std::map<std::string, AnimatedProperty, std::less<>> properties = {
        {"position", AnimatedProperty::position},
        {"scale", AnimatedProperty::scale},
        {"rotation", AnimatedProperty::rotation},
        {"colour", AnimatedProperty::colour},
        {"alpha", AnimatedProperty::alpha}};
    const auto* property = member(node, "property");
    const auto name = property != nullptr ? text_of(*property, where) : std::string();
    const auto found = properties.find(name);
    if (found == properties.end()) {
      fail(where,
           "property must be position, scale, rotation, colour or alpha, found " + in_quotes(name));
    }
    track.property = found->second;
    const auto* keys = member(node, "keys");
    if (keys == nullptr) {
      fail(where, "a track needs keys");
    }
    for (const auto& key : array_of(*keys, where + ": keys")) {
      if (!key.is_array() || key.size() != 2) {
        fail(where, "a key is [time, value], found " + key.dump());
      }
      Keyframe frame;
      frame.time = number_of(key[0], where + ": key time");
      const auto& value = key[1];
      switch (track.property) {
      case AnimatedProperty::alpha:
        frame.value[0] = number_of(value, where + ": key value");
        break;
      case AnimatedProperty::colour: {
        const auto colour = colour_of(value, where + ": key value");
        frame.value = {colour.r, colour.g, colour.b, colour.a};
        break;
      }
      default: {
        const float z = track.property == AnimatedProperty::scale ? 1.0F : 0.0F;
        const auto vector = vector_of(value, z, where + ": key value");
        frame.value = {vector.x, vector.y, vector.z, 0.0F};
        break;
      }
      }
      if (!track.keys.empty() && frame.time < track.keys.back().time) {
        fail(where, "keys must be in time order");
      }
      track.keys.push_back(frame);
    }
    return track;
  }

  AnimationEvent read_event(const json& node, const std::string& where) {
    allow_keys(node, {"time", "call", "arg"}, where);
    AnimationEvent event;
    if (const auto* time = member(node, "time")) {
      event.time = number_of(*time, where + ": time");
    }
    const auto* call = member(node, "call");
    if (call == nullptr) {
      fail(where, "an event needs \"call\"");
    }
    std::tie(event.controller, event.operation) = split_call(text_of(*call, where), where);
    const auto& operation = checked_operation(event.controller, event.operation, where);
    const auto* arg = member(node, "arg");
    event.argument = parsed_argument(operation, arg != nullptr ? text_of(*arg, where) : "", where);
    return event;
  }

  const Operation& checked_operation(const std::string& class_name, const std::string& name,
                                     const std::string& where) const {
    try {
      return m_engine.registry().get(class_name).operation(name);
    } catch (const EngineError& missing) {
      fail(where, missing.what());
    }
  }

  static OperationArgument parsed_argument(const Operation& operation, const std::string& text,
                                           const std::string& where) {
    try {
      return parse_argument(operation.argument, text);
    } catch (const EngineError& wrong) {
      fail(where, "the argument of " + operation.name + ": " + wrong.what());
    }
  }

  Element& build_element(const json& node, Element& parent, Element* scope,
                         const std::string& outer) {
    if (node.is_object() && node.contains("include")) {
      return build_piece(node, parent, scope, outer);
    }
    allow_keys(node, {"name",     "active",   "position",     "scale",       "size",
                      "rotation", "text",     "text_size",    "text_align",  "picture",
                      "colour",   "fill",     "interactable", "materials",   "on_press",
                      "input",    "animator", "audio",        "controllers", "children"},
               outer);
    const auto* name_value = member(node, "name");
    if (name_value == nullptr) {
      fail(outer, "an element needs a name");
    }
    const auto name = text_of(*name_value, outer + ": name");
    const auto where = outer + ": element " + in_quotes(name);
    check_name(name, where);
    auto& element = parent.add_child(name);
    read_properties(node, element, where);
    if (const auto* on_press = member(node, "on_press")) {
      queue_bindings(*on_press, element, element.press_bindings(), scope, where + ": on_press");
    }
    if (const auto* input = member(node, "input")) {
      allow_keys(*input, {"on_change", "on_end_edit"}, where + ": input");
      auto& field = element.add_input_field();
      if (const auto* on_change = member(*input, "on_change")) {
        queue_bindings(*on_change, element, field.on_change(), scope, where + ": on_change");
      }
      if (const auto* on_end = member(*input, "on_end_edit")) {
        queue_bindings(*on_end, element, field.on_end_edit(), scope, where + ": on_end_edit");
      }
    }
    if (const auto* animator = member(node, "animator")) {
      m_animators.push_back({&element, scope,
                             read_animator(*animator, element, where + ": animator"),
                             where + ": animator"});
    }
    if (const auto* audio = member(node, "audio")) {
      read_audio(*audio, element.add_audio_source(), where + ": audio");
    }
    if (const auto* controllers = member(node, "controllers")) {
      for (const auto& controller : array_of(*controllers, where + ": controllers")) {
        attach_controller(controller, element, scope, where);
      }
    }
    if (const auto* children = member(node, "children")) {
      for (const auto& child : array_of(*children, where + ": children")) {
        build_element(child, element, scope, where);
      }
    }
    return element;
  }

  static void read_properties(const json& node, Element& element, const std::string& where) {
    if (const auto* value = member(node, "active")) {
      element.set_active(flag_of(*value, where + ": active"));
    }
    if (const auto* value = member(node, "position")) {
      element.set_position(vector_of(*value, 0.0F, where + ": position"));
    }
    if (const auto* value = member(node, "scale")) {
      element.set_scale(vector_of(*value, 1.0F, where + ": scale"));
    }
    if (const auto* value = member(node, "size")) {
      if (!value->is_array() || value->size() != 2) {
        fail(where, "size is [width, height]");
      }
      element.set_size({number_of((*value)[0], where), number_of((*value)[1], where)});
    }
    if (const auto* value = member(node, "rotation")) {
      element.set_rotation(vector_of(*value, 0.0F, where + ": rotation"));
    }
    if (const auto* value = member(node, "text")) {
      element.set_text(text_of(*value, where + ": text"));
    }
    if (const auto* value = member(node, "text_size")) {
      const auto size = number_of(*value, where + ": text_size");
      if (!(size > 0.0F)) {
        fail(where, "text_size must be above 0");
      }
      element.set_text_size(size);
    }
    if (const auto* value = member(node, "text_align")) {
      element.set_text_align(text_align_of(*value, where + ": text_align"));
    }
    if (const auto* value = member(node, "picture")) {
      element.set_picture(text_of(*value, where + ": picture"));
    }
    if (const auto* value = member(node, "colour")) {
      element.set_colour(colour_of(*value, where + ": colour"));
    }
    if (const auto* value = member(node, "fill")) {
      element.set_fill_amount(number_of(*value, where + ": fill"));
    }
    if (const auto* value = member(node, "interactable")) {
      element.set_interactable(flag_of(*value, where + ": interactable"));
    }
    if (const auto* value = member(node, "materials")) {
      if (!value->is_object()) {
        fail(where, "materials is an object of numbers by name");
      }
      for (const auto& [name, number] : value->items()) {
        element.set_material(name, number_of(number, where + ": material " + in_quotes(name)));
      }
    }
  }

  // Returns the clips the animator's states play.
  std::vector<const AnimationClip*> read_animator(const json& node, Element& element,
                                                  const std::string& where) {
    allow_keys(node, {"states", "play", "time"}, where);
    auto& animator = element.add_animator();
    std::vector<const AnimationClip*> clips;
    const auto add = [&](const std::string& state, const std::string& clip_name) {
      const auto found = m_clips.find(clip_name);
      if (found == m_clips.end()) {
        fail(where, "no clip " + in_quotes(clip_name));
      }
      animator.add_state(state, found->second);
      clips.push_back(found->second.get());
    };
    if (const auto* states = member(node, "states")) {
      if (states->is_array()) {
        for (const auto& clip : *states) {
          const auto name = text_of(clip, where + ": states");
          add(name, name);
        }
      } else if (states->is_object()) {
        for (const auto& [state, clip] : states->items()) {
          add(state, text_of(clip, where + ": state " + in_quotes(state)));
        }
      } else {
        fail(where, "states is an array of clip names or an object of clips by state");
      }
    }
    if (const auto* time = member(node, "time")) {
      const auto source = text_of(*time, where + ": time");
      if (source != "game" && source != "real") {
        fail(where, R"(time is "game" or "real")");
      }
      animator.set_time_source(source == "real" ? Animator::TimeSource::real
                                                : Animator::TimeSource::game);
    }
    if (const auto* play = member(node, "play")) {
      const auto state = text_of(*play, where + ": play");
      if (!animator.has_state(state)) {
        fail(where, "plays the unknown state " + in_quotes(state));
      }
      animator.play(state);
    }
    return clips;
  }

  static void read_audio(const json& node, AudioSource& audio, const std::string& where) {
    allow_keys(node, {"clip", "volume", "loop", "duration", "play"}, where);
    std::optional<float> duration;
    if (const auto* value = member(node, "duration")) {
      duration = number_of(*value, where + ": duration");
    }
    if (const auto* value = member(node, "clip")) {
      audio.set_clip(text_of(*value, where + ": clip"), duration);
    }
    if (const auto* value = member(node, "volume")) {
      audio.set_volume(number_of(*value, where + ": volume"));
    }
    if (const auto* value = member(node, "loop")) {
      audio.set_loop(flag_of(*value, where + ": loop"));
    }
    if (const auto* value = member(node, "play"); value != nullptr && flag_of(*value, where)) {
      audio.play();
    }
  }

  void attach_controller(const json& node, Element& element, Element* scope,
                         const std::string& where) {
    allow_keys(node, {"class", "fields"}, where + ": controller");
    const auto* class_name = member(node, "class");
    if (class_name == nullptr) {
      fail(where, "a controller needs a class");
    }
    const auto name = text_of(*class_name, where + ": controller class");
    const auto* type = m_engine.registry().find(name);
    if (type == nullptr) {
      fail(where, "no controller class " + in_quotes(name));
    }
    auto& controller = m_screen.attach(*type, element);
    if (const auto* fields = member(node, "fields")) {
      if (!fields->is_object()) {
        fail(where, "fields is an object of values by field name");
      }
      m_fields.push_back({&controller, fields, scope, where + ": controller " + in_quotes(name)});
    }
  }

  void queue_bindings(const json& nodes, Element& element, std::vector<Binding>& list,
                      Element* scope, const std::string& where) {
    for (const auto& node : array_of(nodes, where)) {
      m_bindings.push_back({&element, &list, &node, scope, where});
    }
  }

  void set_fields() {
    for (const auto& pending : m_fields) {
      const auto& type = pending.controller->type();
      const FieldContext context{[this, scope = pending.scope](std::string_view path) {
        return find_in_scope(path, scope);
      }};
      for (const auto& [name, value] : pending.fields->items()) {
        const auto* field = type.find_field(name);
        if (field == nullptr) {
          fail(pending.where, "controller " + type.name() + " has no field " + in_quotes(name));
        }
        try {
          field->set(*pending.controller, value, context);
        } catch (const EngineError& wrong) {
          fail(pending.where, "field " + in_quotes(name) + ": " + wrong.what());
        } catch (const nlohmann::json::exception& wrong) {
          fail(pending.where, "field " + in_quotes(name) + ": " + wrong.what());
        }
      }
    }
  }

  Controller* nearest_in_scope(Element& from, const std::string& class_name) const {
    for (Element* at = &from; at != nullptr; at = at->parent()) {
      for (const auto& controller : at->controllers()) {
        if (controller->type().name() == class_name) {
          return controller.get();
        }
      }
    }
    return m_screen.find_controller(class_name);
  }

  void resolve_bindings() {
    for (const auto& pending : m_bindings) {
      allow_keys(*pending.node, {"call", "arg"}, pending.where);
      const auto* call = member(*pending.node, "call");
      if (call == nullptr) {
        fail(pending.where, "a binding needs \"call\"");
      }
      const auto [class_name, operation_name] =
          split_call(text_of(*call, pending.where), pending.where);
      Binding binding;
      binding.operation = &checked_operation(class_name, operation_name, pending.where);
      binding.target = nearest_in_scope(*pending.element, class_name);
      if (binding.target == nullptr) {
        fail(pending.where, "no controller " + in_quotes(class_name) + " on the screen");
      }
      const auto* arg = member(*pending.node, "arg");
      const bool is_input = pending.list != &pending.element->press_bindings();
      if (arg != nullptr) {
        binding.argument =
            parsed_argument(*binding.operation, text_of(*arg, pending.where), pending.where);
      } else if (!is_input) {
        binding.argument = parsed_argument(*binding.operation, "", pending.where);
      }
      pending.list->push_back(std::move(binding));
    }
  }

  void check_animators() const {
    for (const auto& pending : m_animators) {
      for (const auto* clip : pending.clips) {
        check_clip_targets(*pending.element, *clip, pending.where);
      }
    }
  }

  void check_clip_targets(Element& element, const AnimationClip& clip,
                          const std::string& where) const {
    for (const auto& track : clip.tracks) {
      if (!track.element.empty() && element.find(track.element) == nullptr) {
        fail(where, "clip " + in_quotes(clip.name) + " animates " + in_quotes(track.element) +
                        ", which is not below " + in_quotes(element.name()));
      }
    }
    for (const auto& event : clip.events) {
      if (nearest_in_scope(element, event.controller) == nullptr) {
        fail(where, "clip " + in_quotes(clip.name) + " calls " + event.controller + "." +
                        event.operation + ", but there is no such controller on the screen");
      }
    }
  }

  Engine& m_engine;
  Screen& m_screen;
  std::string m_file;
  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> m_clips;
  std::map<std::string, std::string, std::less<>> m_clip_origins;
  // The pieces being included, innermost last.
  std::vector<std::string> m_pieces;
  std::vector<std::unique_ptr<json>> m_piece_documents;
  std::vector<PendingFields> m_fields;
  std::vector<PendingBinding> m_bindings;
  std::vector<PendingAnimator> m_animators;
};

bool valid_screen_name(std::string_view name) {
  return !name.empty() && name.front() != '.' &&
         name.find_first_of("/\\") == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

} // namespace

std::unique_ptr<Screen> build_screen(Engine& engine, std::string_view name) {
  // Screen names come from layouts and game data; they never leave the layout folder.
  if (!valid_screen_name(name)) {
    throw EngineError("no screen " + in_quotes(name));
  }
  const auto file_name = std::string(name) + ".json";
  const auto text = read_file(engine.layouts_folder() / file_name);
  if (!text) {
    throw EngineError("no screen " + in_quotes(name) + " (no layout " + file_name + ")");
  }
  json layout;
  try {
    layout = json::parse(*text);
  } catch (const json::parse_error& broken) {
    throw EngineError("layout " + file_name + " is not valid JSON: " + broken.what());
  }
  auto screen = std::make_unique<Screen>(std::string(name), engine);
  LayoutBuilder(engine, *screen, "layout " + file_name).build(layout);
  return screen;
}

std::vector<std::string> layout_names(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") {
      names.push_back(entry.path().stem().string());
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

} // namespace zelvane
