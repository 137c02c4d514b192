#pragma once

#include "server/server.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace zelvane::server {

// The backend run inside another process (the game's default when no backend address is
// set): the same server on a free loopback port, its database in the given SQLite file.
// Destroying it stops it.
class EmbeddedServer {
public:
  explicit EmbeddedServer(const std::filesystem::path& database,
                          std::optional<std::uint64_t> seed = std::nullopt);

  // "http://127.0.0.1:PORT", without a final "/".
  const std::string& base_address() const { return m_server->base_url(); }
  void stop() { m_server->stop(); }

private:
  std::unique_ptr<Server> m_server;
};

} // namespace zelvane::server
