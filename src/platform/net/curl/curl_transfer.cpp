/*
 * Carries one HTTP request through a libcurl easy handle, from its options to the response posted
 * to the main thread. The constructor either prepares the handle or leaves a refusal, which has to
 * be checked before the handle is used. During the transfer receive() gathers the body up to the
 * limit; afterwards finish() makes a response or an error message of the result. Both finish() and
 * fail() end in deliver(), which posts through the ticket, so a transfer is to be ended by one of
 * them, once.
 */
#include "platform/net/curl/curl_transfer.hpp"

#include "platform/core/log.hpp"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

namespace zelvane {

namespace {

// Takes printable characters other than spaces and colons: "X-Trace" passes, while "X Trace", "X:"
// and an empty name do not. The cast is needed because isgraph is undefined for negative values.
bool is_header_name(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return std::isgraph(byte) != 0 && c != ':';
  });
}

// A line break in a value would end the header and let the rest pose as headers of its own.
bool is_header_value(std::string_view value) {
  // The length is given because a view made from the literal alone would stop at the zero byte and
  // leave it out of the search.
  return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

bool names_content_type(const std::vector<HttpHeader>& headers) {
  return std::any_of(headers.begin(), headers.end(), [](const HttpHeader& header) {
    return std::equal(
        header.name.begin(), header.name.end(), std::string_view("content-type").begin(),
        std::string_view("content-type").end(),
        [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
  });
}

long milliseconds_of(std::chrono::milliseconds duration) {
  return static_cast<long>(duration.count());
}

} // namespace

CurlTransfer::CurlTransfer(HttpRequest request, const HttpLimits& limits,
                           MainThreadQueue::Ticket ticket, Completion<HttpResponse> completion)
    : m_request(std::move(request)), m_max_answer_bytes(limits.max_answer_bytes),
      m_ticket(std::move(ticket)), m_completion(std::move(completion)), m_handle(curl_easy_init()) {
  if (m_handle == nullptr) {
    m_refusal = "libcurl could not start a request";
    return;
  }
  set_up(limits);
  add_headers();
}

// The handle goes first, as it still refers to the header list. Freeing a null list does nothing,
// which covers a transfer refused before it had headers.
CurlTransfer::~CurlTransfer() {
  if (m_handle != nullptr) {
    curl_easy_cleanup(m_handle);
  }
  curl_slist_free_all(m_headers);
}

void CurlTransfer::set_up(const HttpLimits& limits) {
  curl_easy_setopt(m_handle, CURLOPT_URL, m_request.url.c_str());
  // Signals would reach the whole game; timeouts work without them on the worker thread.
  curl_easy_setopt(m_handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(m_handle, CURLOPT_CONNECTTIMEOUT_MS, milliseconds_of(limits.connect_timeout));
  curl_easy_setopt(m_handle, CURLOPT_TIMEOUT_MS, milliseconds_of(limits.timeout));
  curl_easy_setopt(m_handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(m_handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(m_handle, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(m_handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(m_handle, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(m_handle, CURLOPT_USERAGENT, "zelvane");
  // libcurl keeps this pointer and the `this` given below, so the transfer must stay at the same
  // address for as long as the handle is in use.
  curl_easy_setopt(m_handle, CURLOPT_ERRORBUFFER, m_error.data());
  curl_easy_setopt(m_handle, CURLOPT_WRITEFUNCTION, &CurlTransfer::receive);
  curl_easy_setopt(m_handle, CURLOPT_WRITEDATA, this);
  if (m_request.method == HttpRequest::Method::post) {
    curl_easy_setopt(m_handle, CURLOPT_POST, 1L);
    // libcurl does not copy the body, so m_request.body must stay unchanged until the transfer
    // ends. The explicit size lets a body with zero bytes in it go out whole.
    curl_easy_setopt(m_handle, CURLOPT_POSTFIELDS, m_request.body.data());
    curl_easy_setopt(m_handle, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(m_request.body.size()));
  }
}

void CurlTransfer::add_headers() {
  std::vector<std::string> lines;
  if (m_request.method == HttpRequest::Method::post) {
    if (!names_content_type(m_request.headers)) {
      lines.emplace_back("Content-Type: application/json");
    }
    // Without this, libcurl holds larger bodies back for a second waiting for "100 Continue".
    lines.emplace_back("Expect:");
  }
  for (const auto& header : m_request.headers) {
    if (!is_header_name(header.name) || !is_header_value(header.value)) {
      // One bad header refuses the whole request instead of being left out.
      m_refusal = "the header \"" + header.name + "\" is not a valid header";
      return;
    }
    // "Name;" is libcurl's form for a header with an empty value; "Name:" would remove it.
    lines.push_back(header.value.empty() ? header.name + ";" : header.name + ": " + header.value);
  }
  for (const auto& line : lines) {
    // On failure the append returns null and leaves the old list as it was, so m_headers is
    // replaced only on success and the destructor can still free it.
    auto* longer = curl_slist_append(m_headers, line.c_str());
    if (longer == nullptr) {
      m_refusal = "libcurl could not hold the headers";
      return;
    }
    m_headers = longer;
  }
  curl_easy_setopt(m_handle, CURLOPT_HTTPHEADER, m_headers);
}

std::size_t CurlTransfer::receive(char* bytes, std::size_t size, std::size_t count, void* self) {
  auto& transfer = *static_cast<CurlTransfer*>(self);
  const auto length = size * count;
  // Checked before appending, so the stored body never exceeds the limit. With the default of
  // 33554432 bytes, a body of exactly that size passes and one more byte ends the transfer.
  if (transfer.m_answer.size() + length > transfer.m_max_answer_bytes) {
    transfer.m_answer_too_large = true;
    // Fewer bytes than given makes libcurl end the transfer with a write error.
    return 0;
  }
  transfer.m_answer.append(bytes, length);
  return length;
}

void CurlTransfer::finish(CURLcode result) {
  if (result != CURLE_OK) {
    // An oversized body comes back as a plain write error, so its own flag is looked at first;
    // then libcurl's detailed message is preferred to the general text for the code.
    if (m_answer_too_large) {
      fail("the answer is larger than " + std::to_string(m_max_answer_bytes) + " bytes");
    } else if (m_error.front() != '\0') {
      fail(m_error.data());
    } else {
      fail(curl_easy_strerror(result));
    }
    return;
  }
  // A status such as 404 also arrives here, since libcurl counts any completed exchange as a
  // success unless told otherwise; the caller has to look at the status.
  long status = 0;
  curl_easy_getinfo(m_handle, CURLINFO_RESPONSE_CODE, &status);
  HttpResponse response;
  response.status = static_cast<int>(status);
  response.body = std::move(m_answer);
  deliver(std::move(response));
}

void CurlTransfer::fail(std::string message) { deliver(HttpResponse::failure(std::move(message))); }

void CurlTransfer::deliver(HttpResponse response) {
  const auto* method = m_request.method == HttpRequest::Method::get ? "GET " : "POST ";
  // The closure owns all it needs, so the transfer may be destroyed as soon as this returns. It is
  // mutable because the answer is moved out of it.
  m_ticket.post([completion = m_completion, answer = std::move(response),
                 what = method + address_for_log(m_request.url)]() mutable {
    if (answer.network_error()) {
      log().debug(what + " failed: " + answer.error);
    }
    completion.complete(std::move(answer));
  });
}

} // namespace zelvane
