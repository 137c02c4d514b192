/*
 * Checks the request layer from the text of an address up to the delivered answer. The first tests
 * are plain functions over tables: encoding, joining addresses, building a body and sorting a
 * response into an outcome. The later ones run requests as coroutines on the engine's scheduler,
 * where a held client stands for the backend, and a result reaches m_answer when frames are
 * turned.
 */
#include "backend/backend_request.hpp"

#include "platform/net/picture_downloader.hpp"
#include "platform/tasks/task_scope.hpp"
#include "state/settings.hpp"
#include "tests/backend/held_http_client.hpp"
#include "tests/support/engine_fixture.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace zelvane::backend {
namespace {

TEST(PercentEncode, KeepsUnreservedAndEncodesEverythingElse) {
  struct Case {
    std::string_view value;
    std::string_view encoded;
  };
  // Encoding works byte by byte, so the accented letter becomes two escapes. A space becomes %20
  // and never a plus sign, while a real plus becomes %2B, so the two cannot be confused.
  const std::vector<Case> cases{
      {"Guest123456789", "Guest123456789"},
      {"a-b.c_d~e", "a-b.c_d~e"},
      {"003||tok||0", "003%7C%7Ctok%7C%7C0"},
      {"a b+c&d=e?f#g", "a%20b%2Bc%26d%3De%3Ff%23g"},
      {"%", "%25"},
      {"caf\xc3\xa9", "caf%C3%A9"},
      {"", ""},
  };
  for (const auto& [value, encoded] : cases) {
    EXPECT_EQ(percent_encode(value), encoded) << value;
  }
}

TEST(Addresses, JoinTheFamilyBaseTheNameAndTheQuery) {
  Settings settings;
  settings.web_backend = "http://h:1/vrell/";
  settings.cloud_backend = "http://h:1/";
  EXPECT_EQ(web_address(settings, "androidstock_v0.php", {{"version", "1"}}),
            "http://h:1/vrell/androidstock_v0.php?version=1");
  // The value "username=a b" is encoded as a whole. Its equals sign becomes %3D and so cannot be
  // read as another pair of the query.
  EXPECT_EQ(
      cloud_address(settings, "center2gen", Query{{"call", "getdata"}, {"params", "username=a b"}}),
      "http://h:1/center2gen?call=getdata&params=username%3Da%20b");
  EXPECT_EQ(cloud_address(settings, "center2gen", Query().add("call", "login")),
            "http://h:1/center2gen?call=login");
}

TEST(JsonObject, KeepsTheOrderAndEscapesEveryValue) {
  EXPECT_EQ(json_object({{"username", "a\"b\\c"}, {"password", "p\nw"}, {"fromguest", ""}}),
            R"({"username":"a\"b\\c","password":"p\nw","fromguest":""})");
  // A field holding bytes that are not UTF-8 still makes a request rather than an error.
  EXPECT_EQ(json_object({{"username", "a\xff"}}), "{\"username\":\"a\xef\xbf\xbd\"}");
}

TEST(AnswerFrom, ReadsSuccessRefusalAndFailure) {
  struct Case {
    HttpResponse response;
    Answer::Outcome outcome;
    std::string_view body;
    std::string_view error;
  };
  // The 4xx statuses are refusals, while a redirect and a 503 are failures. The body is kept in
  // either case, so callers can read words such as USERNAME_ERROR. When no HTTP answer came at
  // all, the error is the client's own text and the body is empty.
  const std::vector<Case> cases{
      {testing::HeldHttpClient::answer_of(200, "tok"), Answer::Outcome::success, "tok", ""},
      {testing::HeldHttpClient::answer_of(400, "USERNAME_ERROR"), Answer::Outcome::refused,
       "USERNAME_ERROR", "HTTP 400"},
      {testing::HeldHttpClient::answer_of(401, ""), Answer::Outcome::refused, "", "HTTP 401"},
      {testing::HeldHttpClient::answer_of(503, "<html>busy</html>"), Answer::Outcome::failed,
       "<html>busy</html>", "HTTP 503"},
      {testing::HeldHttpClient::answer_of(302, "moved"), Answer::Outcome::failed, "moved",
       "HTTP 302"},
      {HttpResponse::failure("connection refused"), Answer::Outcome::failed, "",
       "connection refused"},
  };
  for (const auto& [response, outcome, body, error] : cases) {
    const auto answer = Answer::from(response);
    EXPECT_EQ(answer.outcome, outcome) << response.status;
    EXPECT_EQ(answer.body, body) << response.status;
    EXPECT_EQ(answer.error, error) << response.status;
  }
}

class RequestTest : public zelvane::testing::EngineTest {
public:
  RequestTest() {
    engine().set_network(m_http, m_pictures);
    m_scope.bind(engine().scheduler(), "test");
  }
  RequestTest(const RequestTest&) = delete;
  RequestTest& operator=(const RequestTest&) = delete;
  RequestTest(RequestTest&&) = delete;
  RequestTest& operator=(RequestTest&&) = delete;
  // Running requests are cancelled first because they write to m_answer. The engine belongs to the
  // base class and outlives the members here, so it must let go of m_http before that is
  // destroyed.
  ~RequestTest() override {
    m_scope.cancel_all();
    engine().use_offline_network();
  }

protected:
  // The lambda takes the task and the target as parameters and captures nothing, because the
  // lambda object is gone after this statement while its coroutine may still be waiting.
  // Parameters live in the coroutine's own frame.
  void start(Task<Answer> request) {
    m_scope.start([](Task<Answer> sent, std::optional<Answer>& into) -> Task<> {
      into = co_await std::move(sent);
    }(std::move(request), m_answer));
  }

  testing::HeldHttpClient m_http;
  // Built from m_http, so it has to be declared after it.
  PictureDownloader m_pictures{m_http, m_folder / "pictures"};
  TaskScope m_scope;
  std::optional<Answer> m_answer;
};

// Making the request does no work by itself; the first co_await sends it. A task that is dropped
// without being awaited therefore never reaches the backend.
TEST_F(RequestTest, NothingIsSentUntilTheRequestIsAwaited) {
  auto request = backend::get(engine(), "http://h/x");
  EXPECT_TRUE(m_http.requests().empty());
  start(std::move(request));
  ASSERT_EQ(m_http.requests().size(), 1U);
  EXPECT_EQ(m_http.last().method, "GET");
}

TEST_F(RequestTest, PostsTheBodyAndDeliversTheAnswerBetweenFrames) {
  start(post_json(engine(), "http://h/center2gen?call=login", R"({"username":"a"})"));
  ASSERT_EQ(m_http.requests().size(), 1U);
  EXPECT_EQ(m_http.last().method, "POST");
  EXPECT_EQ(m_http.last().body, R"({"username":"a"})");
  m_http.answer_last(200, R"({"tokenId":"t"})");
  // The client already has its answer here, but the waiting coroutine goes on only when a frame is
  // turned.
  EXPECT_FALSE(m_answer);
  run_frames(1);
  ASSERT_TRUE(m_answer);
  EXPECT_TRUE(m_answer->succeeded());
  EXPECT_EQ(m_answer->body, R"({"tokenId":"t"})");
}

TEST_F(RequestTest, ABackendThatNeverAnswersFailsAfterTheTimeout) {
  start(backend::get(engine(), "http://h/vrell/verifuser.php?user=x"));
  // At 60 frames a second, 15 seconds are 900 frames. The test stops at 898, where nothing may
  // have happened yet, and four more bring it to 902, past the limit, so a frame of rounding
  // either way does no harm.
  const int frames_before_timeout = static_cast<int>(k_request_timeout_seconds * 60.0) - 2;
  run_frames(frames_before_timeout);
  EXPECT_FALSE(m_answer);
  run_frames(4);
  ASSERT_TRUE(m_answer);
  EXPECT_TRUE(m_answer->failed());
  EXPECT_EQ(m_answer->error, "no answer within 15 s");
  // The answer that comes after the timeout changes nothing.
  m_http.answer_last(200, "true");
  run_frames(1);
  EXPECT_TRUE(m_answer->failed());
}

TEST_F(RequestTest, AnAnswerBeforeTheTimeoutEndsTheDeadlineToo) {
  start(backend::get(engine(), "http://h/x"));
  m_http.answer_last(409, "USERNAME_ERROR");
  run_frames(1);
  ASSERT_TRUE(m_answer);
  EXPECT_TRUE(m_answer->refused());
  EXPECT_EQ(m_answer->body, "USERNAME_ERROR");
  // Nothing may be left running or waiting: a deadline that outlived its answer would still show
  // up in one of these two counts.
  EXPECT_EQ(m_scope.running(), 0U);
  EXPECT_EQ(engine().scheduler().pending_waits(), 0U);
}

} // namespace
} // namespace zelvane::backend
