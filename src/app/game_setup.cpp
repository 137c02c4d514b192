/*
 * Builds everything a game needs, in order of dependence: the data folder, the settings and stores
 * in it, the engine over them, then the backend, controllers, network, push and cloud services.
 * Both the headless and the windowed game can then work through the engine it holds.
 */
#include "app/game_setup.hpp"

#include "app/all_controllers.hpp"
#include "app/asset_folders.hpp"
#include "app/data_folder.hpp"
#include "app/make_http_client.hpp"
#include "app/make_push_service.hpp"
#include "app/settings_file.hpp"
#include "platform/core/log.hpp"
#include "server/embedded_server.hpp"
#include "state/motion_setting.hpp"

#include <cstdlib>
#include <string>

namespace zelvane {

namespace {

// An existing folder is kept as it is; one that cannot be made throws, which ends the setup before
// any store is opened.
std::filesystem::path made_data_folder(const Options& options) {
  auto folder =
      choose_data_folder(options.data_dir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  std::filesystem::create_directories(folder);
  return folder;
}

// The embedded backend keeps its database beside the game's other files.
constexpr const char* k_embedded_database = "zelvane-server.db";

} // namespace

// The stores and settings take their paths from `m_folder`, so it has to be initialised before
// them. A given seed makes the random sequence repeatable, and the embedded server receives the
// same seed.
GameSetup::GameSetup(const Options& options, const GameAdditions& additions)
    : m_folder(made_data_folder(options)),
      m_settings(load_settings(m_folder / k_settings_file, options.server)),
      m_preferences(m_folder / k_preferences_file), m_credentials(m_folder / k_credentials_file),
      m_random(options.seed ? SeededRandom(*options.seed) : SeededRandom::from_entropy()),
      m_engine({m_preferences, m_credentials, m_random, m_settings, m_folder, layouts_folder()},
               m_registry) {
  if (m_settings.backend == BackendMode::embedded) {
    m_embedded =
        std::make_unique<server::EmbeddedServer>(m_folder / k_embedded_database, options.seed);
    // The server's address is known only once it runs. The mode is set again after the address is
    // applied, so that the steps below still see an embedded backend.
    apply_server_flag(m_settings, m_embedded->base_address());
    m_settings.backend = BackendMode::embedded;
  }
  log().debug("backend: " + std::string(backend_mode_name(m_settings.backend)));
  register_all_controllers(m_registry);
  // Calling an empty `std::function` would throw, and the default additions leave it empty.
  if (additions.register_controllers) {
    additions.register_controllers(m_registry);
  }
  if (additions.layouts_folder) {
    m_engine.add_layouts_folder(*additions.layouts_folder);
  }
  state::follow_motion_setting(m_engine);
  m_http = make_http_client(m_settings, m_engine.main_thread());
  // The downloader works through the client, so the client is made first, and the engine is given
  // both together.
  m_pictures = std::make_unique<PictureDownloader>(*m_http, m_folder / k_picture_cache_folder);
  m_engine.set_network(*m_http, *m_pictures);
  m_push = make_push_service(m_settings, m_engine.main_thread());
  m_installed_push.emplace(*m_push);
  m_cloud = std::make_unique<BackendCloudClient>(m_settings.cloud_backend);
  m_installed_cloud.emplace(*m_cloud);
}

// The body runs before the members are destroyed, so the engine, client and backend all still
// exist here.
GameSetup::~GameSetup() {
  // The screen's tasks may still hold requests: the engine lets them fail as offline play
  // before the game's own client and the backend go.
  m_engine.use_offline_network();
}

} // namespace zelvane
