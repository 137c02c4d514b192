#pragma once

#include "server/storage/storage.hpp"

#include <cstddef>
#include <cstdint>
#include <list>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace zelvane::server {

// Which account a token names, remembered by the write queue's changes so that the next change
// of the same player reads its account by id instead of looking the token up first. A
// remembered token is trusted only while the account it names still has the token stamp it had
// then: deleting the account, or revoking its tokens (a guest becoming a registered player),
// ends that, on this server or on any other one sharing the database. The least recently used
// tokens are forgotten first.
class TokenCache {
public:
  static constexpr std::size_t k_default_capacity = 65'536;

  explicit TokenCache(std::size_t capacity = k_default_capacity);

  // The token's account, read on `session` by id when the token is remembered and still
  // valid, else by the token; nullopt when no account has the token.
  std::optional<Account> account(StorageSession& session, const TokenHash& token);
  // The account the token was last known to name, if it is remembered: a guess, which
  // account() checks.
  std::optional<std::int64_t> known_account(const TokenHash& token);
  // Forgets every remembered token of the account (it was deleted, or its tokens revoked).
  void forget_account(std::int64_t account_id);

private:
  struct Owner {
    std::int64_t account_id = 0;
    std::int64_t token_stamp = 0;
  };
  struct HashOfToken {
    std::size_t operator()(const TokenHash& token) const;
  };
  struct Entry {
    Owner owner;
    std::list<TokenHash>::iterator use;
  };

  std::optional<Owner> find(const TokenHash& token);
  void remember(const TokenHash& token, Owner owner);
  void forget(const TokenHash& token);
  // With m_mutex held.
  void erase(std::unordered_map<TokenHash, Entry, HashOfToken>::iterator found);

  std::size_t m_capacity;
  std::mutex m_mutex;
  // Most recently used first.
  std::list<TokenHash> m_uses;
  std::unordered_map<TokenHash, Entry, HashOfToken> m_tokens;
  std::unordered_map<std::int64_t, std::vector<TokenHash>> m_by_account;
};

} // namespace zelvane::server
