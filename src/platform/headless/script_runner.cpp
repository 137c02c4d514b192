/*
 * Runs a text script against the engine, one command per line. ScriptRunner::run reads and trims
 * the lines, and Commands picks a member function by the first word and writes what it returns to
 * the output. Because commands return their text instead of printing it, expect can run a query
 * through the same table and compare the result. Problems travel as exceptions up to run, which
 * reports the line number and ends the script with a status, so nothing after the first failure is
 * executed. The engine's state carries over from line to line.
 */
#include "platform/headless/script_runner.hpp"

#include "platform/core/log.hpp"
#include "platform/core/number_text.hpp"
#include "platform/core/quoted.hpp"
#include "platform/engine/animator.hpp"
#include "platform/engine/controller.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/engine_error.hpp"
#include "platform/engine/frame_renderer.hpp"
#include "platform/engine/key.hpp"
#include "platform/engine/screen.hpp"
#include "platform/headless/headless_clock.hpp"
#include "platform/headless/value_format.hpp"
#include "platform/store/key_value_store.hpp"

#include <charconv>
#include <cmath>
#include <functional>
#include <sstream>
#include <stdexcept>

namespace zelvane {

namespace {

// A stop of the script: an error (status 2) or a failed expectation (status 1).
struct ScriptStop {
  ScriptRunner::Status status;
  std::string message;
};

// Never returns, so callers may use a checked value straight after it, and read_store can end in
// it without a return statement.
[[noreturn]] void script_error(const std::string& message) {
  throw ScriptStop{ScriptRunner::k_error, message};
}

// The first word and the rest after one blank.
std::pair<std::string_view, std::string_view> first_word(std::string_view text) {
  // Only one blank is taken off: "a  b" gives "a" and " b". Further blanks stay in the rest, which
  // matters where the rest is text to be stored or typed.
  const auto blank = text.find(' ');
  if (blank == std::string_view::npos) {
    return {text, {}};
  }
  return {text.substr(0, blank), text.substr(blank + 1)};
}

// Everything before the last word, and the last word.
std::pair<std::string_view, std::string_view> last_word(std::string_view text) {
  // Splitting from the right lets the first part contain blanks: "Main Panel/Title text" gives
  // "Main Panel/Title" and "text". A single word leaves the first part empty, which get reports as
  // an error.
  const auto blank = text.rfind(' ');
  if (blank == std::string_view::npos) {
    return {{}, text};
  }
  return {text.substr(0, blank), text.substr(blank + 1)};
}

// Stops the script when the text does not parse, so callers never see a default value. `what`
// finishes the message, as in "is not an integer".
template <class Number> Number number_of(std::string_view text, const char* what) {
  const auto value = whole_number<Number>(text);
  if (!value) {
    script_error(in_quotes(text) + " is not " + what);
  }
  return *value;
}

std::string value_text(const StoredValue& value) {
  if (const auto* integer = std::get_if<std::int32_t>(&value)) {
    return std::to_string(*integer);
  }
  if (const auto* real = std::get_if<float>(&value)) {
    return format_float(*real);
  }
  // Whatever is neither an integer nor a float must be a string here; std::get would throw for
  // another alternative, and ScriptRunner::run would report that as an error.
  return format_text(std::get<std::string>(value));
}

} // namespace

// The commands themselves, each taking the rest of its line and returning the text to print, empty
// when it prints nothing. The engine, log lines, renderer and output are not owned and must
// outlive the runner. The renderer may be null, and then only shot fails.
class ScriptRunner::Commands {
public:
  Commands(Engine& engine, MemoryLogSink& log_lines, FrameRenderer* renderer, std::ostream& out)
      : m_engine(engine), m_log_lines(log_lines), m_renderer(renderer), m_out(out) {}

  void run(std::string_view line, std::chrono::milliseconds settle_timeout) {
    m_settle_timeout = settle_timeout;
    const auto [name, rest] = first_word(line);
    // Handled outside the table because expect calls execute itself and prints nothing on success.
    // This also means that an expect cannot be nested in another.
    if (name == "expect") {
      expect(rest);
      return;
    }
    // Flushed after each command, so the output is complete up to that point even if a later
    // command waits or fails.
    m_out << execute(name, rest) << std::flush;
  }

private:
  using Command = std::string (Commands::*)(std::string_view);

  std::string execute(std::string_view name, std::string_view rest) {
    // The transparent comparison std::less<> lets find take the string_view without building a
    // string. A new command needs an entry here and a member function of the Command type.
    static const std::map<std::string, Command, std::less<>> commands = {
        {"load", &Commands::load},     {"press", &Commands::press},
        {"call", &Commands::call},     {"type", &Commands::type},
        {"touch", &Commands::touch},   {"advance", &Commands::advance},
        {"settle", &Commands::settle}, {"screen", &Commands::screen},
        {"get", &Commands::get},       {"pref", &Commands::pref},
        {"cred", &Commands::cred},     {"log", &Commands::log_lines},
        {"shot", &Commands::shot},     {"key", &Commands::key}};
    const auto found = commands.find(name);
    if (found == commands.end()) {
      script_error("unknown command " + in_quotes(name));
    }
    return (this->*found->second)(rest);
  }

  // Asked for by each command that needs it rather than kept between lines, since load changes the
  // screen.
  Screen& screen_or_fail() const {
    auto* screen = m_engine.screen();
    if (screen == nullptr) {
      script_error("no screen is loaded");
    }
    return *screen;
  }

  Element& element_at(std::string_view path) const {
    auto& screen = screen_or_fail();
    if (path.empty()) {
      script_error("an element path is missing");
    }
    auto* element = screen.find(path);
    if (element == nullptr) {
      script_error("no element " + in_quotes(path) + " on screen " + screen.name());
    }
    return *element;
  }

  std::string load(std::string_view name) {
    m_engine.load_screen(name);
    return {};
  }

  std::string press(std::string_view path) {
    m_engine.press(element_at(path));
    return {};
  }

  std::string call(std::string_view rest) {
    const auto [target, argument] = first_word(rest);
    const auto dot = target.rfind('.');
    // Both sides of the dot must be present, which refuses ".buy" and "Shop.".
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == target.size()) {
      script_error("call takes CLASS.OPERATION, found " + in_quotes(target));
    }
    const auto [class_name, occurrence] = split_occurrence(target.substr(0, dot));
    auto& screen = screen_or_fail();
    auto* controller = screen.find_controller(class_name, occurrence);
    if (controller == nullptr) {
      script_error("no controller " + std::string(target.substr(0, dot)) + " on screen " +
                   screen.name());
    }
    m_engine.call(*controller, target.substr(dot + 1), argument);
    return {};
  }

  std::string type(std::string_view rest) {
    // The first separator counts, so the text may contain another: "Name = a = b" types "a = b"
    // into Name.
    auto separator = rest.find(" = ");
    std::string_view text;
    if (separator != std::string_view::npos) {
      text = rest.substr(separator + 3);
    } else if (rest.ends_with(" =")) {
      // Typing an empty text may be written without the final blank. "Name =" has 6 characters, so
      // the separator is at 4 and the path is "Name".
      separator = rest.size() - 2;
    } else {
      script_error("type takes PATH = TEXT");
    }
    m_engine.type(element_at(rest.substr(0, separator)), std::string(text));
    return {};
  }

  std::string key(std::string_view name) {
    const auto key = key_named(name);
    if (!key) {
      script_error("key takes enter, space, escape, left, right, up or down, found " +
                   in_quotes(name));
    }
    m_engine.press_key(*key);
    return {};
  }

  std::string touch(std::string_view rest) {
    static const std::map<std::string, TouchPhase, std::less<>> phases = {
        {"begin", TouchPhase::began}, {"move", TouchPhase::moved}, {"end", TouchPhase::ended}};
    const auto [phase_name, coordinates] = first_word(rest);
    const auto phase = phases.find(phase_name);
    if (phase == phases.end()) {
      script_error("touch takes begin, move or end, found " + in_quotes(phase_name));
    }
    const auto [x, y] = first_word(coordinates);
    // Only queues the event. The engine takes one event per frame, so a begin, a move and an end
    // need three frames, for example "advance 0.05", before all of them have been seen.
    m_engine.touch_input().push(phase->second,
                                {number_of<float>(x, "a number"), number_of<float>(y, "a number")});
    return {};
  }

  static double seconds_of(std::string_view text, std::string_view command) {
    const auto seconds = number_of<double>(text, "a number of seconds");
    // The finite check also catches NaN, which a comparison with 0 alone would let through.
    // Callers turn the result into a whole number of frames or milliseconds, which needs a finite
    // value.
    if (!std::isfinite(seconds) || seconds < 0.0) {
      script_error(std::string(command) + " takes a number of seconds from 0 up");
    }
    return seconds;
  }

  std::string advance(std::string_view rest) {
    advance_headless(m_engine, seconds_of(rest, "advance"));
    return {};
  }

  // Waits in real time, unlike advance, until no request or download is in flight. An argument
  // such as 1.5 replaces the runner's own limit with 1500 ms for this command only.
  std::string settle(std::string_view rest) {
    auto timeout = m_settle_timeout;
    if (!rest.empty()) {
      timeout = std::chrono::milliseconds(
          static_cast<long>(std::llround(seconds_of(rest, "settle") * 1000.0)));
    }
    // Set once, so the limit covers the whole wait and does not begin again with each delivery.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    auto& queue = m_engine.main_thread();
    // Checked again after each frame, because a task that receives its answer there may send
    // another request. If the queue is idle from the start, no frame runs and even a limit of 0
    // succeeds.
    while (!queue.idle()) {
      // Rounds down to whole milliseconds, so less than one millisecond left counts as time run
      // out.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !queue.wait_for_delivery(left)) {
        script_error("settle: " + std::to_string(queue.in_flight()) +
                     " requests or downloads still in flight after the wait");
      }
      // One frame per delivery, which is when the answer reaches its task.
      m_engine.run_frame(k_headless_frame_seconds);
    }
    return {};
  }

  std::string screen(std::string_view rest) {
    if (!rest.empty()) {
      script_error("screen takes no argument");
    }
    const auto* active = m_engine.screen();
    // Without a screen this prints an empty line rather than failing, so "expect screen ==" can
    // check that none is loaded.
    return (active != nullptr ? active->name() : std::string()) + "\n";
  }

  std::string get(std::string_view rest) {
    const auto [path, field] = last_word(rest);
    if (path.empty()) {
      script_error("get takes PATH FIELD");
    }
    const auto& element = element_at(path);
    static const std::map<std::string, std::function<std::string(const Element&)>, std::less<>>
        fields = {
            {"text", [](const Element& e) { return format_text(e.text()); }},
            {"scale", [](const Element& e) { return format_vector(e.scale()); }},
            {"position", [](const Element& e) { return format_vector(e.position()); }},
            {"rotation", [](const Element& e) { return format_vector(e.rotation()); }},
            {"size", [](const Element& e) { return format_vector(e.size()); }},
            {"active", [](const Element& e) { return format_bool(e.active()); }},
            {"colour", [](const Element& e) { return format_colour(e.colour()); }},
            {"fill", [](const Element& e) { return format_float(e.fill_amount()); }},
            {"picture", [](const Element& e) { return format_text(e.picture()); }},
            {"anim",
             [](const Element& e) {
               return e.animator() != nullptr ? format_text(e.animator()->last_played())
                                              : std::string();
             }},
        };
    constexpr std::string_view k_material = "material:";
    // The name after the prefix is free, so it cannot be in the table: "material:glow" reads the
    // value "glow". The bare prefix has no name, falls through to the table and is reported as an
    // unknown field.
    if (field.starts_with(k_material) && field.size() > k_material.size()) {
      return format_float(element.material(field.substr(k_material.size()))) + "\n";
    }
    const auto found = fields.find(field);
    if (found == fields.end()) {
      script_error("unknown field " + in_quotes(field));
    }
    return found->second(element) + "\n";
  }

  std::string pref(std::string_view rest) {
    auto& store = m_engine.preferences();
    const auto [action, arguments] = first_word(rest);
    if (action == "set") {
      const auto [key, typed] = first_word(arguments);
      // The value is all that follows the kind, so "pref set title text Hello there" stores "Hello
      // there".
      const auto [kind, value] = first_word(typed);
      check_key(key);
      if (kind == "int") {
        // Gives a number that is whole but too large its own message: 3000000000 fits 64 bits but
        // not 32. Text that is no integer at all passes this check and fails in number_of below.
        if (!whole_number<std::int32_t>(value) && whole_number<std::int64_t>(value)) {
          script_error(in_quotes(value) + " is outside the 32-bit integers");
        }
        store.set_int(key, number_of<std::int32_t>(value, "an integer"));
      } else if (kind == "float") {
        store.set_float(key, number_of<float>(value, "a number"));
      } else if (kind == "text") {
        store.set_text(key, std::string(value));
      } else {
        script_error("pref set takes KEY int|float|text VALUE");
      }
      store.flush();
      return {};
    }
    return read_store(store, "pref", action, arguments);
  }

  std::string cred(std::string_view rest) {
    auto& store = m_engine.credentials();
    const auto [action, arguments] = first_word(rest);
    if (action == "set") {
      // There is no kind here, since this command writes only text: everything after the key is
      // the value, blanks included.
      const auto [key, value] = first_word(arguments);
      check_key(key);
      store.set_text(key, std::string(value));
      store.flush();
      return {};
    }
    return read_store(store, "cred", action, arguments);
  }

  static void check_key(std::string_view key) {
    if (key.empty()) {
      script_error("a key is missing");
    }
  }

  static std::string read_store(KeyValueStore& store, std::string_view command,
                                std::string_view action, std::string_view key) {
    // Checked before the action, so a bare "pref" or "cred" is reported as a missing key, not as
    // an unknown action.
    check_key(key);
    if (action == "get") {
      const auto value = store.find(key);
      // An absent key prints an empty line instead of stopping the script; has answers whether the
      // key exists.
      return (value ? value_text(*value) : std::string()) + "\n";
    }
    if (action == "has") {
      return format_bool(store.has(key)) + "\n";
    }
    if (action == "delete") {
      store.remove(key);
      store.flush();
      return {};
    }
    script_error(std::string(command) + " takes get, has, delete or set, found " +
                 in_quotes(action));
  }

  std::string log_lines(std::string_view rest) {
    if (!rest.empty()) {
      script_error("log takes no argument");
    }
    std::string printed;
    for (const auto& line : m_log_lines.take()) {
      printed += std::string(log_level_name(line.level)) + "\t" + format_text(line.text) + "\n";
    }
    return printed;
  }

  std::string shot(std::string_view file) {
    if (file.empty()) {
      script_error("shot takes FILE.png");
    }
    // Checked before the screen is looked up, so without a renderer the message is the same
    // whether or not a screen is loaded.
    if (m_renderer == nullptr) {
      script_error("shot: pictures are not available in this build");
    }
    m_renderer->write_png(screen_or_fail(), std::filesystem::path(file));
    return {};
  }

  void expect(std::string_view rest) {
    std::string_view query;
    std::string_view expected;
    // The first " == " separates, so the expected value may contain another. A query ending in "
    // ==" expects an empty result, and `expected` then stays empty.
    if (const auto separator = rest.find(" == "); separator != std::string_view::npos) {
      query = rest.substr(0, separator);
      expected = rest.substr(separator + 4);
    } else if (rest.ends_with(" ==")) {
      query = rest.substr(0, rest.size() - 3);
    } else {
      script_error("expect takes QUERY == VALUE");
    }
    const auto [name, arguments] = first_word(query);
    const auto [action, key] = first_word(arguments);
    // Restricts expect to commands that read, so that checking a value does not load, press or
    // store something. Other printing commands, such as log and "pref has", are refused as well.
    const bool printing = name == "get" || name == "screen" ||
                          ((name == "pref" || name == "cred") && action == "get");
    if (!printing) {
      script_error("expect runs get, pref get, cred get or screen, found " + in_quotes(query));
    }
    auto actual = execute(name, arguments);
    // Takes off just the line end the command added for printing; the rest must match exactly, in
    // the form the command prints it.
    if (actual.ends_with('\n')) {
      actual.pop_back();
    }
    if (actual != expected) {
      // Has its own status, so a caller can tell a wrong value from a script that could not run.
      throw ScriptStop{ScriptRunner::k_expectation_failed,
                       "expect failed: " + std::string(query) +
                           "\n  expected: " + std::string(expected) + "\n  actual:   " + actual};
    }
  }

  Engine& m_engine;
  MemoryLogSink& m_log_lines;
  FrameRenderer* m_renderer;
  std::ostream& m_out;
  std::chrono::milliseconds m_settle_timeout{};
};

ScriptRunner::ScriptRunner(Engine& engine, MemoryLogSink& log_lines, FrameRenderer* renderer,
                           std::ostream& out, std::ostream& err)
    : m_commands(std::make_unique<Commands>(engine, log_lines, renderer, out)), m_err(err) {}

// Defined here because the unique_ptr needs the complete Commands class to delete it, and that
// class is defined only in this source file.
ScriptRunner::~ScriptRunner() = default;

ScriptRunner::Status ScriptRunner::run(std::istream& script) {
  std::string line;
  // The number also grows on skipped lines, so messages give the position in the script as an
  // editor shows it.
  for (int number = 1; std::getline(script, line); ++number) {
    // getline leaves the carriage return of a CR LF line end, which would otherwise become part of
    // the last argument.
    if (line.ends_with('\r')) {
      line.pop_back();
    }
    const auto start = line.find_first_not_of(" \t");
    // A '#' starts a comment only as the first character after the indent; further on it belongs
    // to the command. Trailing blanks are not trimmed either.
    if (start == std::string::npos || line[start] == '#') {
      continue;
    }
    try {
      // The view points into `line`, which the next getline overwrites, so a command must copy any
      // text it keeps.
      m_commands->run(std::string_view(line).substr(start), m_settle_timeout);
    } catch (const ScriptStop& stop) {
      // A failed expectation gets no "error: " in front, as its message already begins with
      // "expect failed".
      m_err << (stop.status == k_error ? "error: " : "") << "line " << number << ": "
            << stop.message << "\n";
      return stop.status;
    } catch (const std::exception& failure) {
      // ScriptStop is not a std::exception, hence the two handlers. Standard exceptions that
      // escape a command end here and count as errors of the current line.
      m_err << "error: line " << number << ": " << failure.what() << "\n";
      return k_error;
    }
  }
  return k_finished;
}

} // namespace zelvane
