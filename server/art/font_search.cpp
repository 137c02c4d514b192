/*
 * Picks one font file: a preferred path that exists wins at once, otherwise the search roots are
 * walked and the font with the lowest preference number is kept. File system errors are taken as
 * "not found" and don't throw from the checks or the walk.
 */
#include "server/art/font_search.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <system_error>
#include <vector>

namespace zelvane::art {
namespace {

namespace fs = std::filesystem;

// A root that can't be opened gives an empty list, and an error while advancing ends the walk with
// the fonts found so far. A failed check on one file doesn't end it, because increment resets the
// error code.
std::vector<fs::path> fonts_under(const fs::path& root) {
  std::vector<fs::path> found;
  std::error_code error;
  fs::recursive_directory_iterator walk(root, fs::directory_options::skip_permission_denied, error);
  for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
    if (walk->is_regular_file(error) && walk->path().extension() == ".ttf") {
      found.push_back(walk->path());
    }
  }
  // Directory order is unspecified, so sorting is what makes ties between fonts repeatable.
  std::ranges::sort(found);
  return found;
}

// Lower numbers are better: the wide bold sans the pictures were laid out with first.
int preference_of(const fs::path& font) {
  // The tests are case-sensitive and see only the file name: "DejaVuSerif-Bold.ttf" scores 2 and
  // "DejaVuSans-BoldOblique.ttf" scores 3.
  const std::string name = font.filename().string();
  if (name == "DejaVuSans-Bold.ttf") {
    return 0;
  }
  const bool bold = name.find("Bold") != std::string::npos;
  const bool sans = name.find("Sans") != std::string::npos;
  const bool slanted =
      name.find("Oblique") != std::string::npos || name.find("Italic") != std::string::npos;
  if (bold && sans && !slanted) {
    return 1;
  }
  if (bold && !slanted) {
    return 2;
  }
  return 3;
}

} // namespace

std::optional<fs::path> find_font_file(std::span<const fs::path> preferred,
                                       std::span<const fs::path> search_roots) {
  std::error_code error;
  for (const auto& candidate : preferred) {
    if (fs::is_regular_file(candidate, error)) {
      return candidate;
    }
  }
  std::optional<fs::path> best;
  int best_preference = 0;
  for (const auto& root : search_roots) {
    for (const auto& font : fonts_under(root)) {
      const int preference = preference_of(font);
      // Strictly less keeps the earliest font on a tie, so an earlier root wins over a later one.
      if (!best || preference < best_preference) {
        best = font;
        best_preference = preference;
      }
    }
  }
  return best;
}

std::optional<fs::path> find_system_font() {
  static const std::array<fs::path, 3> preferred{
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
  };
  static const std::array<fs::path, 2> roots{"/usr/share/fonts", "/usr/local/share/fonts"};
  return find_font_file(preferred, roots);
}

} // namespace zelvane::art
