/*
 * Presses the named controls of the main page's options panel and checks what follows in
 * preferences, credentials, files, requests and screens. Labels and stored sound values are
 * checked right after the press, while a change of screen is checked only after further frames
 * have run. The sign-out tests compare which keys go and which stay, since several ways out of the
 * page end on the same welcome screen.
 */
#include "tests/menus/main_page_fixture.hpp"

#include "backend/community_link.hpp"
#include "platform/engine/animator.hpp"
#include "state/preference_keys.hpp"

#include <fstream>
#include <vector>

namespace zelvane::menus::testing {
namespace {

class OptionsPanel : public MainPageTest {};

TEST_F(OptionsPanel, SoundSwitchesToggleOnAndOffAndLeaveOtherValues) {
  struct Case {
    int before;
    std::string label_before;
    int after;
    std::string label_after;
  };
  // A row holds the value before, its label, the value after one press and the label then. From 0
  // the music label goes from "Music OFF" to "Music ON" and the value becomes 1. The value 2 is
  // neither on nor off: the label is the bare prefix with its trailing space, and a press changes
  // nothing.
  const std::vector<Case> cases{{1, "ON", 0, "OFF"}, {0, "OFF", 1, "ON"}, {2, "", 2, ""}};
  const std::vector<std::tuple<std::string_view, std::string, std::string, std::string>> switches{
      {keys::k_se_music, "semusictext", "SoundMusic", "Music "},
      {keys::k_se_sfx, "sesfxtext", "SoundSfx", "SFX "}};
  for (const auto& [key, label, control, prefix] : switches) {
    for (const auto& [before, label_before, after, label_after] : cases) {
      SCOPED_TRACE(label + " " + std::to_string(before));
      m_preferences.set_int(key, before);
      // Loaded anew for each case, after the preference is stored, so that the first label checked
      // comes from that value.
      load_main_page();
      EXPECT_EQ(get(label).text(), prefix + label_before);
      press(control);
      EXPECT_EQ(m_preferences.get_int(key), after);
      EXPECT_EQ(get(label).text(), prefix + label_after);
    }
  }
}

TEST_F(OptionsPanel, ComesOverTheMenuAndGoes) {
  load_main_page();
  press("OptionsButton");
  EXPECT_TRUE(get("ScrollingMenu").hidden());
  EXPECT_EQ(get("ALLcontent2").animator()->last_played(), "pops");
  run_seconds(0.5);
  press("DeleteAccount");
  EXPECT_FALSE(get("deletionmenu").hidden());
  // Cancelling closes more than the question: the menu shows again and the panel plays "depops".
  press("DeletionCancel");
  EXPECT_TRUE(get("deletionmenu").hidden());
  EXPECT_FALSE(get("ScrollingMenu").hidden());
  EXPECT_EQ(get("ALLcontent2").animator()->last_played(), "depops");
}

TEST_F(OptionsPanel, ClearingTheCacheEmptiesTheDownloadedPicturesOnly) {
  const auto downloads = m_folder / std::string(k_picture_cache_folder);
  std::filesystem::create_directories(downloads);
  std::ofstream(downloads / "card-a") << "a picture";
  std::ofstream(downloads / "card-b") << "a picture";
  // Lies beside the download folder and not in it, which shows that clearing stays within that
  // folder.
  std::ofstream(m_folder / "001") << "a pack picture";
  load_main_page();
  press("OptionsButton");
  press("ClearCache");
  // is_empty() throws for a path that does not exist, so this also requires the folder itself to
  // stay.
  EXPECT_TRUE(std::filesystem::is_empty(downloads));
  EXPECT_TRUE(std::filesystem::exists(m_folder / "001"));
  EXPECT_EQ(get("ALLcontent2").animator()->last_played(), "depops");
}

class SignOut : public MainPageTest {};

TEST_F(SignOut, LogoutForgetsTheTokenAndTheGuestButKeepsTheAccountsOwnKeys) {
  m_credentials.set_text(keys::k_token, "abc");
  m_credentials.set_text(keys::k_fs_token_id, "abc");
  m_preferences.set_text(keys::k_guest_username, "Guest123456789");
  m_preferences.set_text(keys::k_reg_username, "carol");
  load_main_page();
  press("Logout");
  run_frames(1);
  EXPECT_FALSE(m_credentials.has(keys::k_token));
  EXPECT_EQ(m_preferences.get_text(keys::k_guest_username), "");
  // Together with the check above, this tells an emptied text from a removed key: the guest name's
  // key stays.
  EXPECT_TRUE(m_preferences.has(keys::k_guest_username));
  EXPECT_EQ(m_credentials.get_text(keys::k_fs_token_id), "abc");
  EXPECT_EQ(m_preferences.get_text(keys::k_reg_username), "carol");
  EXPECT_EQ(screen().name(), "welcome");
}

TEST_F(SignOut, DeletionSignsOutWhateverTheBackendAnswers) {
  for (const int status : {200, 500}) {
    SCOPED_TRACE(status);
    // Stored again on each pass, because the sign-out of the pass before removed it. The space and
    // the bar must reach the address as %20 and %7C.
    m_credentials.set_text(keys::k_token, "a b|c");
    load_main_page();
    press("OptionsButton");
    press("DeleteAccount");
    press("DeletionConfirm");
    ASSERT_EQ(m_http.last().url, std::string(k_cloud) + "deletion?token=a%20b%7Cc");
    // The press only sends the request. The token goes once an answer has come, be it 200 or 500.
    EXPECT_TRUE(m_credentials.has(keys::k_token));
    m_http.answer_last(status, "DONE");
    run_frames(2);
    EXPECT_FALSE(m_credentials.has(keys::k_token));
    EXPECT_EQ(screen().name(), "welcome");
    EXPECT_TRUE(logged(LogLevel::debug, "DONE"));
  }
}

TEST_F(OptionsPanel, ReconnectingStartsAgainWithTheTokenKept) {
  m_credentials.set_text(keys::k_token, "abc");
  load_main_page();
  press("SwitchServer");
  run_frames(1);
  EXPECT_EQ(screen().name(), "welcome");
  // Logout ends on the welcome screen too, but there the token is gone.
  EXPECT_EQ(m_credentials.get_text(keys::k_token), "abc");
}

TEST_F(OptionsPanel, LeadsToTheConnectionScreen) {
  load_main_page();
  press("Setup");
  run_frames(1);
  EXPECT_EQ(screen().name(), "setup");
}

TEST_F(OptionsPanel, OpensTheCommunityLinkOutsideTheGameWhenThereIsOne) {
  std::vector<std::string> opened;
  backend::set_link_opener([&opened](const std::string& address) {
    opened.push_back(address);
    return true;
  });
  load_main_page();
  press("Community");
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(logged(LogLevel::warning, "no community_link is set"));
  // Set while the page is already loaded, so the second press passes only if the setting is read
  // at the press.
  m_settings.community_link = "https://community.test/zelvane";
  press("Community");
  // The opener refers to the local `opened`, so it is taken away before that vector goes out of
  // scope.
  backend::set_link_opener(nullptr);
  EXPECT_EQ(opened, std::vector<std::string>{"https://community.test/zelvane"});
}

TEST_F(OptionsPanel, TheUpdatePanelsListGoesBackToItsTopTwiceAfterItStarts) {
  load_main_page();
  auto& list = get("newserverpanel/Scroll View/Viewport/Content");
  // Both coordinates are moved, but only y is put back to 0; x has to stay at 12.
  const auto scrolled = [&list] { list.set_position({12.0F, 300.0F, 0.0F}); };
  scrolled();
  run_seconds(0.15);
  EXPECT_EQ(list.position().y, 0.0F);
  EXPECT_EQ(list.position().x, 12.0F);
  // Moved again after the first return. One return falls in the first 0.15 seconds and another by
  // about 0.65 seconds; in the second after that the list stays at 300.
  scrolled();
  run_seconds(0.5);
  EXPECT_EQ(list.position().y, 0.0F);
  // Then it leaves the list to the player.
  scrolled();
  run_seconds(1.0);
  EXPECT_EQ(list.position().y, 300.0F);
}

} // namespace
} // namespace zelvane::menus::testing
