/*
 * Builds five short mono effects by mixing filtered noise, falling thumps and struck tones into a
 * silent buffer of fixed length. Each one lays its layers at set times, cuts what runs past the
 * end, and passes through a shared last step that fades and then sets the peak. Layer gains are
 * therefore only relative to each other. Noise comes from a generator with a fixed seed per
 * effect, and layers that share it depend on the order in which they are made.
 */
#include "assets/generator/effect_sounds.hpp"

#include "assets/generator/synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace zelvane::assets {
namespace {

constexpr float k_effect_peak = 0.85F;

// Bright bell partials: the inharmonic ones give the metallic shine.
constexpr std::array<Partial, 5> k_bell{{{1, 1, 0.55F},
                                         {2, 0.35F, 0.28F},
                                         {3, 0.16F, 0.14F},
                                         {4.16F, 0.1F, 0.08F},
                                         {5.43F, 0.05F, 0.05F}}};

float time_of(std::size_t frame) { return static_cast<float>(frame) / k_sample_rate; }

// A low thump whose pitch falls from `from_hz` to `to_hz`.
std::vector<float> thump(float from_hz, float to_hz, float decay, double seconds) {
  std::vector<float> out(frames_of(seconds), 0.0F);
  double phase = 0;
  for (std::size_t frame = 0; frame < out.size(); ++frame) {
    const float time = time_of(frame);
    const float frequency = to_hz + (from_hz - to_hz) * std::exp(-time / (decay * 0.4F));
    // The phase is summed frame by frame because the frequency keeps changing; the sine of
    // frequency times time would bend the pitch wrongly.
    phase += 2 * std::numbers::pi * frequency / k_sample_rate;
    out[frame] = attack_decay(time, 0.003F, decay) * static_cast<float>(std::sin(phase));
  }
  return out;
}

// The crackle of a tear: a loudness that jumps to a new random level every few milliseconds.
std::vector<float> rip_grains(Noise& noise, double seconds) {
  std::vector<float> out(frames_of(seconds), 0.0F);
  float level = 0;
  float target = 0;
  std::size_t next_grain = 0;
  for (std::size_t frame = 0; frame < out.size(); ++frame) {
    if (frame >= next_grain) {
      target = noise.between(0.15F, 1.0F);
      next_grain = frame + frames_of(noise.between(0.002F, 0.008F));
    }
    // Closing 8% of the distance per frame smooths a jump over a dozen frames or so, which avoids
    // a click yet is far shorter than a grain.
    level += (target - level) * 0.08F;
    out[frame] = level;
  }
  return out;
}

// Every effect ends on silence and peaks at its own loudness.
void finish(Sound& sound, float peak) {
  fade_out(sound, 0.02);
  normalise(sound, peak);
}

} // namespace

Sound pack_opening_sound() {
  Sound sound = silence(1, 1.3);
  Noise noise(0x7EA5);
  constexpr float k_rip_length = 0.62F;
  // Rises over 0.04 s, holds, and falls to zero over the last 0.06 s, from 0.56 to 0.62.
  const auto rip_loudness = [](float t) {
    return std::min(1.0F, t / 0.04F) *
           (t > k_rip_length - 0.06F ? std::max(0.0F, (k_rip_length - t) / 0.06F) : 1.0F);
  };
  auto bright = swept_noise(
      noise, k_rip_length, [](float t) { return 2400 + 2600 * t / k_rip_length; }, 0.9F,
      rip_loudness);
  auto body = swept_noise(
      noise, k_rip_length, [](float) { return 800.0F; }, 0.7F, rip_loudness);
  const auto grains = rip_grains(noise, k_rip_length);
  // Both noises have the rip's length, so one index serves all three buffers. Sharing the grains
  // makes the bright and the dull layer crackle together as a single tear.
  for (std::size_t i = 0; i < bright.size(); ++i) {
    bright[i] *= grains[i];
    body[i] *= grains[i];
  }
  mix_in(sound, bright, frames_of(0.03), 1.0F, 0, Placement::cut_at_end);
  mix_in(sound, body, frames_of(0.03), 0.6F, 0, Placement::cut_at_end);
  // The rip starts at 0.03 and lasts 0.62 s, so it ends at 0.65; the thump comes in at 0.64, as
  // the rip dies.
  mix_in(sound, thump(140, 60, 0.09F, 0.35), frames_of(0.64), 0.9F, 0, Placement::cut_at_end);
  // The glint: three quiet bells high up, close together.
  const std::array<float, 3> glint{96, 100, 103};
  for (std::size_t i = 0; i < glint.size(); ++i) {
    // The bells start at 0.70, 0.76 and 0.82 s. The last would end at 1.32, so its final 0.02 s
    // are cut at the buffer's 1.3.
    mix_in(sound, struck_tone(note_frequency(glint.at(i)), k_bell, 0.5),
           frames_of(0.7 + 0.06 * static_cast<double>(i)), 0.18F, 0, Placement::cut_at_end);
  }
  finish(sound, k_effect_peak);
  return sound;
}

Sound click_sound() {
  Sound sound = silence(1, 0.09);
  // The second partial lies at 2.4 times 1700, or 4080 Hz, off the harmonic series, and dies twice
  // as fast, which keeps the tick dry.
  constexpr std::array<Partial, 2> k_tick{{{1, 1, 0.012F}, {2.4F, 0.4F, 0.006F}}};
  mix_in(sound, struck_tone(1700, k_tick, 0.09), 0, 1.0F, 0, Placement::cut_at_end);
  Noise noise(0xC11C);
  // At the end of its 10 ms the snap has decayed to about a thousandth, so it can stop without a
  // click.
  const auto snap = swept_noise(
      noise, 0.01, [](float) { return 6000.0F; }, 0.8F,
      [](float t) { return std::exp(-t / 0.0015F); });
  mix_in(sound, snap, 0, 0.6F, 0, Placement::cut_at_end);
  finish(sound, 0.7F);
  return sound;
}

Sound card_sound() {
  Sound sound = silence(1, 0.5);
  Noise noise(0xCA4D);
  const auto whoosh = swept_noise(
      noise, 0.5,
      [](float t) {
        // The sweep climbs from 500 Hz by a factor of 7 to 3500 at 0.28 s, then falls in a
        // straight line to 1000 at 0.5. Both halves give 3500 where they meet, so a change to one
        // needs the same in the other.
        return t < 0.28F ? 500 * std::pow(7.0F, t / 0.28F) : 3500 - 2500 * (t - 0.28F) / 0.22F;
      },
      1.4F, [](float t) { return swell(t, 0.26F, 0.5F); });
  mix_in(sound, whoosh, 0, 1.0F, 0, Placement::cut_at_end);
  finish(sound, 0.75F);
  return sound;
}

Sound last_card_sound() {
  Sound sound = silence(1, 1.0);
  Noise noise(0x1A57);
  const auto whoosh = swept_noise(
      noise, 0.8,
      [](float t) {
        // The same shape as the card's sweep but lower: 160 Hz times 6 is 960 at 0.4 s, then down
        // to 260 at 0.8.
        return t < 0.4F ? 160 * std::pow(6.0F, t / 0.4F) : 960 - 700 * (t - 0.4F) / 0.4F;
      },
      1.6F, [](float t) { return swell(t, 0.38F, 0.8F); });
  mix_in(sound, whoosh, 0, 1.0F, 0, Placement::cut_at_end);
  // The boom enters at 0.38 s, near the top of the sweep, and its 0.6 s fit within the buffer.
  mix_in(sound, thump(90, 42, 0.22F, 0.6), frames_of(0.38), 0.8F, 0, Placement::cut_at_end);
  finish(sound, k_effect_peak);
  return sound;
}

Sound earnings_sound() {
  Sound sound = silence(1, 1.6);
  // C major rising over two octaves.
  const std::array<float, 5> notes{84, 88, 91, 96, 100};
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const double start = 0.07 * static_cast<double>(i);
    // Each bell is made as long as the time left after its start, so all five ring until the sound
    // ends. The last is the loudest.
    mix_in(sound, struck_tone(note_frequency(notes.at(i)), k_bell, 1.6 - start), frames_of(start),
           i + 1 == notes.size() ? 1.0F : 0.7F, 0, Placement::cut_at_end);
  }
  Noise noise(0xEA54);
  const auto shimmer = swept_noise(
      noise, 1.2, [](float) { return 9000.0F; }, 2.0F,
      [](float t) { return attack_decay(t, 0.05F, 0.35F); });
  // 0.28 s is also when the fifth bell is struck (4 times 0.07), so the shimmer opens with the top
  // note.
  mix_in(sound, shimmer, frames_of(0.28), 0.25F, 0, Placement::cut_at_end);
  finish(sound, k_effect_peak);
  return sound;
}

} // namespace zelvane::assets
