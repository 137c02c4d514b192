/*
 * Checks the count-up that animates a number in an element's text over a given duration.
 * StartNumberAnimation shows the first value at once and hands a task to the owning controller,
 * which advances with the frames in game time and goes away at the end. number_text, tested on its
 * own last, turns each value into plain or grouped digits.
 */
#include "catalogue/parts/number_animation.hpp"

#include "platform/engine/element.hpp"
#include "tests/support/engine_harness.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace zelvane::catalogue {
namespace {

using zelvane::testing::EngineHarness;

// A controller that only owns the count-ups started for it.
class CountUpOwner final : public Controller {};

class NumberAnimationTest : public ::testing::Test {
protected:
  // The texts shown, one per frame while they change.
  std::vector<std::string> run(int frames) {
    // Starting with the text before the first frame lets a test check that the start value was
    // shown straight away.
    std::vector<std::string> shown{m_target.text()};
    for (int frame = 0; frame < frames; ++frame) {
      m_harness.run_frame();
      if (shown.back() != m_target.text()) {
        shown.push_back(m_target.text());
      }
    }
    return shown;
  }

  // Declared before the owner and the target, whose initialisers both use it.
  EngineHarness m_harness{
      [](ControllerRegistry& registry) { registry.add<CountUpOwner>("CountUpOwner"); }};
  CountUpOwner& m_owner = m_harness.add_controller<CountUpOwner>("CountUpOwner");
  Element& m_target = m_harness.add_element("moneytext");
};

TEST_F(NumberAnimationTest, CountsUpThroughWholeValuesAndEndsExactlyOnTheEnd) {
  StartNumberAnimation(m_owner, m_target, NumberStyle::plain, 300, 500, 1.0F, " $");
  const auto shown = run(90);
  ASSERT_GT(shown.size(), 30U);
  EXPECT_EQ(shown.front(), "300 $");
  EXPECT_EQ(shown.back(), "500 $");
  // One below the start, so that 300 itself passes the strict comparison. Repeated texts were
  // already dropped by run(), which leaves a step backwards as the thing this catches.
  int previous = 299;
  for (const auto& text : shown) {
    ASSERT_THAT(text, ::testing::EndsWith(" $"));
    // std::stoi stops at the blank before the dollar sign, so the suffix need not be cut off.
    const int value = std::stoi(text);
    EXPECT_GT(value, previous) << text;
    EXPECT_LE(value, 500);
    previous = value;
  }
  EXPECT_EQ(m_owner.running_tasks(), 0U);
}

TEST_F(NumberAnimationTest, TheMoneyStyleGroupsTheDigits) {
  StartNumberAnimation(m_owner, m_target, NumberStyle::money, 0, 1234567, 0.5F, "");
  const auto shown = run(60);
  // The money style pads to two digits, which makes zero read 00.
  EXPECT_EQ(shown.front(), "00");
  EXPECT_EQ(shown.back(), "1 234 567");
}

TEST_F(NumberAnimationTest, AZeroDurationShowsTheEndAtOnce) {
  StartNumberAnimation(m_owner, m_target, NumberStyle::plain, 300, 500, 0.0F, "+");
  // No frame has run yet: with no duration the end is written during the call, and no task is left
  // behind.
  EXPECT_EQ(m_target.text(), "500+");
  EXPECT_EQ(m_owner.running_tasks(), 0U);
}

TEST_F(NumberAnimationTest, ACountDownWorksTheSameWay) {
  StartNumberAnimation(m_owner, m_target, NumberStyle::plain, 50, 10, 0.25F, "");
  const auto shown = run(30);
  EXPECT_EQ(shown.front(), "50");
  EXPECT_EQ(shown.back(), "10");
}

TEST_F(NumberAnimationTest, RunsInGameTime) {
  m_harness.engine().set_time_scale(0.0F);
  StartNumberAnimation(m_owner, m_target, NumberStyle::plain, 1, 9, 0.1F, "");
  // Sixty frames would be ample for 0.1 seconds, yet the text stays at 1. The count resumes once
  // the scale is back, so pausing delays it without cancelling it.
  run(60);
  EXPECT_EQ(m_target.text(), "1");
  m_harness.engine().set_time_scale(1.0F);
  run(60);
  EXPECT_EQ(m_target.text(), "9");
}

TEST(NumberTextTest, PlainAndMoney) {
  EXPECT_EQ(number_text(7, NumberStyle::plain), "7");
  EXPECT_EQ(number_text(7, NumberStyle::money), "07");
  EXPECT_EQ(number_text(-1234, NumberStyle::plain), "-1234");
}

} // namespace
} // namespace zelvane::catalogue
