#include "platform/engine/engine.hpp"

#include "platform/core/log.hpp"
#include "platform/core/quoted.hpp"
#include "platform/engine/controller.hpp"
#include "platform/engine/controller_type.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine_error.hpp"
#include "platform/engine/input_field.hpp"
#include "platform/engine/screen.hpp"
#include "platform/layout/layout_loader.hpp"
#include "platform/net/http_client.hpp"
#include "platform/net/picture_downloader.hpp"
#include "platform/store/key_value_store.hpp"

#include <cmath>
#include <string>

namespace zelvane {

namespace {

// The prefixes of a text, one more UTF-8 character each: what a field shows while it is typed.
std::vector<std::string> typing_steps(const std::string& text) {
  std::vector<std::string> steps;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    if (lead >= 0xF0) {
      length = 4;
    } else if (lead >= 0xE0) {
      length = 3;
    } else if (lead >= 0xC0) {
      length = 2;
    }
    i = std::min(text.size(), i + length);
    steps.push_back(text.substr(0, i));
  }
  return steps;
}

} // namespace

// Counts nested steps so that the work deferred to the end of a step happens once, outside.
class Engine::Step {
public:
  explicit Step(Engine& engine) : m_engine(engine) { ++m_engine.m_step_depth; }
  Step(const Step&) = delete;
  Step& operator=(const Step&) = delete;
  Step(Step&&) = delete;
  Step& operator=(Step&&) = delete;
  ~Step() { --m_engine.m_step_depth; }
  // Call at the end of the step's work; not from the destructor, since it may throw.
  void finish() {
    if (m_engine.m_step_depth == 1) {
      m_engine.finish_step();
    }
  }

private:
  Engine& m_engine;
};

Engine::Engine(EngineServices services, const ControllerRegistry& registry)
    : m_services(std::move(services)), m_registry(registry), m_scheduler(m_main_thread),
      m_offline_http(std::make_unique<NoBackendHttpClient>(m_main_thread)),
      m_offline_pictures(std::make_unique<PictureDownloader>(
          *m_offline_http, m_services.data_folder / k_picture_cache_folder)),
      m_http(m_offline_http.get()), m_pictures(m_offline_pictures.get()) {}

Engine::~Engine() {
  // Leave hooks run as a step, so a screen load they ask for is dropped rather than started.
  ++m_step_depth;
  m_screen.reset();
  m_pending_load.reset();
  flush_stores();
}

Log& Engine::log() const { return zelvane::log(); }

std::filesystem::path Engine::layout_file(std::string_view file_name) const {
  auto own = m_services.layouts_folder / file_name;
  if (std::filesystem::exists(own)) {
    return own;
  }
  for (const auto& folder : m_added_layouts) {
    auto added = folder / file_name;
    if (std::filesystem::exists(added)) {
      return added;
    }
  }
  return own;
}

void Engine::add_layouts_folder(std::filesystem::path folder) {
  m_added_layouts.push_back(std::move(folder));
}

void Engine::set_network(HttpClient& http, PictureDownloader& pictures) {
  m_http = &http;
  m_pictures = &pictures;
}

void Engine::use_offline_network() { set_network(*m_offline_http, *m_offline_pictures); }

void Engine::set_time_scale(float scale) { m_time_scale = std::max(0.0F, scale); }

void Engine::run_guarded(std::string_view what, const std::function<void()>& code) const {
  try {
    code();
  } catch (const std::exception& failure) {
    log().error(std::string(what) + " failed: " + failure.what());
  } catch (...) {
    log().error(std::string(what) + " failed with an unknown error");
  }
}

void Engine::run_binding(const Binding& binding, const std::string* text) const {
  if (binding.target == nullptr || binding.operation == nullptr) {
    log().warning("a control's controller no longer exists");
    return;
  }
  const auto& operation = *binding.operation;
  const auto what = binding.target->type().name() + "." + operation.name;
  run_guarded(what, [&] {
    if (binding.argument) {
      operation.invoke(*binding.target, *binding.argument);
    } else {
      operation.invoke(*binding.target,
                       parse_argument(operation.argument, text != nullptr ? *text : ""));
    }
  });
}

void Engine::load_screen(std::string_view name) {
  if (m_step_depth > 0) {
    m_pending_load = std::string(name);
    return;
  }
  Step step(*this);
  m_pending_load = std::string(name);
  apply_pending_load(LoadAsker::outside);
  step.finish();
}

void Engine::apply_pending_load(LoadAsker asker) {
  while (m_pending_load) {
    const auto name = std::exchange(m_pending_load, std::nullopt).value();
    // The next screen is built whole before the current one ends, so a broken layout fails
    // without tearing anything down. Game code that names a screen with no layout must not end
    // the game: the current screen stays. Only a load asked for from outside hears of it.
    std::unique_ptr<Screen> next;
    try {
      next = build_screen(*this, name);
    } catch (const std::exception& failure) {
      if (asker == LoadAsker::outside) {
        throw;
      }
      log().error("the screen " + in_quotes(name) + " cannot be loaded (" + failure.what() +
                  "); staying on " + (m_screen ? in_quotes(m_screen->name()) : "no screen"));
      continue;
    }
    // What the new screen's start asks for is the game's own asking.
    asker = LoadAsker::game;
    m_text_entry.forget();
    if (m_screen) {
      m_screen->leave();
      m_screen.reset();
    }
    m_screen = std::move(next);
    log().debug("screen " + name);
    m_screen->wake_controllers();
    m_screen->start_controllers();
    m_screen->remove_destroyed();
  }
}

void Engine::finish_step() {
  if (m_screen) {
    m_screen->remove_destroyed();
  }
  apply_pending_load(LoadAsker::game);
  flush_stores();
}

void Engine::flush_stores() {
  for (KeyValueStore* store : {static_cast<KeyValueStore*>(&m_services.preferences),
                               static_cast<KeyValueStore*>(&m_services.credentials)}) {
    try {
      store->flush();
    } catch (const std::exception& failure) {
      // Kept in memory and tried again at the end of the next frame.
      log().error("a store could not be saved: " + std::string(failure.what()));
    }
  }
}

void Engine::run_frame(double real_delta) {
  Step step(*this);
  m_unscaled_delta = static_cast<float>(real_delta);
  m_delta = m_unscaled_delta * m_time_scale;
  m_motion = m_motion_setting ? m_motion_setting() : Motion::full;
  m_scheduler.begin_frame(m_delta, real_delta);
  m_main_thread.deliver();
  m_scheduler.resume_signalled();
  m_touch_input.next_frame();
  if (m_screen) {
    m_screen->start_controllers();
    m_screen->run_frame_hooks(m_delta);
    m_screen->advance_components(m_delta, m_unscaled_delta, m_motion);
  }
  m_music.source.advance(m_delta);
  m_scheduler.resume_signalled();
  m_scheduler.resume_due();
  m_scheduler.resume_end_of_frame();
  step.finish();
}

void Engine::press_key(Key key) {
  if (key == Key::enter) {
    m_text_entry.submit();
    return;
  }
  if (key == Key::space && m_text_entry.focused() != nullptr) {
    return;
  }
  if (auto* control = m_screen ? m_screen->key_control(key) : nullptr) {
    press(*control);
  }
}

void Engine::press(Element& control) {
  if (!control.is_control()) {
    throw EngineError(in_quotes(control.name()) + " is not a control");
  }
  if (!control.active_in_tree()) {
    throw EngineError(in_quotes(control.name()) + " is inactive and cannot be pressed");
  }
  if (control.hidden_in_tree()) {
    throw EngineError(in_quotes(control.name()) + " is hidden and cannot be pressed");
  }
  if (!control.interactable()) {
    throw EngineError(in_quotes(control.name()) + " is not interactable");
  }
  Step step(*this);
  // Copies, since an operation may change the control's bindings or handlers.
  const auto bindings = control.press_bindings();
  const auto handlers = control.press_handlers();
  for (const auto& binding : bindings) {
    run_binding(binding);
  }
  for (const auto& handler : handlers) {
    run_guarded("a press handler of " + control.name(), handler);
  }
  step.finish();
}

void Engine::call(Controller& controller, std::string_view operation_name,
                  std::string_view argument) {
  const auto& operation = controller.type().operation(operation_name);
  const auto value = parse_argument(operation.argument, argument);
  Step step(*this);
  run_guarded(controller.type().name() + "." + operation.name,
              [&] { operation.invoke(controller, value); });
  step.finish();
}

void Engine::type(Element& field, const std::string& text) {
  if (field.input_field() == nullptr) {
    throw EngineError(in_quotes(field.name()) + " is not an input field");
  }
  if (!field.active_in_tree() || field.hidden_in_tree()) {
    throw EngineError(in_quotes(field.name()) + " is inactive or hidden and cannot be typed in");
  }
  Step step(*this);
  // The player clears the field, then types one character after another.
  if (!field.text().empty()) {
    edit(field, "");
  }
  for (const auto& shown : typing_steps(text)) {
    edit(field, shown);
  }
  end_edit(field);
  step.finish();
}

void Engine::edit(Element& field, const std::string& text) {
  auto* input = field.input_field();
  if (input == nullptr) {
    return;
  }
  Step step(*this);
  field.set_text(text);
  // Copies: a handler may change the field's handling.
  const auto bindings = input->on_change();
  for (const auto& binding : bindings) {
    run_binding(binding, &text);
  }
  const auto handlers = input->change_handlers();
  for (const auto& handler : handlers) {
    run_guarded("a change handler of " + field.name(), [&] { handler(text); });
  }
  step.finish();
}

void Engine::end_edit(Element& field) {
  auto* input = field.input_field();
  if (input == nullptr) {
    return;
  }
  Step step(*this);
  // A copy: a handler may change the field's text while the others still read the edit's.
  std::string text = field.text();
  const auto bindings = input->on_end_edit();
  for (const auto& binding : bindings) {
    run_binding(binding, &text);
  }
  const auto handlers = input->end_edit_handlers();
  for (const auto& handler : handlers) {
    run_guarded("an end-of-edit handler of " + field.name(), [&] { handler(text); });
  }
  step.finish();
}

} // namespace zelvane
