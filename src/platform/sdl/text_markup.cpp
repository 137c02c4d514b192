/*
 * Reads marked-up text in one pass from left to right and returns runs of equal style. The reader
 * keeps a stack of colours and a stack of sizes, whose tops style the text being added. Text is
 * held back until a valid tag or the end is reached, then added in the style that was in force
 * before that tag. A tag that is refused changes nothing and stays part of the held text.
 */
#include "platform/sdl/text_markup.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace zelvane::sdl {

namespace {

struct NamedColour {
  std::string_view name;
  Colour colour;
};

// Channels run from 0 to 1. As in CSS, green is 128 of 255, not full brightness.
constexpr std::array<NamedColour, 8> k_named_colours{{
    {"red", {1.0F, 0.0F, 0.0F, 1.0F}},
    {"green", {0.0F, 128.0F / 255.0F, 0.0F, 1.0F}},
    {"blue", {0.0F, 0.0F, 1.0F, 1.0F}},
    {"white", {1.0F, 1.0F, 1.0F, 1.0F}},
    {"black", {0.0F, 0.0F, 0.0F, 1.0F}},
    {"yellow", {1.0F, 1.0F, 0.0F, 1.0F}},
    {"orange", {1.0F, 165.0F / 255.0F, 0.0F, 1.0F}},
    {"gold", {1.0F, 215.0F / 255.0F, 0.0F, 1.0F}},
}};

bool same_ignoring_case(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // The casts matter because tolower is undefined for negative values, which a plain char can
    // hold for bytes above 127.
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

std::optional<int> hex_digit(char digit) {
  if (digit >= '0' && digit <= '9') {
    return digit - '0';
  }
  const auto lower = std::tolower(static_cast<unsigned char>(digit));
  if (lower >= 'a' && lower <= 'f') {
    return lower - 'a' + 10;
  }
  return std::nullopt;
}

// Channels without digits stay at 1, so 3 or 6 digits give an opaque colour. For "f80" the digits
// 15, 8 and 0 become 255, 136 and 0, each then divided by 255.
std::optional<Colour> hex_colour(std::string_view digits) {
  const bool short_form = digits.size() == 3 || digits.size() == 4;
  if (!short_form && digits.size() != 6 && digits.size() != 8) {
    return std::nullopt;
  }
  const std::size_t width = short_form ? 1 : 2;
  std::array<float, 4> channels{1.0F, 1.0F, 1.0F, 1.0F};
  for (std::size_t i = 0; i * width < digits.size(); ++i) {
    int value = 0;
    for (std::size_t j = 0; j < width; ++j) {
      const auto digit = hex_digit(digits[i * width + j]);
      if (!digit) {
        return std::nullopt;
      }
      value = value * 16 + *digit;
    }
    // "#f" stands for "#ff".
    channels.at(i) = static_cast<float>(short_form ? value * 17 : value) / 255.0F;
  }
  return Colour{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<float> markup_size(std::string_view value) {
  float size = 0.0F;
  const auto* end = value.data() + value.size();
  const auto [stop, failure] = std::from_chars(value.data(), end, size);
  // The number must fill the whole value, so "12px" is refused. Writing the test as "not above 0"
  // refuses NaN along with zero and negative sizes.
  if (value.empty() || failure != std::errc{} || stop != end || !(size > 0.0F)) {
    return std::nullopt;
  }
  return size;
}

// A value may stand in double quotes.
std::string_view unquoted(std::string_view value) {
  // The length check keeps a lone quote from counting as both the opening and the closing one.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// Text between these is drawn as written, tags and all.
constexpr std::string_view k_literal_tag = "noparse";
constexpr std::string_view k_literal_end = "</noparse>";

// Serves for a single read, which moves the runs out at its end.
class MarkupReader {
public:
  MarkupReader(Colour base_colour, float base_size)
      : m_base_colour(base_colour), m_colours{base_colour}, m_sizes{base_size} {}

  std::vector<TextRun> read(std::string_view text) {
    // Everything from here up to the scan position has been passed over but not yet added to a
    // run.
    std::size_t plain_start = 0;
    std::size_t at = 0;
    while (at < text.size()) {
      const auto tag_end = text[at] == '<' ? text.find('>', at) : std::string_view::npos;
      if (tag_end == std::string_view::npos) {
        ++at;
        continue;
      }
      const auto tag = text.substr(at + 1, tag_end - at - 1);
      const auto before = text.substr(plain_start, at - plain_start);
      if (tag == k_literal_tag) {
        add(before);
        const auto literal_start = tag_end + 1;
        // Without an end tag the literal text runs to the end. The second min then keeps the
        // position inside the text, where the final substr needs it.
        const auto literal_end = std::min(text.find(k_literal_end, literal_start), text.size());
        add(text.substr(literal_start, literal_end - literal_start));
        at = std::min(literal_end + k_literal_end.size(), text.size());
        plain_start = at;
      } else if (apply(tag, before)) {
        at = tag_end + 1;
        plain_start = at;
      } else {
        // Only the "<" is passed, because a real tag may begin before the ">" just found. In "2 <
        // 3 <size=20>x" the first try reads " 3 <size=20" and fails, and the scan then reaches the
        // size tag.
        ++at;
      }
    }
    add(text.substr(plain_start));
    return std::move(m_runs);
  }

private:
  // Applies a tag, first adding the text before it in the style up to it; false when `tag` is
  // not markup.
  bool apply(std::string_view tag, std::string_view before) {
    if (tag == "/color") {
      return close(m_colours, before);
    }
    if (tag == "/size") {
      return close(m_sizes, before);
    }
    const auto equals = tag.find('=');
    if (equals == std::string_view::npos) {
      return false;
    }
    const auto name = tag.substr(0, equals);
    const auto value = unquoted(tag.substr(equals + 1));
    if (name == "color") {
      const auto colour = markup_colour(value);
      if (!colour) {
        return false;
      }
      // Added only once the value has proved valid; a refused tag leaves this text held, and
      // adding it earlier would make it appear twice.
      add(before);
      // The base alpha is used, not that of an enclosing colour tag, so nested colours do not grow
      // fainter with depth. With a base alpha of 0.5, "#ff000080" gives 128 / 255 * 0.5, about
      // 0.25.
      m_colours.push_back({colour->r, colour->g, colour->b, colour->a * m_base_colour.a});
      return true;
    }
    if (name == "size") {
      const auto size = markup_size(value);
      if (!size) {
        return false;
      }
      add(before);
      m_sizes.push_back(*size);
      return true;
    }
    return false;
  }

  // The bottom of each stack is the element's own style, which no tag closes.
  template <class T> bool close(std::vector<T>& stack, std::string_view before) {
    // Colours and sizes close independently: in "<color=red><size=20>a</color>b" the "b" has the
    // base colour but still size 20.
    if (stack.size() < 2) {
      return false;
    }
    add(before);
    stack.pop_back();
    return true;
  }

  void add(std::string_view text) {
    if (text.empty()) {
      return;
    }
    const auto colour = m_colours.back();
    const auto size = m_sizes.back();
    // Text whose style has not really changed, as around an empty pair of tags, joins the previous
    // run and is later laid out whole.
    if (!m_runs.empty() && m_runs.back().colour == colour && m_runs.back().size == size) {
      m_runs.back().text += text;
      return;
    }
    m_runs.push_back({std::string(text), colour, size});
  }

  Colour m_base_colour;
  std::vector<Colour> m_colours;
  std::vector<float> m_sizes;
  std::vector<TextRun> m_runs;
};

} // namespace

std::optional<Colour> markup_colour(std::string_view value) {
  // After a "#" only hex digits count; a malformed code is not looked up as a name.
  if (!value.empty() && value.front() == '#') {
    return hex_colour(value.substr(1));
  }
  for (const auto& named : k_named_colours) {
    if (same_ignoring_case(value, named.name)) {
      return named.colour;
    }
  }
  return std::nullopt;
}

std::vector<TextRun> parse_markup(std::string_view text, Colour base_colour, float base_size) {
  return MarkupReader(base_colour, base_size).read(text);
}

} // namespace zelvane::sdl
