#pragma once

#include "platform/core/log.hpp"
#include "platform/core/random_source.hpp"
#include "platform/engine/controller_registry.hpp"
#include "platform/engine/engine.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/settings.hpp"
#include "tests/support/scratch_folder.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace zelvane::testing {

// The source tree, where the game's own layouts and the tests' files are read from.
std::filesystem::path source_folder();

// An engine over in-memory stores and a scratch folder whose "layouts" the engine loads from;
// each test writes or links the layouts it loads and registers the controllers they name.
class EngineTest : public ::testing::Test {
public:
  // The seed fixes every draw of the test.
  explicit EngineTest(std::uint64_t seed = 7);
  EngineTest(const EngineTest&) = delete;
  EngineTest& operator=(const EngineTest&) = delete;
  EngineTest(EngineTest&&) = delete;
  EngineTest& operator=(EngineTest&&) = delete;
  ~EngineTest() override;

protected:
  // Writes a layout of its own, in place of one linked from elsewhere.
  void write_layout(const std::string& name, const std::string& json) const;
  // Links every layout of a folder of the source tree, such as "assets/layouts".
  void link_layouts(const std::filesystem::path& folder) const;

  // The engine, made on first use so that tests register controllers first.
  Engine& engine();
  Screen& screen();
  std::string screen_name();
  Element& get(std::string_view path);
  void press(std::string_view path);
  void type(std::string_view path, const std::string& text);

  void run_frames(int count);
  // Frames of 1/60 s until at least `seconds` have passed.
  void run_seconds(double seconds);

  // Whether a line of that level containing `fragment` was logged since the last take.
  bool logged(LogLevel level, const std::string& fragment);
  // Every line logged since the last take, one per line.
  std::string take_log();

  ScratchFolder m_scratch;
  std::filesystem::path m_folder = m_scratch.path();
  std::shared_ptr<MemoryLogSink> m_log = std::make_shared<MemoryLogSink>();
  PreferenceStore m_preferences;
  CredentialStore m_credentials;
  SeededRandom m_random;
  Settings m_settings;
  ControllerRegistry m_registry;
  std::unique_ptr<Engine> m_engine;
};

} // namespace zelvane::testing
