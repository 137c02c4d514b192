/*
 * Decides whether a pack list body may be kept, by size first and then by its parsed records.
 */
#include "backend/pack_list_answer.hpp"

#include "catalogue/pack_list.hpp"

#include <algorithm>

namespace zelvane::backend {

bool is_whole_pack_list(std::string_view body) {
  // Checked before parsing, so an oversized body costs no parsing work.
  if (body.size() > k_max_pack_list_bytes) {
    return false;
  }
  const auto records = catalogue::parse_pack_list(body);
  // The test for empty is needed because all_of is true for a list without records. One short
  // record refuses the whole list; extra fields do no harm.
  return !records.empty() && std::ranges::all_of(records, [](const catalogue::PackRecord& record) {
    return record.fields.size() >= k_pack_record_fields;
  });
}

} // namespace zelvane::backend
