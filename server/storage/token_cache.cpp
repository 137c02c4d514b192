/*
 * Resolves a token to its account through a bounded map that evicts the least recently used token.
 * account() tries the remembered id and compares stamps; on a mismatch it forgets the token, looks
 * it up on the session and remembers the result. m_tokens, m_uses and m_by_account change together
 * under m_mutex, which is not held during session reads.
 */
#include "server/storage/token_cache.hpp"

#include <algorithm>
#include <cstring>

namespace zelvane::server {

std::size_t TokenCache::HashOfToken::operator()(const TokenHash& token) const {
  // A token hash is uniformly spread already: its first bytes serve.
  std::size_t key = 0;
  std::memcpy(&key, token.data(), sizeof key);
  return key;
}

// At least 1, since remember() evicts m_uses.back() when full, and with a capacity of 0 that list
// could be empty.
TokenCache::TokenCache(std::size_t capacity) : m_capacity(std::max<std::size_t>(capacity, 1)) {}

std::optional<Account> TokenCache::account(StorageSession& session, const TokenHash& token) {
  if (const auto known = find(token)) {
    auto account = session.account_by_id(known->account_id);
    if (account && account->token_stamp == known->token_stamp) {
      return account;
    }
    forget(token);
  }
  auto account = session.account_by_token(token);
  if (account) {
    remember(token, {account->id, account->token_stamp});
  }
  return account;
}

std::optional<std::int64_t> TokenCache::known_account(const TokenHash& token) {
  const auto known = find(token);
  return known ? std::optional(known->account_id) : std::nullopt;
}

std::optional<TokenCache::Owner> TokenCache::find(const TokenHash& token) {
  const std::scoped_lock lock(m_mutex);
  const auto found = m_tokens.find(token);
  if (found == m_tokens.end()) {
    return std::nullopt;
  }
  // Splicing relinks the node without copying it, so the iterator stored in the entry stays valid.
  m_uses.splice(m_uses.begin(), m_uses, found->second.use);
  return found->second.owner;
}

void TokenCache::remember(const TokenHash& token, Owner owner) {
  const std::scoped_lock lock(m_mutex);
  if (const auto found = m_tokens.find(token); found != m_tokens.end()) {
    // Two callers can miss on the same token and both remember it; dropping the earlier entry
    // keeps it from being listed twice.
    erase(found);
  }
  if (m_tokens.size() >= m_capacity) {
    erase(m_tokens.find(m_uses.back()));
  }
  m_uses.push_front(token);
  m_tokens.emplace(token, Entry{owner, m_uses.begin()});
  m_by_account[owner.account_id].push_back(token);
}

void TokenCache::forget(const TokenHash& token) {
  const std::scoped_lock lock(m_mutex);
  if (const auto found = m_tokens.find(token); found != m_tokens.end()) {
    erase(found);
  }
}

void TokenCache::forget_account(std::int64_t account_id) {
  const std::scoped_lock lock(m_mutex);
  const auto tokens = m_by_account.find(account_id);
  if (tokens == m_by_account.end()) {
    return;
  }
  // Walks a copy, because erase() shortens this vector and, with its last token, removes it from
  // m_by_account.
  for (const TokenHash& token : std::vector<TokenHash>(tokens->second)) {
    if (const auto found = m_tokens.find(token); found != m_tokens.end()) {
      erase(found);
    }
  }
}

void TokenCache::erase(std::unordered_map<TokenHash, Entry, HashOfToken>::iterator found) {
  const auto owner = m_by_account.find(found->second.owner.account_id);
  if (owner != m_by_account.end()) {
    std::erase(owner->second, found->first);
    if (owner->second.empty()) {
      m_by_account.erase(owner);
    }
  }
  // The list node goes first: its iterator is read from the entry that the next line destroys.
  m_uses.erase(found->second.use);
  m_tokens.erase(found);
}

} // namespace zelvane::server
