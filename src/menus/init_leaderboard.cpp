#include "menus/init_leaderboard.hpp"

#include "backend/backend_request.hpp"
#include "menus/leaderboard_answer.hpp"
#include "menus/scroll_list.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/engine_error.hpp"
#include "platform/engine/screen.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

namespace zelvane::menus {

namespace {

constexpr std::string_view k_row_prefix = "player";
constexpr Vec3 k_list_loading{0.0F, -30000.0F, 0.0F};
constexpr float k_row_height = 100.0F;
constexpr float k_list_margin = 500.0F;

// A text of a row, which the row template must have.
Element& row_text(Element& row, std::string_view name) {
  auto* text = row.find(name);
  if (text == nullptr) {
    throw EngineError("InitLeaderboard: the row " + row.name() + " has no " + std::string(name));
  }
  return *text;
}

} // namespace

void InitLeaderboard::describe(ControllerTable<InitLeaderboard>& table) {
  table.operation("LoadAMode", &InitLeaderboard::LoadAMode)
      .operation("FS_GetLeadData", &InitLeaderboard::FS_GetLeadData)
      .operation("GetLeadData", &InitLeaderboard::GetLeadData)
      .field("row", &InitLeaderboard::row);
}

void InitLeaderboard::LoadAMode(const std::string& mode) {
  screen().get("Content").set_position(k_list_loading);
  // The rows of another mode start at the top, wherever the player had scrolled the last ones.
  if (auto* list = screen().get("ListView").controller<ScrollList>()) {
    list->to_top();
  }
  screen().get("responder").show();
  // The answer of a mode asked for before must not land after this one.
  stop_tasks();
  start_task(FS_GetLeadData(mode));
}

Task<> InitLeaderboard::FS_GetLeadData(std::string mode) {
  const auto token = engine().credentials().get_text(keys::k_token);
  log().debug("leaderboard of mode " + mode);
  auto address = backend::cloud_address(
      engine().settings(), "center2gen",
      backend::Query().add("call", "getleaderboard").add("params", token + "||" + mode));
  const auto answer = co_await backend::get(engine(), std::move(address));
  show(answer.succeeded() ? answer.body : std::string(), mode);
}

Task<> InitLeaderboard::GetLeadData(std::string mode) {
  auto address =
      backend::web_address(engine().settings(), "leaderboard_v2.php",
                           backend::Query()
                               .add("mode", mode)
                               .add("token", engine().credentials().get_text(keys::k_token)));
  const auto answer = co_await backend::get(engine(), std::move(address));
  show(answer.succeeded() ? answer.body : std::string(), mode);
}

void InitLeaderboard::show(const std::string& body, const std::string& mode) {
  log().debug(body);
  auto& content = screen().get("Content");
  for (const auto& child : content.children()) {
    if (child->name().starts_with(k_row_prefix)) {
      screen().destroy(*child);
    }
  }
  // An answer that does not read is shown as a failed request is: no rows, no rank.
  const auto board = read_leaderboard(body);
  show_rows(board ? *board : Leaderboard{}, mode);
}

void InitLeaderboard::show_rows(const Leaderboard& board, const std::string& mode) {
  auto& content = screen().get("Content");
  flexib = static_cast<float>(board.pieces) * k_row_height + k_list_margin;
  content.set_size({content.size().x, flexib});
  const auto unit = std::string(unit_of_mode(mode));
  const auto* first = screen().find_template(row);
  const auto first_place = first != nullptr ? first->position() : Vec3{};
  for (std::size_t i = 0; i < board.rows.size(); ++i) {
    const auto& ranked = board.rows[i];
    auto& copy = screen().instantiate(row, content);
    // The template stands where the first row goes, from the top of the list; the others follow
    // under it, so that the list scrolls from its first row to its last.
    copy.set_position({first_place.x,
                       flexib / 2.0F + first_place.y - k_row_height * static_cast<float>(i), 0.0F});
    copy.set_rotation({});
    // A name is shown as it reads: markup in it cannot change how this or any other row looks.
    row_text(copy, "playername")
        .set_text("<size=30>" + std::to_string(i + 1) + ".   </size>" +
                  markup_literal(ranked.name));
    row_text(copy, "moneytext").set_text(unit + " " + ranked.value);
    copy.show();
    log().debug(ranked.name);
  }
  auto& own = screen().get("yourplayer");
  own.show();
  row_text(own, "playername")
      .set_text(markup_literal(engine().preferences().get_text(keys::k_g_username)) + " (You)");
  if (board.rank.empty()) {
    return;
  }
  row_text(own, "rank").set_text(rank_text(board.rank));
  screen().get("responder").hide();
}

} // namespace zelvane::menus
