/*
 * Builds each layout found in the source tree through a real engine with empty stores, without
 * running a frame. The folder comes from ZELVANE_SOURCE_DIR, which must be set before the test
 * starts. The names are read from the folder, so a new layout is covered without a change here.
 */
#include "app/all_controllers.hpp"
#include "platform/core/random_source.hpp"
#include "platform/engine/controller_registry.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/layout/layout_loader.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/settings.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace zelvane {
namespace {

// Every layout of the game builds with the game's controllers: no missing controller,
// operation, field or element anywhere.
TEST(Layouts, EveryLayoutLoads) {
  const char* source = std::getenv("ZELVANE_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  const auto folder = std::filesystem::path(source) / "assets" / "layouts";
  ControllerRegistry registry;
  register_all_controllers(registry);
  PreferenceStore preferences;
  CredentialStore credentials;
  SeededRandom random(1);
  const Settings settings;
  Engine engine({preferences, credentials, random, settings, {}, folder}, registry);
  const auto names = layout_names(folder);
  // With no names the loop below would check nothing and the test would pass.
  ASSERT_FALSE(names.empty());
  for (const auto& name : names) {
    try {
      const auto screen = build_screen(engine, name);
      EXPECT_EQ(screen->name(), name);
    } catch (const std::exception& failure) {
      // Caught inside the loop, so one broken layout is reported and the remaining ones are still
      // built.
      ADD_FAILURE() << failure.what();
    }
  }
}

} // namespace
} // namespace zelvane
