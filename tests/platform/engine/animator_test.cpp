/*
 * Drives an animator by hand with chosen time steps and checks what it writes to elements, which
 * events it reports and which state it remembers. One short clip serves as both a one-shot and a
 * looping state; it scales the panel, fades a child and carries two events. Since the time steps
 * are exact, the expected values follow directly from linear interpolation between two keys.
 */
#include "platform/engine/animator.hpp"

#include "platform/core/log.hpp"
#include "platform/engine/element.hpp"

#include <gtest/gtest.h>

namespace zelvane {
namespace {

// Over one second the scale's x goes from 0 to 1 and the alpha of "Shade" from 1 to 0, so at time
// t they read t and 1 - t. An empty track path means the animator's own element. Alpha uses just
// the first of a key's four numbers.
std::shared_ptr<const AnimationClip> grow_clip(bool loop) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "grow";
  clip->length = 1.0F;
  clip->loop = loop;
  clip->tracks.push_back(
      {"", AnimatedProperty::scale, {{0.0F, {0, 1, 1, 0}}, {1.0F, {1, 1, 1, 0}}}});
  clip->tracks.push_back(
      {"Shade", AnimatedProperty::alpha, {{0.0F, {1, 0, 0, 0}}, {1.0F, {0, 0, 0, 0}}}});
  clip->events.push_back({0.0F, "Owner", "begun", {}});
  clip->events.push_back({0.5F, "Owner", "half", {}});
  return clip;
}

class AnimatorTest : public ::testing::Test {
protected:
  AnimatorTest() : m_animator(m_element.add_animator()) {
    m_element.add_child("Shade");
    m_animator.add_state("grow", grow_clip(false));
    m_animator.add_state("spin", grow_clip(true));
  }

  // Passes the same step as game time and real time, so the time source makes no difference to
  // tests using this helper.
  void advance(float seconds, Motion motion = Motion::full) {
    m_animator.advance(
        seconds, seconds,
        [this](const AnimationEvent& event) { m_events.push_back(event.operation); }, motion);
  }

  Element m_element{"Panel"};
  // Refers to the animator that m_element owns, so the element must be declared first.
  Animator& m_animator;
  std::vector<std::string> m_events;
};

TEST_F(AnimatorTest, PlayingFromANormalisedTimeAppliesTheKeyframesFromThere) {
  m_animator.play("grow", 0, 0.5F);
  // Starts at 0.5 and moves on 0.25, so the clip stands at 0.75: scale 0.75, alpha 0.25.
  advance(0.25F);
  EXPECT_FLOAT_EQ(m_element.scale().x, 0.75F);
  EXPECT_FLOAT_EQ(m_element.find("Shade")->colour().a, 0.25F);
  EXPECT_FLOAT_EQ(m_animator.normalized_time(), 0.75F);
  EXPECT_TRUE(m_animator.playing());
  advance(1.0F);
  EXPECT_FLOAT_EQ(m_element.scale().x, 1.0F);
  EXPECT_FALSE(m_animator.playing());
}

// A clip whose scale is a state the player must see and whose shade only decorates.
TEST_F(AnimatorTest, ReducedMotionHoldsDecorativeTracksAtTheirFirstKeyAndRunsTheRest) {
  // Copied because the clip is shared as const and this test has to alter its tracks.
  auto clip = std::make_shared<AnimationClip>(*grow_clip(false));
  clip->tracks[1].decorative = true;
  // With the first key moved to 0.2, the fade runs from 0.2 to 1.0.
  clip->tracks[1].keys.front().time = 0.2F;
  m_animator.add_state("dressed", clip);
  m_animator.play("dressed");
  advance(0.6F, Motion::reduced);
  EXPECT_FLOAT_EQ(m_element.scale().x, 0.6F);
  EXPECT_FLOAT_EQ(m_element.find("Shade")->colour().a, 1.0F);
  EXPECT_EQ(m_events, (std::vector<std::string>{"begun", "half"}));
  // Turned off again, the decoration goes on from where its clip is.
  advance(0.2F);
  // The clip stands at 0.8, which is (0.8 - 0.2) / 0.8 = 0.75 of the fade, leaving alpha 0.25. The
  // clock therefore kept running while the track was held.
  EXPECT_FLOAT_EQ(m_element.find("Shade")->colour().a, 0.25F);
  // Finishing under reduced motion still leaves the decoration still.
  advance(0.0F, Motion::reduced);
  m_animator.finish();
  EXPECT_FLOAT_EQ(m_element.scale().x, 1.0F);
  EXPECT_FLOAT_EQ(m_element.find("Shade")->colour().a, 1.0F);
}

TEST_F(AnimatorTest, EventsFireOnceAsThePlaybackPassesThem) {
  m_animator.play("grow");
  advance(0.4F);
  EXPECT_EQ(m_events, std::vector<std::string>{"begun"});
  // Moves from 0.4 to 0.6 and so passes the event at 0.5. The event at 0.0 already fired on the
  // first step.
  advance(0.2F);
  advance(2.0F);
  EXPECT_EQ(m_events, (std::vector<std::string>{"begun", "half"}));
}

TEST_F(AnimatorTest, AStartedLateClipSkipsTheEventsBeforeItsStart) {
  m_animator.play("grow", 0, 0.6F);
  advance(1.0F);
  EXPECT_TRUE(m_events.empty());
}

TEST_F(AnimatorTest, ALoopFiresItsEventsEveryRound) {
  m_animator.play("spin");
  advance(0.9F);
  // Reaches 1.8, which is 0.8 into the second round, so both events have been passed again.
  advance(0.9F);
  EXPECT_EQ(m_events, (std::vector<std::string>{"begun", "half", "begun", "half"}));
  EXPECT_TRUE(m_animator.playing());
}

TEST_F(AnimatorTest, TheLastStatePlayedIsKeptPerLayerAndOverall) {
  EXPECT_EQ(m_animator.last_played(), "");
  m_animator.play("grow");
  m_animator.play("spin", 1);
  EXPECT_EQ(m_animator.last_played(), "spin");
  EXPECT_EQ(m_animator.state(0), "grow");
  EXPECT_EQ(m_animator.state(1), "spin");
}

TEST_F(AnimatorTest, AnUndefinedStateIsWarnedAboutAndStillCounts) {
  const auto lines = std::make_shared<MemoryLogSink>();
  log().add_sink(lines);
  // No such state was added. It is still recorded as the last one played, but nothing runs and
  // exactly one warning is logged.
  m_animator.play("mess_come");
  log().remove_sink(lines);
  EXPECT_EQ(m_animator.last_played(), "mess_come");
  const auto written = lines->take();
  ASSERT_EQ(written.size(), 1U);
  EXPECT_EQ(written[0].level, LogLevel::warning);
  EXPECT_FALSE(m_animator.playing());
}

TEST_F(AnimatorTest, RealTimeAnimatorsIgnoreTheGameDelta) {
  m_animator.set_time_source(Animator::TimeSource::real);
  m_animator.play("grow");
  // The first argument is the game step and the second the real one; only the half second of real
  // time moves the clip.
  m_animator.advance(0.0F, 0.5F, [](const AnimationEvent&) {});
  EXPECT_FLOAT_EQ(m_element.scale().x, 0.5F);
}

} // namespace
} // namespace zelvane
