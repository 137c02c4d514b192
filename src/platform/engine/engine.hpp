#pragma once

#include "platform/engine/animator.hpp"
#include "platform/engine/audio_source.hpp"
#include "platform/engine/key.hpp"
#include "platform/engine/text_entry.hpp"
#include "platform/engine/touch_input.hpp"
#include "platform/tasks/main_thread_queue.hpp"
#include "platform/tasks/task_scheduler.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvane {

struct Binding;
class Controller;
class ControllerRegistry;
class CredentialStore;
class Element;
class HttpClient;
class PictureDownloader;
class Log;
class PreferenceStore;
class RandomSource;
class Screen;
struct Settings;

// The services the engine hands to controllers. They outlive the engine.
struct EngineServices {
  PreferenceStore& preferences;
  CredentialStore& credentials;
  RandomSource& random;
  const Settings& settings;
  std::filesystem::path data_folder;
  std::filesystem::path layouts_folder;
};

// The music that goes on playing while screens come and go: one source that the engine keeps,
// and the name of the track it plays, by which a new screen tells its own track from it.
struct LastingMusic {
  AudioSource source;
  std::string name;
  // Whether a screen has started it and nothing has ended it since.
  bool living = false;
};

// The engine: the active screen, the frame loop, time and input, and the services every
// controller reaches through `engine()`.
//
// A screen loads whole: its controllers wake, then those on active elements start.
// Each frame: deliveries that arrived from other threads (and the tasks waiting on them), the
// next touch, start hooks of controllers not yet started, frame hooks, animators and audio,
// task waits that are due, end-of-frame waits, then the destroyed elements go and a screen
// load asked for during the frame happens; last, the preference and credential stores are
// flushed, so every write of a frame is on disk by its end.
class Engine {
public:
  Engine(EngineServices services, const ControllerRegistry& registry);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  Engine(Engine&&) = delete;
  Engine& operator=(Engine&&) = delete;
  ~Engine();

  // Services.
  PreferenceStore& preferences() const { return m_services.preferences; }
  CredentialStore& credentials() const { return m_services.credentials; }
  RandomSource& random() const { return m_services.random; }
  Log& log() const;
  const Settings& settings() const { return m_services.settings; }
  const std::filesystem::path& data_folder() const { return m_services.data_folder; }
  // The file of a layout or piece: the game's layouts folder first, then the added ones.
  // Without it anywhere, the game's folder names the missing file.
  std::filesystem::path layout_file(std::string_view file_name) const;
  // A folder of layouts beside the game's own (the tests' screens come from one).
  void add_layouts_folder(std::filesystem::path folder);
  const ControllerRegistry& registry() const { return m_registry; }
  MainThreadQueue& main_thread() { return m_main_thread; }

  // The network. Until the game hands in its own (they deliver through this engine's
  // main-thread queue, so they are made after it), every request fails as offline play and
  // pictures still go through the downloader's cache. Both must outlive their use here.
  HttpClient& http() const { return *m_http; }
  PictureDownloader& pictures() const { return *m_pictures; }
  void set_network(HttpClient& http, PictureDownloader& pictures);
  // Back to the offline network, before the game's own goes away.
  void use_offline_network();
  TaskScheduler& scheduler() { return m_scheduler; }

  // Time. Game time runs at the time scale; controllers' frame deltas are game time.
  float time_scale() const { return m_time_scale; }
  void set_time_scale(float scale);
  double game_time() const { return m_scheduler.game_time(); }
  double real_time() const { return m_scheduler.real_time(); }
  float delta() const { return m_delta; }
  float unscaled_delta() const { return m_unscaled_delta; }
  std::uint64_t frame_count() const { return m_scheduler.frame(); }

  // Whether decorative motion is stilled this frame. The setting is asked once a frame, so a
  // change shows from the next frame on every screen; without a setting motion is full.
  Motion motion() const { return m_motion; }
  void set_motion_setting(std::function<Motion()> setting) {
    m_motion_setting = std::move(setting);
  }

  // Input.
  TouchInput& touch_input() { return m_touch_input; }
  const std::optional<Touch>& touch() const { return m_touch_input.current(); }
  TextEntry& text_entry() { return m_text_entry; }

  // Loads a screen by name, ending the active one. Asked for by game code during a frame or a
  // press, it happens when that step ends, and an unknown or broken layout is logged as an
  // error while the active screen stays. Asked for from outside, it happens at once and throws
  // EngineError for an unknown or broken layout.
  void load_screen(std::string_view name);
  Screen* screen() const { return m_screen.get(); }
  LastingMusic& music() { return m_music; }

  // The platform's side.
  void run_frame(double real_delta);
  // A key pressed outside text fields: Enter ends the edit of a focused field and presses the
  // main control; Space types into a focused field, else presses the main control; the other
  // keys press the control the screen binds to them. A key with nothing to press does nothing.
  void press_key(Key key);
  // Runs the operations of a control. Throws EngineError when `control` is not a control, or is
  // inactive, hidden or not interactable.
  void press(Element& control);
  // Calls a public operation with its argument as a layout writes it. Throws EngineError for an
  // unknown operation or an argument that does not fit.
  void call(Controller& controller, std::string_view operation, std::string_view argument);
  // Sets an input field's text as a player typing it, running its change handling.
  void type(Element& field, const std::string& text);
  // The steps of typing: the field's text becomes `text` and its change handling runs; the end
  // of an edit runs its end-of-edit handling with the text it holds.
  void edit(Element& field, const std::string& text);
  void end_edit(Element& field);

  // Runs game code; an error escaping it is logged, as game faults never end the game.
  void run_guarded(std::string_view what, const std::function<void()>& code) const;
  // Runs the operation of a binding, with `text` as the argument when the binding has none.
  void run_binding(const Binding& binding, const std::string* text = nullptr) const;

private:
  class Step;
  enum class LoadAsker { outside, game };
  void finish_step();
  void apply_pending_load(LoadAsker asker);
  void flush_stores();

  EngineServices m_services;
  std::vector<std::filesystem::path> m_added_layouts;
  const ControllerRegistry& m_registry;
  MainThreadQueue m_main_thread;
  TaskScheduler m_scheduler;
  TouchInput m_touch_input;
  TextEntry m_text_entry{*this};
  float m_time_scale = 1.0F;
  float m_delta = 0.0F;
  float m_unscaled_delta = 0.0F;
  std::function<Motion()> m_motion_setting;
  Motion m_motion = Motion::full;
  int m_step_depth = 0;
  std::optional<std::string> m_pending_load;
  std::unique_ptr<HttpClient> m_offline_http;
  std::unique_ptr<PictureDownloader> m_offline_pictures;
  HttpClient* m_http = nullptr;
  PictureDownloader* m_pictures = nullptr;
  std::unique_ptr<Screen> m_screen;
  LastingMusic m_music;
};

} // namespace zelvane
