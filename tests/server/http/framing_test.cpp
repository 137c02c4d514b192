#include "test_server.hpp"
#include "wire_client.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace zelvane::server::testing {
namespace {

// A request line and its fields, then a second request hidden where a reader that frames the
// first one differently would find a body or the next request.
std::string smuggling(const std::string& request_line, const std::string& fields) {
  const std::string hidden = "GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n";
  return request_line + "\r\n" + fields + "\r\n" + hidden;
}

TEST(HttpFraming, AmbiguousRequestsAreRefusedAndTheConnectionClosed) {
  TestServer server;
  const std::string post = "POST /center2gen?call=login HTTP/1.1";
  struct Case {
    const char* what;
    std::string bytes;
  };
  const std::vector<Case> cases{
      {"gzip", smuggling(post, "Host: x\r\nTransfer-Encoding: gzip\r\n")},
      {"identity", smuggling(post, "Host: x\r\nTransfer-Encoding: identity\r\n")},
      {"an unknown coding", smuggling(post, "Host: x\r\nTransfer-Encoding: zelvane\r\n")},
      {"chunked twice in one field", smuggling(post, "Host: x\r\nTransfer-Encoding: chunked, "
                                                     "chunked\r\n")},
      {"chunked then identity", smuggling(post, "Host: x\r\nTransfer-Encoding: chunked, "
                                                "identity\r\n")},
      {"chunked in two fields",
       smuggling(post, "Host: x\r\nTransfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n")},
      {"chunked beside a length",
       smuggling(post, "Host: x\r\nContent-Length: 0\r\nTransfer-Encoding: chunked\r\n")},
      {"chunked on HTTP/1.0",
       smuggling("POST /center2gen?call=login HTTP/1.0", "Transfer-Encoding: chunked\r\n")},
      {"HTTP/1.1 without Host", smuggling("GET /healthz HTTP/1.1", "")},
      {"two Host fields", smuggling("GET /healthz HTTP/1.1", "Host: x\r\nHost: y\r\n")},
      {"a folded field", smuggling("GET /healthz HTTP/1.1", "Host: x\r\nX-Note: a\r\n b\r\n")},
      {"a folded field by a tab",
       smuggling("GET /healthz HTTP/1.1", "Host: x\r\nX-Note: a\r\n\tb\r\n")},
      {"whitespace before the first field", smuggling("GET /healthz HTTP/1.1", " Host: x\r\n")},
  };
  for (const auto& entry : cases) {
    const auto read = send_and_read(server.http(), entry.bytes);
    EXPECT_EQ(read.statuses(), std::vector<unsigned>{400}) << entry.what << "\n" << read.text;
    EXPECT_TRUE(read.closed) << entry.what;
  }
  EXPECT_EQ(server.http().get("/healthz").body, "ok");
}

TEST(HttpFraming, PlainFramingsAreServed) {
  TestServer server;
  const std::string body = R"({"username":"nobody","password":"pw"})";
  std::ostringstream size;
  size << std::hex << body.size();
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<unsigned> statuses;
  };
  const std::vector<Case> cases{
      {"one final chunked",
       "POST /center2gen?call=login HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: Chunked \r\n\r\n" +
           size.str() + "\r\n" + body + "\r\n0\r\n\r\n" +
           "GET /healthz HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n",
       {401, 200}},
      {"a length",
       "POST /center2gen?call=login HTTP/1.1\r\nHost: x\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body,
       {401}},
      {"HTTP/1.0 without Host", "GET /healthz HTTP/1.0\r\n\r\n", {200}},
  };
  for (const auto& entry : cases) {
    const auto read = send_and_read(server.http(), entry.bytes);
    EXPECT_EQ(read.statuses(), entry.statuses) << entry.what << "\n" << read.text;
  }
}

} // namespace
} // namespace zelvane::server::testing
