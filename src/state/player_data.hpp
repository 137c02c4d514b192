#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace zelvane::state {

// A value of the player database: a number, a text, a boolean or a nested dictionary.
using PlayerValue = nlohmann::json;

// The player database: a tree of named values kept as one indented JSON file and addressed by
// dotted paths ("a.b.c"). Faults go to the log as warnings or errors; nothing is thrown.
class PlayerData {
public:
  // Loads the file at `path` when it exists. A file that is not a JSON object is moved aside
  // (kept beside it as "<name>.unreadable-<stamp>") and the database starts empty, so that the
  // next save cannot overwrite what it held.
  explicit PlayerData(std::filesystem::path path);

  // Sets the value at the path, replacing anything that is not a dictionary on the way by a
  // new one, then saves.
  void SetValue(std::string_view key, PlayerValue value);
  // The value at the path, or nothing (with a warning or an error in the log).
  std::optional<PlayerValue> GetValue(std::string_view key) const;
  // Adds `increment` to the integer at the path; a missing value counts as 0.
  void IncrementValue(std::string_view key, std::int64_t increment);
  // Replaces the whole file by the indented JSON form of `data`.
  void SavePlayerData() const;

  std::filesystem::path filePath;
  PlayerValue data = PlayerValue::object();

private:
  void load();
};

} // namespace zelvane::state
