/*
 * Turns the JSON of one clip into an AnimationClip that its users share and cannot change.
 * read_clip takes the keys of the clip itself and hands each track to read_track and each event to
 * read_event. A track's property decides how its key values are read, and an event's call is
 * checked against the registry at once. Whether a track's element exists is left to
 * ScreenBuilder::check_animators, since a clip is read before the elements are.
 */
#include "platform/layout/clip_reader.hpp"

#include "platform/core/quoted.hpp"
#include "platform/engine/animator.hpp"
#include "platform/layout/call_reader.hpp"

#include <nlohmann/json.hpp>

#include <map>

namespace zelvane {

namespace {

AnimatedProperty property_of(const JsonCursor& track) {
  static const std::map<std::string, AnimatedProperty, std::less<>> properties = {
      {"position", AnimatedProperty::position},
      {"scale", AnimatedProperty::scale},
      {"rotation", AnimatedProperty::rotation},
      {"colour", AnimatedProperty::colour},
      {"alpha", AnimatedProperty::alpha}};
  const auto property = track.member("property");
  // A missing property becomes an empty name, which the map lacks, so it fails with the same
  // message as a misspelt one.
  const auto name = property ? property->text() : std::string();
  const auto found = properties.find(name);
  if (found == properties.end()) {
    track.fail("property must be position, scale, rotation, colour or alpha, found " +
               in_quotes(name));
  }
  return found->second;
}

// Packs a value of any property into the four floats of a Keyframe; how many of them count depends
// on the property.
Keyframe read_key(const JsonCursor& key, AnimatedProperty property) {
  if (!key.value().is_array() || key.value().size() != 2) {
    key.fail("a key is [time, value], found " + key.value().dump());
  }
  Keyframe frame;
  // The added path text tells a bad time from a bad value in the error, since both stand in the
  // same array.
  frame.time = JsonCursor(key.value()[0], key.path() + ": key time").number();
  const auto value = JsonCursor(key.value()[1], key.path() + ": key value");
  switch (property) {
  case AnimatedProperty::alpha:
    // Alpha is a single number and goes in the first float; the others keep what Keyframe starts
    // with.
    frame.value[0] = value.number();
    break;
  case AnimatedProperty::colour: {
    const auto colour = value.colour();
    frame.value = {colour.r, colour.g, colour.b, colour.a};
    break;
  }
  default: {
    // The z for a value of two numbers: a scale of [2, 2] becomes 2 2 1, which leaves depth
    // unscaled, while a position or rotation of [2, 2] becomes 2 2 0.
    const float z = property == AnimatedProperty::scale ? 1.0F : 0.0F;
    const auto vector = value.vector(z);
    frame.value = {vector.x, vector.y, vector.z, 0.0F};
    break;
  }
  }
  return frame;
}

AnimationTrack read_track(const JsonCursor& node) {
  node.allow_keys({"element", "property", "keys", "decorative"});
  AnimationTrack track;
  if (const auto element = node.member("element")) {
    track.element = element->text();
  }
  if (const auto decorative = node.member("decorative")) {
    track.decorative = decorative->flag();
  }
  // Must come before the keys, because read_key needs the property to know the shape of a value.
  track.property = property_of(node);
  const auto keys = node.member("keys");
  if (!keys) {
    node.fail("a track needs keys");
  }
  for (const auto& key : keys->items()) {
    const auto frame = read_key(key, track.property);
    // Equal times are let through, so times 0, 0.5, 0.5 pass and 0, 0.5, 0.4 fail. The first key
    // may have any time, and an empty list of keys is accepted.
    if (!track.keys.empty() && frame.time < track.keys.back().time) {
      node.fail("keys must be in time order");
    }
    track.keys.push_back(frame);
  }
  return track;
}

AnimationEvent read_event(const JsonCursor& node, const ControllerRegistry& registry) {
  node.allow_keys({"time", "call", "arg"});
  AnimationEvent event;
  if (const auto time = node.member("time")) {
    event.time = time->number();
  }
  const auto call = read_call(node, "an event");
  event.controller = call.class_name;
  event.operation = call.operation;
  const auto& operation = checked_operation(registry, call, node);
  const auto arg = node.member("arg");
  // A missing "arg" is parsed as an empty text, so an operation that cannot take one fails here,
  // at load.
  event.argument = parsed_argument(registry, operation, arg ? arg->text() : "", node);
  return event;
}

} // namespace

std::shared_ptr<const AnimationClip> read_clip(const std::string& name, const JsonCursor& node,
                                               const ControllerRegistry& registry) {
  node.allow_keys({"length", "loop", "tracks", "events"});
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  if (const auto length = node.member("length")) {
    clip->length = length->number();
  }
  if (const auto loop = node.member("loop")) {
    clip->loop = loop->flag();
  }
  if (const auto tracks = node.member("tracks")) {
    for (const auto& track : tracks->items()) {
      clip->tracks.push_back(read_track(track));
    }
  }
  if (const auto events = node.member("events")) {
    for (const auto& event : events->items()) {
      clip->events.push_back(read_event(event, registry));
    }
  }
  return clip;
}

} // namespace zelvane
