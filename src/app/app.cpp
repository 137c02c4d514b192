#include "app/app.hpp"

#include "app/all_controllers.hpp"
#include "app/data_folder.hpp"
#include "app/options.hpp"
#include "app/settings_file.hpp"
#include "platform/controller_registry.hpp"
#include "platform/engine.hpp"
#include "platform/headless/script_runner.hpp"
#include "platform/key_value_store.hpp"
#include "platform/log.hpp"
#include "platform/random_source.hpp"
#include "platform/settings.hpp"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

namespace zelvane {

namespace {

std::filesystem::path layouts_folder() {
  // An installed or moved game names its assets folder; a build finds the source tree's.
  const char* assets = std::getenv("ZELVANE_ASSETS_DIR");
  return std::filesystem::path(assets != nullptr ? assets : ZELVANE_DEFAULT_ASSETS_DIR) / "layouts";
}

// Removes a log sink when the run ends, so that nothing outlives the run in the process log.
class SinkGuard {
public:
  explicit SinkGuard(std::shared_ptr<LogSink> sink) : m_sink(std::move(sink)) {
    log().add_sink(m_sink);
  }
  SinkGuard(const SinkGuard&) = delete;
  SinkGuard& operator=(const SinkGuard&) = delete;
  SinkGuard(SinkGuard&&) = delete;
  SinkGuard& operator=(SinkGuard&&) = delete;
  ~SinkGuard() { log().remove_sink(m_sink); }

private:
  std::shared_ptr<LogSink> m_sink;
};

int run_headless(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
  if (!options.script) {
    err << "error: --headless needs --script FILE or --script - (see zelvane --help)\n";
    return ScriptRunner::k_error;
  }
  std::ifstream file;
  std::istream* script = &in;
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

  const auto folder =
      choose_data_folder(options.data_dir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  std::filesystem::create_directories(folder);
  const Settings settings = load_settings(folder / k_settings_file, options.server);
  log().debug("backend: " + std::string(backend_mode_name(settings.backend)));

  PreferenceStore preferences(folder / k_preferences_file);
  CredentialStore credentials(folder / k_credentials_file);
  auto random = options.seed ? SeededRandom(*options.seed) : SeededRandom::from_entropy();

  ControllerRegistry registry;
  register_all_controllers(registry);
  Engine engine({preferences, credentials, random, settings, folder, layouts_folder()}, registry);
  // No picture renderer in this build: `shot` says so.
  ScriptRunner runner(engine, *lines, nullptr, out, err);
  return runner.run(*script);
}

} // namespace

int run_zelvane(std::span<const std::string_view> arguments, std::istream& in, std::ostream& out,
                std::ostream& err) {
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
  if (!options.headless) {
    err << "The windowed game is not in this build yet. Run it headless with an automation "
           "script:\n  zelvane --headless --script FILE\n(see zelvane --help)\n";
    return 1;
  }
  try {
    return run_headless(options, in, out, err);
  } catch (const std::exception& failure) {
    err << "error: " << failure.what() << "\n";
    return ScriptRunner::k_error;
  }
}

} // namespace zelvane
