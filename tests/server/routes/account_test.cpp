/*
 * Exercises accounts over HTTP: signing up, logging in, the lock after repeated failures, name
 * checks, guests becoming registered accounts, deletion, and what reaches the log. Each test
 * starts a server of its own; a sign-up answers with a token, and later requests carry that token
 * to say whose account they mean. Where answers do not show enough, or another server's writes
 * have to be imitated, a test reads or changes the store directly through TestServer.
 */
#include "test_server.hpp"

#include "platform/core/log.hpp"
#include "server/security/tokens.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace zelvane::server::testing {
namespace {

// The JSON library quotes and escapes both values, so a quote in a password cannot break the body.
std::string login_body(const std::string& name, const std::string& password) {
  return nlohmann::json{{"username", name}, {"password", password}}.dump();
}

TEST(ServerAccounts, NewAccountStartsWithTheStartingProgress) {
  TestServer server;
  const auto token = server.sign_up("alice");
  EXPECT_EQ(token.size(), 64U);
  // The fields come in a fixed order that the other tests index into: 0 is the money and 3 the
  // name.
  EXPECT_EQ(
      server.player_state(token),
      (std::vector<std::string>{"300", "1", "0", "alice",
                                "0/0/0/0/0/0/0_100/120/150/200/300/2500/500", "3", "0/0/0/0/0"}));
}

TEST(ServerAccounts, LoginAnswersAFreshTokenThatWorksBesideTheFirst) {
  TestServer server;
  const auto first = server.sign_up("alice", "pw1");
  const auto reply = server.http().post("/center2gen?call=login", login_body("alice", "pw1"));
  ASSERT_EQ(reply.status, 200U);
  EXPECT_EQ(reply.header("Content-Type"), "application/json");
  const auto second = nlohmann::json::parse(reply.body).at("tokenId").get<std::string>();
  // A login adds a token and does not replace the one from the sign-up, so both must still lead to
  // the same account.
  EXPECT_NE(second, first);
  EXPECT_EQ(server.player_state(second)[3], "alice");
  EXPECT_EQ(server.player_state(first)[3], "alice");
}

// The account is made as "Alice"; a sign-up as "alice" must collide with it and a login as "ALICE"
// must find it.
TEST(ServerAccounts, NamesCompareWithoutCase) {
  TestServer server;
  server.sign_up("Alice", "pw1");
  const auto again = server.http().post("/center2gen?call=signup",
                                        R"({"username":"alice","password":"x","fromguest":""})");
  EXPECT_EQ(again.status, 409U);
  EXPECT_EQ(again.body, "USERNAME_TAKEN");
  EXPECT_EQ(server.http().post("/center2gen?call=login", login_body("ALICE", "pw1")).status, 200U);
}

TEST(ServerAccounts, RefusedLoginsAre401AndNeverSayWhy) {
  TestServer server;
  server.sign_up("alice", "pw1");
  // A wrong password, an unknown name and a name no sign-up would accept. All must give the same
  // status and word, so that an answer does not reveal which names exist.
  for (const auto& [name, password] : std::vector<std::pair<std::string, std::string>>{
           {"alice", "wrong"}, {"nobody", "pw1"}, {"bad name", "pw1"}}) {
    const auto reply = server.http().post("/center2gen?call=login", login_body(name, password));
    EXPECT_EQ(reply.status, 401U) << name;
    EXPECT_EQ(reply.body, "LOGIN_ERROR") << name;
  }
}

TEST(ServerAccounts, RepeatedFailuresLockTheNameWithRetryAfter) {
  TestServer server;
  server.sign_up("alice", "pw1");
  // All five failures still get the ordinary 401; the lock shows only at the sixth attempt, which
  // is refused although its password is right. That attempt also spells the name in another case,
  // so the lock has to ignore case as the login does.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(server.http().post("/center2gen?call=login", login_body("alice", "bad")).status,
              401U);
  }
  const auto locked = server.http().post("/center2gen?call=login", login_body("Alice", "pw1"));
  EXPECT_EQ(locked.status, 429U);
  EXPECT_EQ(locked.body, "LOCKED");
  // In seconds: 15 minutes, with no time passed on the server's clock since the lock.
  EXPECT_EQ(locked.header("Retry-After"), "900");

  // At 14 minutes the right password is still refused, and that refusal must not start the wait
  // again: one more minute makes 15 and the login succeeds.
  server.advance(std::chrono::minutes(14));
  EXPECT_EQ(server.http().post("/center2gen?call=login", login_body("alice", "pw1")).status, 429U);
  server.advance(std::chrono::minutes(1));
  EXPECT_EQ(server.http().post("/center2gen?call=login", login_body("alice", "pw1")).status, 200U);
}

TEST(ServerAccounts, SignUpRefusesBadNamesAndPasswordsWithTheirWords) {
  TestServer server;
  struct Case {
    std::string body;
    unsigned status;
    std::string word;
  };
  // Each limit is passed by as little as possible: the first name has 16 characters, one more than
  // the next test accepts, and the long password has 129.
  const std::vector<Case> cases{
      {R"({"username":"abcdefghijklmnop","password":"x"})", 400, "USERNAME_ERROR"},
      {R"({"username":"has space","password":"x"})", 400, "USERNAME_ERROR"},
      {R"({"username":"","password":"x"})", 400, "USERNAME_ERROR"},
      {R"({"username":"caf\u00e9","password":"x"})", 400, "USERNAME_ERROR"},
      {R"({"username":"bob","password":""})", 400, "PASSWORD_ERROR"},
      {R"({"username":"bob","password":")" + std::string(129, 'p') + R"("})", 400,
       "PASSWORD_ERROR"},
  };
  for (const auto& entry : cases) {
    const auto reply = server.http().post("/center2gen?call=signup", entry.body);
    EXPECT_EQ(reply.status, entry.status) << entry.body;
    EXPECT_EQ(reply.body, entry.word) << entry.body;
  }
  // None of the refused sign-ups may have left an account behind.
  EXPECT_EQ(server.http().get("/center2gen?call=getdata&params=username=bob").body, "0");
}

// The longest name allowed, the other side of the 16 characters refused above.
TEST(ServerAccounts, FifteenCharacterNamesAreAccepted) {
  TestServer server;
  const auto token = server.sign_up("abcdefghijklmno");
  EXPECT_EQ(server.player_state(token)[3], "abcdefghijklmno");
}

// The check answers whether the name is taken; a name the sign-up would refuse is held by no
// account, so it is free here and the sign-up says what is wrong with it.
TEST(ServerAccounts, NameChecksOfBothFamilies) {
  TestServer server;
  server.sign_up("alice");
  struct Case {
    std::string name;
    bool taken;
  };
  // The names with SQL come first: the accounts that follow are still there.
  const std::vector<Case> cases{
      {"%27%20OR%201=1--", false},
      {"a%27%3B%20DROP%20TABLE%20accounts%3B--", false},
      {"alice", true},
      {"ALICE", true},
      {"bob", false},
      {"testingusername", false},
      {"a%20b", false},
      {"abcdefghijklmnop", false},
      {"caf%C3%A9", false},
      {"%FF%FE", false},
      {"", false},
  };
  // Both addresses get the same name but answer in opposite senses: the first says whether it is
  // taken, the second whether it is free. For "alice" that is "1" and "false", for "bob" "0" and
  // "true".
  for (const auto& entry : cases) {
    const auto cloud = server.http().get("/center2gen?call=getdata&params=username=" + entry.name);
    EXPECT_EQ(cloud.status, 200U) << entry.name;
    EXPECT_EQ(cloud.body, entry.taken ? "1" : "0") << entry.name;
    const auto web = server.http().get("/vrell/verifuser.php?user=" + entry.name);
    EXPECT_EQ(web.status, 200U) << entry.name;
    EXPECT_EQ(web.body, entry.taken ? "false" : "true") << entry.name;
  }
}

TEST(ServerAccounts, GuestCannotLogInWithItsPublicName) {
  TestServer server;
  const auto guest = server.sign_up("Guest123456789", "Guest123456789");
  // The login below sends the very password the account was made with, so it is the guest flag
  // that has to refuse it.
  EXPECT_TRUE(server.account(guest).guest);
  const auto login =
      server.http().post("/center2gen?call=login", login_body("Guest123456789", "Guest123456789"));
  EXPECT_EQ(login.status, 401U);
}

TEST(ServerAccounts, SignUpFromGuestMovesItsProgressAndEndsTheGuestToken) {
  TestServer server;
  const auto guest = server.sign_up("Guest123456789", "Guest123456789");
  // Gives the guest some progress to carry over. With starting values only, a new account would
  // compare equal even if nothing had moved.
  ASSERT_EQ(server.http().get("/center2gen?call=openpack&params=001||" + guest + "||0").status,
            200U);
  const auto before = server.player_state(guest);

  const auto reply =
      server.http().post("/center2gen?call=signup",
                         R"({"username":"carol","password":"pw9","fromguest":")" + guest + R"("})");
  // The body of a successful sign-up is the new account's token, used from here on in place of the
  // guest's.
  ASSERT_EQ(reply.status, 200U) << reply.body;
  const auto after = server.player_state(reply.body);
  EXPECT_EQ(after[3], "carol");
  EXPECT_EQ(after[0], before[0]);
  EXPECT_EQ(after[2], before[2]);
  EXPECT_FALSE(server.account(reply.body).guest);

  const auto old = server.http().get("/center2gen?call=getdata&params=" + guest);
  EXPECT_EQ(old.status, 401U);
  EXPECT_EQ(old.body, "TOKEN_ERROR");
  // The guest's opening made its token known to the write queue: it is forgotten with the move.
  EXPECT_EQ(server.http().get("/center2gen?call=openpack&params=001||" + guest + "||0").status,
            401U);
  EXPECT_EQ(server.http().get("/center2gen?call=openpack&params=001||" + reply.body + "||0").status,
            200U);
  // The account was renamed and not copied, so its guest name is free again.
  EXPECT_EQ(server.http().get("/center2gen?call=getdata&params=username=Guest123456789").body, "0");
  EXPECT_EQ(server.http().post("/center2gen?call=login", login_body("carol", "pw9")).status, 200U);
}

TEST(ServerAccounts, SignUpFromGuestRefusesAnotherAccountsName) {
  TestServer server;
  server.sign_up("dave");
  const auto guest = server.sign_up("Guest222222222", "Guest222222222");
  const auto reply =
      server.http().post("/center2gen?call=signup",
                         R"({"username":"dave","password":"pw","fromguest":")" + guest + R"("})");
  EXPECT_EQ(reply.status, 409U);
  // The refused move must leave the guest as it was, with its token still valid and its name
  // unchanged.
  EXPECT_EQ(server.player_state(guest)[3], "Guest222222222");
}

TEST(ServerAccounts, ARegisteredTokenInFromGuestMovesNothing) {
  TestServer server;
  const auto erin = server.sign_up("erin");
  // An amount no new account has, so the two balances below show whose progress is whose.
  server.change_account(erin, [](Account& account) { account.money = 5000; });
  const auto reply =
      server.http().post("/center2gen?call=signup",
                         R"({"username":"frank","password":"pw","fromguest":")" + erin + R"("})");
  // The sign-up itself succeeds: a token that is not a guest's is passed over and frank starts
  // afresh with 300.
  ASSERT_EQ(reply.status, 200U);
  EXPECT_EQ(server.player_state(reply.body)[0], "300");
  EXPECT_EQ(server.player_state(erin)[0], "5000");
}

TEST(ServerAccounts, DeletionEndsTheAccountInBothFamilies) {
  TestServer server;
  // Both rounds sign up the same name, so the second works only if the first deletion really freed
  // it. Using the token again after the deletion must be refused as well.
  for (const std::string path : {"/deletion?token=", "/vrell/deletion.php?token="}) {
    const auto token = server.sign_up("gone");
    const auto reply = server.http().get(path + token);
    EXPECT_EQ(reply.status, 200U) << path;
    EXPECT_EQ(reply.body, "DELETED");
    EXPECT_EQ(server.http().get("/center2gen?call=getdata&params=" + token).status, 401U);
    EXPECT_EQ(server.http().get("/center2gen?call=getdata&params=username=gone").body, "0");
    EXPECT_EQ(server.http().get(path + token).status, 401U);
  }
}

// The server remembers which account an opening's token names. What another server does on
// the same database, here done beside this one, ends the remembered token as soon as it is done:
// a deletion, even when a new account gets the deleted one's id, and a guest's move to a
// registered name, which keeps the account and revokes its tokens.
TEST(ServerAccounts, ATokenEndedElsewhereIsRefusedAtOnceDespiteBeingRemembered) {
  TestServer server;
  const auto opening = [&](const std::string& token) {
    return server.http().get("/center2gen?call=openpack&params=001||" + token + "||0");
  };
  const auto gone = server.sign_up("gone");
  ASSERT_EQ(opening(gone).status, 200U);
  // Read while the token still works; after the deletion there is no account to ask for.
  const auto id = server.account(gone).id;
  // Goes to the store past the running server, which gets no request that could tell it to forget
  // the token.
  server.storage().session()->delete_account(id);
  const auto again = server.sign_up("gone");
  // The test depends on the reused id. With a different one the old token would fail merely
  // because its account is missing, and a remembered token leading into the new account would go
  // unnoticed.
  ASSERT_EQ(server.account(again).id, id) << "SQLite gives the freed highest id again";
  EXPECT_EQ(opening(gone).status, 401U);
  EXPECT_EQ(opening(again).status, 200U);

  const auto guest = server.sign_up("Guest123456789", "Guest123456789");
  ASSERT_EQ(opening(guest).status, 200U);
  const auto guest_id = server.account(guest).id;
  const auto moved = new_token();
  {
    // Imitates the other server's move in one transaction, so the running server sees either the
    // guest or the finished account. The block ends the session before the next request.
    const auto session = server.storage().session();
    WriteTransaction transaction(*session);
    session->register_guest(guest_id, "carol", "");
    // Has to come before add_token, or it would revoke the new token along with the old ones.
    session->revoke_tokens(guest_id);
    // The store is given the hash; the token itself is kept here for the request below.
    session->add_token(guest_id, *token_hash(moved));
    transaction.commit();
  }
  EXPECT_EQ(opening(guest).status, 401U);
  const auto reply = opening(moved);
  EXPECT_EQ(reply.status, 200U) << reply.body;
}

TEST(ServerAccounts, TestConsoleCallsOfCenter) {
  TestServer server;
  const auto signup =
      server.http().post("/center?call=signup", R"({"username":"console","password":"pw"})");
  ASSERT_EQ(signup.status, 200U);
  const auto login =
      server.http().post("/center?call=login", R"({"username":"console","password":"pw"})");
  ASSERT_EQ(login.status, 200U);
  // A login wraps its token in JSON while a sign-up answers with the bare token, which is why
  // signup.body is used directly further down.
  const auto token = nlohmann::json::parse(login.body).at("tokenId").get<std::string>();
  EXPECT_EQ(fields(server.http().get("/center?call=getdata&params=" + token).body, "|")[3],
            "console");
  // This address separates the parameters with a single bar, where /center2gen has two.
  const auto opening = server.http().get("/center?call=openpack&params=003|" + token + "|0");
  EXPECT_EQ(opening.status, 403U) << "003 unlocks at level 3";
  EXPECT_EQ(opening.body, "LEVEL ERROR");
  EXPECT_EQ(server.http().get("/center?call=openpack&params=001|" + signup.body + "|0").status,
            200U);
  // An empty token is refused like an unknown one.
  EXPECT_EQ(server.http().get("/center?call=getdata&params=").status, 401U);
}

TEST(ServerAccounts, RetiredFormsThatCarryPasswordsInTheAddressAreGone) {
  TestServer server;
  for (const std::string target :
       {"/vrell/veriftoken.php?token=alice%7Cpw", "/vrell/signup.php?user=alice&pass=pw"}) {
    const auto reply = server.http().get(target);
    EXPECT_EQ(reply.status, 410U) << target;
    EXPECT_EQ(reply.body, "GONE");
  }
  // The retired sign-up address must not have made the account before it answered.
  EXPECT_EQ(server.http().get("/center2gen?call=getdata&params=username=alice").body, "0");
}

TEST(ServerAccounts, NoLogLineHoldsATokenAPasswordOrAQuery) {
  auto sink = std::make_shared<MemoryLogSink>();
  // The log is shared by the whole program, so the sink is added before the server starts and
  // taken out at the end; left in, it would go on collecting lines from later tests.
  log().add_sink(sink);
  {
    TestServer server;
    const auto token = server.sign_up("secretive", "hunter2pw");
    server.http().post("/center2gen?call=login", login_body("secretive", "hunter2pw"));
    server.http().get("/center2gen?call=openpack&params=001||" + token + "||0");
    server.http().get("/double?token=" + token + "&sum=1");
    // Sends a token cut to ten characters, so that a rejected token is also among the requests
    // that may be logged.
    server.http().get("/center2gen?call=getdata&params=" + token.substr(0, 10));
    const auto lines = sink->take();
    // With no lines at all the loop below would pass without checking anything.
    EXPECT_FALSE(lines.empty());
    for (const auto& line : lines) {
      EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
      // Even the beginning of a token counts as a leak, so a shortened one in a line fails too.
      EXPECT_EQ(line.text.find(token.substr(0, 10)), std::string::npos) << line.text;
      EXPECT_EQ(line.text.find("hunter2pw"), std::string::npos) << line.text;
      // A question mark begins the query of an address, so its absence shows that targets are
      // logged without theirs.
      EXPECT_EQ(line.text.find('?'), std::string::npos) << line.text;
    }
  }
  log().remove_sink(sink);
}

} // namespace
} // namespace zelvane::server::testing
