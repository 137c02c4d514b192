/*
 * Prices and sells the stars of a collection. The price follows from the collection and the stars
 * already held, and a purchase changes the account only after both refusals are ruled out.
 */
#include "server/rules/upgrades.hpp"

namespace zelvane::server {

namespace {

// The first star's price per collection; each further star costs twice the one before.
constexpr std::array<int, k_collection_count> k_first_star_price{100, 120,  150, 200,
                                                                 300, 2500, 500};

} // namespace

int next_star_price(int index, int stars) {
  if (stars >= k_most_stars) {
    return 0;
  }
  // Each star doubles the price by one shift: 100 at 3 stars is 100 << 3 = 800. The dearest is
  // 2500 << 5 = 80000.
  return k_first_star_price.at(static_cast<std::size_t>(index)) << stars;
}

std::array<int, k_collection_count> next_star_prices(const Account& account) {
  std::array<int, k_collection_count> prices{};
  for (std::size_t i = 0; i < prices.size(); ++i) {
    prices.at(i) = next_star_price(static_cast<int>(i), account.stars.at(i));
  }
  return prices;
}

Outcome<int> buy_star(Account& account, int index) {
  int& stars = account.stars.at(static_cast<std::size_t>(index));
  if (stars >= k_most_stars) {
    return Refusal::all_stars_bought;
  }
  const int price = next_star_price(index, stars);
  if (account.money < price) {
    return Refusal::not_enough_money;
  }
  account.money -= price;
  stars += 1;
  return stars;
}

} // namespace zelvane::server
