#pragma once

#include "server/storage/account.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelvane::server {

// The SQL of one leaderboard order over the accounts whose first key is at least `floor` (all
// of them for nullopt), the same for both stores. A floor is written into the text as a
// number: a store uses a partial index only for a statement whose condition it can match with
// the index's own when it plans the statement, before any value is bound.
struct LeaderboardOrder {
  std::string_view mode;
  std::string_view first_key;
  std::string_view order_by;

  // The order's index over the accounts from `floor` on.
  std::string index_name(std::optional<std::int64_t> floor) const;
  // " WHERE money >= 40000", or "".
  std::string condition(std::optional<std::int64_t> floor) const;
  // The first rows, name and first key, as many as the value `limit` names ("?1", "$1").
  std::string top(std::optional<std::int64_t> floor, std::string_view limit) const;
};

const LeaderboardOrder& leaderboard_order(LeaderboardMode mode);

} // namespace zelvane::server
