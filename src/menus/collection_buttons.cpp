/*
 * Turns the cached pack list into the inventory's buttons in two passes over the same records. The
 * first takes the records that are collections themselves, the second adds the mythical
 * collections that special packs sell and that have no button yet.
 */
#include "menus/collection_buttons.hpp"

#include "catalogue/pack_ids.hpp"
#include "catalogue/pack_list.hpp"

#include <algorithm>

namespace zelvane::menus {

namespace {

constexpr std::string_view k_collection_mark = "00";
constexpr std::string_view k_test_record = "test";
constexpr std::string_view k_first_page_view = ",2,false";
// A special pack's record id is its opening id and this mark ("901-").
constexpr char k_special_record_mark = '-';

// "00901" gives the argument "901,2,false". An id of zeros alone has no first digit to cut from
// and leaves the number empty.
CollectionButton button_for(std::string_view id, std::string_view name) {
  const auto digits = id.find_first_not_of('0');
  const auto number = digits == std::string_view::npos ? std::string_view() : id.substr(digits);
  return {std::string(id), std::string(name), std::string(number) + std::string(k_first_page_view)};
}

// The mythical collection a special pack record sells, or "" for any other record.
std::string mythical_collection_of(const catalogue::PackRecord& record) {
  auto id = record.id();
  if (!id.ends_with(k_special_record_mark)) {
    return {};
  }
  // "901-" is looked up as "901"; the catalogue must know it as a special pack, so a dash at the
  // end is not enough.
  id.remove_suffix(1);
  const auto* pack = catalogue::find_pack(id);
  if (pack == nullptr || pack->kind != catalogue::PackKind::special) {
    return {};
  }
  return std::string(pack->collection_id);
}

} // namespace

std::vector<CollectionButton> collection_buttons(std::string_view stockcache) {
  const auto records = catalogue::parse_pack_list(stockcache);
  std::vector<CollectionButton> buttons;
  for (const auto& record : records) {
    if (record.id().find(k_collection_mark) != std::string_view::npos &&
        record.name() != k_test_record) {
      buttons.push_back(button_for(record.id(), record.name()));
    }
  }
  // This pass waits until the first is done, so that a collection's own record wins wherever it
  // stands in the list. The check also sees buttons added here, so two packs selling one
  // collection give one button.
  for (const auto& record : records) {
    const auto collection = mythical_collection_of(record);
    const bool has_button = std::ranges::any_of(
        buttons, [&](const CollectionButton& button) { return button.id == collection; });
    if (!collection.empty() && !has_button) {
      buttons.push_back(button_for(collection, record.name()));
    }
  }
  return buttons;
}

} // namespace zelvane::menus
