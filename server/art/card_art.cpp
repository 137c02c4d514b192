/*
 * Answers requests for drawn pictures by id: it checks that the id names something that can exist,
 * builds a cache key, and hands the cache a function that paints and then encodes. An unknown id
 * returns before the cache is touched, so it never uses up a key. Keys begin with "card/" or
 * "pack/", which keeps the two kinds apart in the one cache they share.
 */
#include "server/art/card_art.hpp"

#include "catalogue/pack_ids.hpp"
#include "server/art/card_existence.hpp"
#include "server/art/card_painter.hpp"
#include "server/art/image_encoding.hpp"
#include "server/art/pack_painter.hpp"
#include "server/art/picture_cache.hpp"

#include <string>

namespace zelvane::art {
namespace {

// Built on the first call; C++ runs that initialisation once even if several threads arrive
// together.
PictureCache& pictures() {
  static PictureCache cache;
  return cache;
}

// A record id names a pack and the part of it the picture shows; nothing when it names none.
struct PackRequest {
  std::string pack_id;
  PackPart part = PackPart::whole;
};

std::optional<PackRequest> pack_request_of(std::string_view record_id) {
  for (const auto& pack : catalogue::pack_id_table()) {
    if (!pack.record_id.empty() && pack.record_id == record_id) {
      return PackRequest{std::string(pack.opening_id), PackPart::whole};
    }
  }
  // The booster screen asks for its opening id + "-0" and "-1", the daily pack's too.
  if (record_id.size() < 3 || record_id[record_id.size() - 2] != '-') {
    return std::nullopt;
  }
  // The size test leaves at least one character before the dash, and keeps size() - 2 from
  // wrapping. "902-1" gives "902" here, and the last digit then picks the part.
  const std::string_view opening_id = record_id.substr(0, record_id.size() - 2);
  if (catalogue::find_pack(opening_id) == nullptr) {
    return std::nullopt;
  }
  switch (record_id.back()) {
  case '0':
    return PackRequest{std::string(opening_id), PackPart::torn_strip};
  case '1':
    return PackRequest{std::string(opening_id), PackPart::body};
  default:
    return std::nullopt;
  }
}

} // namespace

std::optional<std::string> card_picture_jpeg(std::string_view collection_id, int number) {
  const auto band = existing_card_band(collection_id, number);
  if (!band) {
    return std::nullopt;
  }
  // Card 12 of "003" gets the key "card/003/12".
  const std::string name = "card/" + std::string(collection_id) + "/" + std::to_string(number);
  return pictures().get(name, [&] {
    return encode_jpeg(paint_card(collection_id, *band, number, picture_lettering()),
                       k_card_jpeg_quality);
  });
}

std::optional<std::string> pack_picture_png(std::string_view record_id) {
  if (record_id == "007dos") {
    return pictures().get("pack/007dos",
                          [] { return encode_png(paint_card_back("007", picture_lettering())); });
  }
  const auto request = pack_request_of(record_id);
  if (!request) {
    return std::nullopt;
  }
  // The lambda captures by reference, so it has to run before this function returns.
  return pictures().get("pack/" + std::string(record_id), [&]() -> std::optional<std::string> {
    auto canvas = paint_pack(request->pack_id, request->part, picture_lettering());
    if (!canvas) {
      return std::nullopt;
    }
    return encode_png(*canvas);
  });
}

} // namespace zelvane::art
