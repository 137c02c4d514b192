/*
 * Fills a Screen from a parsed layout in two passes. The first walks the tree: build_element
 * creates each element with its properties, input field, animator, audio and controllers, calls
 * itself for children, and goes through build_piece for includes. Whatever may refer to something
 * not built yet is queued with raw pointers and cursors in m_fields, m_bindings and m_animators.
 * The second pass works through these queues once all elements and templates stand. So the layout
 * and the piece documents must stay alive, and the queued elements and lists in place, until build
 * returns.
 */
#include "platform/layout/screen_builder.hpp"

#include "platform/core/quoted.hpp"
#include "platform/engine/animator.hpp"
#include "platform/engine/audio_source.hpp"
#include "platform/engine/controller.hpp"
#include "platform/engine/controller_registry.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/engine_error.hpp"
#include "platform/engine/input_field.hpp"
#include "platform/engine/key.hpp"
#include "platform/engine/screen.hpp"
#include "platform/layout/call_reader.hpp"
#include "platform/layout/clip_reader.hpp"
#include "platform/store/atomic_file.hpp"

#include <algorithm>
#include <map>

namespace zelvane {

namespace {

TextAlign text_align_of(const JsonCursor& value) {
  const auto align = value.text();
  if (align == "center") {
    return TextAlign::center;
  }
  if (align == "left") {
    return TextAlign::left;
  }
  if (align == "right") {
    return TextAlign::right;
  }
  // fail does not return, so no value is needed after it.
  value.fail(R"(expected "center", "left" or "right", found )" + in_quotes(align));
}

void check_name(const std::string& name, const JsonCursor& where) {
  // A "/" separates the names in a path, so a name holding one could not be found by path. If
  // split_occurrence cuts something off, the name ends like a numbered occurrence and is refused
  // as well.
  if (name.empty() || name.find('/') != std::string::npos ||
      split_occurrence(name).first.size() != name.size()) {
    where.fail(R"(an element name must be non-empty, without "/" and without an "@k" ending: )" +
               in_quotes(name));
  }
}

// Piece names come from layouts; like screen names they never leave the layout folder.
bool valid_piece_name(std::string_view name) {
  // Backslashes are refused outright; forward slashes are allowed and checked part by part below.
  if (name.empty() || name.find('\\') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos) {
    return false;
  }
  std::size_t start = 0;
  // "shared/MessageBox" has 17 characters: the parts are 0 to 6 and 7 to 17, then start is 18 and
  // the loop ends. The <= matters for a trailing slash: "a/" reaches start 2 at size 2, finds an
  // empty part and is refused. A leading or double slash gives an empty part too.
  while (start <= name.size()) {
    const auto end = std::min(name.find('/', start), name.size());
    const auto part = name.substr(start, end - start);
    // The dot test refuses "." and ".." as parts, and other names that start with a dot.
    if (part.empty() || part.front() == '.') {
      return false;
    }
    start = end + 1;
  }
  return true;
}

// A key that is absent leaves the element's own default alone. The caller has already checked the
// keys.
void read_properties(const JsonCursor& node, Element& element) {
  if (const auto value = node.member("active")) {
    element.set_active(value->flag());
  }
  if (const auto value = node.member("position")) {
    element.set_position(value->vector(0.0F));
  }
  if (const auto value = node.member("scale")) {
    element.set_scale(value->vector(1.0F));
  }
  if (const auto value = node.member("size")) {
    // Checked before the items are read, because items[0] and items[1] below are not
    // bounds-checked.
    if (!value->value().is_array() || value->value().size() != 2) {
      node.fail("size is [width, height]");
    }
    const auto items = value->items();
    element.set_size({items[0].number(), items[1].number()});
  }
  if (const auto value = node.member("rotation")) {
    element.set_rotation(value->vector(0.0F));
  }
  if (const auto value = node.member("text")) {
    element.set_text(value->text());
  }
  if (const auto value = node.member("text_size")) {
    const auto size = value->number();
    // 0 is refused along with negative sizes.
    if (!(size > 0.0F)) {
      node.fail("text_size must be above 0");
    }
    element.set_text_size(size);
  }
  if (const auto value = node.member("text_align")) {
    element.set_text_align(text_align_of(*value));
  }
  if (const auto value = node.member("picture")) {
    element.set_picture(value->text());
  }
  if (const auto value = node.member("colour")) {
    element.set_colour(value->colour());
  }
  if (const auto value = node.member("fill")) {
    element.set_fill_amount(value->number());
  }
  if (const auto value = node.member("interactable")) {
    element.set_interactable(value->flag());
  }
  if (const auto value = node.member("materials")) {
    for (const auto& [name, number] :
         value->members("material", "materials is an object of numbers by name")) {
      element.set_material(name, number.number());
    }
  }
}

void read_audio(const JsonCursor& node, AudioSource& audio) {
  node.allow_keys({"clip", "volume", "loop", "duration", "play"});
  // The duration goes in together with the clip, so it has an effect only when "clip" is given
  // too.
  std::optional<float> duration;
  if (const auto value = node.member("duration")) {
    duration = value->number();
  }
  if (const auto value = node.member("clip")) {
    audio.set_clip(value->text(), duration);
  }
  if (const auto value = node.member("volume")) {
    audio.set_volume(value->number());
  }
  if (const auto value = node.member("loop")) {
    audio.set_loop(value->flag());
  }
  // Comes last, so that playing starts with the clip, volume and loop already set. "play": false
  // is the same as leaving it out.
  if (const auto value = node.member("play"); value && value->flag()) {
    audio.play();
  }
}

// Checks that the paths are texts; whether such controls exist is not looked up here.
std::vector<std::string> control_paths(const JsonCursor& node) {
  std::vector<std::string> paths;
  for (const auto& path : node.items()) {
    paths.push_back(path.text());
  }
  return paths;
}

// Enter and Space press the main controls; a layout binds only the other keys.
std::map<Key, std::vector<std::string>> read_key_controls(const JsonCursor& node) {
  std::map<Key, std::vector<std::string>> controls;
  for (const auto& [name, paths] :
       node.members("key", "key_controls is an object of control paths by key")) {
    const auto key = key_named(name);
    // The test for an unknown name comes first, since *key needs a value.
    if (!key || *key == Key::enter || *key == Key::space) {
      node.fail("key_controls binds escape, left, right, up or down, not \"" + name + "\"");
    }
    controls[*key] = control_paths(paths);
  }
  return controls;
}

} // namespace

// The order of steps matters: clips come before elements because read_animator looks them up in
// m_clips, and fields, bindings and animator checks come last because they may name elements and
// controllers from anywhere in the layout.
void ScreenBuilder::build(const JsonCursor& layout) {
  layout.allow_keys({"elements", "templates", "clips", "main_controls", "key_controls"});
  if (const auto main_controls = layout.member("main_controls")) {
    m_screen.set_main_controls(control_paths(*main_controls));
  }
  if (const auto key_controls = layout.member("key_controls")) {
    m_screen.set_key_controls(read_key_controls(*key_controls));
  }
  if (const auto clips = layout.member("clips")) {
    // The layout's path, "layout NAME.json", serves as the origin that read_clips compares with
    // the files of pieces.
    read_clips(*clips, layout.path());
  }
  if (const auto elements = layout.member("elements")) {
    for (const auto& node : elements->items()) {
      build_element(node, m_screen.root(), nullptr);
    }
  }
  if (const auto templates = layout.member("templates")) {
    for (const auto& node : templates->items()) {
      // A nameless parent that lives for one round of the loop. It keeps the template out of the
      // screen's root, so that retarget_scope can tell its elements from the screen's own.
      auto holder = std::make_unique<Element>("");
      auto& element = build_element(node.at("template"), *holder, nullptr);
      if (m_screen.find_template(element.name()) != nullptr) {
        layout.fail("two templates are named " + in_quotes(element.name()));
      }
      // The queues already hold pointers into this tree, so detach and add_template have to hand
      // on the same elements and not copies.
      auto& kept = m_screen.add_template(element.detach());
      // Must run after each template and before the next one is built: afterwards, entries without
      // a scope could no longer be told apart by template.
      retarget_scope(kept);
    }
  }
  // Fields are set first, then bindings, then the animator checks; the first fault throws and ends
  // the build.
  set_fields();
  resolve_bindings();
  check_animators();
}

// Elements built while reading a template point to its holder until it moves in place.
void ScreenBuilder::retarget_scope(Element& kept) {
  const auto retarget = [&](Element* element, Element*& scope) {
    // An entry without a scope whose element is not below the root belongs to the template just
    // added. Elements of the screen keep a null scope, and earlier templates already have theirs,
    // so neither is touched.
    if (scope == nullptr && !m_screen.root().contains(*element)) {
      scope = &kept;
    }
  };
  for (auto& pending : m_fields) {
    retarget(&pending.controller->element(), pending.scope);
  }
  for (auto& pending : m_bindings) {
    retarget(pending.element, pending.scope);
  }
  for (auto& pending : m_animators) {
    retarget(pending.element, pending.scope);
  }
}

// Lets a template refer to its own parts: with "Label" in both the template and the screen, the
// template's wins. Without a scope, or without a match in it, the screen is searched, and the
// result is null when that fails as well.
Element* ScreenBuilder::find_in_scope(std::string_view path, Element* scope) const {
  if (scope != nullptr) {
    if (auto* element = scope->find(path)) {
      return element;
    }
  }
  return m_screen.find(path);
}

// `origin` is the file the clips are written in; a piece included twice brings its clips
// once, but two files may not give one name to two clips.
void ScreenBuilder::read_clips(const JsonCursor& clips, const std::string& origin) {
  for (const auto& [name, node] : clips.members("clip", "an object of clips by name")) {
    // try_emplace leaves a known name's origin as it was, so known->second is the file that gave
    // the clip first.
    const auto [known, added] = m_clip_origins.try_emplace(name, origin);
    if (!added) {
      if (known->second == origin) {
        // The same file again, as when two elements include shared/MessageBox: the clip read the
        // first time is kept, so animators from both share it.
        continue;
      }
      clips.fail("the clip " + in_quotes(name) + " is also in " + known->second);
    }
    m_clips[name] = read_clip(name, node, m_engine.registry());
  }
}

// {"include": "shared/MessageBox"} stands for the element of the piece
// shared/MessageBox.json in the layout folder: {"clips": {...}, "element": ELEMENT}.
Element& ScreenBuilder::build_piece(const JsonCursor& node, Element& parent, Element* scope) {
  // An include takes no other keys, so a name or position beside it fails instead of being
  // ignored.
  node.allow_keys({"include"});
  // The member is there, because build_element comes here only after has("include").
  const auto piece = node.member("include")->text();
  const auto where = node.at("include " + in_quotes(piece));
  if (!valid_piece_name(piece)) {
    where.fail("a piece is named by a path below the layout folder");
  }
  // m_pieces holds the pieces being built right now, outermost first. If a includes b and b
  // includes a, the list is a, b when a turns up again, and the build fails instead of recursing
  // without end. Two includes side by side are fine, since the first has been popped by then.
  if (std::find(m_pieces.begin(), m_pieces.end(), piece) != m_pieces.end()) {
    where.fail("the piece includes itself");
  }
  const auto file = "piece " + piece + ".json";
  const auto text = read_file(m_engine.layout_file(piece + ".json"));
  if (!text) {
    where.fail("no " + file);
  }
  // Kept by the builder because queued fields, bindings and animators hold cursors into it until
  // the second pass. The unique_ptr keeps the JSON at one address while the list grows.
  auto& content = *m_piece_documents.emplace_back(std::make_unique<nlohmann::json>());
  try {
    content = nlohmann::json::parse(*text);
  } catch (const nlohmann::json::parse_error& broken) {
    where.fail(file + " is not valid JSON: " + broken.what());
  }
  const JsonCursor document(content, file);
  document.allow_keys({"clips", "element"});
  // The piece's clips must be known before its element is built, since its animators look them up
  // by name.
  if (const auto clips = document.member("clips")) {
    read_clips(*clips, file);
  }
  const auto element = document.member("element");
  if (!element) {
    document.fail("a piece needs an element");
  }
  m_pieces.push_back(piece);
  // The cursor is made anew with just the file as its path, so errors read "piece
  // shared/MessageBox.json: element ..." and do not carry the including layout's path.
  auto& built = build_element(JsonCursor(element->value(), file), parent, scope);
  m_pieces.pop_back();
  return built;
}

// Adds the element and everything below it to `parent` and returns it; the caller needs the result
// for templates. `scope` is passed down unchanged to whatever gets queued.
Element& ScreenBuilder::build_element(const JsonCursor& node, Element& parent, Element* scope) {
  // Has to come before allow_keys, which does not accept "include".
  if (node.has("include")) {
    return build_piece(node, parent, scope);
  }
  node.allow_keys({"name",     "active",   "position",     "scale",       "size",
                   "rotation", "text",     "text_size",    "text_align",  "picture",
                   "colour",   "fill",     "interactable", "materials",   "on_press",
                   "input",    "animator", "audio",        "controllers", "children"});
  const auto name_value = node.member("name");
  if (!name_value) {
    node.fail("an element needs a name");
  }
  const auto name = name_value->text();
  // From here on errors name the element, so reads go through `where` and not `node`.
  const auto where = node.at("element " + in_quotes(name));
  check_name(name, where);
  auto& element = parent.add_child(name);
  read_properties(where, element);
  if (const auto on_press = where.member("on_press")) {
    // Only queued, because the controller that a binding calls may belong to an element that is
    // not built yet.
    queue_bindings(*on_press, element, element.press_bindings(), scope);
  }
  if (const auto input = where.member("input")) {
    input->allow_keys({"on_change", "on_end_edit", "masked"});
    // An empty "input" object is enough to make the element an input field.
    auto& field = element.add_input_field();
    if (const auto masked = input->member("masked")) {
      field.set_masked(masked->flag());
    }
    if (const auto on_change = input->member("on_change")) {
      queue_bindings(*on_change, element, field.on_change(), scope);
    }
    if (const auto on_end = input->member("on_end_edit")) {
      queue_bindings(*on_end, element, field.on_end_edit(), scope);
    }
  }
  if (const auto animator = where.member("animator")) {
    // Keeps the clips together with the element, so check_animators can compare the two once the
    // children exist.
    m_animators.push_back({&element, scope, read_animator(*animator, element), *animator});
  }
  if (const auto audio = where.member("audio")) {
    read_audio(*audio, element.add_audio_source());
  }
  if (const auto controllers = where.member("controllers")) {
    for (const auto& controller : controllers->items()) {
      attach_controller(controller, element, scope);
    }
  }
  if (const auto children = where.member("children")) {
    for (const auto& child : children->items()) {
      // Gives the child this element's path without ": children", so nested places read: element
      // "Panel": element "Label". Children come after the controllers, so a parent's controllers
      // are attached before those of its children.
      build_element(JsonCursor(child.value(), where.path()), element, scope);
    }
  }
  return element;
}

// Returns the clips the animator's states play.
std::vector<const AnimationClip*> ScreenBuilder::read_animator(const JsonCursor& node,
                                                               Element& element) {
  node.allow_keys({"states", "play", "time"});
  auto& animator = element.add_animator();
  // Plain pointers for the later check; the shared pointers in m_clips keep the clips alive.
  std::vector<const AnimationClip*> clips;
  const auto add = [&](const std::string& state, const std::string& clip_name) {
    const auto found = m_clips.find(clip_name);
    if (found == m_clips.end()) {
      node.fail("no clip " + in_quotes(clip_name));
    }
    animator.add_state(state, found->second);
    clips.push_back(found->second.get());
  };
  if (const auto states = node.member("states")) {
    // In an array each clip also names its state, so ["Open"] means the same as {"Open": "Open"}.
    // The object form lets the two differ, as in {"Shown": "Open"}.
    if (states->value().is_array()) {
      for (const auto& clip : states->items()) {
        const auto name = clip.text();
        add(name, name);
      }
    } else {
      for (const auto& [state, clip] : states->members(
               "state", "states is an array of clip names or an object of clips by state")) {
        add(state, clip.text());
      }
    }
  }
  if (const auto time = node.member("time")) {
    const auto source = time->text();
    if (source != "game" && source != "real") {
      node.fail(R"(time is "game" or "real")");
    }
    animator.set_time_source(source == "real" ? Animator::TimeSource::real
                                              : Animator::TimeSource::game);
  }
  // Read last, because has_state knows only the states added above, and the time source should be
  // set before the state plays.
  if (const auto play = node.member("play")) {
    const auto state = play->text();
    if (!animator.has_state(state)) {
      node.fail("plays the unknown state " + in_quotes(state));
    }
    animator.play(state);
  }
  return clips;
}

void ScreenBuilder::attach_controller(const JsonCursor& node, Element& element, Element* scope) {
  node.allow_keys({"class", "fields"});
  const auto class_name = node.member("class");
  if (!class_name) {
    node.fail("a controller needs a class");
  }
  const auto name = class_name->text();
  const auto* type = m_engine.registry().find(name);
  if (type == nullptr) {
    node.fail("no controller class " + in_quotes(name));
  }
  // The controller is attached during the walk, so that by the second pass nearest_controller can
  // find it from any binding or clip event.
  auto& controller = m_screen.attach(*type, element);
  if (const auto fields = node.member("fields")) {
    if (!fields->value().is_object()) {
      node.fail("fields is an object of values by field name");
    }
    const auto where = node.at("controller " + in_quotes(name));
    // The fields wait until all elements stand, since a field may hold the path of one built
    // later. The path with the controller's class replaces ": fields" in errors.
    m_fields.push_back({&controller, JsonCursor(fields->value(), where.path()), scope});
  }
}

void ScreenBuilder::queue_bindings(const JsonCursor& nodes, Element& element,
                                   std::vector<Binding>& list, Element* scope) {
  for (const auto& node : nodes.items()) {
    // The list is kept by address and filled in resolve_bindings; the same address later tells
    // press bindings from those of an input field.
    m_bindings.push_back({&element, &list, node, scope});
  }
}

void ScreenBuilder::set_fields() {
  for (const auto& pending : m_fields) {
    const auto& type = pending.controller->type();
    // Handed to each field so that it can turn a path into an element, first in the controller's
    // template and then on the screen.
    const FieldContext context{[this, scope = pending.scope](std::string_view path) {
      return find_in_scope(path, scope);
    }};
    for (const auto& [name, value] : pending.fields.value().items()) {
      // The field is looked up by the controller's type, so a misspelt name fails with the class
      // in the message.
      const auto* field = type.find_field(name);
      if (field == nullptr) {
        pending.fields.fail("controller " + type.name() + " has no field " + in_quotes(name));
      }
      // A setter can fail with the engine's own error or with nlohmann's, for example on a wrong
      // JSON type. Both become an EngineError with the place and the field's name.
      try {
        field->set(*pending.controller, value, context);
      } catch (const EngineError& wrong) {
        pending.fields.fail("field " + in_quotes(name) + ": " + wrong.what());
      } catch (const nlohmann::json::exception& wrong) {
        pending.fields.fail("field " + in_quotes(name) + ": " + wrong.what());
      }
    }
  }
}

void ScreenBuilder::resolve_bindings() {
  for (const auto& pending : m_bindings) {
    // queue_bindings stored the node unread, so its keys are checked here.
    pending.node.allow_keys({"call", "arg"});
    const auto call = read_call(pending.node, "a binding");
    Binding binding;
    binding.operation = &checked_operation(m_engine.registry(), call, pending.node);
    // The class exists in the registry by now, but the screen may still have no controller of it,
    // hence the null test.
    binding.target = m_screen.nearest_controller(*pending.element, call.class_name);
    if (binding.target == nullptr) {
      pending.node.fail("no controller " + in_quotes(call.class_name) + " on the screen");
    }
    const auto arg = pending.node.member("arg");
    // A list other than the element's press list is on_change or on_end_edit of its input field.
    const bool is_input = pending.list != &pending.element->press_bindings();
    // A written "arg" is fixed at load. A press without one is parsed as an empty text, so an
    // operation that needs more fails now. An input binding without one keeps the argument a new
    // Binding starts with, as the typed text is not known yet.
    if (arg) {
      binding.argument =
          parsed_argument(m_engine.registry(), *binding.operation, arg->text(), pending.node);
    } else if (!is_input) {
      binding.argument = parsed_argument(m_engine.registry(), *binding.operation, "", pending.node);
    }
    // The queue is worked through in the order it was filled, so each list keeps the order of the
    // layout.
    pending.list->push_back(std::move(binding));
  }
}

// Does the checks that read_clip could not do without the tree. It covers the clips that are a
// state of some animator; a clip that no animator uses is not looked at.
void ScreenBuilder::check_animators() const {
  for (const auto& pending : m_animators) {
    for (const auto* clip : pending.clips) {
      for (const auto& track : clip->tracks) {
        // Track paths start at the animator's element and the rest of the screen is not searched:
        // for an animator on "Panel", "Child/Path" must be found from Panel. An empty path needs
        // no lookup.
        if (!track.element.empty() && pending.element->find(track.element) == nullptr) {
          pending.where.fail("clip " + in_quotes(clip->name) + " animates " +
                             in_quotes(track.element) + ", which is not below " +
                             in_quotes(pending.element->name()));
        }
      }
      for (const auto& event : clip->events) {
        // The registry knew the class when the clip was read; here a controller of it must also be
        // reachable from this animator's element. One clip used by two animators is checked for
        // each of them.
        if (m_screen.nearest_controller(*pending.element, event.controller) == nullptr) {
          pending.where.fail("clip " + in_quotes(clip->name) + " calls " + event.controller + "." +
                             event.operation + ", but there is no such controller on the screen");
        }
      }
    }
  }
}

} // namespace zelvane
