/*
 * Makes the responses for requests that get no answer, words failed ones and strips addresses for
 * the log. Both request kinds of the client without a backend end in refuse, which queues the
 * failure and returns the completion.
 */
#include "platform/net/http_client.hpp"

#include "platform/core/log.hpp"

#include <utility>

namespace zelvane {

HttpResponse HttpResponse::failure(std::string message) {
  HttpResponse response;
  response.outcome = Outcome::network_error;
  response.error = std::move(message);
  return response;
}

std::string HttpResponse::error_text() const {
  if (network_error()) {
    return error;
  }
  if (error_status()) {
    return "HTTP " + std::to_string(status);
  }
  return {};
}

Completion<HttpResponse> NoBackendHttpClient::get(std::string url) { return refuse(url); }

Completion<HttpResponse> NoBackendHttpClient::post_json(std::string url, std::string /*body*/,
                                                        std::vector<HttpHeader> /*headers*/) {
  return refuse(url);
}

Completion<HttpResponse> NoBackendHttpClient::refuse(std::string_view url) {
  log().debug("request to " + address_for_log(url) + " not sent: " + std::string(k_message));
  Completion<HttpResponse> result;
  // Delivered like any answer, between frames, so that offline play takes the same paths.
  m_main_thread.begin_work().post(
      [result] { result.complete(HttpResponse::failure(std::string(k_message))); });
  return result;
}

// After the scheme, "me@host/a@b?k=1" is first cut to "me@host/a@b"; its first slash is at 7 and
// the last "@" before that at 2, so "host/a@b" is left.
std::string address_for_log(std::string_view url) {
  const auto scheme_end = url.find("://");
  std::string_view scheme;
  std::string_view rest = url;
  if (scheme_end != std::string_view::npos) {
    scheme = url.substr(0, scheme_end + 3);
    rest = url.substr(scheme_end + 3);
  }
  // Cut before looking for "@": in "host?to=a@b" the "@" would otherwise pass for the end of user
  // information and the host would be lost.
  const auto cut = rest.find_first_of("?#");
  rest = rest.substr(0, cut);
  if (!scheme.empty()) {
    // User information ends at the last "@" before the path; the path itself may hold "@".
    const auto authority_end = rest.find('/');
    const auto at = rest.substr(0, authority_end).rfind('@');
    if (at != std::string_view::npos) {
      rest = rest.substr(at + 1);
    }
  }
  return std::string(scheme) + std::string(rest);
}

} // namespace zelvane
