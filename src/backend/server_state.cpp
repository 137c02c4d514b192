/*
 * Shows how the web backend responds by racing a probe request against a timer. The two tasks
 * share `func`, set once a valid answer came, and `level`, the stage the timer has reached. The
 * timer changes the line only while `func` is false, and the answer chooses its text by `level`.
 */
#include "backend/server_state.hpp"

#include "backend/backend_request.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/geometry.hpp"
#include "platform/engine/screen.hpp"
#include "platform/tasks/awaitables.hpp"
#include "state/settings.hpp"

namespace zelvane::backend {

namespace {

constexpr Colour k_waiting{0.08385971F, 1.0F, 0.0F, 1.0F};
constexpr Colour k_operational{0.05385971F, 1.0F, 0.0F, 1.0F};
constexpr Colour k_degraded{1.0F, 0.8300366F, 0.0F, 1.0F};
constexpr Colour k_down{0.7169812F, 0.0F, 0.007312883F, 1.0F};

} // namespace

// Fills in just the web base of fresh settings, so that web_address can build the query as it does
// for other requests.
std::string probe_address(std::string_view web_base) {
  Settings settings;
  settings.web_backend = web_base;
  return web_address(settings, "verifuser.php", {{"user", "testingusername"}});
}

bool is_probe_answer(const Answer& answer) {
  // The body must match exactly; even a trailing line break would make it no answer.
  return answer.succeeded() && (answer.body == "false" || answer.body == "true");
}

void serverstate::start() {
  start_task(BackTesting());
  start_task(TestServer());
}

void serverstate::show(std::string_view text, Colour colour) const {
  if (Element* line = screen().find("serverstate")) {
    line->set_text(std::string(text));
    line->set_colour(colour);
  }
}

Task<> serverstate::BackTesting() {
  if (!func) {
    show("wait for the server to respond...", k_waiting);
  }
  co_await wait_seconds(1.5);
  // Tested again after each wait, because the answer may have come in the meantime. The stages
  // fall at 1.5 and 3.5 seconds from the start.
  if (!func) {
    level = 1;
    show("the server is limited", k_degraded);
  }
  co_await wait_seconds(2.0);
  if (!func) {
    level = 2;
    show("the server is not available.", k_down);
  }
}

Task<> serverstate::TestServer() {
  const auto answer = co_await get(engine(), probe_address(engine().settings().web_backend));
  if (!is_probe_answer(answer)) {
    co_return;
  }
  func = true;
  // An answer after 1 second finds level 0 and reads as operational; one after 3 seconds finds
  // level 1 and reads as slow.
  if (level == 0) {
    show("the server is operational", k_operational);
  } else if (level == 1) {
    show("the server is slow..", k_degraded);
  }
}

} // namespace zelvane::backend
