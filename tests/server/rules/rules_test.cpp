/*
 * Tests the rules for stock, star prices and special packs by calling them directly, with no
 * server running. Malformed stock text must throw, and the message must point to the trouble. The
 * special pack test fills in the account fields the rule reads and checks the number it returns.
 */
#include "catalogue/card_numbers.hpp"
#include "catalogue/pack_ids.hpp"
#include "server/rules/openings.hpp"
#include "server/rules/stock.hpp"
#include "server/rules/upgrades.hpp"

#include <gtest/gtest.h>

#include <array>

namespace zelvane::server::testing {
namespace {

TEST(StockFile, RefusesRecordsTheGameCouldNotRead) {
  struct Case {
    std::string text;
    std::string says;
  };
  const std::vector<Case> cases{
      {R"(001\Velmora Rise\p.png\$8)", "line 1: a record needs"},
      {"# comment\n\n"
       R"(001\Velmora Rise\p.png\$8\one\1\1\1)",
       "line 3: the unlock level"},
      {R"(001\Velmora Rise\p.png\8\1\1\1\1)", "the price of a pack"},
      {R"(001\Velmora Rise\p.png\$-8\1\1\1\1)", "the price of a pack"},
      {R"(001\Velmora Rise\p.png\$8\1)", "picture scales"},
      {R"(news-1\news\p.png\a|b\1)", "cannot be in one"},
      {R"(\empty id\p.png\$8\1)", "a record needs"},
  };
  for (const auto& entry : cases) {
    try {
      Stock::parse(entry.text);
      // Reached when parse accepts the text, which is a failure.
      ADD_FAILURE() << entry.text;
    } catch (const StockError& error) {
      EXPECT_NE(std::string(error.what()).find(entry.says), std::string::npos) << error.what();
    }
  }
}

TEST(StockFile, TheBuiltInListSellsTheSevenCollections) {
  const auto stock = Stock::built_in();
  const std::array<std::pair<const char*, std::int64_t>, 7> prices{
      {{"001", 8}, {"002", 9}, {"003", 10}, {"004", 12}, {"005", 18}, {"006", 150}, {"007", 30}}};
  for (const auto& [id, price] : prices) {
    const auto* offer = stock.regular_pack(id);
    // Stops here on a null offer, as the next check reads through it.
    ASSERT_NE(offer, nullptr) << id;
    EXPECT_EQ(offer->price, price) << id;
  }
  EXPECT_EQ(stock.regular_pack("901"), nullptr);
}

// The price doubles with each star held: 100 * 2^5 = 3200 and 2500 * 2^5 = 80000. At six stars it
// is 0, as there is nothing left to buy.
TEST(StarUpgrades, PriceTable) {
  EXPECT_EQ(next_star_price(0, 0), 100);
  EXPECT_EQ(next_star_price(0, 5), 3200);
  EXPECT_EQ(next_star_price(5, 0), 2500);
  EXPECT_EQ(next_star_price(5, 5), 80000);
  EXPECT_EQ(next_star_price(6, 6), 0);
}

// Whole intervals count: the first kind comes every 5 levels, so level 23 gives 23 / 5 = 4, and 3
// opened leave 1.
TEST(SpecialAvailability, AvailableIsLevelOverIntervalMinusOpened) {
  Account account;
  account.level = 100;
  EXPECT_EQ(special_packs_available(account, 0), 20);
  EXPECT_EQ(special_packs_available(account, 4), 1);
  account.level = 23;
  account.specials_opened = {3, 1, 0, 0, 0};
  EXPECT_EQ(special_packs_available(account, 0), 1);
  EXPECT_EQ(special_packs_available(account, 1), 1);
  EXPECT_EQ(special_packs_available(account, 2), 1);
  EXPECT_EQ(special_packs_available(account, 3), 0);
}

} // namespace
} // namespace zelvane::server::testing
