/*
 * Draws a rewarded advertisement as a panel on the current screen and runs it to one outcome. A
 * countdown task and the close control both end in `finish`, and the `finished` flag of the shared
 * `RewardedShow` lets only the first of them report. If the screen goes away first, the task's
 * `CarryOver` saves the time left and posts a new presentation, which builds a fresh panel from
 * the same show.
 */
#include "advertising/rewarded_placeholder.hpp"

#include "platform/core/log.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/tasks/awaitables.hpp"

#include <algorithm>
#include <cmath>

namespace zelvane {

namespace {

Element& add_part(Element& parent, std::string_view name, Vec3 position, Vec2 size) {
  auto& part = parent.add_child(std::string(name));
  part.set_position(position);
  part.set_size(size);
  return part;
}

// Rounds up, so 4.2 seconds reads "5" and "0" is never shown while time is left.
std::string whole_seconds(double seconds) {
  return std::to_string(static_cast<long>(std::ceil(seconds)));
}

void finish(Engine& host, RewardedShow& show, Element& panel, AdCompletion completion) {
  if (show.finished) {
    return;
  }
  // Set before the listener is called, so that a listener asking for the next advertisement from
  // `on_show_completed` does not find this one still showing.
  show.finished = true;
  if (auto* screen = host.screen()) {
    screen->destroy(panel);
  }
  show.listener->on_show_completed(show.unit, completion);
}

// Lives in the countdown task: when the screen ends the task before the advertisement is over,
// it hands what is left of it to the next screen.
class CarryOver {
public:
  CarryOver(Engine& host, std::shared_ptr<RewardedShow> show, double end)
      : m_host(host), m_show(std::move(show)), m_end(end) {}
  CarryOver(const CarryOver&) = delete;
  CarryOver& operator=(const CarryOver&) = delete;
  CarryOver(CarryOver&&) = delete;
  CarryOver& operator=(CarryOver&&) = delete;
  // Runs when the task's frame is destroyed, after a normal end as well as an early one;
  // `finished` tells the two apart.
  ~CarryOver() {
    if (m_show->finished) {
      return;
    }
    // An exception leaving a destructor would end the program, so a failure to post is logged
    // instead.
    try {
      // With 15 seconds to run from game time 100 the end is 115; a screen left at 106 hands on 9.
      // The lower bound of 0 covers a screen that goes after the end but before the loop saw it,
      // and the next countdown then completes at once.
      m_show->remaining = std::max(0.0, m_end - m_host.game_time());
      // The next screen is in place when the engine delivers this, before the next frame.
      m_host.main_thread().post(
          [host = &m_host, show = m_show] { present_rewarded_placeholder(*host, show); });
    } catch (const std::exception& failure) {
      log().error("a rewarded advertisement was lost with its screen: " +
                  std::string(failure.what()));
    }
  }

private:
  Engine& m_host;
  std::shared_ptr<RewardedShow> m_show;
  double m_end;
};

// The show is taken by value so that the coroutine's frame owns a share of it across its
// suspensions.
Task<> count_down(Engine& host, Element& panel, Element& countdown,
                  std::shared_ptr<RewardedShow> show) {
  const double end = host.game_time() + show->remaining;
  const CarryOver carry(host, show, end);
  // Tested before the elements are touched: after a press on the close control the panel is
  // already destroyed, and the loop must not set its text.
  while (!show->finished) {
    const double left = end - host.game_time();
    if (left <= 0.0) {
      finish(host, *show, panel, AdCompletion::completed);
      co_return;
    }
    countdown.set_text(whole_seconds(left));
    co_await next_frame();
  }
}

struct Panel {
  Element& panel;
  Element& countdown;
  Element& close;
};

Panel build_panel(Element& root, const std::shared_ptr<RewardedShow>& show) {
  auto& panel = add_part(root, k_rewarded_panel, {}, {1080.0F, 1920.0F});
  panel.set_picture("white");
  panel.set_colour({0.06F, 0.07F, 0.1F, 1.0F});
  auto& title = add_part(panel, "Title", {0.0F, 560.0F, 0.0F}, {900.0F, 140.0F});
  title.set_text("Advertisement");
  title.set_text_size(80.0F);
  add_part(panel, "Message", {0.0F, 380.0F, 0.0F}, {900.0F, 200.0F})
      .set_text("Watch it to the end to get your reward");
  auto& countdown = add_part(panel, k_rewarded_countdown, {0.0F, -40.0F, 0.0F}, {600.0F, 300.0F});
  countdown.set_text(whole_seconds(show->remaining));
  countdown.set_text_size(200.0F);
  auto& close = add_part(panel, k_rewarded_close, {430.0F, 850.0F, 0.0F}, {160.0F, 160.0F});
  close.set_picture("white");
  close.set_colour({0.8F, 0.2F, 0.2F, 1.0F});
  add_part(close, "Label", {}, {160.0F, 160.0F}).set_text("X");
  panel.add_press_handler([show] {
    if (!show->finished) {
      show->listener->on_show_clicked(show->unit);
    }
  });
  return {panel, countdown, close};
}

} // namespace

void present_rewarded_placeholder(Engine& host, const std::shared_ptr<RewardedShow>& show) {
  if (show->finished) {
    return;
  }
  auto* screen = host.screen();
  if (screen == nullptr) {
    // Marked finished first, so that the service no longer counts it as showing when the listener
    // hears of the failure.
    show->finished = true;
    show->listener->on_show_failed(show->unit, AdShowError::internal_error,
                                   "there is no screen to show the advertisement on");
    return;
  }
  const auto parts = build_panel(screen->root(), show);
  // Captures the panel element itself rather than `parts`, which is gone by the time of a press.
  parts.close.add_press_handler(
      [&host, &panel = parts.panel, show] { finish(host, *show, panel, AdCompletion::skipped); });
  screen->start_task(count_down(host, parts.panel, parts.countdown, show));
}

} // namespace zelvane
