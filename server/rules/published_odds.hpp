#pragma once

#include "catalogue/odds.hpp"
#include "catalogue/odds_codec.hpp"
#include "server/rules/stock.hpp"
#include "server/storage/account.hpp"

#include <vector>

namespace zelvane::server {

// The odds of a flame opening (the better of two draws, earnings and price times ten) from
// the odds of one draw of the same pack at the same stars.
catalogue::PackOdds flame_odds(const catalogue::PackOdds& one_draw);

// What `account` can open here: every regular pack of the stock at the account's stars for
// that collection, normal and in flame, at the stock's price; then every special pack, then
// the daily pack.
std::vector<catalogue::PublishedOdds> published_odds(const Stock& stock, const Account& account);

} // namespace zelvane::server
