/*
 * Builds an engine over a scratch folder and drives it by element paths and fixed-length frames. A
 * test puts its layouts in the folder and registers its controllers, and the first helper that
 * needs the engine then creates it; later helpers reuse the same one. The log sink stays attached
 * from constructor to destructor, and both log readers drain it, so a line returned to one is gone
 * for the other.
 */
#include "tests/support/engine_fixture.hpp"

#include "platform/engine/element.hpp"
#include "platform/engine/screen.hpp"

#include <cmath>
#include <cstdlib>
#include <fstream>

namespace zelvane::testing {

std::filesystem::path source_folder() {
  const char* source = std::getenv("ZELVANE_SOURCE_DIR");
  return source != nullptr ? source : ".";
}

EngineTest::EngineTest(std::uint64_t seed) : m_random(seed) {
  std::filesystem::create_directories(m_folder / "layouts");
  log().add_sink(m_log);
}

EngineTest::~EngineTest() {
  // The engine goes while the sink is still attached, so whatever it logs on its way out is still
  // recorded.
  m_engine.reset();
  log().remove_sink(m_log);
}

void EngineTest::write_layout(const std::string& name, const std::string& json) const {
  const auto path = m_folder / "layouts" / (name + ".json");
  // A linked layout is the source tree's own file: writing through the link would change it.
  std::filesystem::remove(path);
  std::ofstream(path) << json;
}

void EngineTest::link_layouts(const std::filesystem::path& folder) const {
  for (const auto& entry : std::filesystem::directory_iterator(source_folder() / folder)) {
    // The target is made absolute because a relative one would be resolved from the link's own
    // folder, not the working directory. Creating a link throws if the name is taken, so link a
    // folder before writing a layout that replaces one of its files.
    std::filesystem::create_symlink(std::filesystem::absolute(entry.path()),
                                    m_folder / "layouts" / entry.path().filename());
  }
}

Engine& EngineTest::engine() {
  if (!m_engine) {
    m_engine = std::make_unique<Engine>(EngineServices{m_preferences, m_credentials, m_random,
                                                       m_settings, m_folder, m_folder / "layouts"},
                                        m_registry);
  }
  return *m_engine;
}

Screen& EngineTest::screen() { return *engine().screen(); }

std::string EngineTest::screen_name() { return screen().name(); }

Element& EngineTest::get(std::string_view path) { return screen().get(path); }

void EngineTest::press(std::string_view path) { engine().press(get(path)); }

void EngineTest::type(std::string_view path, const std::string& text) {
  engine().type(get(path), text);
}

void EngineTest::run_frames(int count) {
  for (int i = 0; i < count; ++i) {
    engine().run_frame(1.0 / 60.0);
  }
}

void EngineTest::run_seconds(double seconds) {
  // Rounds up to whole frames: 0.11 s is 6.6 frames, so 7 are run.
  run_frames(static_cast<int>(std::ceil(seconds * 60.0)));
}

// Takes every waiting line, matching or not, so a second call sees just what was logged after the
// first.
bool EngineTest::logged(LogLevel level, const std::string& fragment) {
  bool found = false;
  for (const auto& line : m_log->take()) {
    found = found || (line.level == level && line.text.find(fragment) != std::string::npos);
  }
  return found;
}

std::string EngineTest::take_log() {
  std::string text;
  for (const auto& line : m_log->take()) {
    text += line.text + "\n";
  }
  return text;
}

} // namespace zelvane::testing
