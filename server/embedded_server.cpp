#include "server/embedded_server.hpp"

namespace zelvane::server {

EmbeddedServer::EmbeddedServer(const std::filesystem::path& database,
                               std::optional<std::uint64_t> seed) {
  ServerConfig config;
  config.host = "127.0.0.1";
  config.port = 0;
  config.database = "sqlite:" + database.string();
  config.seed = seed;
  // One player: a thread for requests and one for the rare hash are plenty.
  config.threads = 1;
  config.hash_workers = 1;
  m_server = std::make_unique<Server>(std::move(config));
  m_server->start();
}

} // namespace zelvane::server
