/*
 * Plays keyframe clips on an element and the elements below it, with one state per layer. play
 * only selects the clip and its start time; the elements change at the next advance or finish.
 * advance moves each layer on, writes the sampled values and then reports the events passed.
 * Layers are applied in ascending number, so the higher one wins where two set the same property.
 */
#include "platform/engine/animator.hpp"

#include "platform/core/log.hpp"
#include "platform/engine/element.hpp"

#include <algorithm>
#include <cmath>

namespace zelvane {

namespace {

// Interpolates linearly between the two keys around the time and holds the end keys outside their
// range. With value 10 at 1 s and 20 at 3 s, a time of 1.5 s gives t = 0.25 and the value 12.5.
std::array<float, 4> sample(const std::vector<Keyframe>& keys, float time) {
  if (keys.empty()) {
    return {};
  }
  if (time <= keys.front().time) {
    return keys.front().value;
  }
  if (time >= keys.back().time) {
    return keys.back().value;
  }
  // The returns above leave the time strictly between the first and last key, so next has a key
  // before it and is not the end. Where two keys share a time, the later one in the list starts
  // the next stretch, which makes a jump.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float at, const Keyframe& key) { return at < key.time; });
  const auto& after = *next;
  const auto& before = *std::prev(next);
  const float span = after.time - before.time;
  const float t = span > 0.0F ? (time - before.time) / span : 1.0F;
  std::array<float, 4> value{};
  for (std::size_t i = 0; i < value.size(); ++i) {
    value.at(i) = before.value.at(i) + (after.value.at(i) - before.value.at(i)) * t;
  }
  return value;
}

void set_property(Element& element, AnimatedProperty property, const std::array<float, 4>& v) {
  switch (property) {
  case AnimatedProperty::position:
    element.set_position({v[0], v[1], v[2]});
    break;
  case AnimatedProperty::scale:
    element.set_scale({v[0], v[1], v[2]});
    break;
  case AnimatedProperty::rotation:
    element.set_rotation({v[0], v[1], v[2]});
    break;
  case AnimatedProperty::colour:
    element.set_colour({v[0], v[1], v[2], v[3]});
    break;
  case AnimatedProperty::alpha:
    element.set_alpha(v[0]);
    break;
  }
}

} // namespace

// The copy carries on from the original's position in each layer. The clips themselves are shared,
// not duplicated.
Animator::Animator(const Animator& original, Element& owner)
    : m_owner(&owner), m_states(original.m_states), m_layers(original.m_layers),
      m_last_played(original.m_last_played), m_time_source(original.m_time_source) {}

void Animator::add_state(std::string state, std::shared_ptr<const AnimationClip> clip) {
  m_states[std::move(state)] = std::move(clip);
}

bool Animator::has_state(std::string_view state) const { return m_states.contains(state); }

std::vector<std::string> Animator::states() const {
  std::vector<std::string> names;
  for (const auto& [name, clip] : m_states) {
    names.push_back(name);
  }
  return names;
}

void Animator::play(std::string_view state, int layer, float normalized_time) {
  m_last_played = std::string(state);
  auto& playing = m_layers[layer];
  playing.state = std::string(state);
  playing.fresh = true;
  const auto found = m_states.find(state);
  if (found == m_states.end()) {
    log().warning("animator on " + m_owner->name() + " has no state " + std::string(state));
    // Without a clip, advance skips the layer and the elements keep their last values.
    playing.clip.reset();
    playing.time = 0.0F;
    return;
  }
  playing.clip = found->second;
  // For a clip of 2 s, a normalized time of 0.25 starts at 0.5 s. A clip registered with add_state
  // must not be null, as it is dereferenced here.
  playing.time = std::clamp(normalized_time, 0.0F, 1.0F) * playing.clip->length;
}

std::string Animator::state(int layer) const {
  const auto found = m_layers.find(layer);
  return found == m_layers.end() ? std::string() : found->second.state;
}

float Animator::normalized_time(int layer) const {
  const auto found = m_layers.find(layer);
  if (found == m_layers.end() || !found->second.clip || found->second.clip->length <= 0.0F) {
    return 0.0F;
  }
  return found->second.time / found->second.clip->length;
}

bool Animator::playing(int layer) const {
  const auto found = m_layers.find(layer);
  if (found == m_layers.end() || !found->second.clip) {
    return false;
  }
  const auto& clip = *found->second.clip;
  return clip.loop || found->second.time < clip.length;
}

void Animator::finish(int layer) {
  const auto found = m_layers.find(layer);
  if (found == m_layers.end() || !found->second.clip) {
    return;
  }
  auto& playing = found->second;
  const auto clip = playing.clip;
  apply(*clip, clip->length);
  playing.time = clip->length;
  playing.fresh = false;
  // Dropping the clip is what stops a loop, since playing reports true for a looping clip at any
  // time. A clip that does not loop is kept, resting at its end.
  if (clip->loop) {
    playing.clip.reset();
  }
}

void Animator::apply(const AnimationClip& clip, float time) const {
  for (const auto& track : clip.tracks) {
    Element* target = track.element.empty() ? m_owner : m_owner->find(track.element);
    if (target != nullptr) {
      // m_motion comes from the latest advance, so finish holds decorative tracks still as well.
      const bool held = track.decorative && m_motion == Motion::reduced && !track.keys.empty();
      set_property(*target, track.property,
                   sample(track.keys, held ? track.keys.front().time : time));
    }
  }
}

void Animator::advance(float game_delta, float real_delta, const EventHandler& on_event,
                       Motion motion) {
  m_motion = motion;
  const float delta = m_time_source == TimeSource::game ? game_delta : real_delta;
  for (auto& [layer, playing] : m_layers) {
    if (!playing.clip) {
      continue;
    }
    // The handler may play another state on this animator; keep the clip of this pass alive.
    const auto clip = playing.clip;
    const float from = playing.time;
    // The flag is cleared before the handlers run, so a play called from one can set it again for
    // the next advance.
    const bool fresh = std::exchange(playing.fresh, false);
    float to = from + delta;
    std::vector<const AnimationEvent*> passed;
    const auto collect = [&](float low, float high, bool include_low) {
      for (const auto& event : clip->events) {
        // An event exactly at the low end was already reported by the previous advance, so it
        // counts only on a fresh start or after a wrap.
        if ((include_low ? event.time >= low : event.time > low) && event.time <= high) {
          passed.push_back(&event);
        }
      }
    };
    // With a length of 2 s, a start at 1.75 and a delta of 0.5, this collects events after 1.75 up
    // to 2, wraps to 0.25, then collects those from 0 to 0.25.
    if (clip->loop && clip->length > 0.0F && to >= clip->length) {
      collect(from, clip->length, fresh);
      to = std::fmod(to, clip->length);
      collect(0.0F, to, true);
    } else {
      to = std::min(to, clip->length);
      if (fresh || to > from) {
        collect(from, to, fresh);
      }
    }
    // The time is stored before the handlers run; stored afterwards, it would overwrite the start
    // time set by a play from a handler.
    playing.time = to;
    apply(*clip, to);
    for (const auto* event : passed) {
      on_event(*event);
    }
  }
}

} // namespace zelvane
