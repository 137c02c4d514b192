/*
 * Checks how computed odds are turned into text, both the wording shown to players and the
 * published form that is read back by a program. The first tests build odds for a pack, pass them
 * to the text functions and compare whole strings, so wording, rounding and line breaks are all
 * fixed. The codec tests send odds through writing and parsing and expect every compared number
 * unchanged, then damage a good text in several ways and expect it to be refused.
 */
#include "catalogue/odds_texts.hpp"

#include "catalogue/daily_draw.hpp"
#include "catalogue/odds.hpp"
#include "catalogue/odds_codec.hpp"
#include "catalogue/pack_ids.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelvane::catalogue {
namespace {

// The side nearer to its limit sets the decimals. For 0.9999852 the remainder is 0.00148 %, whose
// two digits need four decimals, hence 99.9985 %. At least one decimal is kept, as in 80.0 %, and
// at most eight; a chance too close to 0 or 1 for that is given as a bound, so that it never reads
// as impossible or certain. Exact 0 and 1 have no decimals.
TEST(OddsTexts, PercentKeepsTwoSignificantDigitsOfTheSmallerSide) {
  const std::vector<std::pair<double, std::string>> cases{
      {0, "0 %"},
      {1, "100 %"},
      {0.8, "80.0 %"},
      {0.196, "19.6 %"},
      {0.039, "3.9 %"},
      {0.004, "0.40 %"},
      {0.00001, "0.0010 %"},
      {0.5, "50.0 %"},
      {0.9999852, "99.9985 %"},
      {0.96, "96.0 %"},
      {0.999, "99.90 %"},
      {1e-12, "< 0.00000001 %"},
      {1 - 1e-12, "> 99.99999999 %"},
  };
  for (const auto& [probability, text] : cases) {
    EXPECT_EQ(percent_text(probability), text) << probability;
  }
}

// The figures worked out by hand from the tables: a rare slot is sup 80 %, high 19.6 %, ultra
// 0.4 %; "001" pays 4 for a sup card, 16 + 10 per star for a high one, 234 + 10 per star for
// an ultra one, with 1, 5 and 35 experience.
struct RegularCase {
  std::string pack;
  int stars;
  std::string heading;
  std::string per_card;
  std::string per_pack;
  // Left empty, it skips the check of the price and earnings text for that case.
  std::string value;
};

// Neighbouring slots with equal odds are joined into one range, and a slot alone is written as
// "Card 10". The pack chances leave out the normal band. Each star of "001" adds 10 to a high or
// ultra card, so the average rises by 10 * (0.196 + 0.004) = 2: 7.27, 9.27 and, at three stars,
// 13.27.
TEST(OddsTexts, RegularPacksAtStars) {
  const std::string one_slot = "Cards 1-9: normal 100 %\nCard 10: sup 80.0 %, high 19.6 %, "
                               "ultra 0.40 %";
  const std::string one_slot_pack = "At least one sup in this pack: 80.0 %\n"
                                    "At least one high in this pack: 19.6 %\n"
                                    "At least one ultra in this pack: 0.40 %";
  const std::vector<RegularCase> cases{
      {"001", 0, "At 0 stars", one_slot, one_slot_pack,
       "Price: 8\nExpected earnings: 7.27 (-0.73 against the price)\nExpected experience: 1.92"},
      {"001", 1, "At 1 star", one_slot, one_slot_pack,
       "Price: 8\nExpected earnings: 9.27 (+1.27 against the price)\nExpected experience: 1.92"},
      {"001", 3, "At 3 stars", one_slot, one_slot_pack,
       "Price: 8\nExpected earnings: 13.27 (+5.27 against the price)\nExpected experience: "
       "1.92"},
      {"003", 0, "At 0 stars",
       "Cards 1-8: normal 100 %\nCards 9-10: sup 80.0 %, high 19.6 %, ultra 0.40 %",
       "At least one sup in this pack: 96.0 %\nAt least one high in this pack: 35.4 %\n"
       "At least one ultra in this pack: 0.80 %",
       ""},
  };
  for (const auto& entry : cases) {
    const auto texts = odds_section_texts(regular_pack_odds(entry.pack, entry.stars),
                                          OddsMode::normal, entry.stars);
    EXPECT_EQ(texts.heading, entry.heading) << entry.pack << " " << entry.stars;
    EXPECT_EQ(texts.per_card, entry.per_card) << entry.pack << " " << entry.stars;
    EXPECT_EQ(texts.per_pack, entry.per_pack) << entry.pack << " " << entry.stars;
    if (!entry.value.empty()) {
      EXPECT_EQ(texts.value, entry.value) << entry.pack << " " << entry.stars;
    }
  }
}

TEST(OddsTexts, SpecialPackIsFreeWithMythicals) {
  // "905": mythical 5 % a card, else ultra 70 of 99; 999, 150 and 20 money, 80, 40, 10
  // experience.
  const auto texts = odds_section_texts(*special_pack_odds("905"), OddsMode::special, 0);
  EXPECT_EQ(texts.heading, "Special pack");
  // Bands are listed from the weakest to the strongest, and bands that cannot be drawn are left
  // out. The high share is 0.95 * 29 / 99 = 27.8 % and the ultra share 0.95 * 70 / 99 = 67.2 %.
  EXPECT_EQ(texts.per_card, "Cards 1-10: high 27.8 %, ultra 67.2 %, mythical 5.0 %");
  EXPECT_EQ(texts.per_pack, "At least one high in this pack: 96.2 %\n"
                            "At least one ultra in this pack: 99.9985 %\n"
                            "At least one mythical in this pack: 40.1 %");
  EXPECT_EQ(texts.value, "Price: free\nExpected earnings: 1562.73 (+1562.73 against the price)\n"
                         "Expected experience: 336.52");
}

// One rare slot averages 3.75 + 5.5 + 9 = 18.25 money, so three give 54.75. The mode passed in is
// the normal one with 0 stars, so the heading has to come from the pack itself.
TEST(OddsTexts, DailyPackIsFreeAndNamesNoStars) {
  // Three rare slots of 75 % sup, 22 % high, 3 % ultra; 5, 25 and 300 money, 1, 5 and 40
  // experience.
  const auto texts = odds_section_texts(daily_pack_odds(), OddsMode::normal, 0);
  EXPECT_EQ(texts.heading, "Three free packs a day");
  EXPECT_EQ(texts.per_card,
            "Cards 1-7: normal 100 %\nCards 8-10: sup 75.0 %, high 22.0 %, ultra 3.0 %");
  EXPECT_EQ(texts.per_pack, "At least one sup in this pack: 98.4 %\n"
                            "At least one high in this pack: 52.5 %\n"
                            "At least one ultra in this pack: 8.7 %");
  EXPECT_EQ(texts.value, "Price: free\nExpected earnings: 54.75 (+54.75 against the price)\n"
                         "Expected experience: 9.15");
}

TEST(OddsTexts, TitleNamesThePack) {
  EXPECT_EQ(odds_title("003"), "Dravel Crown odds");
  EXPECT_EQ(odds_title(k_daily_pack_id), "Daily pack odds");
}

// The mode changes the wording of the heading, while the star count is still named.
TEST(OddsTexts, FlameHeadingNamesTheStars) {
  EXPECT_EQ(odds_section_texts(regular_pack_odds("002", 2), OddsMode::flame, 2).heading,
            "In flame at 2 stars");
}

// The doubles are compared with exact equality, so the text must carry enough digits to restore
// each one bit for bit; rounding to a few decimals would fail here.
TEST(OddsCodec, PublishedOddsReadBackExactly) {
  std::vector<PublishedOdds> packs{{OddsMode::normal, 4, regular_pack_odds("003", 4)},
                                   {OddsMode::special, 0, *special_pack_odds("904")},
                                   {OddsMode::normal, 0, daily_pack_odds()}};
  // Differs from the table price of 10, so the price read back must come from the text and not
  // from a new lookup by pack id.
  packs[0].odds.price = 11;
  const auto read = parse_published_odds(published_odds_text(packs));
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), packs.size());
  for (std::size_t i = 0; i < packs.size(); ++i) {
    const auto& sent = packs[i];
    const auto& got = read->at(i);
    EXPECT_EQ(got.mode, sent.mode);
    EXPECT_EQ(got.stars, sent.stars);
    EXPECT_EQ(got.odds.pack_id, sent.odds.pack_id);
    EXPECT_EQ(got.odds.price, sent.odds.price);
    // The sizes are asserted before the loops, which index both sides with the same counter.
    ASSERT_EQ(got.odds.per_slot.size(), sent.odds.per_slot.size());
    for (std::size_t slot = 0; slot < sent.odds.per_slot.size(); ++slot) {
      EXPECT_EQ(got.odds.per_slot[slot].values, sent.odds.per_slot[slot].values);
    }
    EXPECT_EQ(got.odds.at_least_one.values, sent.odds.at_least_one.values);
    EXPECT_EQ(got.odds.expected_cards.values, sent.odds.expected_cards.values);
    ASSERT_EQ(got.odds.outcomes.size(), sent.odds.outcomes.size());
    for (std::size_t k = 0; k < sent.odds.outcomes.size(); ++k) {
      EXPECT_EQ(got.odds.outcomes[k].bands, sent.odds.outcomes[k].bands);
      EXPECT_EQ(got.odds.outcomes[k].probability, sent.odds.outcomes[k].probability);
      EXPECT_EQ(got.odds.outcomes[k].earnings, sent.odds.outcomes[k].earnings);
    }
    EXPECT_EQ(got.odds.expected_earnings, sent.odds.expected_earnings);
    EXPECT_EQ(got.odds.expected_experience, sent.odds.expected_experience);
  }
  // The lookup needs both the pack id and the mode to match, and returns a pointer into the parsed
  // list. "003" was published in normal mode only, so asking for it in flame finds nothing.
  EXPECT_EQ(find_published_odds(*read, "904", OddsMode::special), &read->at(1));
  EXPECT_EQ(find_published_odds(*read, "003", OddsMode::flame), nullptr);
}

// The edited cases work on copies of a good text. The searches rely on JSON written without
// spaces; if a pattern were not found, `replace` would throw instead of producing a damaged text.
// The other cases are an error word, a wrong top level, a wrong type for the list, a pack with
// missing fields and a text cut in half.
TEST(OddsCodec, RefusesWhatIsNotPublishedOdds) {
  const auto good = published_odds_text(
      std::vector<PublishedOdds>{{OddsMode::normal, 0, regular_pack_odds("001", 0)}});
  const std::vector<std::string> bad{
      "",
      "TOKEN_ERROR",
      "[]",
      R"({"packs": {}})",
      R"({"packs": [{"id": "001"}]})",
      std::string(good).replace(good.find(R"("mode":"normal")"), 15, R"("mode":"magic")"),
      std::string(good).replace(good.find("\"sup\""), 5, "\"gold\""),
      good.substr(0, good.size() / 2),
  };
  for (const auto& text : bad) {
    EXPECT_FALSE(parse_published_odds(text)) << text.substr(0, 80);
  }
  // Shows that the refusals above come from the damage and not from the text they started with.
  EXPECT_TRUE(parse_published_odds(good));
}

} // namespace
} // namespace zelvane::catalogue
