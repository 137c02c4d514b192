/*
 * Checks how a JSON layout becomes a running screen and how the engine then drives its
 * controllers. Most tests write a layout, load it and read the counters and fields of a Probe, a
 * controller that records what reaches it. The tables of broken layouts and unpressable elements
 * expect an EngineError with a given text. The remaining tests pin down timing: when controllers
 * wake and start, when animation events fire, and what waits for the end of a frame.
 */
#include "tests/support/engine_fixture.hpp"

#include "platform/engine/controller.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine_error.hpp"
#include "platform/engine/screen.hpp"
#include "platform/layout/layout_loader.hpp"
#include "state/preference_keys.hpp"

namespace zelvane::testing {
namespace {

// A controller with an operation and a field of every kind a layout can reach.
class Probe final : public Controller {
public:
  // Layouts can use only the names listed here; hits, started, woken and said are left out, so
  // they change only through calls. An argument of a screen_operation is also checked against the
  // game's screen names at load: "go" with "Nowhere" is refused, while "say" takes any text.
  static void describe(ControllerTable<Probe>& table) {
    table.operation("hit", &Probe::hit)
        .operation("add", &Probe::add)
        .operation("say", &Probe::say)
        .operation("scale_by", &Probe::scale_by)
        .operation("toggle", &Probe::toggle)
        .screen_operation("go", &Probe::go)
        .field("count", &Probe::count)
        .field("speed", &Probe::speed)
        .field("on", &Probe::on)
        .field("title", &Probe::title)
        .field("where", &Probe::where)
        .field("tint", &Probe::tint)
        .field("target", &Probe::target)
        .field("rows", &Probe::rows)
        .field("names", &Probe::names);
  }
  void start() override {
    // The title doubles as a switch for the failing-hook test. It throws before the counter, so a
    // failed start is not counted.
    if (title == "throw at start") {
      throw std::runtime_error("start broke");
    }
    ++started;
  }
  void wake() override { ++woken; }
  void hit() { ++hits; }
  void add(int amount) { count += amount; }
  void say(const std::string& text) { said.push_back(text); }
  void scale_by(float factor) { speed *= factor; }
  void toggle(bool value) { on = value; }
  // Only records the name and changes no screen, so the Probe is still there to be inspected after
  // a press that calls it.
  void go(const std::string& screen) { said.push_back(screen); }

  int count = 0;
  float speed = 1.0F;
  bool on = false;
  std::string title;
  Vec3 where;
  Colour tint;
  // Given as an element name in the layout and resolved to a pointer at load. The screen's element
  // is not owned here; the same holds for rows.
  Element* target = nullptr;
  std::vector<Element*> rows;
  std::vector<std::string> names;
  int hits = 0;
  int started = 0;
  int woken = 0;
  std::vector<std::string> said;
};

class LayoutTest : public EngineTest {
protected:
  LayoutTest() {
    m_registry.add<Probe>("Probe");
    // Makes "known" a valid argument for Probe.go. The name alone is enough, as no layout is
    // written for it.
    m_registry.add_screens({"known"});
  }

  // Occurrences count from 1 in layout order, so probe(2) is the second Probe on the current
  // screen. A screen with that many Probes must be loaded first, because the lookup result is
  // dereferenced unchecked.
  Probe& probe(int occurrence = 1) {
    auto* found = engine().screen()->find_controller("Probe", occurrence);
    return dynamic_cast<Probe&>(*found);
  }

  // The message of the EngineError that loading `layout` raises, or "" when it loads.
  std::string load_failure(const std::string& layout) {
    write_layout("broken", layout);
    try {
      build_screen(engine(), "broken");
    } catch (const EngineError& failure) {
      return failure.what();
    }
    // An empty text contains no expected message, so a broken layout that loads after all fails
    // its test.
    return "";
  }
};

TEST_F(LayoutTest, FieldsTakeTheLayoutsValues) {
  write_layout("fields", R"({"elements": [{"name": "Root", "children": [
      {"name": "A"}, {"name": "B"}],
    "controllers": [{"class": "Probe", "fields": {
      "count": 3, "speed": 0.69, "on": true, "title": "<color=#faff>x</color>",
      "where": [1, 2], "tint": [1, 0, 0, 0.5], "target": "B", "rows": ["A", "B"],
      "names": ["x", "y"]}}]}]})");
  engine().load_screen("fields");
  const auto& loaded = probe();
  EXPECT_EQ(loaded.count, 3);
  // The comparison is exact, so the JSON number must be converted to the same float as the literal
  // 0.69F.
  EXPECT_EQ(loaded.speed, 0.69F);
  EXPECT_TRUE(loaded.on);
  EXPECT_EQ(loaded.title, "<color=#faff>x</color>");
  // The layout gives two numbers; the missing z becomes 0.
  EXPECT_EQ(loaded.where, (Vec3{1, 2, 0}));
  EXPECT_EQ(loaded.tint, (Colour{1, 0, 0, 0.5F}));
  EXPECT_EQ(loaded.target, engine().screen()->find("B"));
  ASSERT_EQ(loaded.rows.size(), 2U);
  EXPECT_EQ(loaded.rows[0]->name(), "A");
  EXPECT_EQ(loaded.names, (std::vector<std::string>{"x", "y"}));
  // Start has already run when load_screen returns, without a frame in between.
  EXPECT_EQ(loaded.started, 1);
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct FailureCase {
  const char* name;
  const char* layout;
  const char* message;
};

class LayoutFailure : public LayoutTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LayoutFailure, FailsLoudlyNamingWhatIsMissing) {
  const auto message = load_failure(GetParam().layout);
  EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
  // The error must also name the layout file, which is the one load_failure writes.
  EXPECT_NE(message.find("broken.json"), std::string::npos) << message;
}

constexpr const char* k_probe_root = R"({"name": "Root", "controllers": [{"class": "Probe"}]})";

// Where a case needs a Probe on the screen it has one, so that the intended fault is the one
// reported. A clip's operation and screen name are checked against the registered class even when
// no element plays the clip: clip_calls_missing_operation and clip_goes_to_missing_screen have
// neither a Probe nor an animator on the screen. The case of a controller absent from the screen
// does have an animator that uses the clip.
INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutFailure,
    ::testing::Values(
        FailureCase{"key_controls_unknown_key",
                    R"({"key_controls": {"f5": ["A"]}, "elements": [{"name": "A"}]})",
                    "not \"f5\""},
        // Enter and Space belong to the main controls.
        FailureCase{"key_controls_enter",
                    R"({"key_controls": {"enter": ["A"]}, "elements": [{"name": "A"}]})",
                    "not \"enter\""},
        FailureCase{"unknown_class",
                    R"({"elements": [{"name": "A", "controllers": [{"class": "Nope"}]}]})",
                    "no controller class \"Nope\""},
        FailureCase{"unknown_operation",
                    R"({"elements": [{"name": "A", "controllers": [{"class": "Probe"}],
                        "on_press": [{"call": "Probe.nope"}]}]})",
                    "controller Probe has no operation \"nope\""},
        FailureCase{"unknown_field",
                    R"({"elements": [{"name": "A", "controllers": [{"class": "Probe",
                        "fields": {"nope": 1}}]}]})",
                    "controller Probe has no field \"nope\""},
        FailureCase{"missing_element_field",
                    R"({"elements": [{"name": "A", "controllers": [{"class": "Probe",
                        "fields": {"target": "Ghost"}}]}]})",
                    "no element \"Ghost\""},
        FailureCase{"controller_not_on_screen",
                    R"({"elements": [{"name": "A", "on_press": [{"call": "Probe.hit"}]}]})",
                    "no controller \"Probe\" on the screen"},
        FailureCase{"argument_does_not_fit",
                    R"({"elements": [{"name": "A", "controllers": [{"class": "Probe"}],
                        "on_press": [{"call": "Probe.add", "arg": "five"}]}]})",
                    "\"five\" is not an integer"},
        FailureCase{"unknown_key", R"({"elements": [{"name": "A", "colour_": [1, 1, 1]}]})",
                    "unknown key \"colour_\""},
        FailureCase{"wrong_field_type",
                    R"({"elements": [{"name": "A", "controllers": [{"class": "Probe",
                        "fields": {"count": "three"}}]}]})",
                    "expected an integer"},
        FailureCase{"clip_animates_missing_element",
                    R"({"clips": {"c": {"length": 1, "tracks": [{"element": "Ghost",
                        "property": "alpha", "keys": [[0, 1]]}]}},
                        "elements": [{"name": "A", "animator": {"states": ["c"]}}]})",
                    "animates \"Ghost\""},
        FailureCase{"clip_calls_missing_operation",
                    R"({"clips": {"c": {"length": 1, "events": [{"time": 0,
                        "call": "Probe.nope"}]}}, "elements": [{"name": "A"}]})",
                    "controller Probe has no operation \"nope\""},
        FailureCase{"clip_calls_controller_not_on_screen",
                    R"({"clips": {"c": {"length": 1, "events": [{"time": 0,
                        "call": "Probe.hit"}]}},
                        "elements": [{"name": "A", "animator": {"states": ["c"]}}]})",
                    "no such controller on the screen"},
        FailureCase{"state_of_missing_clip",
                    R"({"elements": [{"name": "A", "animator": {"states": {"s": "Nope"}}}]})",
                    "no clip \"Nope\""},
        FailureCase{"name_with_slash", R"({"elements": [{"name": "A/B"}]})",
                    "an element name must be"},
        FailureCase{"goes_to_missing_screen",
                    R"({"elements": [{"name": "A", "controllers": [{"class": "Probe"}],
                        "on_press": [{"call": "Probe.go", "arg": "Nowhere"}]}]})",
                    "go names no screen of the game: \"Nowhere\""},
        FailureCase{"clip_goes_to_missing_screen",
                    R"({"clips": {"c": {"length": 1, "events": [{"time": 0,
                        "call": "Probe.go", "arg": "Nowhere"}]}}, "elements": [{"name": "A"}]})",
                    "names no screen of the game"},
        FailureCase{"not_json", R"({"elements": [)", "is not valid JSON"}),
    [](const auto& failure) { return std::string(failure.param.name); });

// Covers a name with no layout, a path that leaves the folder, an empty name and a name starting
// with a dot; the streamed name tells which one failed.
TEST_F(LayoutTest, AnUnknownOrOutsideScreenNameIsRefused) {
  for (const auto* name : {"missing", "../layouts/x", "", ".hidden"}) {
    EXPECT_THROW(engine().load_screen(name), EngineError) << name;
  }
}

TEST_F(LayoutTest, ABrokenLayoutLeavesTheCurrentScreenRunning) {
  // The std::string is needed because two character pointers cannot be joined with +.
  write_layout("good", std::string(R"({"elements": [)") + k_probe_root + "]}");
  engine().load_screen("good");
  write_layout("bad", R"({"elements": [{"name": "A", "controllers": [{"class": "Nope"}]}]})");
  // The failed load must not replace the screen before the new one is complete, so "good" is still
  // current afterwards.
  EXPECT_THROW(engine().load_screen("bad"), EngineError);
  ASSERT_NE(engine().screen(), nullptr);
  EXPECT_EQ(engine().screen()->name(), "good");
}

// Arguments are written as text and converted to the operation's parameter type, so "5" adds the
// integer 5. The order of the entries in said shows that the bindings run in the order listed.
TEST_F(LayoutTest, APressRunsItsBindingsWithTheirArguments) {
  write_layout("controls", R"({"elements": [{"name": "Root",
      "controllers": [{"class": "Probe"}],
      "children": [{"name": "Button", "on_press": [{"call": "Probe.add", "arg": "5"},
                                                    {"call": "Probe.say", "arg": "a b"},
                                                    {"call": "Probe.go", "arg": "known"},
                                                    {"call": "Probe.hit"}]}]}]})");
  engine().load_screen("controls");
  engine().press(engine().screen()->get("Button"));
  EXPECT_EQ(probe().count, 5);
  EXPECT_EQ(probe().said, (std::vector<std::string>{"a b", "known"}));
  EXPECT_EQ(probe().hits, 1);
}

struct UnpressableCase {
  const char* name;
  const char* element;
  const char* message;
};

class Unpressable : public LayoutTest, public ::testing::WithParamInterface<UnpressableCase> {};

// One layout holds every kind of element that refuses a press, and the parameter picks one. An
// element is hidden when its own scale or that of a parent has a zero: Inner has no scale of its
// own but lies below an element with x 0.
TEST_P(Unpressable, APressThatCannotHappenIsAnError) {
  write_layout("controls", R"({"elements": [{"name": "Root",
      "controllers": [{"class": "Probe"}], "children": [
        {"name": "Hidden", "scale": [0, 1, 1], "on_press": [{"call": "Probe.hit"}]},
        {"name": "Under Hidden", "scale": [0, 1, 1], "children": [
          {"name": "Inner", "on_press": [{"call": "Probe.hit"}]}]},
        {"name": "Off", "active": false, "on_press": [{"call": "Probe.hit"}]},
        {"name": "Locked", "interactable": false, "on_press": [{"call": "Probe.hit"}]},
        {"name": "Plain"}]}]})");
  engine().load_screen("controls");
  try {
    engine().press(engine().screen()->get(GetParam().element));
    // Reached only if the press returned normally. It records the failure and carries on, so the
    // check on hits still runs.
    ADD_FAILURE() << "pressed " << GetParam().element;
  } catch (const EngineError& failure) {
    EXPECT_NE(std::string(failure.what()).find(GetParam().message), std::string::npos)
        << failure.what();
  }
  // The refusal has to come before any binding runs, not after.
  EXPECT_EQ(probe().hits, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, Unpressable,
    ::testing::Values(UnpressableCase{"hidden", "Hidden", "is hidden"},
                      UnpressableCase{"below_hidden", "Inner", "is hidden"},
                      UnpressableCase{"inactive", "Off", "is inactive"},
                      UnpressableCase{"locked", "Locked", "is not interactable"},
                      UnpressableCase{"no_control", "Plain", "is not a control"}),
    [](const auto& unpressable) { return std::string(unpressable.param.name); });

// Arguments arrive as text, as they do from a layout. Count goes from 0 to 7 and speed from 1.0 to
// 0.5.
TEST_F(LayoutTest, CallConvertsItsArgumentOrRefusesIt) {
  write_layout("probe", std::string(R"({"elements": [)") + k_probe_root + "]}");
  engine().load_screen("probe");
  auto& target = probe();
  engine().call(target, "add", "7");
  engine().call(target, "scale_by", "0.5");
  engine().call(target, "toggle", "true");
  EXPECT_EQ(target.count, 7);
  EXPECT_EQ(target.speed, 0.5F);
  EXPECT_TRUE(target.on);
  // A fraction is refused, not cut down to 7; had it been, count would now be 14 instead of the 7
  // checked at the end.
  EXPECT_THROW(engine().call(target, "add", "7.5"), EngineError);
  EXPECT_THROW(engine().call(target, "toggle", "yes"), EngineError);
  EXPECT_THROW(engine().call(target, "missing", ""), EngineError);
  EXPECT_EQ(target.count, 7);
}

TEST_F(LayoutTest, TypingRunsTheChangeHandlingForEachCharacterThenTheEndOfEdit) {
  write_layout("field", R"({"elements": [{"name": "Root",
      "controllers": [{"class": "Probe"}], "children": [
        {"name": "Name", "text": "old", "input": {"on_change": [{"call": "Probe.say"}],
                                                   "on_end_edit": [{"call": "Probe.hit"}]}}]}]})");
  engine().load_screen("field");
  auto& field = engine().screen()->get("Name");
  engine().type(field, "Zoé");
  EXPECT_EQ(field.text(), "Zoé");
  // The old text is cleared first, which is itself a change, so three characters give four calls.
  // The "é" takes more than one byte in UTF-8 but arrives as one character. The binding has no
  // argument of its own, so the operation receives the field's current text.
  EXPECT_EQ(probe().said, (std::vector<std::string>{"", "Z", "Zo", "Zoé"}));
  // The end of the edit comes once for the whole input, not once for each character.
  EXPECT_EQ(probe().hits, 1);
}

// The exception from A's start is turned into a log line naming class and hook, so load_screen
// does not throw and B, the second Probe, still starts.
TEST_F(LayoutTest, AnErrorInAHookIsLoggedAndTheOthersStillRun) {
  write_layout("hooks", R"({"elements": [
      {"name": "A", "controllers": [{"class": "Probe", "fields": {"title": "throw at start"}}]},
      {"name": "B", "controllers": [{"class": "Probe"}]}]})");
  engine().load_screen("hooks");
  EXPECT_TRUE(logged(LogLevel::error, "Probe.start failed: start broke"));
  EXPECT_EQ(probe(2).started, 1);
}

// Waking does not depend on the element being active, but starting does. Once the panel is active
// the next frame starts the controller, and later frames must not start it again.
TEST_F(LayoutTest, AControllerWakesAtLoadAndStartsOnceItsElementIsActive) {
  write_layout("later", R"({"elements": [{"name": "Panel", "active": false,
      "controllers": [{"class": "Probe"}]}]})");
  engine().load_screen("later");
  EXPECT_EQ(probe().woken, 1);
  run_frames(2);
  EXPECT_EQ(probe().started, 0);
  engine().screen()->get("Panel").set_active(true);
  run_frames(1);
  EXPECT_EQ(probe().started, 1);
  run_frames(1);
  EXPECT_EQ(probe().started, 1);
}

// Far comes first in the layout and is probe(1), so a plain search by class name would pick it.
// The event must instead go to Near, probe(2), the parent of the animated element.
TEST_F(LayoutTest, AnAnimationEventCallsTheNearestControllersOperation) {
  write_layout("events", R"({
      "clips": {"pop": {"length": 0.5, "events": [{"time": 0.25, "call": "Probe.say", "arg": "half"}]}},
      "elements": [
        {"name": "Far", "controllers": [{"class": "Probe"}]},
        {"name": "Near", "controllers": [{"class": "Probe"}],
         "children": [{"name": "Pop", "animator": {"states": ["pop"], "play": "pop"}}]}]})");
  engine().load_screen("events");
  // At 1/60 s a frame, 14 frames make about 0.233 s, short of the event at 0.25 s; the fifteenth
  // frame reaches it.
  run_frames(14);
  EXPECT_TRUE(probe(2).said.empty());
  run_frames(1);
  EXPECT_EQ(probe(2).said, std::vector<std::string>{"half"});
  EXPECT_TRUE(probe(1).said.empty());
  // Another second runs well past the clip's end at 0.5 s; a clip that looped would have called
  // the operation again.
  run_frames(60);
  EXPECT_EQ(probe(2).said.size(), 1U);
}

// Asks for another screen in the middle of a frame.
class Mover final : public Controller {
public:
  static void describe(ControllerTable<Mover>& table) { table.field("to", &Mover::to); }
  void frame(float /*delta*/) override {
    // The request only takes effect after the frame, so this controller and its screen are still
    // alive on the next line. The name is kept in a static because the controller leaves with its
    // screen before the test can look.
    engine().load_screen(to);
    s_screen_after_asking = screen().name();
  }
  std::string to;
  // The registry makes the test controllers, so they reach the test through this.
  // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
  static std::string s_screen_after_asking;
};
// The registry makes the test controllers, so they reach the test through this.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::string Mover::s_screen_after_asking;

TEST_F(LayoutTest, AScreenLoadAskedForInAFrameHappensWhenTheFrameEnds) {
  m_registry.add<Mover>("Mover");
  write_layout("from", R"({"elements": [{"name": "A", "controllers": [{"class": "Mover",
      "fields": {"to": "to"}}]}]})");
  write_layout("to", std::string(R"({"elements": [)") + k_probe_root + "]}");
  engine().load_screen("from");
  // Exactly one frame: within it the old screen stays current, and when it returns the new one is
  // in place with its Probe already started.
  engine().run_frame(1.0 / 60.0);
  EXPECT_EQ(Mover::s_screen_after_asking, "from");
  EXPECT_EQ(engine().screen()->name(), "to");
  EXPECT_EQ(probe().started, 1);
}

// Builds its own stores and engine so that the test knows the preference file. The local engine
// hides the fixture's engine() function here.
TEST_F(LayoutTest, EveryWriteOfAFrameIsOnDiskWhenTheFrameEnds) {
  const auto file = m_folder / "preferences.json";
  PreferenceStore preferences(file);
  CredentialStore credentials(m_folder / "credentials.json");
  Engine engine({preferences, credentials, m_random, m_settings, m_folder, m_folder / "layouts"},
                m_registry);
  write_layout("probe", std::string(R"({"elements": [)") + k_probe_root + "]}");
  engine.load_screen("probe");
  preferences.set_int(keys::k_local_level, 4);
  // A new store reads the file afresh, so it sees only what has been saved. Setting the value
  // alone leaves it in memory; the end of the frame writes it out.
  EXPECT_FALSE(PreferenceStore(file).has(keys::k_local_level));
  engine.run_frame(1.0 / 60.0);
  EXPECT_EQ(PreferenceStore(file).get_int(keys::k_local_level), 4);
}

} // namespace
} // namespace zelvane::testing
