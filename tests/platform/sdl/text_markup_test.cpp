/*
 * Checks the parsing of colour and size tags into runs of text that share one style, the wrapping
 * of literal text so that its tags are not obeyed, and the reading of single colour values. Text
 * that is not valid markup is expected back as written, without an error. The parser is given a
 * base colour and size, which apply outside the tags.
 */
#include "platform/engine/element.hpp"
#include "platform/sdl/text_markup.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace zelvane {

// Stands in the namespace of Colour so that GoogleTest finds it by argument-dependent lookup and
// prints readable values when a comparison fails. In the unnamed namespace below it would not be
// found.
std::ostream& operator<<(std::ostream& out, const Colour& colour) {
  return out << colour.r << " " << colour.g << " " << colour.b << " " << colour.a;
}

namespace sdl {

std::ostream& operator<<(std::ostream& out, const TextRun& run) {
  return out << "{\"" << run.text << "\", " << run.colour << ", " << run.size << "}";
}

namespace {

constexpr Colour k_base{0.5F, 0.5F, 0.5F, 1.0F};
constexpr float k_size = 48.0F;
constexpr Colour k_red{1.0F, 0.0F, 0.0F, 1.0F};

struct MarkupCase {
  const char* text = "";
  std::vector<TextRun> runs;
};

TEST(TextMarkup, SplitsTextIntoRunsOfColourAndSize) {
  // A short form doubles each digit, so "#faff" reads as ff, aa, ff, ff, and aa is 170.
  const Colour pink{1.0F, 170.0F / 255.0F, 1.0F, 1.0F};
  // A closing tag ends the latest open tag of its own kind, even when another kind was opened in
  // between: in "a<size=20>b<color=red>c</size>d" the size ends and the red goes on, so "d" is red
  // at 48. An unclosed tag lasts to the end of the text, and a tag with no text inside yields no
  // run. Neighbouring text of the same style is joined into one run, also across a noparse tag.
  const std::vector<MarkupCase> cases = {
      {"plain", {{"plain", k_base, k_size}}},
      {"", {}},
      {"<color=#f00>red</color> rest", {{"red", k_red, k_size}, {" rest", k_base, k_size}}},
      {"<color=#ff000080>x</color>", {{"x", {1.0F, 0.0F, 0.0F, 128.0F / 255.0F}, k_size}}},
      {"<color=#FF0000>x", {{"x", k_red, k_size}}},
      {"<color=#f008>x", {{"x", {1.0F, 0.0F, 0.0F, 136.0F / 255.0F}, k_size}}},
      {"<color=#faff>done</color>", {{"done", pink, k_size}}},
      {"<color=Gold>g</color>", {{"g", {1.0F, 215.0F / 255.0F, 0.0F, 1.0F}, k_size}}},
      {"<color=\"red\">q</color>", {{"q", k_red, k_size}}},
      {"a<size=20>b<color=red>c</size>d</color>e",
       {{"a", k_base, k_size},
        {"b", k_base, 20.0F},
        {"c", k_red, 20.0F},
        {"d", k_red, k_size},
        {"e", k_base, k_size}}},
      {"<color=red><color=blue>b</color>r</color>",
       {{"b", {0.0F, 0.0F, 1.0F, 1.0F}, k_size}, {"r", k_red, k_size}}},
      {"<size=0.5>tiny", {{"tiny", k_base, 0.5F}}},
      // Not markup: kept as written.
      {"<b>bold</b>", {{"<b>bold</b>", k_base, k_size}}},
      {"<color=#12>x", {{"<color=#12>x", k_base, k_size}}},
      {"<color=#ggg>x", {{"<color=#ggg>x", k_base, k_size}}},
      {"<color=purple>x", {{"<color=purple>x", k_base, k_size}}},
      {"<size=-3>x", {{"<size=-3>x", k_base, k_size}}},
      {"<size=big>x", {{"<size=big>x", k_base, k_size}}},
      {"</color>x", {{"</color>x", k_base, k_size}}},
      {"a < b > c", {{"a < b > c", k_base, k_size}}},
      {"1 < <color=red>2</color>", {{"1 < ", k_base, k_size}, {"2", k_red, k_size}}},
      {"<color=red>", {}},
      {"line\n<color=red>two</color>", {{"line\n", k_base, k_size}, {"two", k_red, k_size}}},
      // Literal text: drawn as written, in the style around it.
      {"<color=red>a<noparse><color=blue>b</color></noparse>c</color>",
       {{"a<color=blue>b</color>c", k_red, k_size}}},
      {"<noparse></size><size=9>x", {{"</size><size=9>x", k_base, k_size}}},
      {"</noparse>x", {{"</noparse>x", k_base, k_size}}},
  };
  for (const auto& check : cases) {
    EXPECT_EQ(parse_markup(check.text, k_base, k_size), check.runs) << check.text;
  }
}

// A player's name shows exactly as it reads, whatever markup it holds, and leaves the style
// of what follows it alone.
TEST(TextMarkup, ALiteralShowsAsWrittenAndChangesNothingAround) {
  // The names that hold </noparse> are the hard ones: inside a single plain pair of noparse tags,
  // they would end the literal early and the rest would be read as markup.
  const std::vector<std::string> names = {
      "<color=red>x",         "</size>", "a</noparse><color=red>b", "<noparse>",
      "</noparse></noparse>", "plain"};
  for (const auto& name : names) {
    const auto runs =
        parse_markup("<size=30>1. </size>" + markup_literal(name) + " (You)", k_base, k_size);
    // The size tag is closed before the name, so the name and " (You)" have the same base style
    // and come back joined as one run. A name that changed the style would split them or alter the
    // second run.
    const std::vector<TextRun> expected = {{"1. ", k_base, 30.0F},
                                           {name + " (You)", k_base, k_size}};
    EXPECT_EQ(runs, expected) << name;
  }
}

TEST(TextMarkup, AMarkupColourKeepsTheElementsOpacity) {
  const Colour half_faded{0.2F, 0.4F, 0.6F, 0.5F};
  const auto runs = parse_markup("<color=#ff000080>x</color>y", half_faded, k_size);
  ASSERT_EQ(runs.size(), 2U);
  // The two alphas are multiplied: 0.5 * 128 / 255 is about 0.25. The markup replaces the base's
  // red, green and blue but cannot make the text more opaque than its element.
  EXPECT_FLOAT_EQ(runs[0].colour.a, 0.5F * 128.0F / 255.0F);
  // After the closing tag the base colour returns whole, its own alpha included.
  EXPECT_EQ(runs[1].colour, half_faded);
}

TEST(TextMarkup, ColourValuesOfEveryForm) {
  EXPECT_EQ(markup_colour("#0f0"), (Colour{0.0F, 1.0F, 0.0F, 1.0F}));
  EXPECT_EQ(markup_colour("#00ff00ff"), (Colour{0.0F, 1.0F, 0.0F, 1.0F}));
  EXPECT_EQ(markup_colour("black"), (Colour{0.0F, 0.0F, 0.0F, 1.0F}));
  EXPECT_EQ(markup_colour("#"), std::nullopt);
  // Three, four, six or eight digits are understood; five fit none of these forms, so there is no
  // value.
  EXPECT_EQ(markup_colour("#fffff"), std::nullopt);
  EXPECT_EQ(markup_colour(""), std::nullopt);
}

} // namespace
} // namespace sdl
} // namespace zelvane
