#include "net_fixture.hpp"
#include "test_http_server.hpp"

#include "app/make_http_client.hpp"
#include "platform/net/curl/curl_http_client.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace zelvane::testing {
namespace {

// Answers /text with a word, /echo with what it was sent, /moved with a redirect to /text,
// /big with 4096 bytes, /hold never, and anything else with 404.
std::optional<CannedAnswer> routes(const SeenRequest& request) {
  const auto path = request.target.substr(0, request.target.find('?'));
  if (path == "/text") {
    return CannedAnswer{200, "hello", {}};
  }
  if (path == "/echo") {
    return CannedAnswer{200, request.body, {}};
  }
  if (path == "/moved") {
    return CannedAnswer{302, "", {{"Location", "/text"}}};
  }
  if (path == "/big") {
    return CannedAnswer{200, std::string(4096, 'x'), {}};
  }
  if (path == "/hold") {
    return std::nullopt;
  }
  return CannedAnswer{404, "NOT_FOUND", {}};
}

class HttpClientTest : public NetTest {
protected:
  TestHttpServer m_server{routes};
};

TEST_F(HttpClientTest, GetAnswersWithStatusAndText) {
  CurlHttpClient client(main_thread());
  const auto response = await_response(client.get(m_server.url("/text?call=x&params=a%7Cb")));
  EXPECT_FALSE(response.failed()) << response.error_text();
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, "hello");
  EXPECT_EQ(response.error_text(), "");
  ASSERT_EQ(m_server.requests().size(), 1U);
  EXPECT_EQ(m_server.requests()[0].method, "GET");
  EXPECT_EQ(m_server.requests()[0].target, "/text?call=x&params=a%7Cb");
}

TEST_F(HttpClientTest, PostSendsTheBodyAsJsonWithTheHeaders) {
  CurlHttpClient client(main_thread());
  // Longer than 1 KB, where libcurl would otherwise wait for "100 Continue".
  const std::string body = R"({"username":"a","password":")" + std::string(2000, 'p') + R"("})";
  const auto response = await_response(
      client.post_json(m_server.url("/echo"), body, {{"X-Client", "zelvane"}, {"X-Empty", ""}}));
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, body);
  ASSERT_EQ(m_server.requests().size(), 1U);
  const auto seen = m_server.requests()[0];
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.body, body);
  EXPECT_EQ(seen.header("content-type"), "application/json");
  EXPECT_EQ(seen.header("x-client"), "zelvane");
  EXPECT_TRUE(seen.headers.contains("x-empty"));
  EXPECT_FALSE(seen.headers.contains("expect"));
}

TEST_F(HttpClientTest, PostKeepsTheCallersOwnContentType) {
  CurlHttpClient client(main_thread());
  await_response(client.post_json(m_server.url("/echo"), "{}", {{"content-type", "text/plain"}}));
  ASSERT_EQ(m_server.requests().size(), 1U);
  EXPECT_EQ(m_server.requests()[0].header("content-type"), "text/plain");
}

TEST_F(HttpClientTest, ErrorStatusIsAnAnswerNotANetworkError) {
  CurlHttpClient client(main_thread());
  const auto response = await_response(client.get(m_server.url("/missing")));
  EXPECT_FALSE(response.network_error());
  EXPECT_TRUE(response.error_status());
  EXPECT_TRUE(response.failed());
  EXPECT_EQ(response.status, 404);
  EXPECT_EQ(response.body, "NOT_FOUND");
  EXPECT_EQ(response.error_text(), "HTTP 404");
}

TEST_F(HttpClientTest, RedirectsAreFollowed) {
  CurlHttpClient client(main_thread());
  const auto response = await_response(client.get(m_server.url("/moved")));
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, "hello");
}

struct NetworkFailure {
  const char* name;
  std::function<std::string(const TestHttpServer&)> address;
  std::vector<HttpHeader> headers;
  HttpLimits limits;
  bool reaches_server;
};

HttpLimits short_timeout() {
  HttpLimits limits;
  limits.timeout = std::chrono::milliseconds(300);
  return limits;
}

HttpLimits small_answers() {
  HttpLimits limits;
  limits.max_answer_bytes = 1024;
  return limits;
}

std::string refused(const TestHttpServer& /*server*/) {
  return "http://127.0.0.1:" + std::to_string(unused_port()) + "/vrell/x.php?token=secret";
}

void PrintTo(const NetworkFailure& failure, std::ostream* out) { *out << failure.name; }

class NetworkFailureTest : public HttpClientTest,
                           public ::testing::WithParamInterface<NetworkFailure> {};

TEST_P(NetworkFailureTest, EndsAsANetworkErrorWithAMessage) {
  const auto& failure = GetParam();
  CurlHttpClient client(main_thread(), failure.limits);
  const auto response =
      await_response(client.post_json(failure.address(m_server), "{}", failure.headers));
  EXPECT_TRUE(response.network_error());
  EXPECT_TRUE(response.failed());
  EXPECT_EQ(response.status, 0);
  EXPECT_FALSE(response.error.empty());
  EXPECT_EQ(response.error_text(), response.error);
  EXPECT_EQ(m_server.requests().size(), failure.reaches_server ? 1U : 0U);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NetworkFailureTest,
    ::testing::Values(
        NetworkFailure{"ConnectionRefused", refused, {}, {}, false},
        NetworkFailure{"NotHttp",
                       [](const TestHttpServer&) { return std::string("ftp://127.0.0.1/x"); },
                       {},
                       {},
                       false},
        NetworkFailure{
            "NoAddress", [](const TestHttpServer&) { return std::string(); }, {}, {}, false},
        NetworkFailure{"Timeout",
                       [](const TestHttpServer& server) { return server.url("/hold"); },
                       {},
                       short_timeout(),
                       true},
        NetworkFailure{"AnswerTooLarge",
                       [](const TestHttpServer& server) { return server.url("/big"); },
                       {},
                       small_answers(),
                       true},
        NetworkFailure{"LineBreakInAHeader",
                       [](const TestHttpServer& server) { return server.url("/echo"); },
                       {{"X-Token", "a\r\nX-Admin: 1"}},
                       {},
                       false},
        NetworkFailure{"HeaderNameWithAColon",
                       [](const TestHttpServer& server) { return server.url("/echo"); },
                       {{"X-A: b", "c"}},
                       {},
                       false}),
    [](const ::testing::TestParamInfo<NetworkFailure>& test_case) { return test_case.param.name; });

TEST_F(HttpClientTest, NetworkErrorsAreLoggedWithoutTheQuery) {
  CurlHttpClient client(main_thread());
  const auto address = refused(m_server);
  await_response(client.get(address));
  const auto without_query = address.substr(0, address.find('?'));
  EXPECT_TRUE(logged("GET " + without_query + " failed: "));
  EXPECT_FALSE(logged("secret"));
}

TEST_F(HttpClientTest, AnswersArriveOnlyInAFrameOnTheMainThread) {
  CurlHttpClient client(main_thread());
  std::optional<std::thread::id> resumed_on;
  auto request = client.get(m_server.url("/text"));
  m_tasks.start(
      [](Completion<HttpResponse> answer, std::optional<std::thread::id>& thread) -> Task<> {
        co_await answer;
        thread = std::this_thread::get_id();
      }(request, resumed_on));
  EXPECT_FALSE(main_thread().idle()) << "the request counts as in flight";
  ASSERT_TRUE(wait_until_posted());
  EXPECT_FALSE(resumed_on.has_value()) << "the answer waits for the next frame";
  EXPECT_FALSE(main_thread().idle()) << "an answer not yet delivered is still in flight";
  engine().run_frame(1.0 / 60.0);
  EXPECT_EQ(resumed_on, std::this_thread::get_id());
  EXPECT_TRUE(main_thread().idle());
}

TEST_F(HttpClientTest, ClosingTheClientEndsRequestsInFlight) {
  std::optional<HttpResponse> response;
  {
    CurlHttpClient client(main_thread());
    auto request = client.get(m_server.url("/hold"));
    m_tasks.start([](Completion<HttpResponse> answer, std::optional<HttpResponse>& out) -> Task<> {
      out = co_await answer;
    }(request, response));
    ASSERT_TRUE(run_until([&] { return !m_server.requests().empty(); }));
  }
  ASSERT_TRUE(run_until([&] { return response.has_value(); }));
  EXPECT_TRUE(response->network_error());
  EXPECT_EQ(response->error, "the HTTP client was closed");
}

TEST_F(HttpClientTest, NoBackendFailsEveryRequestBetweenFrames) {
  NoBackendHttpClient client(main_thread());
  const std::vector<Completion<HttpResponse>> requests = {
      client.get(m_server.url("/text")), client.post_json(m_server.url("/echo"), "{}", {})};
  EXPECT_EQ(main_thread().in_flight(), 0U) << "answered at once";
  for (const auto& request : requests) {
    EXPECT_FALSE(request.done()) << "but delivered only in a frame";
  }
  for (const auto& request : requests) {
    const auto response = await_response(request);
    EXPECT_TRUE(response.network_error());
    EXPECT_EQ(response.error, NoBackendHttpClient::k_message);
  }
  EXPECT_TRUE(m_server.requests().empty());
}

TEST_F(HttpClientTest, SettingsChooseTheClient) {
  Settings offline;
  offline.backend = BackendMode::none;
  Settings remote;
  remote.backend = BackendMode::remote;
  EXPECT_TRUE(await_response(make_http_client(offline, main_thread())->get(m_server.url("/text")))
                  .network_error());
  EXPECT_EQ(
      await_response(make_http_client(remote, main_thread())->get(m_server.url("/text"))).body,
      "hello");
}

struct LoggedAddress {
  const char* address;
  const char* logged;
};

class AddressForLogTest : public ::testing::TestWithParam<LoggedAddress> {};

TEST_P(AddressForLogTest, KeepsSchemeHostAndPathOnly) {
  EXPECT_EQ(address_for_log(GetParam().address), GetParam().logged);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AddressForLogTest,
    ::testing::Values(LoggedAddress{"https://game.example/vrell/test_v5.php?token=abc&booster=003",
                                    "https://game.example/vrell/test_v5.php"},
                      LoggedAddress{
                          "http://127.0.0.1:8080/center2gen?call=openpack&params=003||tok||0",
                          "http://127.0.0.1:8080/center2gen"},
                      LoggedAddress{"http://user:password@game.example/center#part",
                                    "http://game.example/center"},
                      LoggedAddress{"http://game.example/a@b/c?x=@", "http://game.example/a@b/c"},
                      LoggedAddress{"http://user@game.example?token=abc", "http://game.example"},
                      LoggedAddress{"cards/003/1.jpg?t=1", "cards/003/1.jpg"},
                      LoggedAddress{"", ""}));

} // namespace
} // namespace zelvane::testing
