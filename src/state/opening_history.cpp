/*
 * Holds the opening history in memory and mirrors it to a text file. The constructor parses the
 * file once through load; after that the memory copy leads, and add changes it first, then
 * rewrites the whole file from it. Write failures end in the log, so the records in memory can be
 * ahead of the file until a later write succeeds.
 */
#include "state/opening_history.hpp"

#include "platform/core/log.hpp"
#include "platform/store/atomic_file.hpp"

#include <chrono>

namespace zelvane::state {

namespace {

std::filesystem::path beside(const std::filesystem::path& path, std::string_view why) {
  // With "openings.txt" and "damaged" this gives "openings.txt.damaged-<clock count>" in the same
  // folder; the count keeps the leftovers of separate faults apart.
  auto aside = path;
  aside += "." + std::string(why) + "-" +
           std::to_string(std::chrono::system_clock::now().time_since_epoch().count());
  return aside;
}

} // namespace

OpeningHistory::OpeningHistory(std::filesystem::path path) : m_path(std::move(path)) { load(); }

void OpeningHistory::load() {
  std::error_code missing;
  if (!std::filesystem::exists(m_path, missing)) {
    return;
  }
  const auto text = read_file(m_path);
  // A file that cannot be read is given no records and one dropped line, so it takes the same way
  // out as a text without a usable line.
  auto history = text ? catalogue::read_history_text(*text) : catalogue::HistoryText{{}, 1};
  if (history.records.empty() && history.dropped > 0) {
    const auto aside = beside(m_path, "unreadable");
    std::error_code moved;
    std::filesystem::rename(m_path, aside, moved);
    log().error(
        "opening history " + m_path.string() + " could not be read; " +
        (moved ? "it could not be moved aside: " + moved.message() : "moved to " + aside.string()) +
        " and starting empty");
    return;
  }
  m_records = std::move(history.records);
  if (history.dropped == 0) {
    return;
  }
  const auto copy = beside(m_path, "damaged");
  std::string kept = "kept at " + copy.string();
  try {
    // The text exists here, because the failed read has returned above. The original stays in
    // place until the next add overwrites it, hence the copy now.
    write_file_atomically(copy, *text);
  } catch (const std::exception& failure) {
    kept = "could not be kept (" + std::string(failure.what()) + ")";
  }
  log().error("opening history " + m_path.string() + " was damaged: kept " +
              std::to_string(m_records.size()) + " openings, dropped " +
              std::to_string(history.dropped) + " lines; the file as it was is " + kept);
}

void OpeningHistory::add(catalogue::OpeningRecord record) {
  catalogue::add_to_history(m_records, std::move(record));
  try {
    write_file_atomically(m_path, catalogue::history_text(m_records));
  } catch (const std::exception& failure) {
    log().error("opening history " + m_path.string() + " could not be saved: " + failure.what());
  }
}

} // namespace zelvane::state
