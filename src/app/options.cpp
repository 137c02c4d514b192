/*
 * Turns the command-line words into an Options value in one pass from left to right, and holds the
 * help text. Two flags stand alone; the other options go through a table of setters, fed from
 * behind an equals sign or from the next word. The first word that does not fit throws, so a
 * caller gets a complete result or none. Whether the options suit one another, such as --headless
 * needing --script, is not checked here.
 */
#include "app/options.hpp"
#include "platform/core/number_text.hpp"

#include <charconv>
#include <functional>
#include <map>
#include <stdexcept>

namespace zelvane {

namespace {

// Throws when no seed can be read from the text, rather than falling back to some other seed that
// would make the run impossible to replay.
std::uint64_t parse_seed(std::string_view text) {
  const auto seed = whole_number<std::uint64_t>(text);
  if (!seed) {
    throw std::invalid_argument("--seed takes a whole number from 0 up, not \"" +
                                std::string(text) + "\"");
  }
  return *seed;
}

} // namespace

Options parse_options(std::span<const std::string_view> arguments) {
  Options options;
  using Setter = std::function<void(Options&, std::string_view)>;
  // Built once, on the first call. The transparent std::less<> lets find take a string_view
  // without making a std::string. Each setter overwrites its field, so an option given twice keeps
  // the last value.
  static const std::map<std::string, Setter, std::less<>> valued = {
      {"--script", [](Options& o, std::string_view v) { o.script = std::string(v); }},
      {"--data-dir", [](Options& o, std::string_view v) { o.data_dir = std::string(v); }},
      {"--seed", [](Options& o, std::string_view v) { o.seed = parse_seed(v); }},
      {"--server", [](Options& o, std::string_view v) { o.server = std::string(v); }},
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const auto argument = arguments[i];
    // Compared with the whole word, so --help=1 is not taken here and ends as an unknown option
    // below.
    if (argument == "--help" || argument == "-h") {
      options.help = true;
      continue;
    }
    if (argument == "--headless") {
      options.headless = true;
      continue;
    }
    // For --seed=7 the sign is at index 6, so the name is the first six characters and the value
    // starts at 7. Without a sign, npos makes the whole word the name. Just the first sign splits,
    // so a value may hold others.
    const auto equals = argument.find('=');
    const auto name = argument.substr(0, equals);
    const auto setter = valued.find(name);
    if (setter == valued.end()) {
      throw std::invalid_argument("unknown option \"" + std::string(argument) + "\"");
    }
    if (equals != std::string_view::npos) {
      setter->second(options, argument.substr(equals + 1));
    } else if (i + 1 < arguments.size()) {
      // Steps past the value so that the loop does not read it as an option; it is taken even when
      // it begins with dashes.
      setter->second(options, arguments[++i]);
    } else {
      throw std::invalid_argument(std::string(name) + " needs a value");
    }
  }
  return options;
}

// A view of a literal, valid for the whole run. The text is separate from the parser's table, so a
// new option has to be added in both.
std::string_view usage() {
  return R"(Usage: zelvane [--headless --script FILE|-] [--data-dir DIR] [--seed N]
               [--server URL|none]

Zelvane, the card-pack game.

  --headless        run with no window, for automation and tests (needs --script)
  --script FILE|-   run the automation script FILE, or standard input for "-";
                    no screen is loaded until the script loads one
                    (the game itself starts on "welcome")
  --data-dir DIR    keep the game's data in DIR (default: $XDG_DATA_HOME/zelvane, else
                    ~/.local/share/zelvane); it holds preferences.json, credentials.json
                    and settings.json
  --seed N          seed the game's random draws, so that a run can be replayed
  --server URL      use the backend at URL (web URL/vrell/, cloud URL/, card pictures
                    URL/vrell/cards/); "none" plays with no backend (every request fails)
                    and no --server uses the addresses of settings.json, else the
                    backend built into the game
  --help            show this text

settings.json may hold: web_backend, cloud_backend, card_images, community_link and
ads: {android_game_id, ios_game_id, test_mode}. Flags override it.

Automation script commands, one a line ("#" starts a comment):
  load SCREEN                  load a screen by name, as the game does
  press PATH                   press the control at PATH
  call CLASS.OPERATION [ARG]   call a public operation of a controller on the screen
  type PATH = TEXT             type TEXT into an input field
  touch begin|move|end X Y     the first touch, in canvas units
  key NAME                     press a key as in the window: enter, space, escape, left,
                               right, up or down
  advance SECONDS              run frames of 1/60 s of game and real time
  settle [SECONDS]             wait (default 10 s) until no request or download is in flight
  screen                       print the active screen's name
  get PATH FIELD               print a field of an element: text, scale, position,
                               rotation, size, active, colour, fill, picture, anim,
                               material:NAME
  pref get|has|delete KEY      the preference store; pref set KEY int|float|text VALUE
  cred get|has|delete KEY      the credential store; cred set KEY VALUE
  log                          print the log lines written since the last log
  shot FILE.png                write a picture of the current frame
  expect QUERY == VALUE        compare what get, pref get, cred get or screen prints
A PATH is an element name or a path of names joined by "/"; PATH@k picks the k-th match.
A failed expect exits with status 1; an error (unknown command, screen, element, field or
operation) exits with status 2 and a line beginning "error:".
)";
}

} // namespace zelvane
