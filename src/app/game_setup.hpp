#pragma once

#include "app/options.hpp"
#include "platform/controller_registry.hpp"
#include "platform/engine.hpp"
#include "platform/key_value_store.hpp"
#include "platform/random_source.hpp"
#include "platform/settings.hpp"

#include <filesystem>

namespace zelvane {

// What every run of the game stands on, windowed or headless: the data folder with its
// settings and stores, the random source, the controller classes and the engine over them.
// Throws std::runtime_error when the data folder or the settings cannot be used.
class GameSetup {
public:
  explicit GameSetup(const Options& options);
  GameSetup(const GameSetup&) = delete;
  GameSetup& operator=(const GameSetup&) = delete;
  GameSetup(GameSetup&&) = delete;
  GameSetup& operator=(GameSetup&&) = delete;
  ~GameSetup() = default;

  Engine& engine() { return m_engine; }
  const std::filesystem::path& data_folder() const { return m_folder; }

private:
  std::filesystem::path m_folder;
  Settings m_settings;
  PreferenceStore m_preferences;
  CredentialStore m_credentials;
  SeededRandom m_random;
  ControllerRegistry m_registry;
  Engine m_engine;
};

} // namespace zelvane
