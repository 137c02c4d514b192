/*
 * Steps a volume along a straight line, once a frame, as a task.
 */
#include "online/music_fade.hpp"

#include "platform/engine/audio_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/tasks/awaitables.hpp"

#include <algorithm>

namespace zelvane::online {

Task<> ChangeVolume(const Engine& engine, AudioSource& music, float startVolume, float endVolume,
                    float duration) {
  float elapsed = 0.0F;
  while (elapsed < duration) {
    elapsed += engine.delta();
    // The last step can overshoot: with duration 1, elapsed 1.02 is clamped to 1. A duration of 0
    // never enters the loop, so nothing divides by it.
    const float progress = std::clamp(elapsed / duration, 0.0F, 1.0F);
    music.set_volume(startVolume + (endVolume - startVolume) * progress);
    co_await next_frame();
  }
  music.set_volume(endVolume);
}

} // namespace zelvane::online
