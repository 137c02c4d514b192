#include "catalogue/pack_list.hpp"

#include "catalogue/pack_ids.hpp"
#include "state/preference_keys.hpp"

#include <charconv>
#include <cmath>

namespace zelvane::catalogue {

namespace {

constexpr std::string_view k_blanks = " \t\r\n";

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(k_blanks);
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(k_blanks) - first + 1);
}

// from_chars takes a leading minus only; a plus is as valid a way to write a number.
std::string_view without_plus(std::string_view text) {
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
    text.remove_prefix(1);
  }
  return text;
}

// The daily pack has no record; its booster pictures are always sized so.
constexpr std::string_view k_daily_scale_x = "0.8";
constexpr std::string_view k_daily_scale_y = "1.127273";
constexpr std::size_t k_four_fields = 4;
constexpr std::size_t k_eight_fields = 8;

} // namespace

std::string_view PackRecord::field(std::size_t index) const {
  return index < fields.size() ? std::string_view(fields[index]) : std::string_view{};
}

std::optional<int> PackRecord::unlock_level() const { return parse_invariant_int(field(4)); }
std::optional<float> PackRecord::tile_scale() const { return parse_invariant_float(field(5)); }
std::optional<float> PackRecord::booster_scale_x() const { return parse_invariant_float(field(6)); }
std::optional<float> PackRecord::booster_scale_y() const { return parse_invariant_float(field(7)); }

bool PackRecord::is_pack_tile() const { return id().find('-') == std::string_view::npos; }
bool PackRecord::is_news() const { return id().find("news-") != std::string_view::npos; }

std::vector<std::string> split_at(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (auto end = text.find(separator); end != std::string_view::npos;
       end = text.find(separator, start)) {
    parts.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  parts.emplace_back(text.substr(start));
  return parts;
}

std::vector<PackRecord> parse_pack_list(std::string_view stockcache) {
  std::vector<PackRecord> records;
  for (auto& text : split_at(stockcache, k_record_separator)) {
    // A blank record is as empty as an empty one: a list ending in a line break has one.
    if (trimmed(text).empty()) {
      continue;
    }
    records.push_back(PackRecord{split_at(text, k_field_separator)});
  }
  return records;
}

std::optional<int> parse_invariant_int(std::string_view text) {
  const auto digits = without_plus(trimmed(text));
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) {
    return std::nullopt;
  }
  return value;
}

std::optional<float> parse_invariant_float(std::string_view text) {
  const auto digits = without_plus(trimmed(text));
  float value = 0.0F;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                            std::chars_format::general);
  if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() ||
      !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<std::vector<std::string>> GetPackInfo(const PreferenceStore& preferences,
                                                    std::string_view packId, PackInfoWidth width) {
  std::string wanted(packId);
  std::size_t count = k_four_fields;
  if (width == PackInfoWidth::eight_fields) {
    count = k_eight_fields;
    // Special packs are listed under their id with a trailing "-" (901-).
    if (wanted.starts_with(k_special_id_prefix)) {
      wanted += '-';
    }
    if (wanted == k_daily_pack_id) {
      std::vector<std::string> fields(count - 2);
      fields.emplace_back(k_daily_scale_x);
      fields.emplace_back(k_daily_scale_y);
      return fields;
    }
  }
  for (const auto& record : parse_pack_list(preferences.get_text(keys::k_stockcache))) {
    if (record.fields.size() > 3 && record.id() == wanted) {
      std::vector<std::string> fields;
      for (std::size_t i = 0; i < count; ++i) {
        fields.emplace_back(record.field(i));
      }
      return fields;
    }
  }
  return std::nullopt;
}

} // namespace zelvane::catalogue
