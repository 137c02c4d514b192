#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zelvane::server {

class AnswerStream;

inline constexpr std::string_view k_plain_text = "text/plain; charset=utf-8";

// One answer: a status, a plain-text body (a word or the fields the game reads) and, for
// pictures, their type and caching headers.
struct Answer {
  unsigned status = 200;
  std::string body;
  std::string content_type{k_plain_text};
  std::vector<std::pair<std::string, std::string>> headers;
  // Set: an answer that stays open. `body` goes first, then each piece the stream gives, and
  // the connection ends with the stream.
  std::shared_ptr<AnswerStream> stream;
};

inline Answer text_answer(std::string body) {
  return Answer{200, std::move(body), std::string(k_plain_text), {}, nullptr};
}

// A refusal: a 4xx status and the exact word the game reads.
inline Answer refusal(unsigned status, std::string_view word) {
  return Answer{status, std::string(word), std::string(k_plain_text), {}, nullptr};
}

// The words of refusals that do not belong to one rule.
namespace words {
inline constexpr std::string_view bad_request = "BAD_REQUEST";
inline constexpr std::string_view unknown_call = "UNKNOWN_CALL";
inline constexpr std::string_view token_error = "TOKEN_ERROR";
inline constexpr std::string_view not_found = "NOT_FOUND";
inline constexpr std::string_view method_not_allowed = "METHOD_NOT_ALLOWED";
inline constexpr std::string_view gone = "GONE";
inline constexpr std::string_view too_large = "TOO_LARGE";
inline constexpr std::string_view headers_too_large = "HEADERS_TOO_LARGE";
inline constexpr std::string_view busy = "BUSY";
inline constexpr std::string_view server_error = "SERVER_ERROR";
} // namespace words

} // namespace zelvane::server
