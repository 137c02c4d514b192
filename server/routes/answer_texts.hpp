#pragma once

#include "server/http/answer.hpp"
#include "server/rules/openings.hpp"
#include "server/storage/account.hpp"

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// The bodies the game reads, field by field.
namespace zelvane::server {

// OpeningResponse: earnings "/" packet "/" level ":" experience before ":" after [":" wave].
std::string opening_text(const Opening& opening);

// UpgradeState: the seven star counts "/"-joined, "_", the seven next-star prices.
std::string upgrade_state_text(const Account& account);

// UpgradeResponse: the star counts, "|", the money, "|", the next-star prices.
std::string upgrade_response_text(const Account& account);

// PlayerStateResponse: money|level|experience|name|UpgradeState|daily packs left|specials
// opened ("/"-joined, "901" first).
std::string player_state_text(const Account& account, int daily_left);

// CollectionCardsResponse: number "+" count for every stored card, "|" between entries.
std::string cards_text(std::span<const StoredCard> cards);

// The web inventory's form: card numbers, each followed by "|".
std::string card_numbers_text(std::span<const StoredCard> cards);

// LeaderboardResponse: name "[(==)})]" value "|" per row, then "_" and the player's rank
// ("0" beyond the ranked places).
std::string leaderboard_text(std::span<const LeaderboardRow> rows, std::int64_t rank);

// 503 "UNAVAILABLE": the store cannot serve for now; with Retry-After when waiting may help.
Answer unavailable(std::optional<std::chrono::seconds> retry_after);

} // namespace zelvane::server
