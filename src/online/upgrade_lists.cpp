/*
 * Reads the star counts and prices of the collections from either text form and shows them on a
 * screen. Both parsers split the text into fields and share lists_of, so a caller gets two
 * complete lists or nothing. show_stars draws one collection per call and takes its counts as
 * already checked.
 */
#include "online/upgrade_lists.hpp"

#include "catalogue/pack_list.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/screen.hpp"

#include <string>

namespace zelvane::online {

namespace {

constexpr Colour k_bought_star{0.9624978F, 1.0F, 0.3339622F, 1.0F};
// show_stars looks up one element per star, so for parsed lists this also bounds its loop.
constexpr int k_most_stars = 6;

std::optional<std::array<int, k_collections>> parse_list(std::string_view text) {
  const auto parts = catalogue::split_at(text, '/');
  // Parts after the seventh are ignored; with fewer, the loop below would read past the end.
  if (parts.size() < k_collections) {
    return std::nullopt;
  }
  std::array<int, k_collections> values{};
  for (std::size_t i = 0; i < k_collections; ++i) {
    const auto value = catalogue::parse_invariant_int(parts[i]);
    // Zero is valid, but one negative or unreadable number rejects the whole list.
    if (!value || *value < 0) {
      return std::nullopt;
    }
    values.at(i) = *value;
  }
  return values;
}

std::optional<UpgradeLists> lists_of(std::string_view stars_text, std::string_view prices_text) {
  const auto stars = parse_list(stars_text);
  const auto prices = parse_list(prices_text);
  if (!stars || !prices) {
    return std::nullopt;
  }
  // Only stars have an upper limit: a count of 6 passes, while 7 rejects the prices too.
  for (const int star : *stars) {
    if (star > k_most_stars) {
      return std::nullopt;
    }
  }
  return UpgradeLists{*stars, *prices, std::nullopt};
}

} // namespace

std::optional<UpgradeLists> UpgradeLists::parse_state(std::string_view text) {
  const auto fields = catalogue::split_at(text, '_');
  if (fields.size() < 2) {
    return std::nullopt;
  }
  return lists_of(fields[0], fields[1]);
}

std::optional<UpgradeLists> UpgradeLists::parse_response(std::string_view text) {
  const auto fields = catalogue::split_at(text, '|');
  if (fields.size() < 3) {
    return std::nullopt;
  }
  const auto money = catalogue::parse_invariant_int(fields[1]);
  auto lists = lists_of(fields[0], fields[2]);
  if (!money || !lists) {
    return std::nullopt;
  }
  // lists_of leaves money empty. It is set here so that callers of parse_response can read it
  // without checking.
  lists->money = money;
  return lists;
}

std::optional<UpgradeLists> UpgradeLists::parse_either(std::string_view text) {
  if (text.find('|') != std::string_view::npos) {
    return parse_response(text);
  }
  return parse_state(text);
}

bool show_stars(Screen& screen, const UpgradeLists& lists, std::size_t number) {
  const auto row_name = "starscount" + std::to_string(number + 1);
  auto* row = screen.find(row_name);
  if (row == nullptr) {
    log().debug("no star row " + row_name);
    return false;
  }
  // With a count of 2, star1 and star2 are tinted. If star2 is missing, star1 stays tinted and the
  // price is not updated.
  for (int i = 1; i <= lists.stars.at(number); ++i) {
    auto* star = row->find("star" + std::to_string(i));
    if (star == nullptr) {
      log().debug("no star " + std::to_string(i) + " in " + row_name);
      return false;
    }
    star->set_colour(k_bought_star);
  }
  auto* price = screen.find("prize-text" + std::to_string(number));
  if (price == nullptr) {
    log().debug("passed an error : PrizeObjErr");
    return false;
  }
  price->set_text("$ " + std::to_string(lists.prices.at(number)));
  return true;
}

} // namespace zelvane::online
