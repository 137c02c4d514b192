#include "app/game_setup.hpp"

#include "app/all_controllers.hpp"
#include "app/asset_folders.hpp"
#include "app/data_folder.hpp"
#include "app/settings_file.hpp"
#include "platform/log.hpp"

#include <cstdlib>
#include <string>

namespace zelvane {

namespace {

std::filesystem::path made_data_folder(const Options& options) {
  auto folder =
      choose_data_folder(options.data_dir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  std::filesystem::create_directories(folder);
  return folder;
}

} // namespace

GameSetup::GameSetup(const Options& options)
    : m_folder(made_data_folder(options)),
      m_settings(load_settings(m_folder / k_settings_file, options.server)),
      m_preferences(m_folder / k_preferences_file), m_credentials(m_folder / k_credentials_file),
      m_random(options.seed ? SeededRandom(*options.seed) : SeededRandom::from_entropy()),
      m_engine({m_preferences, m_credentials, m_random, m_settings, m_folder, layouts_folder()},
               m_registry) {
  log().debug("backend: " + std::string(backend_mode_name(m_settings.backend)));
  register_all_controllers(m_registry);
}

} // namespace zelvane
