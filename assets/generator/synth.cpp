/*
 * Generates voices as mono float buffers and adds them into a mono or stereo Sound. The tone and
 * noise makers turn seconds into a frame count, then work out a pitch or cutoff and an envelope
 * for each frame; mix_in alone knows about channels and panning. Nothing here limits the level, so
 * overlapping voices can add up beyond 1.
 */
#include "assets/generator/synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zelvane::assets {
namespace {

// Long enough to keep a struck or released tone from clicking, short enough to stay crisp.
constexpr float k_soft_attack = 0.002F;
constexpr float k_highest_partial = 18000;

float time_of(std::size_t frame) { return static_cast<float>(frame) / k_sample_rate; }

} // namespace

// Twelve notes double the frequency: 81 gives 440 * 2^(12/12) = 880 Hz. Fractions of a note work
// too.
float note_frequency(float midi_note) { return 440.0F * std::exp2((midi_note - 69) / 12); }

std::size_t frames_of(double seconds) {
  return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * k_sample_rate));
}

// Must run before the first run(), since with the initial zero coefficients low and band stay at
// 0. It leaves the two state values alone, so the cutoff can move in the middle of a signal.
void Filter::tune(float cutoff_hz, float resonance) {
  // The tangent below shoots up towards half the sample rate, 22050 Hz, so the cutoff stops at
  // 19845 Hz.
  const float nyquist_safe = std::clamp(cutoff_hz, 10.0F, k_sample_rate * 0.45F);
  const float g = std::tan(k_pi * nyquist_safe / k_sample_rate);
  m_damping = 1 / std::max(resonance, 0.1F);
  m_a1 = 1 / (1 + g * (g + m_damping));
  m_a2 = g * m_a1;
  m_a3 = g * m_a2;
}

Filter::Output Filter::run(float input) {
  const float v3 = input - m_state2;
  const float v1 = m_a1 * m_state1 + m_a2 * v3;
  const float v2 = m_state2 + m_a2 * m_state1 + m_a3 * v3;
  m_state1 = 2 * v1 - m_state1;
  // Each state is carried over as twice the new value minus the old one, so samples must be fed in
  // order and one filter serves one signal.
  m_state2 = 2 * v2 - m_state2;
  return {v2, v1, input - m_damping * v1 - v2};
}

float attack_decay(float time, float attack, float decay) {
  if (time < 0) {
    return 0;
  }
  // An attack of 0 never reaches the division, because time is at least 0 here.
  if (time < attack) {
    return time / attack;
  }
  return std::exp(-(time - attack) / decay);
}

float swell(float time, float peak_at, float length) {
  if (time <= 0 || time >= length) {
    return 0;
  }
  // Maps the rise to phase 0 to 0.5 and the fall to 0.5 to 1, wherever the peak lies. With peak_at
  // 1 and length 4, time 0.5 gives 0.25 and time 2.5 gives 0.75, both half loudness once the sine
  // is squared.
  const float phase =
      time < peak_at ? time / peak_at * 0.5F : 0.5F + (time - peak_at) / (length - peak_at) * 0.5F;
  const float value = std::sin(phase * k_pi);
  return value * value;
}

std::vector<float> struck_tone(float frequency, std::span<const Partial> partials, double seconds) {
  std::vector<float> out(frames_of(seconds), 0.0F);
  for (const Partial& partial : partials) {
    const float partial_frequency = frequency * partial.ratio;
    // Partials near or above 22050 Hz would fold back as false lower pitches, so they are left out
    // whole.
    if (partial_frequency >= k_highest_partial) {
      continue;
    }
    // Phases in double: a float loses the high partials' pitch within a second.
    const double step = 2 * std::numbers::pi * partial_frequency / k_sample_rate;
    for (std::size_t frame = 0; frame < out.size(); ++frame) {
      const float envelope = attack_decay(time_of(frame), k_soft_attack, partial.decay);
      out[frame] +=
          partial.gain * envelope * static_cast<float>(std::sin(step * static_cast<double>(frame)));
    }
  }
  return out;
}

std::vector<float> held_tone(float frequency, std::span<const Partial> partials,
                             const HeldShape& shape) {
  const float length = shape.attack + shape.hold + shape.release;
  std::vector<float> out(frames_of(length), 0.0F);
  double phase = 0;
  for (std::size_t frame = 0; frame < out.size(); ++frame) {
    const float time = time_of(frame);
    float envelope = 1;
    if (time < shape.attack) {
      envelope = time / shape.attack;
    } else if (time > shape.attack + shape.hold) {
      envelope = std::max(0.0F, 1 - (time - shape.attack - shape.hold) / shape.release);
    }
    const float vibrato_in = std::clamp((time - shape.attack) / 0.25F, 0.0F, 1.0F);
    const float bend =
        shape.vibrato_depth * vibrato_in * std::sin(2 * k_pi * shape.vibrato_rate * time);
    // The phase is summed frame by frame because the pitch moves; computing it from time and the
    // current pitch would make it jump. A bend of 12 semitones would double the step.
    phase += 2 * std::numbers::pi * frequency * std::exp2(bend / 12) / k_sample_rate;
    float value = 0;
    for (const Partial& partial : partials) {
      if (frequency * partial.ratio < k_highest_partial) {
        // All partials read the one phase, so the vibrato bends them together and they stay in
        // tune.
        value += partial.gain * static_cast<float>(std::sin(phase * partial.ratio));
      }
    }
    // Squaring softens both ends: halfway through the attack the gain is 0.25, not 0.5.
    out[frame] = value * envelope * envelope;
  }
  return out;
}

std::vector<float> swept_noise(Noise& noise, double seconds,
                               const std::function<float(float)>& cutoff_at, float resonance,
                               const std::function<float(float)>& loudness_at) {
  std::vector<float> out(frames_of(seconds), 0.0F);
  Filter filter;
  for (std::size_t frame = 0; frame < out.size(); ++frame) {
    const float time = time_of(frame);
    // Tuned afresh for each sample, before the sample is run. The noise belongs to the caller and
    // moves on by one value a frame, so the order of calls changes what later sounds get.
    filter.tune(cutoff_at(time), resonance);
    out[frame] = filter.run(noise.next()).band * loudness_at(time);
  }
  return out;
}

void mix_in(Sound& target, std::span<const float> voice, std::size_t start_frame, float gain,
            float pan, Placement placement) {
  const auto channels = static_cast<std::size_t>(target.channels);
  const std::size_t frames = target.frames();
  // Wrapping takes a remainder by frames, which must not be zero.
  if (frames == 0) {
    return;
  }
  // Equal-power panning keeps a voice as loud in the middle as at a side.
  const float angle = (std::clamp(pan, -1.0F, 1.0F) + 1) * k_pi / 4;
  // Pan 0 gives about 0.707 on both sides, whose squares add up to 1; pan -1 gives 1 and 0.
  const float left = channels == 1 ? 1.0F : std::cos(angle);
  const float right = std::sin(angle);
  for (std::size_t i = 0; i < voice.size(); ++i) {
    std::size_t frame = start_frame + i;
    if (frame >= frames) {
      if (placement == Placement::cut_at_end) {
        return;
      }
      // In a target of 100 frames, a voice started at 90 puts its sample 15 at frame 5. A voice
      // longer than the target goes round again and adds onto itself.
      frame %= frames;
    }
    const float value = voice[i] * gain;
    target.samples[frame * channels] += value * left;
    if (channels > 1) {
      target.samples[frame * channels + 1] += value * right;
    }
  }
}

} // namespace zelvane::assets
