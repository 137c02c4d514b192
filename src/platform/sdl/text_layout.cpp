/*
 * Turns styled runs into positioned pieces in three passes: runs are cut into paragraphs at line
 * breaks, paragraphs into words and blanks, and words are packed greedily into lines. A single
 * builder takes the paragraphs in order and adds each finished line below the last. Until a line
 * is finished its text is only viewed, so the caller's runs must stay unchanged during the call;
 * the resulting block owns its strings.
 */
#include "platform/sdl/text_layout.hpp"

#include <algorithm>

namespace zelvane::sdl {

namespace {

// Both members point into the caller's runs, and the style pointer also tells which run the text
// came from.
struct Fragment {
  std::string_view text;
  const StyledRun* style;
};

// A word or the blanks between two words, possibly in several styles.
struct Item {
  bool blank = false;
  std::vector<Fragment> parts;
};

// The first style gives the line its height when the paragraph has nothing to draw.
struct Paragraph {
  const StyledRun* first_style;
  std::vector<Fragment> fragments;
};

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Needs at least one run. "a\n\nb" gives three paragraphs, the middle one without fragments, and a
// closing "\n" adds an empty last one.
std::vector<Paragraph> split_paragraphs(const std::vector<StyledRun>& runs) {
  std::vector<Paragraph> paragraphs{{&runs.front(), {}}};
  for (const auto& run : runs) {
    std::string_view rest = run.text;
    while (true) {
      const auto line_break = rest.find('\n');
      if (!rest.substr(0, line_break).empty()) {
        paragraphs.back().fragments.push_back({rest.substr(0, line_break), &run});
      }
      if (line_break == std::string_view::npos) {
        break;
      }
      paragraphs.push_back({&run, {}});
      rest.remove_prefix(line_break + 1);
    }
  }
  return paragraphs;
}

std::vector<Item> split_words(const std::vector<Fragment>& fragments) {
  std::vector<Item> items;
  for (const auto& fragment : fragments) {
    std::size_t start = 0;
    while (start < fragment.text.size()) {
      const bool blank = is_blank(fragment.text[start]);
      auto end = start;
      while (end < fragment.text.size() && is_blank(fragment.text[end]) == blank) {
        ++end;
      }
      // A new item starts only where blanks and letters meet, not where the style changes. "he" in
      // red followed by "llo" in blue is one word of two parts and cannot be broken between them.
      if (items.empty() || items.back().blank != blank) {
        items.push_back({blank, {}});
      }
      items.back().parts.push_back({fragment.text.substr(start, end - start), fragment.style});
      start = end;
    }
  }
  return items;
}

class LineBuilder {
public:
  LineBuilder(float box_width, TextAlign align, FontMetrics& metrics)
      : m_box_width(std::max(0.0F, box_width)), m_align(align), m_metrics(metrics) {}

  // Blanks are held back until the next word shows whether they are needed. With a box of 100,
  // words of 40 and blanks of 10, the second word ends at 90 and stays; the third would end at
  // 140, so it opens a new line and the blanks before it are dropped.
  void lay_out(const Paragraph& paragraph) {
    m_line.clear();
    m_line_width = 0.0F;
    std::vector<Fragment> blanks;
    float blanks_width = 0.0F;
    bool paragraph_start = true;
    for (const auto& item : split_words(paragraph.fragments)) {
      if (item.blank) {
        blanks = item.parts;
        blanks_width = width_of(item.parts);
        continue;
      }
      const float word_width = width_of(item.parts);
      // Blanks that open a paragraph are kept as indentation.
      const bool keep_blanks = !m_line.empty() || paragraph_start;
      // An empty line takes its first word whatever its width, so a word wider than the box cannot
      // cause endless wrapping.
      if (!m_line.empty() && m_box_width > 0.0F &&
          m_line_width + blanks_width + word_width > m_box_width) {
        finish_line(paragraph.first_style);
      } else if (keep_blanks) {
        m_line.insert(m_line.end(), blanks.begin(), blanks.end());
        m_line_width += blanks_width;
      }
      m_line.insert(m_line.end(), item.parts.begin(), item.parts.end());
      m_line_width += word_width;
      blanks.clear();
      blanks_width = 0.0F;
      paragraph_start = false;
    }
    // This also runs for a paragraph without words, which is how an empty line takes up height.
    finish_line(paragraph.first_style);
  }

  // Moves the result out, so it is called once, after the last paragraph.
  TextBlock take() { return std::move(m_block); }

private:
  float width_of(const std::vector<Fragment>& parts) const {
    float width = 0.0F;
    for (const auto& part : parts) {
      width += m_metrics.width(part.text, part.style->pixel_size);
    }
    return width;
  }

  // Joins neighbouring fragments of one style, so that each is drawn (and kerned) whole.
  std::vector<PlacedPiece> merged(const std::vector<Fragment>& line) const {
    std::vector<PlacedPiece> pieces;
    const StyledRun* previous = nullptr;
    for (const auto& fragment : line) {
      // Runs are told apart by address, so neighbouring runs that look alike remain separate
      // pieces.
      if (fragment.style == previous) {
        pieces.back().text += fragment.text;
        continue;
      }
      pieces.push_back({std::string(fragment.text),
                        fragment.style->colour,
                        fragment.style->pixel_size,
                        {},
                        0.0F});
      previous = fragment.style;
    }
    return pieces;
  }

  void finish_line(const StyledRun* empty_line_style) {
    auto pieces = merged(m_line);
    float ascent = 0.0F;
    float height = 0.0F;
    float width = 0.0F;
    for (auto& piece : pieces) {
      // Measured again after merging, since kerning across joined fragments can change the width.
      piece.width = m_metrics.width(piece.text, piece.pixel_size);
      width += piece.width;
      ascent = std::max(ascent, m_metrics.ascent(piece.pixel_size));
      height = std::max(height, m_metrics.line_height(piece.pixel_size));
    }
    if (pieces.empty()) {
      height = m_metrics.line_height(empty_line_style->pixel_size);
    }
    // A line of 60 in a box of 100 starts at 20 when centred and at 40 when set right. A line
    // wider than the box gets a negative start and sticks out.
    float x = 0.0F;
    if (m_align == TextAlign::center) {
      x = (m_box_width - width) / 2.0F;
    } else if (m_align == TextAlign::right) {
      x = m_box_width - width;
    }
    for (auto& piece : pieces) {
      // The tallest ascent sets the baseline. With ascents of 20 and 10 on one line, the smaller
      // piece starts 10 lower.
      piece.top_left = {x, m_block.height + ascent - m_metrics.ascent(piece.pixel_size)};
      x += piece.width;
      m_block.pieces.push_back(std::move(piece));
    }
    m_block.height += height;
    m_line.clear();
    m_line_width = 0.0F;
  }

  float m_box_width;
  TextAlign m_align;
  FontMetrics& m_metrics;
  std::vector<Fragment> m_line;
  float m_line_width = 0.0F;
  TextBlock m_block;
};

} // namespace

TextBlock lay_out_text(const std::vector<StyledRun>& runs, float box_width, TextAlign align,
                       FontMetrics& metrics) {
  // Splitting reads the first run, so an empty list must end here.
  if (runs.empty()) {
    return {};
  }
  LineBuilder builder(box_width, align, metrics);
  for (const auto& paragraph : split_paragraphs(runs)) {
    builder.lay_out(paragraph);
  }
  return builder.take();
}

} // namespace zelvane::sdl
