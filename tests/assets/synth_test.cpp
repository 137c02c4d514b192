/*
 * Checks the building blocks the generated sounds are made of: pitches, mixing a voice into a
 * sound, levelling, fading, filtering, struck tones and noise. Most tests feed in a few samples
 * whose result can be worked out by hand and compare exactly. The filter and the tones are judged
 * by their average level instead, through rms_of() and the sine() test signal.
 */
#include "assets/generator/synth.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <vector>

namespace zelvane::assets {
namespace {

// The root of the mean square, which for a steady full-scale sine is about 0.707. The samples must
// not be empty, as the sum is divided by their number.
double rms_of(const std::vector<float>& samples) {
  double sum = 0;
  for (const float sample : samples) {
    sum += static_cast<double>(sample) * sample;
  }
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

// A sine of amplitude 1 starting at zero; 0.2 seconds give 8820 samples.
std::vector<float> sine(float frequency, double seconds) {
  std::vector<float> out(frames_of(seconds));
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = static_cast<float>(
        std::sin(2 * std::numbers::pi * frequency * static_cast<double>(i) / k_sample_rate));
  }
  return out;
}

// Note 69 is 440 Hz and every 12 notes double it, so 81 gives 880. Note 60 lies nine steps lower:
// 440 * 2^(-9/12) is about 261.626.
TEST(NoteFrequencyTest, FollowsEqualTemperamentFromConcertA) {
  EXPECT_FLOAT_EQ(note_frequency(69), 440);
  EXPECT_FLOAT_EQ(note_frequency(81), 880);
  EXPECT_NEAR(note_frequency(60), 261.626F, 0.01F);
}

struct PlacementCase {
  Placement placement;
  std::vector<float> expected;
};

void PrintTo(const PlacementCase& test, std::ostream* out) {
  *out << (test.placement == Placement::wrapped ? "wrapped" : "cut_at_end");
}

class MixInPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(MixInPlacementTest, AVoiceRunningPastTheEndIsCutOrWrappedToTheStart) {
  Sound target{1, std::vector<float>(4, 0.0F)};
  const std::vector<float> voice{1, 2, 3};
  // The voice 1, 2, 3 starts at frame 2 of 4, so 1 and 2 fill the last two frames. The 3 falls
  // past the end and is either dropped or lands on frame 0.
  mix_in(target, voice, 2, 1.0F, 0, GetParam().placement);
  EXPECT_EQ(target.samples, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Placements, MixInPlacementTest,
                         ::testing::Values(PlacementCase{Placement::cut_at_end, {0, 0, 1, 2}},
                                           PlacementCase{Placement::wrapped, {3, 0, 1, 2}}),
                         [](const ::testing::TestParamInfo<PlacementCase>& test) {
                           return test.param.placement == Placement::wrapped ? "wrapped"
                                                                             : "cut_at_end";
                         });

TEST(MixInTest, AWrappedVoiceLongerThanTheLoopGoesRoundAgain) {
  Sound target{1, std::vector<float>(2, 0.0F)};
  // Five ones with a gain of 2 start at frame 1 of a loop of two and land on frames 1, 0, 1, 0, 1.
  // Frame 0 is hit twice for 4 and frame 1 three times for 6, which also shows that mixing adds to
  // what is there.
  mix_in(target, std::vector<float>{1, 1, 1, 1, 1}, 1, 2.0F, 0, Placement::wrapped);
  EXPECT_EQ(target.samples, (std::vector<float>{4, 6}));
}

TEST(MixInTest, PanningSendsAVoiceToOneSideAndKeepsItsPowerInTheMiddle) {
  Sound left{2, std::vector<float>(2, 0.0F)};
  mix_in(left, std::vector<float>{1}, 0, 1.0F, -1, Placement::cut_at_end);
  EXPECT_NEAR(left.samples[0], 1, 1e-6);
  EXPECT_NEAR(left.samples[1], 0, 1e-6);
  Sound middle{2, std::vector<float>(2, 0.0F)};
  mix_in(middle, std::vector<float>{1}, 0, 1.0F, 0, Placement::cut_at_end);
  EXPECT_NEAR(middle.samples[0], middle.samples[1], 1e-6);
  // In the middle each side gets about 0.707, not 0.5, so the squares add up to 1 and a voice
  // keeps its loudness as it moves across.
  EXPECT_NEAR(middle.samples[0] * middle.samples[0] + middle.samples[1] * middle.samples[1], 1,
              1e-5);
}

TEST(NormaliseTest, TheLoudestSampleReachesThePeakAndSilenceStaysSilent) {
  Sound sound{1, {0.1F, -0.4F, 0.2F}};
  // The loudest sample is the one of -0.4, judged without its sign, so the gain is 0.8 / 0.4 = 2
  // and 0.1 becomes 0.2.
  normalise(sound, 0.8F);
  EXPECT_FLOAT_EQ(sound.samples[1], -0.8F);
  EXPECT_FLOAT_EQ(sound.samples[0], 0.2F);
  // Silence has no peak to scale by, and dividing by 0 would fill the sound with invalid numbers;
  // it has to stay at zero.
  Sound quiet = silence(1, 0.01);
  normalise(quiet, 0.8F);
  for (const float sample : quiet.samples) {
    EXPECT_EQ(sample, 0);
  }
}

TEST(FadeOutTest, OnlyTheTailFadesAndTheLastFrameIsNearlySilent) {
  constexpr std::size_t k_frames = 1000;
  Sound sound{2, std::vector<float>(2 * k_frames, 1.0F)};
  // The length is given in seconds, so this asks for 100 frames: the fade covers frames 900 to 999
  // and leaves 899 as it was.
  fade_out(sound, 100.0 / k_sample_rate);
  const auto at = [&sound](std::size_t frame, std::size_t channel) {
    return sound.samples[frame * 2 + channel];
  };
  EXPECT_EQ(at(899, 0), 1.0F);
  EXPECT_LT(at(900, 0), 1.0F);
  EXPECT_LT(at(k_frames - 1, 1), 0.02F);
  EXPECT_GT(at(950, 0), at(990, 0));
}

TEST(FilterTest, TheBandPassKeepsItsCutoffAndDampsFarFrequencies) {
  const auto band_of = [](float frequency) {
    // A new filter for each frequency, since a filter carries state from one sample to the next
    // and would bring the previous tone along.
    Filter filter;
    filter.tune(2000, 1.0F);
    std::vector<float> out;
    for (const float sample : sine(frequency, 0.2)) {
      out.push_back(filter.run(sample).band);
    }
    return rms_of(out);
  };
  // The sine itself measures about 0.707, so more than 0.6 means the cutoff passes almost
  // unchanged.
  EXPECT_GT(band_of(2000), 0.6);
  EXPECT_LT(band_of(100), band_of(2000) / 8);
  EXPECT_LT(band_of(15000), band_of(2000) / 3);
}

TEST(StruckToneTest, FadesAwayAndLeavesOutPartialsAboveHearing) {
  // The second partial is at 40 times 1000 Hz. That is above half the sample rate, 22050 Hz, and
  // if generated would be heard as a false tone at 4100 Hz.
  const std::vector<Partial> partials{{1, 1, 0.05F}, {40, 1, 1}};
  const auto tone = struck_tone(1000, partials, 1.0);
  ASSERT_EQ(tone.size(), 44100U);
  // Only the 1 kHz partial sounds (40 kHz is dropped), and it has died out by the end.
  const std::vector<float> head(tone.begin(), tone.begin() + 2205);
  const std::vector<float> tail(tone.end() - 4410, tone.end());
  EXPECT_GT(rms_of(head), 0.3);
  EXPECT_LT(rms_of(tail), 1e-6);
}

TEST(NoiseTest, TheSameSeedGivesTheSameNoise) {
  Noise first(7);
  Noise second(7);
  Noise other(8);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const float value = first.next();
    EXPECT_EQ(value, second.next());
    EXPECT_GE(value, -1);
    EXPECT_LE(value, 1);
    // Two seeds may give the same value now and then, so one difference within 100 draws is
    // enough.
    differs = differs || value != other.next();
  }
  EXPECT_TRUE(differs);
}

} // namespace
} // namespace zelvane::assets
