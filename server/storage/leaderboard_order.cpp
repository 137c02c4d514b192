#include "server/storage/leaderboard_order.hpp"

namespace zelvane::server {

namespace {

// Ties: see RULES.md. The later-created account (the larger id) comes after.
constexpr LeaderboardOrder k_by_money{"money", "money",
                                      "money DESC, level DESC, experience DESC, id"};
constexpr LeaderboardOrder k_by_level{"level", "level",
                                      "level DESC, experience DESC, money DESC, id"};

} // namespace

std::string LeaderboardOrder::index_name(std::optional<std::int64_t> floor) const {
  // The index of every account keeps the name it had before floors existed.
  return "accounts_by_" + std::string(mode) +
         (floor ? "_from_" + std::to_string(*floor) : std::string("_named"));
}

std::string LeaderboardOrder::condition(std::optional<std::int64_t> floor) const {
  return floor ? " WHERE " + std::string(first_key) + " >= " + std::to_string(*floor) : "";
}

std::string LeaderboardOrder::top(std::optional<std::int64_t> floor, std::string_view limit) const {
  return "SELECT name, " + std::string(first_key) + " FROM accounts" + condition(floor) +
         " ORDER BY " + std::string(order_by) + " LIMIT " + std::string(limit);
}

const LeaderboardOrder& leaderboard_order(LeaderboardMode mode) {
  return mode == LeaderboardMode::money ? k_by_money : k_by_level;
}

} // namespace zelvane::server
