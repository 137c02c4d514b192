#pragma once

#include "catalogue/opening_record.hpp"
#include "platform/engine/controller_type.hpp"
#include "platform/tasks/task.hpp"

#include <string>
#include <vector>

namespace zelvane::menus {

// The history screen of both modes: the last openings, newest first, a page at a time, each
// with how lucky it was, and a plot of the earnings of the latest ones against what their
// packs are expected to earn. The local game reads the history file in the data folder; the
// online game asks the backend for the openings it keeps.
class HistoryPage final : public Controller {
public:
  static void describe(ControllerTable<HistoryPage>& table);

  void start() override;

  // -1 the newer page, 1 the older one; there is nothing before the first or after the last.
  void PageMove(int move);
  Task<> GetHistory();

  // The templates of one list row and of one opening in the plot.
  std::string row = "opening row";
  std::string bar = "plot bar";

private:
  void show(std::vector<catalogue::OpeningRecord> records);
  void show_page();
  void show_plot();

  std::vector<catalogue::OpeningRecord> m_records;
  int m_page = 0;
};

} // namespace zelvane::menus
