/*
 * Sends a table of malformed requests to a live server and checks that each gets its expected 4xx
 * status and leaves the player's data alone. The first test signs up one account, records its
 * state, cards and leaderboard, then runs the rows one after another against that same server, so
 * damage done by one row would show in the checks that follow. The second test pins the exact
 * words of some refusals, where the first asks just for a body that isn't empty.
 */
#include "test_server.hpp"

#include <gtest/gtest.h>

namespace zelvane::server::testing {
namespace {

// One malformed request: "{T}" in the target or body stands for a valid token.
struct Malformed {
  // Printed when a check fails, to tell which row it was, since the rows share one loop.
  const char* what;
  const char* method; // "GET", "POST" or "RAW" (the bytes are sent as they are)
  std::string target;
  std::string body;
  unsigned status;
};

// Replaces every "{T}", so the row with the key given twice gets the token in both places after
// two passes. The search starts again from the front each time, so the token must not itself
// contain "{T}", or the loop would never end.
std::string with_token(std::string text, const std::string& token) {
  for (auto at = text.find("{T}"); at != std::string::npos; at = text.find("{T}")) {
    text.replace(at, 3, token);
  }
  return text;
}

std::vector<Malformed> malformed_requests() {
  // Long enough to be no possible token, yet short enough to reach the token check: its row
  // expects 401, while the row with 9000 bytes of padding expects 431 for the request line.
  const std::string huge(7000, 'a');
  const std::string c2g = "/center2gen?call=";
  // Where "{T}" stands in a row the token itself is good, so the refusal has to come from the part
  // the row names. In the RAW rows the body holds the whole request, line and headers included,
  // and the target stays empty.
  return {
      {"openpack with a part missing", "GET", c2g + "openpack&params=001||{T}", "", 400},
      {"openpack with an extra part", "GET", c2g + "openpack&params=001||{T}||0||1", "", 400},
      {"openpack with single bars", "GET", c2g + "openpack&params=001|{T}|0", "", 400},
      {"openpack without params", "GET", c2g + "openpack", "", 400},
      {"openpack with empty params", "GET", c2g + "openpack&params=", "", 400},
      {"getcards with an extra part", "GET", c2g + "getcards&params=001||{T}||x", "", 400},
      {"getleaderboard with a part missing", "GET", c2g + "getleaderboard&params={T}", "", 400},
      {"unknown call", "GET", c2g + "givemoney&params={T}", "", 400},
      {"no call", "GET", "/center2gen?params={T}", "", 400},
      {"console call center2gen lacks", "GET", "/center?call=getcards&params=001||{T}", "", 400},
      {"unknown pack id", "GET", c2g + "openpack&params=008||{T}||0", "", 400},
      {"daily by its opening id", "GET", c2g + "openpack&params=999||{T}||0", "", 400},
      {"pack id with a sign", "GET", c2g + "openpack&params=-001||{T}||0", "", 400},
      {"non-numeric flame", "GET", c2g + "openpack&params=001||{T}||yes", "", 400},
      {"flame out of range", "GET", c2g + "openpack&params=001||{T}||2", "", 400},
      {"flame on a special pack", "GET", c2g + "openpack&params=901||{T}||1", "", 400},
      {"web flame not a word", "GET", "/vrell/test_v5.php?token={T}&booster=001&flame=1", "", 400},
      {"web special id for a regular pack", "GET", "/vrell/special.php?token={T}&booster=001", "",
       400},
      {"unknown collection of cards", "GET", c2g + "getcards&params=008||{T}", "", 400},
      {"unknown leaderboard mode", "GET", c2g + "getleaderboard&params={T}||gold", "", 400},
      {"upgrade of collection 8", "GET", "/vrell/upgrade_v3.php?token={T}&booster=008", "", 400},
      {"upgrade without the zeros", "GET", "/vrell/upgrade_v3.php?token={T}&booster=1", "", 400},
      {"web cards with a word offset", "GET",
       "/vrell/getcards.php?ultra=false&from=x&token={T}&coll=001", "", 400},
      {"non-numeric sum", "GET", "/double?token={T}&sum=abc", "", 400},
      {"negative sum", "GET", "/double?token={T}&sum=-5", "", 400},
      {"sum beyond ten digits", "GET", "/double?token={T}&sum=99999999999", "", 400},
      {"empty sum", "GET", "/double?token={T}&sum=", "", 400},
      {"web sum with a fraction", "GET", "/vrell/double.php?token={T}&a=1.5", "", 400},
      {"empty token", "GET", c2g + "openpack&params=001||||0", "", 401},
      {"huge token", "GET", c2g + "openpack&params=001||" + huge + "||0", "", 401},
      {"uppercase token", "GET", "/double?token=" + std::string(64, 'A') + "&sum=1", "", 401},
      {"token with SQL", "GET", c2g + "getdata&params=x%27%20OR%20%271%27=%271", "", 401},
      {"query value of invalid UTF-8", "GET", c2g + "getcards&params=%FF%FE||{T}", "", 400},
      {"broken percent escape", "GET", "/vrell/verifuser.php?user=%G1", "", 400},
      {"cut percent escape", "GET", "/vrell/verifuser.php?user=ab%4", "", 400},
      {"key given twice", "GET", "/double?token={T}&token={T}&sum=1", "", 400},
      {"invalid JSON", "POST", c2g + "signup", R"({"username":)", 400},
      {"JSON that is not an object", "POST", c2g + "login", R"(["alice","pw"])", 400},
      {"JSON with a number for a name", "POST", c2g + "signup",
       R"({"username":5,"password":"pw","fromguest":""})", 400},
      {"JSON without a password", "POST", c2g + "signup", R"({"username":"mallory"})", 400},
      {"JSON with invalid UTF-8", "POST", c2g + "signup",
       "{\"username\":\"a\xFF\",\"password\":\"pw\"}", 400},
      {"empty body", "POST", c2g + "login", "", 400},
      {"oversize body", "POST", c2g + "signup", std::string(20000, ' '), 413},
      {"oversize request line", "GET", "/healthz?pad=" + std::string(9000, 'a'), "", 431},
      {"login by GET", "GET", c2g + "login", "", 405},
      {"openpack by POST", "POST", c2g + "openpack&params=001||{T}||0", "", 405},
      {"unknown path", "GET", "/vrell/bank.php?token={T}", "", 404},
      {"not HTTP at all", "RAW", "", "HELLO THERE\r\n\r\n", 400},
      {"unknown method", "RAW", "", "BREW /healthz HTTP/1.1\r\nHost: x\r\n\r\n", 405},
      {"bad content length", "RAW", "",
       "POST /center2gen?call=login HTTP/1.1\r\nHost: x\r\nContent-Length: nine\r\n\r\n", 400},
  };
}

TEST(MalformedRequests, AreRefusedWith4xxAndChangeNothing) {
  TestServer server;
  const auto token = server.sign_up("victim");
  // Gives the account money and a level, so that a request wrongly carried out has something to
  // change.
  server.change_account(token, [](Account& account) {
    account.money = 1234;
    account.level = 10;
  });
  // Opens a pack before the snapshots. It also shows that this form of request works with flame 0,
  // so the row that sends flame 1 for the same pack is refused for the flame alone.
  ASSERT_EQ(server.http().get("/center2gen?call=openpack&params=901||" + token + "||0").status,
            200U);
  // The snapshots must come after the last wanted change and before the first malformed request.
  // The state is compared after each row, the cards and the board once at the end.
  const auto state = server.player_state(token);
  const auto cards = server.http().get("/center2gen?call=getcards&params=001||" + token).body;
  const auto board =
      server.http().get("/center2gen?call=getleaderboard&params=" + token + "||level").body;

  for (const auto& request : malformed_requests()) {
    // A std::string, so that the comparisons below look at the text and not at the pointers.
    const std::string method = request.method;
    const auto target = with_token(request.target, token);
    const auto body = with_token(request.body, token);
    Reply reply;
    if (method == "GET") {
      reply = server.http().get(target);
    } else if (method == "POST") {
      reply = server.http().post(target, body);
    } else {
      // A connection closed without an answer gives status 0, which fails the row: the server has
      // to answer even bytes that aren't HTTP.
      reply = server.http().raw(body);
    }
    EXPECT_EQ(reply.status, request.status) << request.what << ": " << reply.body;
    // These bounds guard the table itself: a row that wrongly expected 200 or 500 could pass the
    // check above, but not these.
    EXPECT_GE(reply.status, 400U) << request.what;
    EXPECT_LT(reply.status, 500U) << request.what;
    EXPECT_FALSE(reply.body.empty()) << request.what;
    EXPECT_EQ(server.player_state(token), state) << request.what;
    // The server must still answer others after each row, not just refuse this one.
    EXPECT_EQ(server.http().get("/healthz").body, "ok") << request.what;
  }
  EXPECT_EQ(server.http().get("/center2gen?call=getcards&params=001||" + token).body, cards);
  EXPECT_EQ(server.http().get("/center2gen?call=getleaderboard&params=" + token + "||level").body,
            board);
  // One sign-up row names mallory but has no password; this asks for that name afterwards, in case
  // the refusal still left an account behind.
  EXPECT_EQ(server.http().get("/center2gen?call=getdata&params=username=mallory").body, "0");
}

TEST(MalformedRequests, TheWordsOfTheRefusals) {
  TestServer server;
  const auto token = server.sign_up("victim");
  struct Case {
    std::string target;
    std::string word;
  };
  const std::vector<Case> cases{
      {"/center2gen?call=openpack&params=001||" + token, "BAD_REQUEST"},
      {"/center2gen?call=openpack&params=008||" + token + "||0", "PACK_ERROR"},
      {"/center2gen?call=nothing", "UNKNOWN_CALL"},
      {"/center2gen?call=getleaderboard&params=" + token + "||gold", "MODE_ERROR"},
      {"/double?token=" + token + "&sum=x", "BAD_REQUEST"},
      {"/double?token=abc&sum=1", "TOKEN_ERROR"},
      {"/center2gen?call=login", "METHOD_NOT_ALLOWED"},
      {"/nothing", "NOT_FOUND"},
  };
  for (const auto& entry : cases) {
    // Compares the whole body, so a word with anything around it, even a newline, fails.
    EXPECT_EQ(server.http().get(entry.target).body, entry.word) << entry.target;
  }
}

} // namespace
} // namespace zelvane::server::testing
