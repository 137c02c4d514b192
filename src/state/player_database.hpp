#pragma once

#include "platform/engine/controller.hpp"
#include "state/player_data.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zelvane::state {

// The name of the player database file in the data folder.
inline constexpr std::string_view k_player_data_file = "playerdata.json";

// Opens the player database when its screen starts and keeps it for the screen's other
// controllers.
class PlayerDatabase final : public Controller {
public:
  void start() override;
  // Opens the database of `data_folder`; `start` calls it with the engine's data folder.
  void open(const std::filesystem::path& data_folder);

  std::optional<PlayerData> playerData;
};

// Opens the player database when its screen starts and gives the other controllers access to
// its values and to the file's text.
class PlayerDatabaseManager final : public Controller {
public:
  void start() override;
  void open(const std::filesystem::path& data_folder);

  // Each forwards to the database, and a change saves the file once more.
  void SetValue(std::string_view key, PlayerValue value);
  std::optional<PlayerValue> GetValue(std::string_view key) const;
  void IncrementValue(std::string_view key, std::int64_t increment);
  // The text of the file, or "{}" when there is none.
  std::string GetJsonData() const;

  std::filesystem::path filePath;

private:
  std::optional<PlayerData> m_player_data;
};

} // namespace zelvane::state
