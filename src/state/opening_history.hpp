#pragma once

#include "catalogue/opening_record.hpp"

#include <filesystem>
#include <string_view>
#include <vector>

namespace zelvane::state {

// The name of the local game's history file in the data folder.
inline constexpr std::string_view k_opening_history_file = "openings.txt";

// The local game's last openings, one line each (catalogue/opening_record.hpp), oldest first.
// Every change replaces the file atomically, so a crash keeps the old history or the new one.
//
// Opening reads what can be read: damaged lines are dropped, logged, and the file as it was is
// kept beside it ("<name>.damaged-<stamp>"); a file with nothing readable is moved aside whole
// ("<name>.unreadable-<stamp>") and the history starts empty.
class OpeningHistory {
public:
  explicit OpeningHistory(std::filesystem::path path);

  const std::vector<catalogue::OpeningRecord>& records() const { return m_records; }
  // Adds the newest opening and writes the file; a failed write is logged and the opening
  // stays in memory, so a failing disk never stops a pack from opening.
  void add(catalogue::OpeningRecord record);

private:
  void load();

  std::filesystem::path m_path;
  std::vector<catalogue::OpeningRecord> m_records;
};

} // namespace zelvane::state
