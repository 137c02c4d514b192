#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zelvane::server {

// The key an operator publishes to the push topics with. Only its hash is kept, and a given
// key is compared with it in constant time, so that neither the time of an answer nor the
// process's memory tells the key.
class PublishKey {
public:
  // nullopt for an empty text; a final line break (as editors write one) is not part of it.
  static std::optional<PublishKey> from_text(std::string_view text);

  // Whether an Authorization header ("Bearer KEY") carries this key.
  bool authorizes(std::string_view authorization) const;

private:
  static constexpr std::size_t k_hash_bytes = 32;
  using Hash = std::array<unsigned char, k_hash_bytes>;
  explicit PublishKey(const Hash& hash) : m_hash(hash) {}
  static Hash hash_of(std::string_view key);

  Hash m_hash;
};

} // namespace zelvane::server
