#pragma once

#include "server/storage/account.hpp"
#include "server/storage/postgres/postgres_connection.hpp"

#include <string>

namespace zelvane::server::postgres {

// Every statement a session runs; each is prepared once when its connection opens.
enum class Statement {
  account_by_token,
  account_by_token_for_update,
  account_by_id,
  account_by_id_for_update,
  accounts_by_ids_for_update,
  credentials_by_name,
  lock_name,
  insert_account,
  insert_account_holding_name,
  save_progress,
  register_guest,
  delete_account,
  insert_token,
  delete_tokens,
  new_token_stamp,
  add_cards,
  cards,
  add_opening,
  openings,
  top_of_all_by_money,
  top_of_all_by_level,
  leaderboard_floor,
  set_leaderboard_floor,
  rank_by_money,
  rank_by_level,
  login_failures,
  record_login_failure,
  clear_login_failures,
  forget_expired_login_failures,
};

// The account columns that account_by_token and the account_by_id statements answer, in this
// order.
namespace account_column {
inline constexpr int id = 0;
inline constexpr int name = 1;
inline constexpr int guest = 2;
inline constexpr int money = 3;
inline constexpr int level = 4;
inline constexpr int experience = 5;
inline constexpr int first_star = 6;
inline constexpr int first_special = first_star + k_collection_count;
inline constexpr int daily_day = first_special + k_special_count;
inline constexpr int daily_opened = daily_day + 1;
inline constexpr int last_earnings = daily_day + 2;
inline constexpr int double_available = daily_day + 3;
inline constexpr int token_stamp = daily_day + 4;
inline constexpr int openings = daily_day + 5;
} // namespace account_column

// The ids that one accounts_by_ids_for_update takes; fewer are made up by repeating one.
inline constexpr int k_ids_per_read = 16;

const std::string& statement_name(Statement statement);

void prepare_statements(Connection& connection);

} // namespace zelvane::server::postgres
