/*
 * Draws the opening history as a paged list and a bar plot, both made by copying templates into
 * the screen. `start` picks the source by the playing mode, and both sources end in `show`, which
 * replaces `m_records` and draws everything from it. `PageMove` changes `m_page` and redraws the
 * list alone, since the plot covers the latest openings whatever the page.
 */
#include "menus/history_page.hpp"

#include "backend/backend_request.hpp"
#include "menus/history_texts.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/engine_error.hpp"
#include "platform/engine/screen.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/opening_history.hpp"
#include "state/preference_keys.hpp"

#include <algorithm>
#include <cmath>

namespace zelvane::menus {

namespace {

constexpr int k_rows_per_page = 8;
constexpr float k_row_height = 118.0F;
constexpr std::size_t k_plot_openings = 20;
constexpr float k_bar_share = 0.7F;
// These prefixes are how old copies are found again. They match the beginnings of the default
// template names in `row` and `bar`, so a template with another kind of name needs its prefix
// changed too.
constexpr std::string_view k_row_prefix = "opening";
constexpr std::string_view k_bar_prefix = "plot";

// A copy without the named child stops the drawing with an error that names both, instead of
// leading to a null access.
Element& part(Element& copy, std::string_view name) {
  auto* found = copy.find(name);
  if (found == nullptr) {
    throw EngineError("HistoryPage: " + copy.name() + " has no " + std::string(name));
  }
  return *found;
}

void remove_copies(Screen& screen, Element& parent, std::string_view prefix) {
  for (const auto& child : parent.children()) {
    if (child->name().starts_with(prefix)) {
      screen.destroy(*child);
    }
  }
}

// Earnings run from a few units to tens of thousands: a square-root scale keeps the common
// packs visible beside a lucky one.
float plot_height(double earnings, double top, float height) {
  return top <= 0 ? 0.0F : static_cast<float>(std::sqrt(earnings / top)) * height;
}

} // namespace

void HistoryPage::describe(ControllerTable<HistoryPage>& table) {
  table.operation("PageMove", &HistoryPage::PageMove)
      .operation("GetHistory", &HistoryPage::GetHistory)
      .field("row", &HistoryPage::row)
      .field("bar", &HistoryPage::bar);
}

// The local records are read and shown at once; the online ones are shown when `GetHistory` has
// its answer, with "loading.." until then.
void HistoryPage::start() {
  const bool online = engine().preferences().get_text(keys::k_playing_on) == keys::k_playing_online;
  // Each mode goes back to its own menu.
  screen().get(online ? "BackLocal" : "BackOnline").hide();
  if (online) {
    screen().get("responder").set_text("loading..");
    start_task(GetHistory());
    return;
  }
  show(state::OpeningHistory(engine().data_folder() / state::k_opening_history_file).records());
}

Task<> HistoryPage::GetHistory() {
  auto address = backend::web_address(
      engine().settings(), "history.php",
      backend::Query().add("token", engine().credentials().get_text(keys::k_token)));
  const auto answer = co_await backend::get(engine(), std::move(address));
  // A failed request changes the message alone; `m_records` and the page stay as they were.
  if (answer.failed()) {
    log().warning("the opening history could not be had: " + answer.error);
    screen().get("responder").set_text("The history could not be loaded.");
    co_return;
  }
  auto history = catalogue::read_history_text(answer.body);
  // Lines that do not read are counted in the log, and the remaining records are still shown.
  if (history.dropped > 0) {
    log().warning("the opening history answer had " + std::to_string(history.dropped) +
                  " lines that do not read");
  }
  show(std::move(history.records));
}

// Only the sign of `move` counts, and zero goes on like 1. Pages are rounded up: 17 records make
// (17 + 7) / 8 = 3, and an empty history still has one page, which keeps the clamp range valid.
void HistoryPage::PageMove(int move) {
  const int pages =
      std::max(1, (static_cast<int>(m_records.size()) + k_rows_per_page - 1) / k_rows_per_page);
  m_page = std::clamp(m_page + (move < 0 ? -1 : 1), 0, pages - 1);
  show_page();
}

// The page goes back to the first before drawing, since an old page number could lie past the end
// of the new records.
void HistoryPage::show(std::vector<catalogue::OpeningRecord> records) {
  m_records = std::move(records);
  m_page = 0;
  screen().get("responder").set_text(m_records.empty() ? "No openings yet." : "");
  show_page();
  show_plot();
}

void HistoryPage::show_page() {
  auto& rows = screen().get("Rows");
  // The old rows go first, or the new page would be drawn over them.
  remove_copies(screen(), rows, k_row_prefix);
  const auto* first = screen().find_template(row);
  const auto first_place = first != nullptr ? first->position() : Vec3{};
  const auto total = static_cast<int>(m_records.size());
  // Records are kept oldest first and read from the back. With 20 records the third page (`m_page`
  // 2) starts at index 19 - 16 = 3 and ends after four rows, at index 0.
  const int newest = total - 1 - m_page * k_rows_per_page;
  for (int shown = 0; shown < k_rows_per_page && newest - shown >= 0; ++shown) {
    const int index = newest - shown;
    const auto& record = m_records.at(static_cast<std::size_t>(index));
    auto& copy = screen().instantiate(row, rows);
    copy.set_position(
        {first_place.x, first_place.y - k_row_height * static_cast<float>(shown), 0.0F});
    // The number shown is the opening's place in the whole history, counted from the oldest as 1,
    // so it does not change with the page.
    part(copy, "pack").set_text(std::to_string(index + 1) + ". " + pack_text(record));
    part(copy, "earned").set_text(earnings_text(record));
    part(copy, "luck").set_text(luck_text(record));
    copy.show();
  }
  const int pages = std::max(1, (total + k_rows_per_page - 1) / k_rows_per_page);
  screen().get("PageText").set_text(std::to_string(m_page + 1) + " / " + std::to_string(pages));
}

void HistoryPage::show_plot() {
  auto& plot = screen().get("Plot");
  remove_copies(screen(), plot, k_bar_prefix);
  // Takes the last records, at most twenty, and keeps their order, so the newest bar is the one
  // furthest right.
  const auto count = std::min(k_plot_openings, m_records.size());
  const auto latest = m_records.end() - static_cast<std::ptrdiff_t>(count);
  std::vector<double> expected;
  double earned = 0;
  double expected_sum = 0;
  double top = 0;
  for (auto record = latest; record != m_records.end(); ++record) {
    const auto distribution =
        catalogue::opening_distribution(record->pack_id, record->stars, record->flame);
    // An opening without a known distribution counts as expecting nothing; the entry is still
    // pushed, because `expected` is read by the bar's index below.
    expected.push_back(distribution ? distribution->expected : 0.0);
    earned += record->earnings;
    expected_sum += expected.back();
    // Earnings and expectations share one top, so that bars and marks can be compared and none
    // rises above the plot.
    top = std::max({top, static_cast<double>(record->earnings), expected.back()});
  }
  const auto size = plot.size();
  // The slot width comes from the full twenty, so a short history fills the plot from the left
  // with bars of the usual width.
  const float slot = size.x / static_cast<float>(k_plot_openings);
  for (std::size_t i = 0; i < count; ++i) {
    const auto& record = *(latest + static_cast<std::ptrdiff_t>(i));
    auto& copy = screen().instantiate(bar, plot);
    const float height = plot_height(record.earnings, top, size.y);
    // Places are measured from the plot's centre: at a width of 400 a slot is 20 wide and the
    // first bar stands at -200 + 10 = -190.
    const float x = -size.x / 2 + slot * (static_cast<float>(i) + 0.5F);
    copy.set_size({slot * k_bar_share, height});
    // The bar is placed by its centre, so half its height is added to bring its foot to the plot's
    // lower edge. The mark below reads this position back and has to come after it.
    copy.set_position({x, -size.y / 2 + height / 2, 0.0F});
    // The mark of the expected earnings is placed from the bar's centre.
    auto& mark = part(copy, "expected");
    mark.set_size({slot * k_bar_share, mark.size().y});
    mark.set_position(
        {0.0F, -size.y / 2 + plot_height(expected.at(i), top, size.y) - copy.position().y, 0.0F});
    copy.show();
  }
  screen()
      .get("PlotSummary")
      .set_text(count == 0 ? std::string()
                           : "Last " + std::to_string(count) + " openings: earned " +
                                 std::to_string(std::lround(earned)) + ", expected " +
                                 std::to_string(std::lround(expected_sum)));
}

} // namespace zelvane::menus
