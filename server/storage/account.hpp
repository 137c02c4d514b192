#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zelvane::server {

inline constexpr int k_collection_count = 7; // "001" to "007"
inline constexpr int k_special_count = 5;    // "901" to "905"

// One player's progress as the backend keeps it; the rules change a copy and the storage
// writes it back inside the request's transaction.
struct Account {
  std::int64_t id = 0;
  std::string name;
  bool guest = false;
  std::int64_t money = 0;
  int level = 1;
  int experience = 0;
  // Stars bought per collection, "001" first.
  std::array<int, k_collection_count> stars{};
  // Special packs opened per kind, "901" first.
  std::array<int, k_special_count> specials_opened{};
  // The Central European calendar day ("YYYY-MM-DD") of the last daily pack, and how many
  // daily packs were opened on it.
  std::string daily_day;
  int daily_opened = 0;
  // The earnings of the latest opening, and whether they may still be doubled.
  std::int64_t last_earnings = 0;
  bool double_available = false;
  // Drawn anew when the account is created and whenever its tokens are revoked, so that a
  // token remembered with the account's stamp is known to be stale when the stamp differs
  // (see TokenCache). No rule reads it.
  std::int64_t token_stamp = 0;
  // The packs opened, of every kind: the number of the latest opening in the history.
  std::int64_t openings = 0;
};

// A stored card and how many copies the player holds.
struct StoredCard {
  std::string collection_id;
  int number = 0;
  int count = 0;
};

// What the login needs of an account: its id, its argon2id hash, whether it is a guest.
struct Credentials {
  std::int64_t id = 0;
  std::string password_hash;
  bool guest = false;
};

enum class LeaderboardMode { money, level };

struct LeaderboardRow {
  std::string name;
  std::int64_t value = 0;
};

} // namespace zelvane::server
