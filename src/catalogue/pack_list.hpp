#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The cached pack list (the text kept under `stockcache`): records separated by "|", fields by
// "\". It comes from the backend as is, so every reader takes a missing field as empty and a
// malformed number as no number.
namespace zelvane::catalogue {

inline constexpr char k_record_separator = '|';
inline constexpr char k_field_separator = '\\';

struct PackRecord {
  std::vector<std::string> fields;

  // The field at `index`, or an empty text when the record is shorter.
  std::string_view field(std::size_t index) const;
  std::string_view id() const { return field(0); }
  std::string_view name() const { return field(1); }
  std::string_view image_url() const { return field(2); }
  // The price as the tile shows it; the news text for a news record.
  std::string_view price_text() const { return field(3); }
  std::optional<int> unlock_level() const;
  std::optional<float> tile_scale() const;
  std::optional<float> booster_scale_x() const;
  std::optional<float> booster_scale_y() const;

  // Records with a "-" in their id (901-, 001-0, news-...) exist for their pictures or text
  // and get no pack tile.
  bool is_pack_tile() const;
  bool is_news() const;
};

// The parts of `text` between the separators, empty ones included.
std::vector<std::string> split_at(std::string_view text, char separator);

// The records of the list in their order; empty (or blank) records are skipped.
std::vector<PackRecord> parse_pack_list(std::string_view stockcache);

// A decimal integer such as "12" or "-3", blanks around it allowed.
std::optional<int> parse_invariant_int(std::string_view text);
// A finite decimal number with "." as the decimal point ("0.8", "1.127273", "2"), blanks
// around it allowed.
std::optional<float> parse_invariant_float(std::string_view text);

} // namespace zelvane::catalogue
