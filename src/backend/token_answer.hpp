#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelvane::backend {

// A token travels in queries and in "||"-joined params, so only a short run of the characters
// an address carries as they are (letters, digits, "-._~": hexadecimal and base64url tokens)
// is taken as one. Anything else in a success answer (an error page, an empty or a cut body)
// is no token, and nothing is stored.
inline constexpr std::size_t k_longest_token = 512;
bool is_token_text(std::string_view text);

// The login answer: a JSON object whose string member `tokenId` is a token.
std::optional<std::string> token_of_login(std::string_view body);
// The sign-up answer: the whole body is the token.
std::optional<std::string> token_of_sign_up(std::string_view body);

} // namespace zelvane::backend
