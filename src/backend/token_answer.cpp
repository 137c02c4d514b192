/*
 * Extracts the account token from the two kinds of success answer. Login wraps it in JSON and
 * sign-up sends it bare, but both pass through is_token_text, so the same limits hold for either.
 */
#include "backend/token_answer.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace zelvane::backend {

bool is_token_text(std::string_view text) {
  // Length 1 to 512. The empty text needs its own test, since all_of would accept it. The plain
  // ranges keep the result independent of the locale.
  return !text.empty() && text.size() <= k_longest_token &&
         std::ranges::all_of(text, [](char character) {
           return (character >= 'a' && character <= 'z') ||
                  (character >= 'A' && character <= 'Z') ||
                  (character >= '0' && character <= '9') || character == '-' || character == '.' ||
                  character == '_' || character == '~';
         });
}

std::optional<std::string> token_of_login(std::string_view body) {
  // Parsing does not throw here: a body that is not JSON gives a value that is no object.
  const auto document = nlohmann::json::parse(body, nullptr, false);
  if (!document.is_object()) {
    return std::nullopt;
  }
  const auto found = document.find("tokenId");
  if (found == document.end() || !found->is_string()) {
    return std::nullopt;
  }
  auto token = found->get<std::string>();
  if (!is_token_text(token)) {
    return std::nullopt;
  }
  return token;
}

std::optional<std::string> token_of_sign_up(std::string_view body) {
  // Nothing is trimmed: a token in quotes or followed by a line break is refused.
  if (!is_token_text(body)) {
    return std::nullopt;
  }
  return std::string(body);
}

} // namespace zelvane::backend
