/*
 * Looks up one pack in the cached pack list and returns its first four or eight fields as strings.
 * The eight-field form first adapts the id and answers for the daily pack without reading the
 * list. Otherwise the first matching record wins, and no match gives nothing.
 */
#include "catalogue/parts/pack_info.hpp"

#include "catalogue/pack_ids.hpp"
#include "catalogue/pack_list.hpp"
#include "state/preference_keys.hpp"

namespace zelvane::catalogue {

namespace {

// The daily pack has no record; its booster pictures are always sized so.
constexpr std::string_view k_daily_scale_x = "0.8";
constexpr std::string_view k_daily_scale_y = "1.127273";
constexpr std::size_t k_four_fields = 4;
constexpr std::size_t k_eight_fields = 8;

} // namespace

std::optional<std::vector<std::string>> GetPackInfo(const PreferenceStore& preferences,
                                                    std::string_view packId, PackInfoWidth width) {
  std::string wanted(packId);
  std::size_t count = k_four_fields;
  if (width == PackInfoWidth::eight_fields) {
    count = k_eight_fields;
    // Special packs are listed under their id with a trailing "-" (901-).
    if (wanted.starts_with(k_special_id_prefix)) {
      // In this form "901" is looked up as "901-"; the four-field form compares the id exactly as
      // given.
      wanted += '-';
    }
    if (wanted == k_daily_pack_id) {
      // Six empty strings come first, so the two scales land at indexes 6 and 7.
      std::vector<std::string> fields(count - 2);
      fields.emplace_back(k_daily_scale_x);
      fields.emplace_back(k_daily_scale_y);
      return fields;
    }
  }
  for (const auto& record : parse_pack_list(preferences.get_text(keys::k_stockcache))) {
    // Records with three fields or fewer are passed over even when their id matches.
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
