/*
 * Splits the cached pack list into records and reads their fields on demand. parse_pack_list cuts
 * the text at the record separator and then each record at the field separator, both through
 * split_at. Numbers stay text until an accessor such as unlock_level parses them. Each record owns
 * copies of its fields, so it can outlive the list it came from.
 */
#include "catalogue/pack_list.hpp"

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
  // "+-3" keeps its plus so that from_chars refuses it; with the plus removed it would pass as -3.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
    text.remove_prefix(1);
  }
  return text;
}

} // namespace

std::string_view PackRecord::field(std::size_t index) const {
  // The view points into the record's own string and lasts only while that field is left
  // unchanged.
  return index < fields.size() ? std::string_view(fields[index]) : std::string_view{};
}

// A field missing from a short record reads as empty, which the parsers turn into no value.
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
  // The rest after the last separator is a part too, so n separators give n + 1 parts: "a||b"
  // gives "a", "" and "b", and an empty text gives one empty part.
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
  // from_chars stops at the first character it can't use, so the end has to be checked: "12a"
  // would otherwise pass as 12. A number too large for an int comes back as an error.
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
  // from_chars also reads "inf" and "nan", which is why the value itself has to be tested as
  // finite.
  if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() ||
      !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

} // namespace zelvane::catalogue
