/*
 * Writes published pack odds as JSON text and reads them back. entry and read_entry mirror each
 * other field by field, with modes and bands carried as names, so a field changed in one has to
 * change in the other. Reading is all or nothing: one unknown name, missing field or wrong type
 * makes parse_published_odds return nothing. find_published_odds then looks up one pack in a list
 * by mode and id.
 */
#include "catalogue/odds_codec.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>

namespace zelvane::catalogue {

namespace {

using nlohmann::json;

// A name's position is the number of its OddsMode, used in both directions, so the order here must
// follow the enum.
constexpr std::array k_mode_names{"normal", "flame", "special"};

std::optional<OddsMode> mode_of(std::string_view name) {
  const auto* found = std::find(k_mode_names.begin(), k_mode_names.end(), name);
  if (found == k_mode_names.end()) {
    return std::nullopt;
  }
  return static_cast<OddsMode>(found - k_mode_names.begin());
}

// Bands are written by name so that the answer does not depend on the order of the enum.
json band_object(const BandValues& values) {
  json object = json::object();
  for (std::size_t band = 0; band < k_band_count; ++band) {
    object[std::string(band_name(static_cast<Band>(band)))] = values.values.at(band);
  }
  return object;
}

// at throws when a band is missing, and parse_published_odds catches it; all five bands must
// therefore be present, even those with chance 0.
BandValues band_values(const json& object) {
  BandValues values;
  for (std::size_t band = 0; band < k_band_count; ++band) {
    values.values.at(band) =
        object.at(std::string(band_name(static_cast<Band>(band)))).get<double>();
  }
  return values;
}

// Goes through the names band_name gives, so reading accepts exactly the spellings that writing
// produces.
std::optional<Band> band_named(std::string_view name) {
  for (std::size_t band = 0; band < k_band_count; ++band) {
    if (band_name(static_cast<Band>(band)) == name) {
      return static_cast<Band>(band);
    }
  }
  return std::nullopt;
}

json entry(const PublishedOdds& published) {
  const auto& odds = published.odds;
  json per_card = json::array();
  for (const auto& slot : odds.per_slot) {
    per_card.push_back(band_object(slot));
  }
  json outcomes = json::array();
  for (const auto& outcome : odds.outcomes) {
    json bands = json::array();
    for (const Band band : outcome.bands) {
      bands.push_back(band_name(band));
    }
    // A braced list whose items are all pairs starting with a string becomes a JSON object, not an
    // array.
    outcomes.push_back({{"bands", bands},
                        {"probability", outcome.probability},
                        {"earnings", outcome.earnings},
                        {"experience", outcome.experience}});
  }
  // Both summaries and outcomes are written out, so a reader needs no pack tables; expected_gain
  // is left out because it follows from the price and the expected earnings.
  return {{"id", odds.pack_id},
          {"mode", k_mode_names.at(static_cast<std::size_t>(published.mode))},
          {"stars", published.stars},
          {"price", odds.price},
          {"per_card", per_card},
          {"expected_cards", band_object(odds.expected_cards)},
          {"at_least_one", band_object(odds.at_least_one)},
          {"outcomes", outcomes},
          {"expected_earnings", odds.expected_earnings},
          {"expected_experience", odds.expected_experience}};
}

std::optional<PublishedOdds> read_entry(const json& object) {
  // A mode that is missing or not a string throws, while a string that names no mode returns
  // nullopt; the caller treats both alike.
  const auto mode = mode_of(object.at("mode").get<std::string>());
  if (!mode) {
    return std::nullopt;
  }
  PublishedOdds published;
  published.mode = *mode;
  published.stars = object.at("stars").get<int>();
  auto& odds = published.odds;
  odds.pack_id = object.at("id").get<std::string>();
  odds.price = object.at("price").get<int>();
  for (const auto& slot : object.at("per_card")) {
    odds.per_slot.push_back(band_values(slot));
  }
  odds.expected_cards = band_values(object.at("expected_cards"));
  odds.at_least_one = band_values(object.at("at_least_one"));
  for (const auto& item : object.at("outcomes")) {
    PackOutcome outcome;
    for (const auto& name : item.at("bands")) {
      const auto band = band_named(name.get<std::string>());
      if (!band) {
        return std::nullopt;
      }
      outcome.bands.push_back(*band);
    }
    outcome.probability = item.at("probability").get<double>();
    outcome.earnings = item.at("earnings").get<int>();
    outcome.experience = item.at("experience").get<int>();
    odds.outcomes.push_back(std::move(outcome));
  }
  // The expectations are taken as sent and not summed again from the outcomes. Calling
  // add_pack_summaries on this object would add to them a second time.
  odds.expected_earnings = object.at("expected_earnings").get<double>();
  odds.expected_experience = object.at("expected_experience").get<double>();
  return published;
}

} // namespace

std::string published_odds_text(std::span<const PublishedOdds> packs) {
  json list = json::array();
  for (const auto& published : packs) {
    list.push_back(entry(published));
  }
  return json{{"packs", list}}.dump();
}

std::optional<std::vector<PublishedOdds>> parse_published_odds(std::string_view text) {
  // With exceptions turned off, malformed text gives a discarded value instead of throwing. That
  // value is no object, so the next test turns it away.
  const auto document = json::parse(text, nullptr, false);
  // The order of the tests matters: contains has to come before the lookup, because on a constant
  // document the key given to [] must exist.
  if (!document.is_object() || !document.contains("packs") || !document["packs"].is_array()) {
    return std::nullopt;
  }
  std::vector<PublishedOdds> packs;
  // Covers the at and get calls of read_entry and band_values, which report bad fields by
  // throwing.
  try {
    for (const auto& object : document["packs"]) {
      auto published = read_entry(object);
      if (!published) {
        return std::nullopt;
      }
      packs.push_back(std::move(*published));
    }
  } catch (const json::exception&) {
    // A missing field or one of another type: the answer is not one the game can show.
    return std::nullopt;
  }
  return packs;
}

// Returns a pointer into packs, valid only as long as the list behind it is neither destroyed nor
// reallocated. Stars are not compared: of several entries with the same id and mode, the first is
// returned.
const PublishedOdds* find_published_odds(std::span<const PublishedOdds> packs,
                                         std::string_view pack_id, OddsMode mode) {
  const auto found = std::find_if(packs.begin(), packs.end(), [&](const PublishedOdds& published) {
    return published.mode == mode && published.odds.pack_id == pack_id;
  });
  return found == packs.end() ? nullptr : &*found;
}

} // namespace zelvane::catalogue
