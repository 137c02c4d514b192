#pragma once

#include <optional>
#include <string>
#include <string_view>

// The pictures the server draws itself: card faces and pack pictures. Both are deterministic
// (the same request gives the same bytes) and kept in memory once drawn; safe to call from
// any thread.
namespace zelvane::art {

// The JPEG picture (300 x 420) of card `number` of collection `collection_id` ("001" to "007",
// "00901" to "00905"), or nothing for a card that cannot exist.
std::optional<std::string> card_picture_jpeg(std::string_view collection_id, int number);

// The PNG picture of a pack list record: a pack ("001" to "007"), a special pack ("901-" to
// "905-"), a booster screen's torn strip or body (pack id + "-0" or "-1", for the regular,
// special and daily packs: "003-0", "902-1", "999-0"), all 360 x 600 with a transparent
// surround; or the card back "007dos" (300 x 420). Nothing for any other id.
std::optional<std::string> pack_picture_png(std::string_view record_id);

} // namespace zelvane::art
