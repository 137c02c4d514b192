/*
 * Opens the player data file for a screen through two controllers, each holding its own PlayerData
 * and so its own tree in memory. start passes the engine's data folder to open, which can also be
 * called directly with another folder. The manager's value methods need open to have run; before
 * that they log an error and change nothing.
 */
#include "state/player_database.hpp"

#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/store/atomic_file.hpp"

namespace zelvane::state {

void PlayerDatabase::start() { open(engine().data_folder()); }

void PlayerDatabase::open(const std::filesystem::path& data_folder) {
  // Opening again discards the earlier object and loads the file afresh.
  playerData.emplace(data_folder / k_player_data_file);
}

void PlayerDatabaseManager::start() { open(engine().data_folder()); }

void PlayerDatabaseManager::open(const std::filesystem::path& data_folder) {
  filePath = data_folder / k_player_data_file;
  m_player_data.emplace(filePath);
}

void PlayerDatabaseManager::SetValue(std::string_view key, PlayerValue value) {
  // The optional is empty until open has run, and using it then would be undefined behaviour.
  if (!m_player_data) {
    log().error("PlayerDatabaseManager is not open; " + std::string(key) + " was not set");
    return;
  }
  m_player_data->SetValue(key, std::move(value));
  m_player_data->SavePlayerData();
}

std::optional<PlayerValue> PlayerDatabaseManager::GetValue(std::string_view key) const {
  if (!m_player_data) {
    log().error("PlayerDatabaseManager is not open; " + std::string(key) + " was not read");
    return std::nullopt;
  }
  return m_player_data->GetValue(key);
}

void PlayerDatabaseManager::IncrementValue(std::string_view key, std::int64_t increment) {
  if (!m_player_data) {
    log().error("PlayerDatabaseManager is not open; " + std::string(key) + " was not incremented");
    return;
  }
  m_player_data->IncrementValue(key, increment);
  m_player_data->SavePlayerData();
}

std::string PlayerDatabaseManager::GetJsonData() const {
  // The path is empty until open sets it, so this covers a manager not yet opened.
  if (filePath.empty()) {
    return "{}";
  }
  // Reads the disk, not the tree in memory, so a change whose save failed is not in the text.
  return read_file(filePath).value_or("{}");
}

} // namespace zelvane::state
