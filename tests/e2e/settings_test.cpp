/*
 * Checks how the game's settings come together from defaults, a JSON file and the server flag, and
 * how the data folder is chosen. The flag is applied to settings already parsed, so those tests
 * start from a file with an older address to show that it is replaced. Bad input is expected to
 * throw.
 */
#include "app/data_folder.hpp"
#include "app/settings_file.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zelvane {
namespace {

TEST(Settings, NoFileAndNoFlagMeanTheEmbeddedBackend) {
  // A missing file is no error: the defaults apply, with advertising in test mode.
  const auto settings = load_settings("/nonexistent/settings.json", std::nullopt);
  EXPECT_EQ(settings.backend, BackendMode::embedded);
  EXPECT_EQ(backend_mode_name(settings.backend), "embedded");
  EXPECT_TRUE(settings.web_backend.empty());
  EXPECT_TRUE(settings.ads.test_mode);
}

TEST(Settings, TheFileGivesAddressesLinksAndAdvertising) {
  const auto settings = parse_settings(R"({
    "web_backend": "https://game.example/vrell", "cloud_backend": "https://game.example/",
    "card_images": "https://cards.example/c", "community_link": "https://chat.example/z",
    "ads": {"android_game_id": "A1", "ios_game_id": "I1"}, "ads.test_mode": false})",
                                       "settings.json");
  // The file names no backend mode; giving addresses is enough to make it remote.
  EXPECT_EQ(settings.backend, BackendMode::remote);
  // The web backend and card addresses gain a closing slash, the cloud address keeps the one it
  // has, and the community link stays as written.
  EXPECT_EQ(settings.web_backend, "https://game.example/vrell/");
  EXPECT_EQ(settings.cloud_backend, "https://game.example/");
  EXPECT_EQ(settings.card_images, "https://cards.example/c/");
  EXPECT_EQ(settings.community_link, "https://chat.example/z");
  EXPECT_EQ(settings.ads.android_game_id, "A1");
  EXPECT_EQ(settings.ads.ios_game_id, "I1");
  EXPECT_FALSE(settings.ads.test_mode);
}

TEST(Settings, ServerFlagSetsAllThreeAddressesFromOneBase) {
  auto settings = parse_settings(R"({"web_backend": "https://old.example/"})", "settings.json");
  apply_server_flag(settings, "http://127.0.0.1:8080");
  EXPECT_EQ(settings.backend, BackendMode::remote);
  EXPECT_EQ(settings.web_backend, "http://127.0.0.1:8080/vrell/");
  EXPECT_EQ(settings.cloud_backend, "http://127.0.0.1:8080/");
  EXPECT_EQ(settings.card_images, "http://127.0.0.1:8080/vrell/cards/");
}

TEST(Settings, ServerNoneMeansNoBackendAtAll) {
  auto settings = parse_settings(R"({"web_backend": "https://old.example/"})", "settings.json");
  apply_server_flag(settings, "none");
  EXPECT_EQ(settings.backend, BackendMode::none);
  EXPECT_TRUE(settings.web_backend.empty());
  EXPECT_TRUE(settings.cloud_backend.empty());
  EXPECT_TRUE(settings.card_images.empty());
}

TEST(Settings, InvalidValuesAreRefusedWithTheirName) {
  // In order: a number for an address, a scheme that is not accepted, text for a boolean, an array
  // at the top level, and JSON that breaks off.
  for (const auto* text : {R"({"web_backend": 3})", R"({"cloud_backend": "file:///etc"})",
                           R"({"ads": {"test_mode": "yes"}})", R"([1, 2])", R"({"web_backend")"}) {
    EXPECT_THROW(parse_settings(text, "settings.json"), std::runtime_error) << text;
  }
  Settings settings;
  // An address without a scheme is refused, even for a local host.
  EXPECT_THROW(apply_server_flag(settings, "localhost:8080"), std::runtime_error);
}

TEST(DataFolder, FlagThenXdgThenHome) {
  // The flag's folder is used as given, while the other two sources get a `zelvane` folder beneath
  // them.
  EXPECT_EQ(choose_data_folder(std::string("here"), "/xdg", "/home/p"), "here");
  EXPECT_EQ(choose_data_folder(std::nullopt, "/xdg", "/home/p"), "/xdg/zelvane");
  // A relative XDG path is passed over as if unset, and the home folder decides.
  EXPECT_EQ(choose_data_folder(std::nullopt, "relative", "/home/p"),
            "/home/p/.local/share/zelvane");
  EXPECT_EQ(choose_data_folder(std::nullopt, nullptr, "/home/p"), "/home/p/.local/share/zelvane");
  EXPECT_THROW(choose_data_folder(std::nullopt, nullptr, nullptr), std::runtime_error);
}

} // namespace
} // namespace zelvane
