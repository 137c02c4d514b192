#pragma once

#include "platform/tasks/task.hpp"

namespace zelvane {
class AudioSource;
class Engine;
} // namespace zelvane

namespace zelvane::online {

// Moves the volume of `music` linearly from `startVolume` to `endVolume` over `duration`
// seconds of game time, one step a frame; a duration of 0 sets the end volume at once. `music`
// must outlive the task.
Task<> ChangeVolume(const Engine& engine, AudioSource& music, float startVolume, float endVolume,
                    float duration);

} // namespace zelvane::online
