/*
 * Answers HTTP requests for tests on one background thread, which accepts a connection, reads a
 * request, records it, asks the answerer and writes the reply. The recorded requests and the stop
 * flag are shared with the test's thread and guarded by one mutex. The sockets live in a separate
 * struct, which keeps Asio out of the header.
 */
#include "test_http_server.hpp"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <cctype>
#include <sys/socket.h>

namespace zelvane::testing {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

std::string lower_case(std::string_view text) {
  // `tolower` is undefined for negative values, hence the cast to unsigned char first.
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  });
  return lower;
}

tcp::endpoint loopback(std::uint16_t port) { return {asio::ip::make_address("127.0.0.1"), port}; }

} // namespace

std::string SeenRequest::header(const std::string& lower_case_name) const {
  // The lookup is exact and the keys were stored in lower case, so "Content-Type" finds nothing. A
  // missing header and an empty one both give an empty string.
  const auto found = headers.find(lower_case_name);
  return found == headers.end() ? std::string() : found->second;
}

struct TestHttpServer::Net {
  asio::io_context io;
  // Port 0 lets the system pick a free port, which the constructor then reads back.
  tcp::acceptor acceptor{io, loopback(0)};
  // Connections left unanswered, closed when the server stops.
  std::vector<tcp::socket> held;
};

// The thread is the last member declared, so everything `serve` uses is built before it starts.
TestHttpServer::TestHttpServer(Answerer answerer)
    : m_answerer(std::move(answerer)), m_net(std::make_unique<Net>()),
      m_port(m_net->acceptor.local_endpoint().port()), m_thread([this] { serve(); }) {}

TestHttpServer::~TestHttpServer() {
  {
    const std::lock_guard lock(m_mutex);
    m_stopping = true;
  }
  // Shutting the listening socket down ends the blocking accept with an error, and the thread
  // then sees the stop: unlike a wake-up connection, it needs nothing that could fail.
  ::shutdown(m_net->acceptor.native_handle(), SHUT_RDWR);
  m_thread.join();
}

std::string TestHttpServer::url(std::string_view target) const {
  return "http://127.0.0.1:" + std::to_string(m_port) + std::string(target);
}

std::vector<SeenRequest> TestHttpServer::requests() const {
  const std::lock_guard lock(m_mutex);
  return m_requests;
}

void TestHttpServer::serve() {
  while (true) {
    tcp::socket socket(m_net->io);
    boost::system::error_code error;
    m_net->acceptor.accept(socket, error);
    {
      const std::lock_guard lock(m_mutex);
      // Checked before the error, because a stop shows up as a failed accept; the other way round
      // the loop would retry forever.
      if (m_stopping) {
        return;
      }
    }
    if (error) {
      continue;
    }
    beast::flat_buffer buffer;
    http::request<http::string_body> request;
    http::read(socket, buffer, request, error);
    if (error) {
      continue;
    }
    SeenRequest seen{
        std::string(request.method_string()), std::string(request.target()), request.body(), {}};
    for (const auto& field : request) {
      const auto name = field.name_string();
      seen.headers[lower_case({name.data(), name.size()})] = std::string(field.value());
    }
    {
      const std::lock_guard lock(m_mutex);
      // Recorded before answering, so a client that has its answer also finds its request in the
      // list.
      m_requests.push_back(seen);
    }
    const auto answer = m_answerer(seen);
    if (!answer) {
      // Without this move the socket would close at the end of the iteration.
      m_net->held.push_back(std::move(socket));
      continue;
    }
    http::response<http::string_body> response{static_cast<http::status>(answer->status), 11};
    for (const auto& [name, value] : answer->headers) {
      response.set(name, value);
    }
    response.body() = answer->body;
    response.keep_alive(false);
    // Sets the content length from the body, so the body must be in place.
    response.prepare_payload();
    http::write(socket, response, error);
  }
}

std::uint16_t unused_port() {
  asio::io_context io;
  tcp::acceptor acceptor(io, loopback(0));
  return acceptor.local_endpoint().port();
}

} // namespace zelvane::testing
