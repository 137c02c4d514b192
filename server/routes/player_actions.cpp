/*
 * Carries out a player's requests, all but the name check on the account that a token names. Reads
 * go through read_account, straight to a storage session; changes go through change_account, which
 * queues the work and waits for it. In most changes a rule works on the account first, and
 * settled() then either answers the refusal or runs the lambda that saves. The answer's status
 * decides whether the writes are kept, so a change must answer 200 only when all it wrote should
 * stay.
 */
#include "server/routes/player_actions.hpp"

#include "catalogue/calendar.hpp"
#include "catalogue/card_numbers.hpp"
#include "catalogue/odds_codec.hpp"
#include "catalogue/opening_record.hpp"
#include "catalogue/pack_ids.hpp"
#include "server/routes/answer_texts.hpp"
#include "server/rules/published_odds.hpp"
#include "server/rules/upgrades.hpp"
#include "server/security/names.hpp"
#include "server/security/tokens.hpp"

#include <algorithm>

namespace zelvane::server {

namespace asio = boost::asio;

namespace {

constexpr std::size_t k_leaderboard_rows = 100;
constexpr int k_ranked_places = 1000;
constexpr std::size_t k_cards_per_page = 10;

// A token hash is uniformly spread already; its first bytes pick the lane.
std::size_t lane_key(const TokenHash& hash) {
  // Takes sizeof key bytes, the first as the highest: after bytes 1 and 2 the key is 1 * 256 + 2 =
  // 258. Equal hashes give equal keys, which keeps one token in one lane.
  std::size_t key = 0;
  for (std::size_t i = 0; i < sizeof key; ++i) {
    key = (key << 8U) | hash.at(i);
  }
  return key;
}

Answer refusal_of(Refusal refused, const RefusalWords& words) {
  switch (refused) {
  case Refusal::pack_locked:
    return refusal(403, "LEVEL ERROR");
  case Refusal::not_enough_money:
    return refusal(402, "MONEY_COUNT_ERROR");
  case Refusal::no_special_pack:
    return refusal(403, words.no_special_pack);
  case Refusal::no_daily_pack:
    return refusal(403, words.no_daily_pack);
  case Refusal::all_stars_bought:
    return refusal(403, "MAX_UPGRADES_ERROR");
  case Refusal::double_refused:
    return refusal(409, "DOUBLE_ERROR");
  }
  return refusal(400, words::bad_request);
}

// Runs `change` on the token's account through the write queue; what it wrote is kept only
// when it answers 200. The same token always takes the same lane, so that a player's openings
// land in the order they were sent.
template <class Change>
asio::awaitable<Answer> change_account(Backend& backend, std::string_view token, Change change) {
  const auto hash = token_hash(token);
  if (!hash) {
    co_return refusal(401, words::token_error);
  }
  Answer answer = refusal(401, words::token_error);
  // The lambda holds references to hash, answer and change; they live in this coroutine, which
  // stays suspended until the write is done.
  co_await backend.writes.write(
      lane_key(*hash),
      [&](StorageSession& session) {
        auto account = backend.tokens.account(session, *hash);
        // The account is looked up inside the change, not before it, so one deleted by an earlier
        // change in the queue is answered with a token error.
        if (!account) {
          answer = refusal(401, words::token_error);
          return false;
        }
        answer = change(*account, session);
        return answer.status == 200;
      },
      backend.tokens.known_account(*hash));
  co_return answer;
}

template <class Read> Answer read_account(Backend& backend, std::string_view token, Read&& read) {
  const auto hash = token_hash(token);
  if (!hash) {
    return refusal(401, words::token_error);
  }
  // The session stays open until read returns, so the callbacks may go on to read cards or
  // openings with it.
  const auto session = backend.storage.session();
  const auto account = session->account_by_token(*hash);
  if (!account) {
    return refusal(401, words::token_error);
  }
  return read(*account, *session);
}

// Writes the account and what the rule produced, or answers the refusal.
// The opening as the player's history keeps it: the pack, the stars it was drawn at, flame,
// the earnings and the rare cards that went to the collection.
std::string history_line_of(const Account& account, const PackChoice& pack,
                            const Opening& opening) {
  catalogue::OpeningRecord record;
  switch (pack.kind) {
  case catalogue::PackKind::regular:
    record.pack_id = pack.id;
    // The last digit of a regular id picks the star count, so "003" uses stars.at(2).
    record.stars = account.stars.at(static_cast<std::size_t>(pack.id.back() - '1'));
    break;
  case catalogue::PackKind::special:
    record.pack_id = pack.id;
    break;
  case catalogue::PackKind::daily:
    // A daily choice from pack_choice carries the word "daily" as its id, so the history takes the
    // catalogue's id instead.
    record.pack_id = catalogue::k_daily_pack_id;
    break;
  }
  record.flame = pack.flame == Flame::on ? catalogue::FlameDraw::on : catalogue::FlameDraw::off;
  record.earnings = opening.earnings;
  for (const auto& card : opening.stored) {
    record.rare_cards.push_back({card.collection_id, card.number});
  }
  return catalogue::history_line(record);
}

// write runs only when the rule gave a value, so a refusal reaches change_account as a status
// other than 200 and nothing is kept.
template <class Value, class Write>
Answer settled(Outcome<Value>& outcome, const RefusalWords& words, Write&& write) {
  if (const auto* refused = std::get_if<Refusal>(&outcome)) {
    return refusal_of(*refused, words);
  }
  return write(std::get<Value>(outcome));
}

} // namespace

asio::awaitable<Answer> open_pack(Backend& backend, std::string_view token, const PackChoice& pack,
                                  const RefusalWords& words) {
  const PackOffer* offer = nullptr;
  // Only regular packs need an offer, and an id without one in stock is refused before any change
  // is queued.
  if (pack.kind == catalogue::PackKind::regular) {
    offer = backend.stock.regular_pack(pack.id);
    if (offer == nullptr) {
      co_return refusal(400, k_pack_error);
    }
  }
  // Read once before queueing, so that a request waiting past midnight still counts for the day it
  // came in.
  const auto today = catalogue::central_european_day(backend.clock());
  Answer answer =
      co_await change_account(backend, token, [&](Account& account, StorageSession& session) {
        // The random source is lent only for the draw; storing comes after this callback has
        // returned.
        auto outcome = backend.random.with([&](RandomSource& random) -> Outcome<Opening> {
          switch (pack.kind) {
          case catalogue::PackKind::regular:
            return open_regular(account, *offer, pack.flame, random);
          case catalogue::PackKind::special:
            return open_special(account, pack.id, random);
          case catalogue::PackKind::daily:
            return open_daily(account, today, random);
          }
          return Refusal::no_special_pack;
        });
        return settled(outcome, words, [&](const Opening& opening) {
          // The rule has already changed the account in memory. Its progress, the new cards and
          // the history line are written in one session, so they are kept or dropped together.
          session.save_progress(account);
          session.add_cards(account.id, opening.stored);
          session.add_opening(account.id, account.openings, history_line_of(account, pack, opening),
                              static_cast<int>(catalogue::k_history_length));
          return text_answer(opening_text(opening));
        });
      });
  co_return answer;
}

Answer player_state(Backend& backend, std::string_view token) {
  const auto today = catalogue::central_european_day(backend.clock());
  return read_account(backend, token, [&](const Account& account, StorageSession&) {
    return text_answer(player_state_text(account, daily_packs_left(account, today)));
  });
}

asio::awaitable<Answer> buy_upgrade(Backend& backend, std::string_view token, int index) {
  Answer answer =
      co_await change_account(backend, token, [&](Account& account, StorageSession& session) {
        auto outcome = buy_star(account, index);
        return settled(outcome, k_web_words, [&](int) {
          session.save_progress(account);
          // Rendered from the account after the purchase, so the client gets the new stars, money
          // and next prices.
          return text_answer(upgrade_response_text(account));
        });
      });
  co_return answer;
}

asio::awaitable<Answer> double_latest_earnings(Backend& backend, std::string_view token,
                                               std::int64_t sum) {
  Answer answer =
      co_await change_account(backend, token, [&](Account& account, StorageSession& session) {
        auto outcome = double_earnings(account, sum);
        return settled(outcome, k_cloud_words, [&](std::int64_t money) {
          session.save_progress(account);
          return text_answer(std::to_string(money));
        });
      });
  co_return answer;
}

Answer pack_odds(Backend& backend, std::string_view token) {
  return read_account(backend, token, [&](const Account& account, StorageSession&) {
    const auto odds = published_odds(backend.stock, account);
    return Answer{200, catalogue::published_odds_text(odds), "application/json", {}, nullptr};
  });
}

Answer collection_cards(Backend& backend, std::string_view token, std::string_view collection_id) {
  return read_account(backend, token, [&](const Account& account, StorageSession& session) {
    return text_answer(cards_text(session.cards(account.id, collection_id)));
  });
}

Answer opening_history(Backend& backend, std::string_view token) {
  return read_account(backend, token, [&](const Account& account, StorageSession& session) {
    std::string lines;
    for (const auto& line : session.openings(account.id)) {
      // Each line ends in a newline, the last one too, and an empty history gives an empty body.
      lines += line + "\n";
    }
    return text_answer(std::move(lines));
  });
}

Answer collection_page(Backend& backend, std::string_view token, std::string_view collection_id,
                       CardPage page) {
  return read_account(backend, token, [&](const Account& account, StorageSession& session) {
    auto cards = session.cards(account.id, collection_id);
    // The filter comes before paging, so page.from then counts ultra cards only. It keeps numbers
    // from k_first_ultra up to, but not including, k_first_high.
    if (page.ultra_only) {
      std::erase_if(cards, [](const StoredCard& card) {
        return card.number < catalogue::k_first_ultra || card.number >= catalogue::k_first_high;
      });
    }
    // A from below 1 counts as 1, and skip is capped at the number of cards so that the
    // subtraction below cannot wrap. With 25 cards, from 21 gives skip 20 and take 5, and from 99
    // gives skip 25 and take 0.
    const auto skip = std::min(cards.size(), static_cast<std::size_t>(std::max(page.from, 1) - 1));
    const auto take = std::min(k_cards_per_page, cards.size() - skip);
    return text_answer(card_numbers_text(std::span<const StoredCard>(cards).subspan(skip, take)));
  });
}

Answer leaderboard(Backend& backend, std::string_view token, LeaderboardMode mode) {
  return read_account(backend, token, [&](const Account& account, StorageSession& session) {
    // The rank is only told within the first thousand, so reading those thousand rows down
    // the order's index finds it in bounded time (a name is one account's); counting everyone
    // above a player far down the order would walk the index over nearly every account.
    auto rows = session.leaderboard(mode, k_ranked_places);
    const auto own = std::find_if(rows.begin(), rows.end(), [&](const LeaderboardRow& row) {
      return row.name == account.name;
    });
    // Positions count from 1: the third row gives 2 + 1 = 3, and a player not found gives 0.
    const auto rank = own == rows.end() ? 0 : own - rows.begin() + 1;
    // Cut only after the rank is known: a player in row 500 is not among the 100 rows sent, and
    // resizing earlier would have lost that row. min keeps a shorter list from being filled up
    // with empty rows.
    rows.resize(std::min(rows.size(), k_leaderboard_rows));
    return text_answer(leaderboard_text(rows, rank));
  });
}

asio::awaitable<Answer> delete_account(Backend& backend, std::string_view token) {
  Answer answer =
      co_await change_account(backend, token, [&](Account& account, StorageSession& session) {
        session.delete_account(account.id);
        // Queued changes find accounts through this cache, so its entries must go with the
        // account, or a later change could still reach the deleted id.
        backend.tokens.forget_account(account.id);
        return text_answer("DELETED");
      });
  co_return answer;
}

Answer server_date(Backend& backend, std::string_view token) {
  // The account goes unused; read_account is here for its token check, so a bad token gets 401 and
  // no date.
  return read_account(backend, token, [&](const Account&, StorageSession&) {
    return text_answer(catalogue::central_european_time(backend.clock()));
  });
}

Answer name_check(Backend& backend, std::string_view name, std::string_view free_word,
                  std::string_view taken_word) {
  // A name no account can hold is free as far as the check goes: the sign-up tells the player
  // what is wrong with it, in words the check has no room for.
  if (!valid_name(name)) {
    return text_answer(std::string(free_word));
  }
  const auto session = backend.storage.session();
  return text_answer(std::string(session->name_taken(name) ? taken_word : free_word));
}

} // namespace zelvane::server
