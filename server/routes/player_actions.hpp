#pragma once

#include "server/http/answer.hpp"
#include "server/http/awaitable.hpp"
#include "server/routes/backend.hpp"
#include "server/routes/params.hpp"

#include <cstdint>
#include <string_view>

// The player's requests that both families serve, each one answer from one token. A request
// that changes the account is written through the write queue: it lands whole or not at all,
// and it is answered once it has landed.
namespace zelvane::server {

// The refusal words that differ between the cloud and the web family.
struct RefusalWords {
  std::string_view no_special_pack;
  std::string_view no_daily_pack;
};
inline constexpr RefusalWords k_cloud_words{"LEVEL ERROR", "DAILY ERROR"};
inline constexpr RefusalWords k_web_words{"CANT_OPEN_SPECIAL", "NO_MORE_DAILY"};

inline constexpr std::string_view k_pack_error = "PACK_ERROR";

boost::asio::awaitable<Answer> open_pack(Backend& backend, std::string_view token,
                                         const PackChoice& pack, const RefusalWords& words);
Answer player_state(Backend& backend, std::string_view token);
boost::asio::awaitable<Answer> buy_upgrade(Backend& backend, std::string_view token, int index);
boost::asio::awaitable<Answer> double_latest_earnings(Backend& backend, std::string_view token,
                                                      std::int64_t sum);
Answer collection_cards(Backend& backend, std::string_view token, std::string_view collection_id);
// The odds of every pack the player can open, at the player's stars, as the draws apply them.
Answer pack_odds(Backend& backend, std::string_view token);

// The player's last openings, oldest first, one history line each
// (catalogue/opening_record.hpp).
Answer opening_history(Backend& backend, std::string_view token);

// The web inventory: ten card numbers from the `from`-th stored card (counting from 1).
struct CardPage {
  bool ultra_only = false;
  int from = 1;
};
Answer collection_page(Backend& backend, std::string_view token, std::string_view collection_id,
                       CardPage page);

Answer leaderboard(Backend& backend, std::string_view token, LeaderboardMode mode);
boost::asio::awaitable<Answer> delete_account(Backend& backend, std::string_view token);
// The server's Central European date and time, for a player who holds a token.
Answer server_date(Backend& backend, std::string_view token);

// Whether an account holds `name`: `taken_word` or `free_word` (also for a name the sign-up
// would refuse).
Answer name_check(Backend& backend, std::string_view name, std::string_view free_word,
                  std::string_view taken_word);

} // namespace zelvane::server
