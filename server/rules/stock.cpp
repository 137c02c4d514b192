/*
 * Turns the text of a stock file into the records sent to the game and the offers that carry a
 * price. Parsing cuts the text into lines, splits each into fields and checks them; a record with
 * a regular pack's id also becomes an offer, while the others are kept only as records. The first
 * bad line throws, so no half-read stock is returned. The pack list is later joined again from the
 * kept fields.
 */
#include "server/rules/stock.hpp"

#include "catalogue/pack_ids.hpp"
#include "platform/core/number_text.hpp"
#include "server/rules/default_stock.hpp"

#include <charconv>

namespace zelvane::server {

namespace {

// The fields every record needs (the boot screen reads up to the unlock level), and the ones a
// pack tile needs (the booster screen reads its picture scales).
constexpr std::size_t k_least_fields = 5;
constexpr std::size_t k_tile_fields = 8;
constexpr std::size_t k_picture_field = 2;
constexpr std::size_t k_price_field = 3;
constexpr std::size_t k_unlock_field = 4;

std::vector<std::string> split_fields(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const auto end = line.find('\\', start);
    // At the last field `end` is npos, so the length asked for is at least what remains and substr
    // takes the rest. A final "\" therefore adds an empty field.
    fields.emplace_back(line.substr(start, end - start));
    if (end == std::string_view::npos) {
      return fields;
    }
    start = end + 1;
  }
}

bool absolute_address(std::string_view picture) {
  return picture.starts_with("http://") || picture.starts_with("https://");
}

[[noreturn]] void refuse(int line, const std::string& why) {
  throw StockError("stock line " + std::to_string(line) + ": " + why);
}

// Reads the price before counting the tile fields, which relies on the caller having checked for
// the five least fields. The unlock level stays 1 until the caller sets it.
PackOffer offer_of(const std::vector<std::string>& fields, int line) {
  PackOffer offer{fields[0], 0, 1};
  // The game takes the price text without its first character, the currency sign.
  const std::string_view price = fields[k_price_field];
  // "$250" gives 250. A text of one character has no number behind its sign and is refused.
  const auto amount = price.size() < 2 ? std::optional<int>() : whole_number<int>(price.substr(1));
  if (!amount || *amount < 0) {
    refuse(line, "the price of a pack is a currency sign and a whole number");
  }
  offer.price = *amount;
  if (fields.size() < k_tile_fields) {
    refuse(line, "a pack needs its tile and booster picture scales");
  }
  return offer;
}

} // namespace

Stock Stock::parse(std::string_view text) {
  Stock stock;
  int line_number = 0;
  std::size_t start = 0;
  // With "<=", an empty text, or what follows a final line break, is read as one more empty line,
  // which is skipped.
  while (start <= text.size()) {
    auto end = text.find('\n', start);
    if (end == std::string_view::npos) {
      end = text.size();
    }
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++line_number;
    // Lines are cut at "\n" alone, so the "\r" of a "\r\n" ending would otherwise stay in the last
    // field.
    if (line.ends_with('\r')) {
      line.remove_suffix(1);
    }
    if (line.empty() || line.starts_with('#')) {
      continue;
    }
    if (line.find('|') != std::string_view::npos) {
      refuse(line_number, "\"|\" separates the records of the pack list and cannot be in one");
    }
    auto fields = split_fields(line);
    if (fields.size() < k_least_fields || fields[0].empty()) {
      refuse(line_number, "a record needs an id, a name, a picture, a price and a level");
    }
    const auto unlock_level = whole_number<int>(fields[k_unlock_field]);
    if (!unlock_level) {
      refuse(line_number, "the unlock level is a whole number");
    }
    if (catalogue::is_regular_pack(fields[0])) {
      PackOffer offer = offer_of(fields, line_number);
      offer.unlock_level = *unlock_level;
      stock.m_offers.push_back(std::move(offer));
    }
    // Moving empties `fields`, so this has to follow the offer, which copies its id from them.
    stock.m_records.push_back(std::move(fields));
  }
  return stock;
}

Stock Stock::built_in() { return parse(default_stock_text()); }

std::string Stock::pack_list(std::string_view public_url) const {
  std::string list;
  for (const auto& fields : m_records) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (i > 0) {
        list += '\\';
      }
      if (i == k_picture_field && !absolute_address(fields[i])) {
        list.append(public_url).append("/");
      }
      list += fields[i];
    }
    list += '|';
  }
  return list;
}

// The pointer leads into this stock's own offers and must not outlive them. If an id is listed
// twice, the first record wins.
const PackOffer* Stock::regular_pack(std::string_view id) const {
  for (const auto& offer : m_offers) {
    if (offer.id == id) {
      return &offer;
    }
  }
  return nullptr;
}

} // namespace zelvane::server
