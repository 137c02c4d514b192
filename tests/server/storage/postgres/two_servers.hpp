#pragma once

#include "http_client.hpp"
#include "server/storage/postgres/postgres_storage.hpp"
#include "server_process.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zelvane::server::testing {

// The price of the one pack on sale: no opening earns close to it, so the money a test gives
// pays for an exact number of openings.
inline constexpr std::int64_t k_pack_price = 10'000;

// Two zelvane-server processes on one new PostgreSQL database, started together so that both
// migrate it at once, and a connection of the test's own to set up and inspect accounts.
class TwoServers : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // The client of server `index % 2`: alternating requests run `server(i)` for i = 0, 1, 2...
  const HttpClient& server(std::size_t index) const { return m_clients.at(index % 2); }

  // Signs up on server `on` and returns the token.
  std::string sign_up(const std::string& name, std::size_t on = 0);
  // The fields of the player state as server `on` answers them.
  std::vector<std::string> player_state(const std::string& token, std::size_t on) const;

  // Sends every target at once, each on its own connection, target i to server(i).
  std::vector<Reply> at_once(const std::vector<std::string>& targets) const;

  void change_account(const std::string& token, const std::function<void(Account&)>& change);
  Account account(const std::string& token);

private:
  std::filesystem::path m_folder;
  std::vector<std::unique_ptr<ServerProcess>> m_processes;
  std::vector<HttpClient> m_clients;
  std::unique_ptr<postgres::PostgresStorage> m_direct;
};

// "/center2gen?call=openpack&params=PACK||TOKEN||0".
std::string opening(const std::string& pack, const std::string& token);

} // namespace zelvane::server::testing
