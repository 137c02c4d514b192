/*
 * Lets the player choose the backend by writing the settings file, without switching the running
 * game. A typed address passes through parsing, a probe request and then saving, and a failure at
 * either of the first two steps ends before the file is touched. Going back to the built-in
 * backend needs no probe and saves at once.
 */
#include "backend/connection_setup.hpp"

#include "backend/backend_choice.hpp"
#include "backend/backend_request.hpp"
#include "backend/screen_steps.hpp"
#include "backend/server_state.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"

namespace zelvane::backend {

namespace {

// The settings file of the data folder, which the game reads as it starts.
constexpr std::string_view k_settings_file = "settings.json";

} // namespace

void ConnectionSetup::describe(ControllerTable<ConnectionSetup>& table) {
  table.operation("CheckAndSave", &ConnectionSetup::CheckAndSave)
      .operation("UseBuiltIn", &ConnectionSetup::UseBuiltIn);
}

void ConnectionSetup::start() {
  // Set once from the settings in use; saving does not refresh it, as the new choice waits for the
  // next start.
  set_text(screen(), "backendinuse", "In use: " + backend_in_use(engine().settings()));
}

std::filesystem::path ConnectionSetup::settings_file() const {
  return engine().data_folder() / k_settings_file;
}

void ConnectionSetup::say(std::string text) const {
  set_text(screen(), "setupstate", std::move(text));
}

Task<> ConnectionSetup::CheckAndSave() {
  const auto base = typed_base_address(text_of(screen(), "addressfield"));
  if (!base) {
    say("Type an address such as http://192.168.1.20:8080");
    co_return;
  }
  say("Checking " + *base + " ...");
  // No slash is added in this join, so it relies on the base already ending in one.
  const auto address = probe_address(*base + "vrell/");
  const auto answer = co_await get(engine(), address);
  if (!is_probe_answer(answer)) {
    say("No backend answers at " + *base + ". Nothing was saved.");
    co_return;
  }
  say(save_backend_choice(settings_file(), base)
          ? "Saved. The game uses " + *base + " from its next start."
          : "The settings could not be saved.");
}

void ConnectionSetup::UseBuiltIn() {
  // The empty optional stands for the built-in backend, where CheckAndSave passes an address.
  say(save_backend_choice(settings_file(), std::nullopt)
          ? "Saved. The game uses its built-in backend from its next start."
          : "The settings could not be saved.");
}

} // namespace zelvane::backend
