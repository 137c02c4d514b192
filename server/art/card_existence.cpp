/*
 * Decides whether a card number can exist by asking the catalogue for its band and comparing the
 * number with that band's last number, and gives the word for a band.
 */
#include "server/art/card_existence.hpp"

namespace zelvane::art {

using catalogue::Band;

std::optional<Band> existing_card_band(std::string_view collection_id, int number) {
  const catalogue::CollectionRanges* ranges = catalogue::find_collection_ranges(collection_id);
  if (ranges == nullptr || number < 1) {
    return std::nullopt;
  }
  // Only the upper end is compared below; that the number isn't under the band's start rests on
  // band_of.
  const Band band = catalogue::band_of(collection_id, number);
  const bool exists = [&] {
    switch (band) {
    case Band::mythical:
      // Strictly less, unlike the other bands: with Nb_SecretCard at 31, mythical 30 passes and 31
      // doesn't.
      return number < ranges->Nb_SecretCard;
    case Band::normal:
      return number <= ranges->Nb_NormalCard;
    case Band::sup:
      return number <= ranges->Nb_SupCard;
    case Band::ultra:
      return number <= ranges->Nb_SecretCard;
    case Band::high:
      return number <= ranges->Nb_HighCard;
    }
    return false;
  }();
  if (!exists) {
    return std::nullopt;
  }
  return band;
}

std::string_view band_label(Band band) {
  switch (band) {
  case Band::normal:
    return "NORMAL";
  case Band::sup:
    return "SUP";
  case Band::ultra:
    return "ULTRA";
  case Band::high:
    return "HIGH";
  case Band::mythical:
    return "MYTHICAL";
  }
  return "NORMAL";
}

} // namespace zelvane::art
