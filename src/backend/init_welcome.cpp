/*
 * Runs the boot sequence of the start screen. OnStart shows the loading elements, sets first-run
 * defaults, waits for LoadPacks and then either loads the main page or stays, depending on the
 * stored token and the screen's name. LoadPacks keeps the received list in the preferences and
 * fetches the pictures through m_cache and m_pictures, which wake must have filled before. A
 * failed or incomplete pack list ends LoadPacks early but does not stop the boot.
 */
#include "backend/init_welcome.hpp"

#include "backend/backend_request.hpp"
#include "backend/community_link.hpp"
#include "backend/pack_list_answer.hpp"
#include "backend/schedule.hpp"
#include "catalogue/pack_list.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random_source.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/store/key_value_store.hpp"
#include "platform/tasks/awaitables.hpp"
#include "state/preference_keys.hpp"

#include <array>
#include <chrono>
#include <vector>

namespace zelvane::backend {

namespace {

constexpr std::string_view k_welcome = "welcome";
constexpr std::string_view k_main_page = "menu1.1";
constexpr std::size_t k_max_logged_answer = 200;

void activate(Element* element) {
  if (element != nullptr) {
    element->set_active(true);
  }
}

// An answer as the log may show it: shortened, since the backend decides its length.
std::string loggable(std::string_view body) {
  // substr clamps the count, so a body of 50 characters comes back whole and one of 500 is cut to
  // 200.
  return std::string(body.substr(0, k_max_logged_answer));
}

} // namespace

void InitWelcome::describe(ControllerTable<InitWelcome>& table) {
  table.operation("OpenDiscord", &InitWelcome::OpenDiscord)
      .operation("LoadTimetable", &InitWelcome::LoadTimetable)
      .field("loadingPanel", &InitWelcome::loadingPanel)
      .field("loadingText", &InitWelcome::loadingText)
      .field("baseText", &InitWelcome::baseText)
      .field("d1", &InitWelcome::d1)
      .field("d2", &InitWelcome::d2)
      .field("d3", &InitWelcome::d3);
}

// Both members need the engine, so they are filled here; UpdateImageFromUrl dereferences them
// without a test, which makes this call a precondition of the picture fetches.
void InitWelcome::wake() {
  m_cache.emplace(engine().data_folder());
  m_pictures.emplace(engine());
}

void InitWelcome::start() { start_task(OnStart()); }

// Tests that the key is present, not what its value is or whether the backend still accepts it.
bool InitWelcome::token_stored() const { return engine().credentials().has(keys::k_token); }

bool InitWelcome::on_welcome() const { return screen().name() == k_welcome; }

Task<> InitWelcome::OnStart() {
  auto& preferences = engine().preferences();
  if (token_stored()) {
    activate(loadingPanel);
    const std::array splashes{d1, d2, d3};
    // The range excludes 4, so it gives 1 to 3, and minus one that is an index of 0 to 2 into the
    // three elements.
    activate(splashes.at(static_cast<std::size_t>(engine().random().range(1, 4) - 1)));
  }
  // Started and not awaited, because its loop has no end and OnStart would never get past it.
  start_task(LoadingEffect());
  // The sound key alone marks a first run: once it exists, neither preference is touched, so the
  // player's choices survive later starts.
  if (!preferences.has(keys::k_se_sfx)) {
    preferences.set_int(keys::k_se_sfx, 1);
    preferences.set_int(keys::k_se_music, 1);
  }
  Element* glass_pictures = screen().find("thinglass_imgs");
  if (glass_pictures != nullptr) {
    glass_pictures->show();
  }
  if (token_stored() && on_welcome()) {
    if (Element* glass = screen().find("thinglass")) {
      glass->set_active(false);
    }
  }
  co_await LoadPacks();

  preferences.set_text(keys::k_playing_on, std::string(keys::k_playing_online));
  // Both conditions are asked again, since the wait above gives other code time to change them.
  if (token_stored() && on_welcome()) {
    // The date check runs beside the screen change; its answer is only logged and does not decide
    // whether the main page opens.
    start_task(GetData());
    engine().load_screen(k_main_page);
    co_return;
  }
  log().debug("not login");
  if (glass_pictures != nullptr) {
    glass_pictures->show();
  }
}

Task<> InitWelcome::LoadingEffect() const {
  int dots = 2;
  while (true) {
    if (loadingText != nullptr) {
      loadingText->set_text(baseText + std::string(static_cast<std::size_t>(dots), '.'));
    }
    co_await wait_seconds(1.0);
    // Starting from 2, the count runs 2, 3, 0, 1 and round again, one step a second, so the text
    // also appears without dots.
    dots = (dots + 1) % 4;
  }
}

Task<> InitWelcome::LoadPacks() {
  if (!token_stored()) {
    co_return;
  }
  log().debug("here");
  const auto address = web_address(engine().settings(), "androidstock_v0.php", {{"version", "1"}});
  const auto answer = co_await get(engine(), address);
  if (answer.failed()) {
    log().debug("pack list not received: " + answer.error);
    co_return;
  }
  // Tested before the store, so a cut-off answer does not replace the list kept from an earlier
  // start.
  if (!is_whole_pack_list(answer.body)) {
    log().warning("pack list not kept: the answer is not a whole pack list");
    co_return;
  }
  engine().preferences().set_text(keys::k_stockcache, answer.body);
  std::vector<Task<>> fetches;
  for (const auto& record : catalogue::parse_pack_list(answer.body)) {
    log().debug(std::string(record.field(4)) + " " + std::string(record.name()));
    // The parsed list lives only as long as this loop, while the tasks are awaited after it, so
    // each gets its own strings.
    fetches.push_back(LoadPack(std::string(record.id()), std::string(record.image_url())));
  }
  // The tasks are awaited together, and LoadPacks, and with it OnStart, goes on after the whole
  // set.
  co_await all_of(std::move(fetches));
}

Task<> InitWelcome::LoadPack(std::string id, std::string url) {
  co_await UpdateImageFromUrl(std::move(id), std::move(url));
}

Task<> InitWelcome::UpdateImageFromUrl(std::string id, std::string url) {
  co_await catalogue::fetch_if_missing(*m_cache, *m_pictures, std::move(id), std::move(url),
                                       screen().find("whattext"));
}

Task<> InitWelcome::GetData() {
  const auto token = engine().credentials().get_text(keys::k_token);
  const auto address = web_address(engine().settings(), "verifdate.php", {{"token", token}});
  const auto answer = co_await get(engine(), address);
  log().debug(answer.failed() ? "date check failed: " + answer.error
                              : "date check: " + loggable(answer.body));
}

Task<> InitWelcome::LoadTimetable() {
  if (!token_stored()) {
    co_return;
  }
  log().debug("here");
  const auto answer = co_await get(engine(), web_address(engine().settings(), "timetable.json"));
  // A failed request and an unreadable body both end as an empty optional; the log line below
  // tells them apart.
  const auto schedules = answer.failed() ? std::nullopt : parse_schedule_data(answer.body);
  if (!schedules) {
    log().debug("schedule not read: " + (answer.failed() ? answer.error : "not a schedule"));
    co_return;
  }
  // The version depends on the device clock at this moment, so the same schedule can give another
  // one later.
  const auto version = GetCurrentVersion(*schedules, std::chrono::system_clock::now());
  engine().preferences().set_text(keys::k_fs_v, version);
  log().debug("Current Server Version: " + version);
}

void InitWelcome::OpenDiscord() { open_community_link(engine()); }

} // namespace zelvane::backend
