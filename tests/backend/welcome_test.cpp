/*
 * Follows the start screen from its load to the main page while the test decides each HTTP answer.
 * Requests are held in m_http; a test finds the one it wants by address, answers it, and runs
 * frames so that the screen can act on the answer. With a token stored, the boot goes through the
 * pack list and the missing pictures to the main page, and a failure on the way does not stop it.
 * Without a token the start screen stays.
 */
#include "backend/pack_list_answer.hpp"
#include "platform/sdl/base/png_codec.hpp"
#include "platform/store/atomic_file.hpp"
#include "state/preference_keys.hpp"
#include "tests/backend/backend_screen_fixture.hpp"

#include <algorithm>
#include <fstream>

namespace zelvane::backend::testing {
namespace {

constexpr std::string_view k_pack_list_url =
    "http://backend.test/vrell/androidstock_v0.php?version=1";
// Two tiles and a special pack's picture, with the list's closing "|" and an empty record.
const std::string k_pack_list = "001\\Velmora Rise\\http://p/001.png\\$1\\0\\1||"
                                "002\\Quorin Flux\\http://p/002.png\\$2\\5\\1|"
                                "901-\\Zibo Pack\\http://p/901.png\\\\0|";

// One red pixel, properly encoded, because a test decodes the stored file again.
std::string png_body() { return *encode_png(Picture{1, 1, {255, 0, 0, 255}}); }

class WelcomeTest : public BackendScreenTest {
protected:
  std::vector<std::string> urls() const {
    std::vector<std::string> sent;
    for (const auto& request : m_http.requests()) {
      sent.push_back(request.url);
    }
    return sent;
  }
  // The latest request for `url`.
  std::size_t index_of(std::string_view url) const {
    // Searching from the back finds the newest request, which matters when a test loads the screen
    // several times and the same address is sent again. The distance to rend() then gives the
    // index from the front: with 5 requests and a match at index 3, it is 4, and 4 - 1 is 3.
    // Without a match the result wraps to the largest size, which at() in the client refuses by
    // throwing.
    const auto sent = urls();
    const auto found = std::find(sent.rbegin(), sent.rend(), url);
    EXPECT_NE(found, sent.rend()) << url << " was not requested";
    return static_cast<std::size_t>(sent.rend() - found) - 1;
  }
};

TEST_F(WelcomeTest, WithoutATokenOnlyTheProbeIsSentAndTheScreenStays) {
  engine().load_screen("welcome");
  run_frames(2);
  EXPECT_EQ(urls(), std::vector<std::string>{
                        "http://backend.test/vrell/verifuser.php?user=testingusername"});
  EXPECT_EQ(m_preferences.get_int(keys::k_se_sfx), 1);
  EXPECT_EQ(m_preferences.get_int(keys::k_se_music), 1);
  EXPECT_EQ(m_preferences.get_text(keys::k_playing_on), "ONLINE");
  EXPECT_TRUE(m_preferences.has(keys::k_guest_username));
  EXPECT_FALSE(get("loadingPanel").active());
  EXPECT_TRUE(take_log().find("not login\n") != std::string::npos);
  EXPECT_EQ(engine().screen()->name(), "welcome");
}

// The effects key is already there, so no default is written at all: its 0 is kept and the music
// key stays absent.
TEST_F(WelcomeTest, FirstRunSoundDefaultsAreKeyedOnTheEffectsKeyAlone) {
  m_preferences.set_int(keys::k_se_sfx, 0);
  engine().load_screen("welcome");
  run_frames(1);
  EXPECT_EQ(m_preferences.get_int(keys::k_se_sfx), 0);
  EXPECT_FALSE(m_preferences.has(keys::k_se_music));
}

TEST_F(WelcomeTest, WithATokenThePackListAndMissingPicturesAreFetchedThenTheMainPage) {
  m_credentials.set_text(keys::k_token, "tok");
  // Stored under the pack's number before the load, so that this picture counts as present.
  std::ofstream(m_folder / "002") << png_body();
  engine().load_screen("welcome");
  run_frames(1);
  EXPECT_TRUE(get("loadingPanel").active());
  EXPECT_FALSE(get("thinglass").active());
  // Exactly one of the three splashes must be active; which one is left open.
  const int splashes = static_cast<int>(get("d1").active()) + static_cast<int>(get("d2").active()) +
                       static_cast<int>(get("d3").active());
  EXPECT_EQ(splashes, 1);
  m_http.answer(index_of(k_pack_list_url), 200, k_pack_list);
  run_frames(1);
  EXPECT_EQ(m_preferences.get_text(keys::k_stockcache), k_pack_list);
  // 002's picture is there already, so only two are fetched.
  const auto sent = urls();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "http://p/001.png"), 1);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "http://p/901.png"), 1);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "http://p/002.png"), 0);
  m_http.answer(index_of("http://p/001.png"), 200, png_body());
  run_frames(2);
  EXPECT_EQ(get("whattext").text(), "Downloading Images (001)");
  // The second picture has no answer yet, and the boot waits for it.
  EXPECT_EQ(engine().screen()->name(), "welcome");
  // A picture that fails leaves no file behind, and the main page still follows.
  m_http.answer(index_of("http://p/901.png"), 404, "missing");
  run_frames(2);
  EXPECT_TRUE(decode_png(*read_file(m_folder / "001")));
  EXPECT_FALSE(std::filesystem::exists(m_folder / "901-"));
  EXPECT_EQ(engine().screen()->name(), "menu1.1");
  EXPECT_EQ(m_preferences.get_text(keys::k_playing_on), "ONLINE");
  const auto log = take_log();
  EXPECT_NE(log.find("002 is already in storage. No need to download."), std::string::npos);
  EXPECT_NE(log.find("001 is now safe in the storage!"), std::string::npos);
  EXPECT_NE(log.find("Failed to download image: "), std::string::npos);
  // Looks for "tok" anywhere in the log, so a line with the word "token" in it would fail this
  // check as well.
  EXPECT_EQ(log.find("tok"), std::string::npos);
}

TEST_F(WelcomeTest, APackListThatCannotBeReadKeepsTheOneStoredAndTheBootGoesOn) {
  struct Case {
    int status;
    std::string body;
  };
  // The 200 answers are refused for their body, while the 500 carries a good list, so there the
  // status alone decides. The cut list holds its first record whole (42 characters with its bars)
  // and ends inside the second one's address: one good record does not save the list.
  const std::vector<Case> cases{
      {200, ""},
      {200, "<html><body>502 Bad Gateway</body></html>"},
      {200, R"(001\Velmora Rise\http://p/001.png\$1)"},   // a field short
      {200, k_pack_list.substr(0, 60)},                   // cut off
      {200, std::string(k_max_pack_list_bytes + 1, 'x')}, // oversized
      {200, "|||"},
      {500, k_pack_list},
      {404, "not found"},
  };
  for (const auto& [status, body] : cases) {
    m_preferences.set_text(keys::k_stockcache, "the list before");
    m_credentials.set_text(keys::k_token, "tok");
    // Each pass loads the screen again and adds another pack list request; index_of() picks the
    // newest.
    engine().load_screen("welcome");
    run_frames(1);
    m_http.answer(index_of(k_pack_list_url), status, body);
    run_frames(2);
    EXPECT_EQ(m_preferences.get_text(keys::k_stockcache), "the list before") << body.substr(0, 40);
    EXPECT_EQ(engine().screen()->name(), "menu1.1") << body.substr(0, 40);
  }
}

TEST_F(WelcomeTest, ANetworkErrorOnThePackListStillEndsOnTheMainPage) {
  m_credentials.set_text(keys::k_token, "tok");
  engine().load_screen("welcome");
  run_frames(1);
  // The probe is held by the same client, so the pack list's request is looked up by its address
  // instead of being taken as the last one sent.
  m_http.requests()
      .at(index_of(k_pack_list_url))
      .answer.complete(HttpResponse::failure("connection refused"));
  run_frames(2);
  EXPECT_FALSE(m_preferences.has(keys::k_stockcache));
  EXPECT_EQ(engine().screen()->name(), "menu1.1");
}

TEST_F(WelcomeTest, TheDateCheckCarriesTheTokenEncodedAndTheLogDoesNot) {
  m_credentials.set_text(keys::k_token, "a b|c");
  engine().load_screen("welcome");
  run_frames(1);
  // In a raw string `\n` is a backslash and the letter n, here a separator and the pack's name,
  // not a line break.
  m_http.answer(index_of(k_pack_list_url), 200, R"(001\n\http://p/x.png\1\0|)");
  run_frames(1);
  m_http.answer(index_of("http://p/x.png"), 200, png_body());
  run_frames(3);
  // The check has to be the last request sent, after the picture's answer. The space becomes %20
  // and the bar %7C.
  EXPECT_EQ(urls().back(), "http://backend.test/vrell/verifdate.php?token=a%20b%7Cc");
  EXPECT_EQ(take_log().find("a b|c"), std::string::npos);
}

} // namespace
} // namespace zelvane::backend::testing
