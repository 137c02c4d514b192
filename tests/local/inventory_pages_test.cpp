#include "local/local_inventory_pages.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zelvane::local {
namespace {

struct PageCase {
  std::string stored;
  InventoryView view;
  int from;
  std::string page;
};

class InventoryPagesTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(InventoryPagesTest, GetCardsPagesTheStoredString) {
  const auto& c = GetParam();
  PreferenceStore preferences;
  preferences.set_text(keys::local_inventory("003"), c.stored);
  EXPECT_EQ(GetCards(preferences, c.view, "003", c.from), c.page);
}

constexpr auto k_all = InventoryView::all_cards;
constexpr auto k_ultras = InventoryView::ultras_only;
const std::string k_twelve = "|1|2|3|4|5|6|7|8|9|10|11|12|";

INSTANTIATE_TEST_SUITE_P(
    Cases, InventoryPagesTest,
    ::testing::Values(
        // The ten newest; the final empty entry falls on the page only when it is short.
        PageCase{k_twelve, k_all, 1, "|1|2|3|4|5|6|7|8|9|10"},
        PageCase{k_twelve, k_all, 11, "|11|12|"}, PageCase{k_twelve, k_all, 21, ""},
        // Entry 0, before the first "|", is never taken.
        PageCase{k_twelve, k_all, -9, "|1|2|3|4|5|6|7|8|9|10"}, PageCase{"|", k_all, 1, "|"},
        PageCase{"", k_all, 1, ""},
        // Ultras: numbers of 9999 or less, newest first; others and non-numbers are skipped.
        PageCase{"|10005|9991|x|9999|10000|9990|", k_ultras, 1, "|9991|9999|9990"},
        PageCase{"|10005|9991|x|9999|10000|9990|", k_ultras, 2, "|9999|9990"},
        PageCase{"|10005|10001|", k_ultras, 1, ""},
        PageCase{"|9991|9992|9993|9994|9995|9996|9997|9998|9999|9990|9991|", k_ultras, 11, "|9991"},
        PageCase{"|9991|", k_ultras, 11, ""}));

} // namespace
} // namespace zelvane::local
