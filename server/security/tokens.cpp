/*
 * Makes random account tokens and the hashes they are stored under. The hash is taken over the 64
 * digits as text, not over the 32 bytes they stand for.
 */
#include "server/security/tokens.hpp"

#include "server/security/sodium.hpp"

#include <sodium.h>

#include <algorithm>
#include <array>

namespace zelvane::server {

namespace {

constexpr std::size_t k_token_bytes = 32;
constexpr std::size_t k_token_length = 2 * k_token_bytes;

bool lowercase_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

} // namespace

std::string new_token() {
  ensure_sodium();
  std::array<unsigned char, k_token_bytes> bytes{};
  randombytes_buf(bytes.data(), bytes.size());
  // The extra character is for the null that sodium_bin2hex writes after the digits; pop_back then
  // removes it.
  std::string text(k_token_length + 1, '\0');
  sodium_bin2hex(text.data(), text.size(), bytes.data(), bytes.size());
  text.pop_back();
  sodium_memzero(bytes.data(), bytes.size());
  return text;
}

std::optional<TokenHash> token_hash(std::string_view token) {
  // Uppercase digits are refused too, and a malformed text costs no hash.
  if (token.size() != k_token_length || !std::all_of(token.begin(), token.end(), lowercase_hex)) {
    return std::nullopt;
  }
  ensure_sodium();
  TokenHash hash{};
  crypto_generichash(hash.data(), hash.size(),
                     static_cast<const unsigned char*>(static_cast<const void*>(token.data())),
                     token.size(), nullptr, 0);
  return hash;
}

} // namespace zelvane::server
