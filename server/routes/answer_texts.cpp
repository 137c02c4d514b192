/*
 * Builds the separator-joined bodies that routes send as plain text, and the answer for a store
 * that cannot serve. Nothing here checks or changes its input, so an account must carry its new
 * stars and money before it is rendered. Fields are told apart by position and separator alone, so
 * changing either changes the format.
 */
#include "server/routes/answer_texts.hpp"

#include "server/rules/upgrades.hpp"

namespace zelvane::server {

namespace {

// The separator goes before each number but the first, so 3, 0, 1 joined by '/' gives "3/0/1" and
// no numbers give an empty text.
template <class Numbers> std::string joined(const Numbers& numbers, char separator) {
  std::string text;
  for (const auto number : numbers) {
    if (!text.empty()) {
      text += separator;
    }
    text += std::to_string(number);
  }
  return text;
}

} // namespace

std::string opening_text(const Opening& opening) {
  std::string text = std::to_string(opening.earnings) + "/" + opening.packet + "/" +
                     std::to_string(opening.level) + ":" +
                     std::to_string(opening.experience_before) + ":" +
                     std::to_string(opening.experience_after);
  // Tests for presence, not value, so a wave of 0 is still written as ":0".
  if (opening.wave) {
    text += ":" + std::to_string(*opening.wave);
  }
  return text;
}

std::string upgrade_state_text(const Account& account) {
  return joined(account.stars, '/') + "_" + joined(next_star_prices(account), '/');
}

std::string upgrade_response_text(const Account& account) {
  return joined(account.stars, '/') + "|" + std::to_string(account.money) + "|" +
         joined(next_star_prices(account), '/');
}

std::string player_state_text(const Account& account, int daily_left) {
  return std::to_string(account.money) + "|" + std::to_string(account.level) + "|" +
         std::to_string(account.experience) + "|" + account.name + "|" +
         upgrade_state_text(account) + "|" + std::to_string(daily_left) + "|" +
         joined(account.specials_opened, '/');
}

std::string cards_text(std::span<const StoredCard> cards) {
  std::string text;
  for (const auto& card : cards) {
    if (!text.empty()) {
      text += '|';
    }
    text += std::to_string(card.number) + "+" + std::to_string(card.count);
  }
  return text;
}

std::string card_numbers_text(std::span<const StoredCard> cards) {
  std::string text;
  for (const auto& card : cards) {
    // Here the separator also follows the last number: 5 and 12 give "5|12|", where cards_text
    // puts it only between entries.
    text += std::to_string(card.number) + "|";
  }
  return text;
}

std::string leaderboard_text(std::span<const LeaderboardRow> rows, std::int64_t rank) {
  std::string text;
  for (const auto& row : rows) {
    text += row.name + "[(==)})]" + std::to_string(row.value) + "|";
  }
  return text + "_" + std::to_string(rank);
}

Answer unavailable(std::optional<std::chrono::seconds> retry_after) {
  Answer answer{503, "UNAVAILABLE", std::string(k_plain_text), {}, nullptr};
  if (retry_after) {
    answer.headers.emplace_back("Retry-After", std::to_string(retry_after->count()));
  }
  return answer;
}

} // namespace zelvane::server
