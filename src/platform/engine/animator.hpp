#pragma once

#include "platform/engine/controller_type.hpp"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zelvane {

class Element;

// What a clip track animates. Vectors use three values, colours four, alpha one.
enum class AnimatedProperty { position, scale, rotation, colour, alpha };

struct Keyframe {
  float time = 0.0F; // seconds from the start of the clip
  std::array<float, 4> value{};
};

// Whether motion that only decorates plays (light rays turning, confetti falling, wobbles and
// shakes), or is held still for players who asked for reduced motion.
enum class Motion { full, reduced };

struct AnimationTrack {
  // A path below the animator's element; empty for the element itself.
  std::string element;
  AnimatedProperty property = AnimatedProperty::position;
  std::vector<Keyframe> keys; // ordered by time
  // Motion alone, which changes no state the player must see: under reduced motion the track
  // holds its first key.
  bool decorative = false;
};

// Calls an operation of the screen's controllers when the playback passes `time`. The
// controller is the nearest one of that class: on the animator's element, then its parents,
// then the first on the screen.
struct AnimationEvent {
  float time = 0.0F;
  std::string controller;
  std::string operation;
  OperationArgument argument;
};

struct AnimationClip {
  std::string name;
  float length = 0.0F;
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;
};

// Plays named states on layers. A state names a clip of the layout.
class Animator {
public:
  enum class TimeSource { game, real };
  using EventHandler = std::function<void(const AnimationEvent&)>;

  explicit Animator(Element& owner) : m_owner(&owner) {}
  // A copy for a copied element.
  Animator(const Animator& original, Element& owner);
  Animator(const Animator&) = delete;
  Animator& operator=(const Animator&) = delete;
  Animator(Animator&&) = delete;
  Animator& operator=(Animator&&) = delete;
  ~Animator() = default;

  void add_state(std::string state, std::shared_ptr<const AnimationClip> clip);
  bool has_state(std::string_view state) const;
  std::vector<std::string> states() const;

  // Plays `state` on `layer` from `normalized_time` (0 the start, 1 the end of the clip). A
  // state the layout does not define is logged as a warning and still counts as played.
  void play(std::string_view state, int layer = 0, float normalized_time = 0.0F);
  // The last state played on any layer, or empty.
  const std::string& last_played() const { return m_last_played; }
  // The state playing on `layer`, or empty.
  std::string state(int layer = 0) const;
  float normalized_time(int layer = 0) const;
  // True while a clip that does not loop has not reached its end.
  bool playing(int layer = 0) const;
  // Puts the clip playing on `layer` at its end at once, as if it had run out; a looping clip
  // stops there. The events on the way do not fire.
  void finish(int layer = 0);

  TimeSource time_source() const { return m_time_source; }
  void set_time_source(TimeSource source) { m_time_source = source; }

  // The engine's side: moves every layer on, applies the tracks, and reports the events passed.
  // Events and every other track run as ever under reduced motion.
  void advance(float game_delta, float real_delta, const EventHandler& on_event,
               Motion motion = Motion::full);

private:
  struct Layer {
    std::string state;
    std::shared_ptr<const AnimationClip> clip;
    float time = 0.0F;
    bool fresh = true; // events at the start time fire on the first advance
  };
  void apply(const AnimationClip& clip, float time) const;

  Element* m_owner;
  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> m_states;
  std::map<int, Layer> m_layers;
  std::string m_last_played;
  TimeSource m_time_source = TimeSource::game;
  Motion m_motion = Motion::full;
};

} // namespace zelvane
