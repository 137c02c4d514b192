/*
 * Keeps one track playing across screens through the engine's music object, whose `living` and
 * `name` outlast this controller. Waking compares them with this screen's track; every frame
 * checks whether the music was switched off.
 */
#include "backend/options/audio_manager.hpp"

#include "platform/engine/engine.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

namespace zelvane {

namespace {

constexpr int k_on = 1;
constexpr int k_off = 0;

// The clip and the loop are set before playback starts; `name` and `living` record what wake and
// frame test later.
void play_track(LastingMusic& music, const std::string& clip, const std::string& name) {
  music.source.set_clip(clip);
  music.source.set_loop(true);
  music.source.play();
  music.name = name;
  music.living = true;
}

} // namespace

void AudioManager::describe(ControllerTable<AudioManager>& table) {
  table.field("background", &AudioManager::background).field("name", &AudioManager::name);
}

void AudioManager::wake() {
  if (engine().preferences().get_int(keys::k_se_music) != k_on) {
    return;
  }
  auto& music = engine().music();
  if (!music.living || music.name != name) {
    play_track(music, background, name);
  }
}

void AudioManager::frame(float /*delta*/) {
  auto& music = engine().music();
  if (music.living && engine().preferences().get_int(keys::k_se_music) == k_off) {
    music.source.stop();
    // Without this reset, a later wake with the same `name` would take the stopped track for a
    // playing one.
    music.living = false;
  }
}

} // namespace zelvane
