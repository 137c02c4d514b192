#pragma once

#include "assets/generator/sound.hpp"
#include "platform/core/random_source.hpp"

#include <cstdint>
#include <functional>
#include <numbers>
#include <span>
#include <vector>

// The building blocks every sound is made of: noise, a filter, struck and held tones, and a way
// to lay a voice into a sound.
namespace zelvane::assets {

inline constexpr float k_pi = std::numbers::pi_v<float>;

// The frequency of a MIDI note (69 is A at 440 Hz).
float note_frequency(float midi_note);
std::size_t frames_of(double seconds);

// White noise from -1 to 1; the same seed gives the same noise.
class Noise {
public:
  explicit Noise(std::uint64_t seed) : m_random(seed) {}
  float next() { return m_random.value() * 2 - 1; }
  // A float from [lo, hi].
  float between(float lo, float hi) { return lo + (hi - lo) * m_random.value(); }

private:
  SeededRandom m_random;
};

// A state-variable filter (the trapezoidal form, stable while its cutoff moves every sample).
class Filter {
public:
  struct Output {
    float low = 0;
    float band = 0;
    float high = 0;
  };

  void tune(float cutoff_hz, float resonance);
  Output run(float input);

private:
  float m_a1 = 0;
  float m_a2 = 0;
  float m_a3 = 0;
  float m_damping = 1;
  float m_state1 = 0;
  float m_state2 = 0;
};

// A rise over `attack` seconds then an exponential fall with time constant `decay`.
float attack_decay(float time, float attack, float decay);
// 0 to 1 and back along a half sine over `length`: a swell.
float swell(float time, float peak_at, float length);

// One partial of a tone: frequency ratio, loudness and its own decay time.
struct Partial {
  float ratio = 1;
  float gain = 1;
  float decay = 1;
};

// A struck tone (bells, plucks, bass): partials that each fade at their own pace, with a short
// attack against clicks.
std::vector<float> struck_tone(float frequency, std::span<const Partial> partials, double seconds);

// A held tone (lead, pad): partials at fixed loudness under an attack, a hold and a release,
// with a gentle vibrato that comes in after the attack.
struct HeldShape {
  float attack = 0.01F;
  float hold = 0.5F;
  float release = 0.1F;
  float vibrato_depth = 0; // in semitones
  float vibrato_rate = 5;
};
std::vector<float> held_tone(float frequency, std::span<const Partial> partials,
                             const HeldShape& shape);

// Noise through a band-pass filter whose cutoff and loudness follow time: whooshes, rips.
std::vector<float> swept_noise(Noise& noise, double seconds,
                               const std::function<float(float)>& cutoff_at, float resonance,
                               const std::function<float(float)>& loudness_at);

// How a voice that runs past the end of a sound is laid in: cut there, or wrapped to the
// start so that a loop joins without a seam.
enum class Placement { cut_at_end, wrapped };

// Adds `voice` times `gain` into `target` from `start_frame`, placed between the channels by
// `pan` (-1 left, 1 right; a mono target takes it whole).
void mix_in(Sound& target, std::span<const float> voice, std::size_t start_frame, float gain,
            float pan, Placement placement);

} // namespace zelvane::assets
