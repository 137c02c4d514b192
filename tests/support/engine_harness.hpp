#pragma once

#include "platform/core/random_source.hpp"
#include "platform/engine/controller_registry.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/settings.hpp"
#include "tests/support/scratch_folder.hpp"

#include <functional>
#include <memory>
#include <string_view>

namespace zelvane::testing {

// An engine with in-memory stores, a scratch data folder and one screen built in code, for
// tests of controllers and tasks. Frames are 1/60 s of real time.
class EngineHarness {
public:
  explicit EngineHarness(const std::function<void(ControllerRegistry&)>& register_controllers) {
    register_controllers(m_registry);
    m_engine = std::make_unique<Engine>(
        EngineServices{m_preferences, m_credentials, m_random, m_settings, m_data.path(), {}},
        m_registry);
    m_screen = std::make_unique<Screen>("test", *m_engine);
  }
  EngineHarness(const EngineHarness&) = delete;
  EngineHarness& operator=(const EngineHarness&) = delete;
  EngineHarness(EngineHarness&&) = delete;
  EngineHarness& operator=(EngineHarness&&) = delete;
  ~EngineHarness() = default;

  Engine& engine() { return *m_engine; }
  Screen& screen() { return *m_screen; }
  PreferenceStore& preferences() { return m_preferences; }
  const ScratchFolder& data() const { return m_data; }

  Element& add_element(std::string_view name) {
    return m_screen->root().add_child(std::string(name));
  }
  // Attaches a controller of a registered class to a new element and starts it.
  template <class T> T& add_controller(std::string_view class_name) {
    auto& controller = m_screen->attach(m_registry.get(class_name),
                                        add_element(std::string(class_name) + "-host"));
    m_screen->start_controllers();
    return dynamic_cast<T&>(controller);
  }

  void run_frame() { m_engine->run_frame(1.0 / 60.0); }
  void run_frames(int count) {
    for (int i = 0; i < count; ++i) {
      run_frame();
    }
  }

private:
  ScratchFolder m_data;
  PreferenceStore m_preferences;
  CredentialStore m_credentials;
  SeededRandom m_random{7};
  Settings m_settings;
  ControllerRegistry m_registry;
  // Declared in this order so that the screen goes before the engine it runs on.
  std::unique_ptr<Engine> m_engine;
  std::unique_ptr<Screen> m_screen;
};

} // namespace zelvane::testing
