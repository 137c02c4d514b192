/*
 * Plays the sign-up, login and welcome screens as a player would, by typing into named elements
 * and pressing named controls, while the test decides what the backend answers. A press leaves a
 * request waiting in m_http; answer_last settles it, and the screen takes the answer up in the
 * frames turned afterwards. The outcome is then read from the elements, the preferences, the
 * credentials and the log. Case tables run on a single loaded screen except where the loop loads
 * it anew, so what one case leaves behind is there for the next unless the loop resets it.
 */
#include "backend/name_rule.hpp"
#include "platform/engine/animator.hpp"
#include "platform/engine/text_entry.hpp"
#include "state/preference_keys.hpp"
#include "tests/backend/backend_screen_fixture.hpp"

#include <algorithm>
#include <optional>

namespace zelvane::backend::testing {
namespace {

constexpr std::string_view k_signup_url = "http://backend.test/center2gen?call=signup";
constexpr std::string_view k_login_url = "http://backend.test/center2gen?call=login";

TEST(NameRule, LettersAndDigitsOnly) {
  struct Case {
    std::string_view text;
    bool follows;
  };
  // Letters means ASCII letters: the accented case, two UTF-8 bytes, breaks the rule. So does the
  // empty text, while a single letter is enough to follow it.
  const std::vector<Case> cases{
      {"alice7", true},     {"ABCdef0123456789", true}, {"", false},
      {"bad name", false},  {"under_score", false},     {"caf\xc3\xa9", false},
      {"tab\there", false}, {"semi;colon", false},      {"x", true},
  };
  for (const auto& [text, follows] : cases) {
    EXPECT_EQ(follows_name_rule(text), follows) << text;
  }
}

class SignupTest : public BackendScreenTest {
protected:
  SignupTest() {
    engine().load_screen("signup");
    run_frames(1);
  }
  void choose_name(const std::string& name) {
    type("userfield", name);
    press("NextName");
    run_frames(1);
  }
  // The body "0" is the answer that lets a name through. The 0.2 seconds of frames give the page
  // change time to finish, and "alice7" is the name that later sign-up bodies carry.
  void reach_password_page() {
    choose_name("alice7");
    m_http.answer_last(200, "0");
    run_seconds(0.2);
  }
  // Leaves the sign-up request unanswered, so a test can look at what was sent and at what is
  // stored before the backend has spoken.
  void choose_passwords(const std::string& first, const std::string& second) {
    type("pass1", first);
    type("pass2", second);
    press("NextPassword");
    run_frames(1);
  }
};

TEST_F(SignupTest, NameRuleCases) {
  struct Case {
    std::string name;
    std::string error;
  };
  const std::vector<Case> cases{
      {"", "username contains spaces or special chars !"},
      {"bad name", "username contains spaces or special chars !"},
      {"na\"me", "username contains spaces or special chars !"},
  };
  for (const auto& [name, error] : cases) {
    get("errortext").set_text("");
    choose_name(name);
    EXPECT_EQ(get("errortext").text(), error) << name;
    EXPECT_EQ(get("errorpanel").animator()->state(), "errorON") << name;
    // The check for an empty list comes first, so last() is not asked for a request when there is
    // none. Requests for other things are allowed; what must not go out is the name check.
    EXPECT_TRUE(m_http.requests().empty() ||
                m_http.last().url.find("call=getdata") == std::string::npos)
        << name;
    // The typed name is stored even when it is refused, the empty one included.
    EXPECT_EQ(m_preferences.get_text(keys::k_reg_username), name);
  }
  // The log is read once after the loop, so it covers the three cases together.
  EXPECT_NE(take_log().find("BIIP -1"), std::string::npos);
}

TEST_F(SignupTest, NameCheckAnswers) {
  struct Case {
    int status;
    std::string body;
    bool next_page;
    std::string error;
  };
  // Status and body must both agree: "0" with status 503 is still treated as a used name, and so
  // is an empty body with status 200. The accepted answer stands last because it moves the screen
  // on to the password page.
  const std::vector<Case> cases{
      {200, "1", false, "username already used"},
      {200, "", false, "username already used"},
      {503, "0", false, "username already used"},
      {400, "USERNAME_ERROR", false, "username is longer than 15 chars or contains spaces"},
      {200, "0", true, ""},
  };
  for (const auto& [status, body, next_page, error] : cases) {
    get("errortext").set_text("");
    // Sixteen letters, one more than the 15 the error text allows, and the request still goes out:
    // the screen checks the kind of characters and leaves the length to the backend.
    choose_name("abcdefghijklmnop");
    // The whole text username=... is the value of params, so its equals sign is sent as %3D.
    EXPECT_EQ(m_http.last().url,
              "http://backend.test/center2gen?call=getdata&params=username%3Dabcdefghijklmnop");
    m_http.answer_last(status, body);
    run_seconds(0.2);
    EXPECT_EQ(get("errortext").text(), error) << body;
    EXPECT_EQ(!get("1").hidden(), next_page) << body;
  }
  EXPECT_EQ(get("uppertext").text(), "CHOOSE A PASSWORD");
  EXPECT_TRUE(get("0").hidden());
}

TEST_F(SignupTest, PasswordRuleCases) {
  reach_password_page();
  struct Case {
    std::string first;
    std::string second;
    std::string error;
  };
  // The comparison comes before the character rule: "secret1" with an empty repeat is reported as
  // different, although the empty text would break the rule too. Two equal empty passwords pass
  // the comparison and are then stopped by the rule.
  const std::vector<Case> cases{
      {"secret1", "secret2", "passwords are not the same"},
      {"sec ret", "sec ret", "password and user must be only letters and numbers."},
      {"", "", "password and user must be only letters and numbers."},
      {"secret1", "", "passwords are not the same"},
  };
  for (const auto& [first, second, error] : cases) {
    choose_passwords(first, second);
    EXPECT_EQ(get("errortext").text(), error) << first << "/" << second;
    EXPECT_FALSE(get("1").hidden());
  }
  // A valid password stores a token at once, before any answer, so an absent token shows that none
  // of the refused pairs got that far.
  EXPECT_FALSE(m_credentials.has(keys::k_token));
  // The line end is part of the search, which tells this log line from the "BIIP -1" of a refused
  // name.
  EXPECT_NE(take_log().find("BIIP\n"), std::string::npos);
}

TEST_F(SignupTest, AValidPasswordShowsTheWelcomePageAndSignsUp) {
  reach_password_page();
  choose_passwords("secret1", "secret1");
  EXPECT_EQ(get("uppertext").text(), "WELCOME !");
  EXPECT_EQ(get("confetti").scale(), (Vec3{160.0F, 160.0F, 160.0F}));
  // Until the backend answers, the name and password joined by a bar serve as the token. The
  // answer "newtoken" replaces them further down.
  EXPECT_EQ(m_credentials.get_text(keys::k_token), "alice7|secret1");
  EXPECT_EQ(m_credentials.get_text(keys::k_reg_password), "secret1");
  ASSERT_EQ(m_http.last().url, k_signup_url);
  // With no guest stored, fromguest is sent as an empty text and not left out.
  EXPECT_EQ(m_http.last().body, R"({"username":"alice7","password":"secret1","fromguest":""})");
  // The request is still unanswered here, so the welcome page does not wait for the backend.
  run_seconds(0.12);
  EXPECT_FALSE(get("2").hidden());
  EXPECT_TRUE(get("1").hidden());
  m_http.answer_last(200, "newtoken");
  run_frames(1);
  EXPECT_EQ(m_credentials.get_text(keys::k_token), "newtoken");
  EXPECT_EQ(m_credentials.get_text(keys::k_fs_token_id), "newtoken");
  // The log is first taken at this point, so the search for the password covers everything since
  // the screen was loaded.
  EXPECT_EQ(take_log().find("secret1"), std::string::npos);
  press("NextWelcome");
  run_seconds(0.2);
  EXPECT_FALSE(get("3").hidden());
  run_seconds(4.0);
  EXPECT_EQ(engine().screen()->name(), "welcome");
}

TEST_F(SignupTest, SignUpAnswersThatAreNoTokenStoreNothing) {
  struct Case {
    int status;
    std::string body;
    std::string error;
  };
  // The last three cases have status 200 but a body that cannot be a token: empty, markup, or 600
  // letters long. They show no error text, and neither does the 503; the two with a known error
  // word do.
  const std::vector<Case> cases{
      {400, "USERNAME_ERROR", "username is longer than 15 chars or contains spaces"},
      {409, "USERNAME_TAKEN", "username already used"},
      {503, "BUSY", ""},
      {200, "", ""},
      {200, "<html>error</html>", ""},
      {200, std::string(600, 'a'), ""},
  };
  reach_password_page();
  // A guest name and a guest token are stored beforehand, so the loop can show that a failed
  // sign-up leaves the guest as it was.
  m_preferences.set_text(keys::k_guest_username, "Guest123456789");
  m_credentials.set_text(keys::k_fs_token_id, "guesttok");
  // Page 1 is shown again for each case because a valid pair of passwords moves the screen on
  // before the answer is known.
  for (const auto& [status, body, error] : cases) {
    get("errortext").set_text("");
    get("1").show();
    choose_passwords("secret1", "secret1");
    // fromguest carries the stored guest token, not the guest name.
    EXPECT_EQ(m_http.last().body,
              R"({"username":"alice7","password":"secret1","fromguest":"guesttok"})");
    m_http.answer_last(status, body);
    run_frames(1);
    // The body is cut to 30 characters so that the 600-letter case does not flood a failure
    // message.
    EXPECT_EQ(get("errortext").text(), error) << body.substr(0, 30);
    // The joined name and password stay as the token when the backend gives none, even after a
    // refusal.
    EXPECT_EQ(m_credentials.get_text(keys::k_token), "alice7|secret1") << body.substr(0, 30);
    EXPECT_EQ(m_credentials.get_text(keys::k_fs_token_id), "guesttok");
    EXPECT_EQ(m_preferences.get_text(keys::k_guest_username), "Guest123456789");
  }
}

// Uses the plain fixture because the guest name has to be stored before the screen loads, and
// SignupTest loads it in its constructor.
TEST_F(BackendScreenTest, AGuestSeesTheNoticeAndASignUpEndsTheGuest) {
  m_preferences.set_text(keys::k_guest_username, "Guest123456789");
  engine().load_screen("signup");
  run_frames(1);
  EXPECT_FALSE(get("notifcenter").hidden());
  EXPECT_EQ(get("tmptmp").text(),
            "you are creating an account with the <color=#8cff92>Guest123456789</color> data.");
}

class LoginTest : public BackendScreenTest {
protected:
  LoginTest() {
    engine().load_screen("login");
    run_frames(1);
  }
};

TEST_F(LoginTest, ThePasswordIsMaskedUntilTheEyeShowsIt) {
  // The text is six bytes but five characters, as the accented letter takes two bytes. Five stars
  // are expected, so the mask counts characters.
  type("passc", "h\xc3\xa9llo");
  run_frames(1);
  EXPECT_EQ(get("passchidden").text(), "*****");
  // shown_text gives what the player sees, while text() gives what was typed. The last check of
  // the test shows that masking leaves the typed value alone.
  EXPECT_EQ(shown_text(get("passc")), "*****");
  press("closed-eye");
  EXPECT_EQ(shown_text(get("passc")), "h\xc3\xa9llo");
  EXPECT_TRUE(get("closed-eye").hidden());
  press("opened-eye");
  EXPECT_EQ(shown_text(get("passc")), "*****");
  EXPECT_FALSE(get("closed-eye").hidden());
  EXPECT_EQ(get("passc").text(), "h\xc3\xa9llo");
}

TEST_F(LoginTest, ASuccessStoresTheTokenAndTheFieldsThenLoadsWelcome) {
  // The quote and the backslash would break the sign-up name rule, but login sends them, escaped
  // for JSON, and later stores them unescaped.
  type("userc", "a\"b\\c");
  type("passc", "pw");
  press("LoginButton");
  ASSERT_EQ(m_http.last().url, k_login_url);
  EXPECT_EQ(m_http.last().body, R"({"username":"a\"b\\c","password":"pw"})");
  // The field is changed while the request is out. The password sent is "pw" but the one stored is
  // "pw2", so the fields are read when the answer arrives.
  type("passc", "pw2");
  m_http.answer_last(200, R"({"tokenId":"t1"})");
  run_frames(2);
  EXPECT_EQ(m_credentials.get_text(keys::k_token), "t1");
  EXPECT_EQ(m_credentials.get_text(keys::k_fs_token_id), "t1");
  EXPECT_EQ(m_credentials.get_text(keys::k_reg_password), "pw2");
  EXPECT_EQ(m_preferences.get_text(keys::k_reg_username), "a\"b\\c");
  // The name goes to the preferences and the password to the credentials; it must not turn up in
  // the preferences.
  EXPECT_FALSE(m_preferences.has(keys::k_reg_password));
  EXPECT_EQ(engine().screen()->name(), "welcome");
  EXPECT_EQ(take_log().find("t1"), std::string::npos);
}

TEST_F(LoginTest, ARefusalOrAnAnswerWithoutATokenShowsTheErrorPanelAndStoresNothing) {
  struct Case {
    int status;
    std::string body;
  };
  // Status 200 is not enough: the body must be a JSON object whose tokenId is a usable text. A
  // number, another key, an empty text, a text with a bar, an array and broken JSON are all turned
  // down like a refusal.
  const std::vector<Case> cases{
      {401, "LOGIN_ERROR"},
      {503, "BUSY"},
      {200, ""},
      {200, "<html>ok</html>"},
      {200, R"({"tokenId":5})"},
      {200, R"({"token":"t"})"},
      {200, R"({"tokenId":""})"},
      {200, R"({"tokenId":"a|b"})"},
      {200, R"(["t"])"},
      {200, R"({"tokenId":"t")"},
  };
  // A known earlier token is stored so that a failed login can be seen to leave it in place, not
  // merely to write nothing new.
  m_credentials.set_text(keys::k_token, "before");
  type("userc", "alice7");
  type("passc", "wrong");
  for (const auto& [status, body] : cases) {
    // Empties the log, so the error line looked for below has to come from this case.
    take_log();
    press("LoginButton");
    m_http.answer_last(status, body);
    run_frames(1);
    EXPECT_NE(take_log().find("somethin aint right there"), std::string::npos) << body;
    EXPECT_EQ(get("errorpanel").animator()->state(), "errorON") << body;
    EXPECT_EQ(m_credentials.get_text(keys::k_token), "before") << body;
    EXPECT_FALSE(m_credentials.has(keys::k_fs_token_id)) << body;
    EXPECT_EQ(get("userc").text(), "alice7");
    EXPECT_EQ(get("passc").text(), "wrong");
    EXPECT_EQ(engine().screen()->name(), "login");
  }
}

class GuestTest : public BackendScreenTest {
protected:
  // A call and not part of the constructor, because some tests must store a guest or a token
  // before the screen loads.
  void start_welcome() {
    engine().load_screen("welcome");
    run_frames(1);
  }
  // Counts by address, so other requests made by the screens do not disturb the number. The list
  // keeps earlier requests, which is why callers compare two counts.
  std::size_t sign_ups() const {
    return static_cast<std::size_t>(std::count_if(
        m_http.requests().begin(), m_http.requests().end(),
        [](const HeldHttpClient::Request& request) { return request.url == k_signup_url; }));
  }
};

TEST_F(GuestTest, AFirstGuestIsSignedUpWithItsNameAsPassword) {
  start_welcome();
  EXPECT_EQ(m_preferences.get_text(keys::k_guest_username), "");
  press("GuestButton");
  ASSERT_EQ(m_http.last().url, k_signup_url);
  const auto body = m_http.last().body;
  // The name is drawn at run time, so it is cut out of the body: {"username":" takes 13
  // characters, and a guest name has 14, "Guest" and nine more. The full body is then rebuilt from
  // it to prove that the password is the same name.
  const auto name = body.substr(13, 14);
  EXPECT_EQ(name.substr(0, 5), "Guest");
  EXPECT_EQ(body, R"({"username":")" + name + R"(","password":")" + name + R"(","fromguest":""})");
  m_http.answer_last(200, "guesttoken");
  run_frames(2);
  EXPECT_EQ(m_credentials.get_text(keys::k_token), "guesttoken");
  EXPECT_EQ(m_credentials.get_text(keys::k_fs_token_id), "guesttoken");
  EXPECT_EQ(m_preferences.get_text(keys::k_guest_username), name);
}

TEST_F(GuestTest, AStoredGuestNamesTheControl) {
  m_preferences.set_text(keys::k_guest_username, "Guest123456789");
  start_welcome();
  EXPECT_EQ(get("GuestButton-text").text(), "Play as <color=#8cff92>Guest123456789</color>");
  EXPECT_NE(take_log().find("already connected as <color=#8cff92>Guest123456789</color>"),
            std::string::npos);
}

TEST_F(GuestTest, AFailedSignUpStoresNothingAndTheNextTryDrawsAnotherName) {
  start_welcome();
  press("GuestButton");
  const auto first = m_http.last().body;
  m_http.answer_last(503, "BUSY");
  run_frames(1);
  press("GuestButton");
  // The body holds nothing that varies except the drawn name, so two different bodies mean two
  // different names.
  EXPECT_NE(m_http.last().body, first);
  // An answer with status 200 that is not a token counts as a failed sign-up as well.
  m_http.answer_last(200, "<html>not a token</html>");
  run_frames(1);
  EXPECT_FALSE(m_credentials.has(keys::k_token));
  EXPECT_EQ(m_preferences.get_text(keys::k_guest_username), "");
}

TEST_F(GuestTest, TheControlByWhatIsStored) {
  struct Case {
    std::optional<std::string> token;
    std::string guest;
    bool signs_up;
    bool message;
  };
  // A missing token and an empty one both lead to a sign-up. A token with a guest name beside it
  // does nothing further, and a token without a guest name belongs to a registered player, who
  // gets the message.
  const std::vector<Case> cases{
      {std::nullopt, "", true, false},
      {std::string(), "", true, false},
      {std::string("guesttok"), "Guest123456789", false, false},
      {std::string("registered"), "", false, true},
  };
  for (const auto& [token, guest, signs_up, message] : cases) {
    // Removed first, so the case without a token does not inherit the one from the case before.
    m_credentials.remove(keys::k_token);
    if (token) {
      m_credentials.set_text(keys::k_token, *token);
    }
    m_preferences.set_text(keys::k_guest_username, guest);
    engine().load_screen("login");
    start_welcome();
    // Taken after the screen has started, so the difference below counts just what the guest
    // operation sends.
    const auto before = sign_ups();
    // A stored token takes the account controls away on this screen, so the operation is
    // called as its control would.
    engine().call(*engine().screen()->find_controller("InitGuestMode"), "ConnectAsGuest", "");
    run_frames(1);
    EXPECT_EQ(sign_ups() - before, signs_up ? 1U : 0U) << guest;
    EXPECT_EQ(get("MessageBox").animator()->state() == "mess_come", message) << guest;
    if (message) {
      EXPECT_EQ(get("message_title_text").text(), "Login Error");
      EXPECT_EQ(get("content_text").text(), "You are already connected");
    }
  }
}

} // namespace
} // namespace zelvane::backend::testing
