#include "server/security/publish_key.hpp"

#include "server/security/sodium.hpp"

#include <sodium.h>

namespace zelvane::server {

namespace {

constexpr std::string_view k_scheme = "Bearer ";

std::string_view without_final_line_break(std::string_view text) {
  while (text.ends_with('\n') || text.ends_with('\r')) {
    text.remove_suffix(1);
  }
  return text;
}

} // namespace

std::optional<PublishKey> PublishKey::from_text(std::string_view text) {
  const auto key = without_final_line_break(text);
  if (key.empty()) {
    return std::nullopt;
  }
  return PublishKey(hash_of(key));
}

// Both sides are hashed to the same length first: comparing the texts themselves would end
// early at a length that differs.
PublishKey::Hash PublishKey::hash_of(std::string_view key) {
  ensure_sodium();
  Hash hash{};
  crypto_generichash(hash.data(), hash.size(),
                     static_cast<const unsigned char*>(static_cast<const void*>(key.data())),
                     key.size(), nullptr, 0);
  return hash;
}

bool PublishKey::authorizes(std::string_view authorization) const {
  if (!authorization.starts_with(k_scheme)) {
    return false;
  }
  const Hash given = hash_of(authorization.substr(k_scheme.size()));
  return sodium_memcmp(given.data(), m_hash.data(), m_hash.size()) == 0;
}

} // namespace zelvane::server
