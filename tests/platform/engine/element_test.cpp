/*
 * Pins down how elements are found by path and how being inactive or hidden passes down the tree.
 * Lookups run on a small tree that repeats the names "Row" and "Label" at several depths, with a
 * different text on each label to show which one was found. Further tests cover splitting the
 * occurrence number off a path, hiding through scale, and material values that were never set.
 */
#include "platform/engine/element.hpp"

#include <gtest/gtest.h>

namespace zelvane {
namespace {

// Root
//   Menu
//     Row -> Label ("a")
//     Row -> Label ("b")
//   Label ("c")
//   Panel Body -> Row -> Label ("d")
class ElementLookupTest : public ::testing::Test {
protected:
  ElementLookupTest() {
    auto& menu = m_root.add_child("Menu");
    menu.add_child("Row").add_child("Label").set_text("a");
    menu.add_child("Row").add_child("Label").set_text("b");
    m_root.add_child("Label").set_text("c");
    m_root.add_child("Panel Body").add_child("Row").add_child("Label").set_text("d");
  }

  std::string text_at(std::string_view path) {
    const auto* found = m_root.find(path);
    return found != nullptr ? found->text() : "<none>";
  }

  Element m_root{"Root"};
};

struct LookupCase {
  const char* path;
  const char* text;
};

class LookupTable : public ElementLookupTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(LookupTable, FindsTheMatchInTreeOrder) {
  EXPECT_EQ(text_at(GetParam().path), GetParam().text) << GetParam().path;
}

// The search goes depth first, so the labels inside "Menu" come before the root's own: "Label@3"
// is "c". The number counts matches of the whole path, so "Row/Label@3" skips "c", which has no
// "Row" above it, and gives "d". A path may begin at any depth, but each further name must be a
// direct child, hence "Menu/Label" finds nothing. Empty paths, empty steps and occurrence 0 find
// nothing either.
INSTANTIATE_TEST_SUITE_P(
    Paths, LookupTable,
    ::testing::Values(LookupCase{"Label", "a"}, LookupCase{"Label@2", "b"},
                      LookupCase{"Label@3", "c"}, LookupCase{"Label@4", "d"},
                      LookupCase{"Label@5", "<none>"}, LookupCase{"Row/Label@2", "b"},
                      LookupCase{"Menu/Row/Label@2", "b"}, LookupCase{"Menu/Label", "<none>"},
                      LookupCase{"Panel Body/Row/Label", "d"}, LookupCase{"Row/Label@3", "d"},
                      LookupCase{"Missing", "<none>"}, LookupCase{"", "<none>"},
                      LookupCase{"Menu//Label", "<none>"}, LookupCase{"Label@0", "<none>"}));

TEST_F(ElementLookupTest, APathStartsBelowTheSearchedElementOnly) {
  auto* panel = m_root.find("Panel Body");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->find("Label")->text(), "d");
  EXPECT_EQ(panel->find("Root/Panel Body"), nullptr);
  // The searched element's own name may lead the path, whereas its parent's name, tried just
  // above, may not.
  EXPECT_EQ(panel->find("Panel Body/Row/Label")->text(), "d");
}

TEST_F(ElementLookupTest, FindsInactiveElementsToo) {
  m_root.find("Menu")->set_active(false);
  EXPECT_EQ(text_at("Label"), "a");
  // Only "Menu" was switched off: the label keeps its own flag, while the tree-wide check takes
  // its ancestors into account.
  EXPECT_FALSE(m_root.find("Label")->active_in_tree());
  EXPECT_TRUE(m_root.find("Label")->active());
}

TEST(SplitOccurrence, ReadsOnlyATrailingPositiveNumber) {
  EXPECT_EQ(split_occurrence("Row@3"), (std::pair<std::string_view, int>{"Row", 3}));
  // Only the last "@" is split off; an earlier one stays part of the path.
  EXPECT_EQ(split_occurrence("a@b/Row@12"), (std::pair<std::string_view, int>{"a@b/Row", 12}));
  EXPECT_EQ(split_occurrence("mail@host"), (std::pair<std::string_view, int>{"mail@host", 1}));
  EXPECT_EQ(split_occurrence("Row@"), (std::pair<std::string_view, int>{"Row@", 1}));
  // Without a positive number after it, the "@" stays in the name and the occurrence defaults to
  // 1.
  EXPECT_EQ(split_occurrence("Row@-1"), (std::pair<std::string_view, int>{"Row@-1", 1}));
}

TEST(ElementVisibility, HiddenMeansAZeroScaleAnywhereUpTheTree) {
  Element root("Root");
  auto& child = root.add_child("Child");
  EXPECT_FALSE(child.hidden_in_tree());
  root.hide();
  // Hiding changes x alone; y and z keep their values.
  EXPECT_EQ(root.scale(), (Vec3{0.0F, 1.0F, 1.0F}));
  EXPECT_TRUE(root.hidden());
  EXPECT_FALSE(child.hidden());
  EXPECT_TRUE(child.hidden_in_tree());
  root.show();
  EXPECT_EQ(root.scale(), (Vec3{1.0F, 1.0F, 1.0F}));
  EXPECT_FALSE(child.hidden_in_tree());
}

TEST(ElementMaterials, UnsetValuesReadAsZero) {
  Element element("Glow");
  EXPECT_EQ(element.material("_Glow"), 0.0F);
  // An unset value and a stored zero both read as 0, so has_material is the way to tell them
  // apart.
  EXPECT_FALSE(element.has_material("_Glow"));
  element.set_material("_Glow", 0.69F);
  EXPECT_EQ(element.material("_Glow"), 0.69F);
}

} // namespace
} // namespace zelvane
