/*
 * Turns one PackOdds into the strings the odds panel shows: a heading, the runs of alike cards,
 * the chances of at least one card of a band, and the money figures. odds_section_texts gathers
 * the four from the file-local helpers, and the chances in them pass through percent_text, which
 * picks the number of decimals from the size of the chance. No state is kept between calls, so a
 * text depends on the arguments alone.
 */
#include "catalogue/odds_texts.hpp"

#include "catalogue/pack_ids.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace zelvane::catalogue {

namespace {

// From the most common band to the rarest, the order a player reads them in.
constexpr std::array k_shown_bands{Band::normal, Band::sup, Band::high, Band::ultra,
                                   Band::mythical};
constexpr int k_most_decimals = 8;
// 100 - 99.9 is a hair below 0.1 in binary: without slack it would get one decimal too many.
constexpr double k_log_slack = 1e-9;

// snprintf reports the length, which spares a search for the end; a negative result, its sign of
// an error, becomes an empty text.
std::string fixed_text(double value, int decimals) {
  std::array<char, 64> buffer{};
  const int written = std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, value);
  return {buffer.data(), static_cast<std::size_t>(std::max(written, 0))};
}

// A negative value brings its own minus from the formatting, so only zero and above get a sign
// here: 1.5 gives "+1.50", -2 gives "-2.00".
std::string signed_text(double value) { return (value >= 0 ? "+" : "") + fixed_text(value, 2); }

// Slots count from 0 but are shown from 1, both ends included: 0 and 7 give "Cards 1-8".
std::string card_range(std::size_t first, std::size_t last) {
  if (first == last) {
    return "Card " + std::to_string(first + 1);
  }
  return "Cards " + std::to_string(first + 1) + "-" + std::to_string(last + 1);
}

std::string slot_line(const BandValues& slot) {
  std::string line;
  for (const Band band : k_shown_bands) {
    if (slot[band] > 0) {
      line += (line.empty() ? "" : ", ") + std::string(band_name(band)) + " " +
              percent_text(slot[band]);
    }
  }
  return line;
}

std::string join_lines(const std::string& text, const std::string& line) {
  return text.empty() ? line : text + "\n" + line;
}

// Runs of alike slots share one line; they are alike only when every chance is equal, which
// holds for slots drawn from one table row.
std::string per_card_text(const std::vector<BandValues>& slots) {
  std::string text;
  std::size_t first = 0;
  // Runs one step past the last slot so that the final run is closed by the same branch as the
  // others. The size test must stay first, as at() would throw for that step. Without slots the
  // text stays empty.
  for (std::size_t slot = 1; slot <= slots.size(); ++slot) {
    if (slot == slots.size() || slots.at(slot).values != slots.at(first).values) {
      text = join_lines(text, card_range(first, slot - 1) + ": " + slot_line(slots.at(first)));
      first = slot;
    }
  }
  return text;
}

std::string per_pack_text(const PackOdds& odds) {
  std::string text;
  for (const Band band : k_shown_bands) {
    if (band != Band::normal && odds.at_least_one[band] > 0) {
      text = join_lines(text, "At least one " + std::string(band_name(band)) +
                                  " in this pack: " + percent_text(odds.at_least_one[band]));
    }
  }
  return text;
}

std::string value_text(const PackOdds& odds) {
  const std::string price = odds.price == 0 ? "free" : std::to_string(odds.price);
  return "Price: " + price + "\nExpected earnings: " + fixed_text(odds.expected_earnings, 2) +
         " (" + signed_text(odds.expected_gain()) + " against the price)" +
         "\nExpected experience: " + fixed_text(odds.expected_experience, 2);
}

std::string heading_text(const PackOdds& odds, OddsMode mode, int stars) {
  // Tested before the mode, so the daily pack gets the same heading whatever mode and stars are
  // passed.
  if (odds.pack_id == k_daily_pack_id) {
    return "Three free packs a day";
  }
  const std::string at_stars = "at " + std::to_string(stars) + (stars == 1 ? " star" : " stars");
  switch (mode) {
  case OddsMode::normal:
    return "A" + at_stars.substr(1);
  case OddsMode::flame:
    return "In flame " + at_stars;
  case OddsMode::special:
    break;
  }
  return "Special pack";
}

} // namespace

std::string percent_text(double probability) {
  // Both ends are settled first because the logarithm below needs a value above zero.
  if (probability <= 0) {
    return "0 %";
  }
  if (probability >= 1) {
    return "100 %";
  }
  const double percent = probability * 100;
  // Near certainty the digits that count are those of the chance against: 99.9985 % must not
  // read as a sure 100.0 %.
  const double smaller = std::min(percent, 100 - percent);
  // The first significant digit sits at the floor of the logarithm, and one more decimal shows the
  // second. For 0.4 % the floor is -1, giving 2 decimals and "0.40 %"; for 80 % the smaller side
  // is 20, giving 0, raised to 1 for "80.0 %".
  const int decimals =
      std::max(1 - static_cast<int>(std::floor(std::log10(smaller) + k_log_slack)), 1);
  if (decimals > k_most_decimals) {
    const double edge = std::pow(10.0, -k_most_decimals);
    return percent < 50 ? "< " + fixed_text(edge, k_most_decimals) + " %"
                        : "> " + fixed_text(100 - edge, k_most_decimals) + " %";
  }
  return fixed_text(percent, decimals) + " %";
}

std::string odds_title(std::string_view pack_id) {
  // The pack table holds an empty display name for the daily pack, so its name has to come from
  // here.
  const auto name =
      pack_id == k_daily_pack_id ? std::string_view("Daily pack") : display_name(pack_id);
  return std::string(name) + " odds";
}

OddsSectionTexts odds_section_texts(const PackOdds& odds, OddsMode mode, int stars) {
  return {heading_text(odds, mode, stars), per_card_text(odds.per_slot), per_pack_text(odds),
          value_text(odds)};
}

} // namespace zelvane::catalogue
