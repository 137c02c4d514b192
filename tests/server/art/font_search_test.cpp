/*
 * Builds throwaway folder trees and checks the order in which find_font_file settles on a font: a
 * preferred file that exists, then a bold sans, then another TrueType file, then nothing. The
 * files hold plain text, so the choice has to come from their paths.
 */
#include "server/art/font_search.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <vector>

namespace zelvane::art {
namespace {

namespace fs = std::filesystem;

class FontSearchTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The random suffix keeps test runs at the same time out of each other's folders.
    m_root = fs::temp_directory_path() /
             ("zelvane-font-search-" + std::to_string(std::random_device{}()));
    fs::create_directories(m_root);
  }
  void TearDown() override { fs::remove_all(m_root); }

  fs::path add(const fs::path& relative) {
    fs::path path = m_root / relative;
    // The stream does not create folders, so without this the file would silently not be written.
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "not a real font";
    return path;
  }

  // Searching under m_root alone keeps the machine's own fonts from changing the result.
  std::optional<fs::path> search(const std::vector<fs::path>& preferred) const {
    const std::vector<fs::path> roots{m_root};
    return find_font_file(preferred, roots);
  }

  fs::path m_root;
};

TEST_F(FontSearchTest, ThePreferredFileWinsWhenItExists) {
  const fs::path preferred = add("chosen/Any.ttf");
  add("deep/DejaVuSans-Bold.ttf");
  EXPECT_EQ(search({m_root / "missing.ttf", preferred}), preferred);
}

TEST_F(FontSearchTest, WithoutThePreferredFileTheSearchTakesTheBoldSansFirst) {
  add("a/Serif.ttf");
  add("b/SomeSans-Oblique.ttf");
  const fs::path bold_sans = add("c/d/OtherSans-Bold.ttf");
  // The bold sans wins although it lies deeper than the other two.
  EXPECT_EQ(search({m_root / "missing.ttf"}), bold_sans);
  const fs::path dejavu = add("z/DejaVuSans-Bold.ttf");
  EXPECT_EQ(search({m_root / "missing.ttf"}), dejavu);
}

TEST_F(FontSearchTest, AnyTrueTypeFontIsBetterThanNone) {
  add("notes.txt");
  const fs::path serif = add("fonts/Serif.ttf");
  EXPECT_EQ(search({}), serif);
}

TEST_F(FontSearchTest, NothingIsFoundWithoutFonts) {
  add("notes.txt");
  EXPECT_FALSE(search({m_root / "missing.ttf"}).has_value());
  const std::vector<fs::path> none;
  // A root that does not exist must give an empty result, not an exception.
  const std::vector<fs::path> missing_root{m_root / "nowhere"};
  EXPECT_FALSE(find_font_file(none, missing_root).has_value());
}

} // namespace
} // namespace zelvane::art
