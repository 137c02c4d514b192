/*
 * Composes a stereo loop of eight bars by adding drums, bass, arpeggio, pad and melody to one
 * silent buffer. The chord table drives bass, arpeggio and pad, one chord a bar, while drums and
 * melody have patterns of their own. Positions are counted in beats and turned into frames in one
 * place. Notes are mixed in wrapped, so a tail that runs past the end sounds over the beginning
 * and the loop has no seam. The melody is first rendered alone so that only it gets an echo, and
 * the level is set once everything is in.
 */
#include "assets/generator/music.hpp"

#include "assets/generator/synth.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace zelvane::assets {
namespace {

constexpr int k_beats_per_bar = 4;
constexpr int k_bars = 8;
// 140 beats a minute is exactly 18900 frames a beat, so every note starts on a whole frame.
constexpr double k_beat_seconds = 60.0 / 140.0;

// In the table below triad[0] lies an octave above `root`, and the arpeggio builds its top note on
// triad[0].
struct Chord {
  int root;                 // MIDI note of the bass, second octave
  std::array<int, 3> triad; // MIDI notes of the pad, around middle C
};

// One entry per bar; the layers index this table by bar number.
constexpr std::array<Chord, k_bars> k_chords{{
    {41, {53, 57, 60}}, // F
    {43, {55, 59, 62}}, // G
    {40, {52, 55, 59}}, // Em
    {45, {57, 60, 64}}, // Am
    {41, {53, 57, 60}}, // F
    {43, {55, 59, 62}}, // G
    {36, {48, 52, 55}}, // C
    {36, {48, 52, 55}}, // C
}};

// Start and length are in beats, and the loop is 32 beats long. The notes follow each other
// without overlap, with a single rest of one beat before the last two, from 30 to 31.
struct Note {
  double beat; // from the start of the loop
  int pitch;
  double beats;
};

// The melody, two phrases of four bars; the last notes lead back into the first.
const std::vector<Note>& melody() {
  static const std::vector<Note> notes{
      {0, 81, 1},    {1, 84, 0.5},    {1.5, 81, 0.5},  {2, 79, 1},      {3, 77, 1},
      {4, 79, 1.5},  {5.5, 74, 0.5},  {6, 79, 0.5},    {6.5, 81, 0.5},  {7, 83, 1},
      {8, 79, 1},    {9, 76, 1},      {10, 83, 1.5},   {11.5, 81, 0.5}, {12, 81, 2},
      {14, 84, 1},   {15, 83, 1},     {16, 81, 1},     {17, 84, 0.5},   {17.5, 81, 0.5},
      {18, 79, 1},   {19, 77, 0.5},   {19.5, 79, 0.5}, {20, 81, 1},     {21, 83, 1},
      {22, 86, 1.5}, {23.5, 83, 0.5}, {24, 84, 1.5},   {25.5, 79, 0.5}, {26, 76, 1},
      {27, 79, 1},   {28, 84, 2},     {31, 76, 0.5},   {31.5, 79, 0.5},
  };
  return notes;
}

// Half a beat is 9450 frames and a quarter 4725, so the subdivisions used here are whole frames as
// well.
std::size_t frame_at(double beat) { return frames_of(beat * k_beat_seconds); }

std::vector<float> kick() {
  std::vector<float> out(frames_of(0.35), 0.0F);
  double phase = 0;
  for (std::size_t frame = 0; frame < out.size(); ++frame) {
    const float time = static_cast<float>(frame) / k_sample_rate;
    // Starts at 155 Hz and drops towards 45, passing about 85 after 0.03 s. As the frequency
    // moves, the phase is summed rather than computed from the time.
    const float frequency = 45 + 110 * std::exp(-time / 0.03F);
    phase += 2 * std::numbers::pi * frequency / k_sample_rate;
    out[frame] = attack_decay(time, 0.002F, 0.16F) * static_cast<float>(std::sin(phase));
  }
  return out;
}

// Takes fresh noise on each call, so no two hits are quite alike. The caller's generator moves on,
// which means that adding or dropping a hit alters all the noise after it.
std::vector<float> snare(Noise& noise) {
  auto out = swept_noise(
      noise, 0.25, [](float) { return 1800.0F; }, 0.7F,
      [](float t) { return attack_decay(t, 0.001F, 0.07F); });
  constexpr std::array<Partial, 1> k_body{{{1, 0.5F, 0.05F}}};
  const auto body = struck_tone(190, k_body, 0.25);
  // Both parts are made 0.25 s long, so the noise's size also bounds the index into `body`.
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] += body[i];
  }
  return out;
}

std::vector<float> hat(Noise& noise) {
  return swept_noise(
      noise, 0.06, [](float) { return 8500.0F; }, 1.2F,
      [](float t) { return attack_decay(t, 0.0005F, 0.012F); });
}

void lay_drums(Sound& loop) {
  Noise noise(0xD2E5);
  // The kick has no noise in it, so one rendering serves every beat.
  const auto kick_voice = kick();
  for (int bar = 0; bar < k_bars; ++bar) {
    const double start = bar * k_beats_per_bar;
    // Kicks fall on beats 0 and 2 and snares on 1 and 3. The fourth and eighth bars add a kick
    // half a beat before the next bar.
    mix_in(loop, kick_voice, frame_at(start), 0.9F, 0, Placement::wrapped);
    mix_in(loop, kick_voice, frame_at(start + 2), 0.8F, 0, Placement::wrapped);
    if (bar % 4 == 3) {
      mix_in(loop, kick_voice, frame_at(start + 3.5), 0.6F, 0, Placement::wrapped);
    }
    mix_in(loop, snare(noise), frame_at(start + 1), 0.35F, 0.1F, Placement::wrapped);
    if (bar == k_bars - 1) {
      // A little fill of four sixteenths that grow louder into the top of the loop.
      for (int step = 0; step < 4; ++step) {
        // The steps fall on beats 3, 3.25, 3.5 and 3.75 with gains of 0.18, 0.24, 0.30 and 0.36;
        // they take the place of the usual snare on beat 3.
        mix_in(loop, snare(noise), frame_at(start + 3 + 0.25 * step),
               0.18F + 0.06F * static_cast<float>(step), 0.1F, Placement::wrapped);
      }
    } else {
      mix_in(loop, snare(noise), frame_at(start + 3), 0.35F, 0.1F, Placement::wrapped);
    }
    for (int eighth = 0; eighth < 8; ++eighth) {
      // Odd eighths are the off-beats, played at twice the level of those on the beat.
      const float accent = eighth % 2 == 1 ? 0.14F : 0.07F;
      mix_in(loop, hat(noise), frame_at(start + 0.5 * eighth), accent, -0.3F, Placement::wrapped);
    }
  }
}

void lay_bass(Sound& loop) {
  constexpr std::array<Partial, 3> k_bass{{{1, 1, 0.35F}, {2, 0.3F, 0.12F}, {3, 0.1F, 0.06F}}};
  // Eighths of the bar that sound, and the interval over the root each plays.
  constexpr std::array<std::array<int, 2>, 6> k_pattern{
      {{0, 0}, {2, 0}, {3, 12}, {4, 0}, {6, 7}, {7, 12}}};
  for (int bar = 0; bar < k_bars; ++bar) {
    for (const auto& [eighth, interval] : k_pattern) {
      // Each note lasts 0.9 of a beat, about 0.39 s, so it overlaps a following note that comes an
      // eighth later.
      const auto voice =
          struck_tone(note_frequency(static_cast<float>(
                          k_chords.at(static_cast<std::size_t>(bar)).root + interval)),
                      k_bass, 0.45 * k_beat_seconds * 2);
      mix_in(loop, voice, frame_at(bar * k_beats_per_bar + 0.5 * eighth), 0.45F, 0,
             Placement::wrapped);
    }
  }
}

void lay_arpeggio(Sound& loop) {
  constexpr std::array<Partial, 5> k_pluck{
      {{1, 1, 0.3F}, {2, 0.5F, 0.16F}, {3, 0.3F, 0.1F}, {4, 0.18F, 0.07F}, {5, 0.1F, 0.05F}}};
  // Up and down the triad with the root an octave higher at the top.
  constexpr std::array<int, 8> k_order{0, 1, 2, 3, 2, 1, 2, 3};
  for (int bar = 0; bar < k_bars; ++bar) {
    const Chord& chord = k_chords.at(static_cast<std::size_t>(bar));
    for (int eighth = 0; eighth < 8; ++eighth) {
      const int index = k_order.at(static_cast<std::size_t>(eighth));
      const int pitch =
          index == 3 ? chord.triad[0] + 12 : chord.triad.at(static_cast<std::size_t>(index));
      // Everything moves up another octave, clear of the pad: the first bar plays 65, 69, 72, 77,
      // 72, 69, 72, 77. A pluck lasts 0.6 s against 0.21 s for an eighth, so neighbours ring
      // together from opposite sides.
      const auto voice = struck_tone(note_frequency(static_cast<float>(pitch + 12)), k_pluck, 0.6);
      const float pan = eighth % 2 == 0 ? -0.45F : 0.45F;
      mix_in(loop, voice, frame_at(bar * k_beats_per_bar + 0.5 * eighth), 0.16F, pan,
             Placement::wrapped);
    }
  }
}

void lay_pad(Sound& loop) {
  constexpr std::array<Partial, 3> k_soft{{{1, 1, 1}, {2, 0.12F, 1}, {3, 0.08F, 1}}};
  const auto bar_seconds = static_cast<float>(k_beats_per_bar * k_beat_seconds);
  for (int bar = 0; bar < k_bars; ++bar) {
    for (const int pitch : k_chords.at(static_cast<std::size_t>(bar)).triad) {
      // Two voices a few cents apart, one each side, for width.
      for (const float detune : {-0.07F, 0.07F}) {
        const HeldShape shape{0.25F, bar_seconds - 0.25F, 0.5F, 0, 5};
        // The pitch may be fractional: 0.07 of a semitone is 7 cents. Times 10, the same number
        // places the two voices at -0.7 and 0.7.
        const auto voice =
            held_tone(note_frequency(static_cast<float>(pitch) + detune), k_soft, shape);
        mix_in(loop, voice, frame_at(bar * k_beats_per_bar), 0.05F, detune * 10,
               Placement::wrapped);
      }
    }
  }
}

// A ping-pong echo of the melody: steady, since it is run around the loop until its feedback
// has died away, then laid in.
void lay_echo(Sound& loop, const Sound& dry) {
  const std::size_t frames = loop.frames();
  const std::array<std::size_t, 2> delay{frame_at(0.75), frame_at(0.5)};
  constexpr float k_feedback = 0.35F;
  std::vector<float> echo(dry.samples.size(), 0.0F);
  // On the first pass the opening frames look back to the end of the loop, where the echo is still
  // empty. Later passes find the previous pass's echo there, so the repeats of the last notes
  // carry over into the start.
  for (int pass = 0; pass < 4; ++pass) {
    for (std::size_t frame = 0; frame < frames; ++frame) {
      for (std::size_t channel = 0; channel < 2; ++channel) {
        // Adding `frames` first keeps the unsigned difference from going below zero. For frame 0
        // and a delay of 14175 it gives 590625 in a loop of 604800 frames.
        const std::size_t from = (frame + frames - delay.at(channel)) % frames;
        const std::size_t other = 1 - channel;
        echo[frame * 2 + channel] =
            dry.samples[from * 2 + other] * 0.5F + echo[from * 2 + other] * k_feedback;
      }
    }
  }
  for (std::size_t i = 0; i < loop.samples.size(); ++i) {
    // The dry melody enters the loop only here. The first repeat comes out at 0.5 times 0.5, a
    // quarter of the dry level, and each further one at 0.35 of the one before.
    loop.samples[i] += dry.samples[i] + echo[i] * 0.5F;
  }
}

void lay_melody(Sound& loop) {
  constexpr std::array<Partial, 3> k_lead{{{1, 1, 1}, {2, 0.25F, 1}, {3, 0.1F, 1}}};
  // Made from the loop's own length and with two channels, because lay_echo walks both buffers
  // with one index.
  Sound dry = silence(2, loop.seconds());
  for (const Note& note : melody()) {
    // Taking 0.06 s off keeps repeated notes apart. The shortest note, half a beat or 0.214 s,
    // still leaves 0.154; a note under 0.06 s would turn the value negative.
    const HeldShape shape{0.015F, static_cast<float>(note.beats * k_beat_seconds) - 0.06F, 0.14F,
                          0.12F, 5.5F};
    mix_in(dry, held_tone(note_frequency(static_cast<float>(note.pitch)), k_lead, shape),
           frame_at(note.beat), 0.26F, 0.05F, Placement::wrapped);
  }
  lay_echo(loop, dry);
}

} // namespace

Sound music_loop() {
  // Two channels are required, since the echo addresses samples in pairs. 32 beats come to about
  // 13.7 s.
  Sound loop = silence(2, k_bars * k_beats_per_bar * k_beat_seconds);
  lay_drums(loop);
  lay_bass(loop);
  lay_arpeggio(loop);
  lay_pad(loop);
  lay_melody(loop);
  // Must stay last, since each layer adds to the sum. There is no fade-out here, as it would leave
  // a dip each time the loop comes round.
  normalise(loop, 0.8F);
  return loop;
}

} // namespace zelvane::assets
