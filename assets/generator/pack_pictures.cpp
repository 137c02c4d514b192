/*
 * Builds a list of deferred pictures, two for each row of the pack table and then the card back;
 * nothing is painted until an entry's png is called.
 */
#include "assets/generator/pack_pictures.hpp"

#include "catalogue/pack_ids.hpp"
#include "server/art/card_art.hpp"

#include <string>

namespace zelvane::assets {

std::vector<PictureAsset> pack_pictures() {
  std::vector<PictureAsset> pictures;
  for (const auto& pack : catalogue::pack_id_table()) {
    for (const char* half : {"-0", "-1"}) {
      const std::string record_id = std::string(pack.opening_id) + half;
      // The lambda keeps its own copy of record_id, because the loop's string is gone by the time
      // it runs.
      pictures.push_back(
          {"boosters/" + record_id, [record_id] { return art::pack_picture_png(record_id); }});
    }
  }
  pictures.push_back({"007dos", [] { return art::pack_picture_png("007dos"); }});
  return pictures;
}

} // namespace zelvane::assets
