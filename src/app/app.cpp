/*
 * Runs the program from its arguments to its exit status. The flags are parsed first, help ends
 * the run before any game is set up, and otherwise the game runs either from a script without a
 * window or in a window. Errors of the command line and exceptions from the run become a message
 * on `err` and the status `ScriptRunner::k_error`.
 */
#include "app/app.hpp"

#include "app/asset_folders.hpp"
#include "app/game_setup.hpp"
#include "app/options.hpp"
#include "app/sink_guard.hpp"
#include "app/windowed_game.hpp"
#include "platform/core/log.hpp"
#include "platform/headless/script_runner.hpp"
#include "platform/sdl/offscreen_renderer.hpp"

#include <fstream>
#include <iostream>
#include <memory>

namespace zelvane {

namespace {

int run_headless(const Options& options, const GameAdditions& additions, std::istream& in,
                 std::ostream& out, std::ostream& err) {
  if (!options.script) {
    err << "error: --headless needs --script FILE or --script - (see zelvane --help)\n";
    return ScriptRunner::k_error;
  }
  std::ifstream file;
  std::istream* script = &in;
  // A script named "-" is read from `in`. A file is opened before the game is set up, so an
  // unreadable one fails before a data folder is made.
  if (*options.script != "-") {
    file.open(*options.script);
    if (!file) {
      err << "error: cannot read the script " << *options.script << "\n";
      return ScriptRunner::k_error;
    }
    script = &file;
  }

  // The log sinks come first, so that what the stores report while opening is seen.
  auto lines = std::make_shared<MemoryLogSink>();
  const SinkGuard memory(lines);
  const SinkGuard warnings(std::make_shared<StderrLogSink>(LogLevel::warning));

  // The renderer and the runner use this setup's engine, so they are declared after it and
  // destroyed before it.
  GameSetup setup(options, additions);
  sdl::OffscreenRenderer renderer(media_sources(setup.engine()));
  ScriptRunner runner(setup.engine(), *lines, &renderer, out, err);
  return runner.run(*script);
}

} // namespace

int run_zelvane(std::span<const std::string_view> arguments, std::istream& in, std::ostream& out,
                std::ostream& err, const GameAdditions& additions) {
  Options options;
  try {
    options = parse_options(arguments);
  } catch (const std::invalid_argument& wrong) {
    err << "error: " << wrong.what() << "\n" << usage();
    return ScriptRunner::k_error;
  }
  if (options.help) {
    out << usage();
    return 0;
  }
  // Failures of the setup arrive here too, such as the one thrown when no data folder can be
  // chosen.
  try {
    return options.headless ? run_headless(options, additions, in, out, err)
                            : run_windowed(options, additions, err);
  } catch (const std::exception& failure) {
    err << "error: " << failure.what() << "\n";
    return ScriptRunner::k_error;
  }
}

} // namespace zelvane
