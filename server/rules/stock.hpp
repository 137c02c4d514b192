#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zelvane::server {

class StockError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A regular pack on sale: what it costs and from which level it can be bought.
struct PackOffer {
  std::string id;
  std::int64_t price = 0;
  int unlock_level = 1;
};

// The pack list the game downloads at start-up, read from a stock file: one record a line,
// fields separated by "\", "#" starting a comment line. A picture field that is a path (not an
// http address) is served by this server and gets the public address in front of it.
class Stock {
public:
  // Throws StockError, naming the line, for a record the game could not read.
  static Stock parse(std::string_view text);
  // The seven collections with their booster-screen pictures, the five special packs and a
  // news line, all pictured by this server.
  static Stock built_in();

  // The records joined by "|" (with a final "|"), picture paths under `public_url`.
  std::string pack_list(std::string_view public_url) const;

  // The regular pack `id` ("001" to "007"), or null when the stock does not sell it.
  const PackOffer* regular_pack(std::string_view id) const;
  // Every regular pack on sale, in the stock's order.
  const std::vector<PackOffer>& regular_packs() const { return m_offers; }

private:
  std::vector<std::vector<std::string>> m_records;
  std::vector<PackOffer> m_offers;
};

} // namespace zelvane::server
