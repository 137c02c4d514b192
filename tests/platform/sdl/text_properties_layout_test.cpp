/*
 * Checks how text_size and text_align travel from a JSON layout to the elements of a loaded
 * screen. The tests write a layout under a name, load it by that name through the engine and read
 * the elements back, directly or from a template's copy. Wrong values must stop the load with an
 * EngineError whose message points at the element and the value.
 */
#include "platform/engine/engine_error.hpp"
#include "platform/engine/screen.hpp"
#include "tests/support/engine_fixture.hpp"

#include <string>
#include <vector>

namespace zelvane::testing {
namespace {

using TextPropertiesTest = EngineTest;

TEST_F(TextPropertiesTest, ALayoutSetsTheTextSizeAndAlignment) {
  write_layout("texts", R"({"elements": [
    {"name": "Plain", "text": "a"},
    {"name": "Sized", "text": "b", "text_size": 72.5, "text_align": "left"},
    {"name": "Right", "text": "c", "text_align": "right"},
    {"name": "Centred", "text": "d", "text_align": "center"}
  ]})");
  engine().load_screen("texts");
  const auto& screen = *engine().screen();
  // Plain gives neither property, so it shows the defaults: size 48 and centred.
  EXPECT_FLOAT_EQ(screen.get("Plain").text_size(), 48.0F);
  EXPECT_EQ(screen.get("Plain").text_align(), TextAlign::center);
  EXPECT_FLOAT_EQ(screen.get("Sized").text_size(), 72.5F);
  EXPECT_EQ(screen.get("Sized").text_align(), TextAlign::left);
  EXPECT_EQ(screen.get("Right").text_align(), TextAlign::right);
  EXPECT_EQ(screen.get("Centred").text_align(), TextAlign::center);
}

TEST_F(TextPropertiesTest, CopiesKeepThem) {
  write_layout("copies", R"({"elements": [{"name": "Holder"}],
    "templates": [{"name": "Line", "text": "x", "text_size": 30, "text_align": "right"}]})");
  engine().load_screen("copies");
  auto& screen = *engine().screen();
  // Line exists only as a template; the copy is made under Holder after the load, so its 30 and
  // right must come from the template.
  auto& copy = screen.instantiate("Line", screen.get("Holder"));
  EXPECT_FLOAT_EQ(copy.text_size(), 30.0F);
  EXPECT_EQ(copy.text_align(), TextAlign::right);
}

TEST_F(TextPropertiesTest, WrongValuesFailTheLayoutNamingThem) {
  struct Case {
    std::string element;
    std::string says;
  };
  const std::vector<Case> cases = {
      {R"({"name": "T", "text_size": 0})", "text_size must be above 0"},
      {R"({"name": "T", "text_size": -4})", "text_size must be above 0"},
      {R"({"name": "T", "text_size": "big"})", "expected a number"},
      {R"({"name": "T", "text_align": "middle"})", R"(found "middle")"},
      {R"({"name": "T", "text_align": 1})", "expected a text"},
  };
  for (const auto& check : cases) {
    write_layout("wrong", R"({"elements": [)" + check.element + "]}");
    try {
      engine().load_screen("wrong");
      // Reached only when load_screen did not throw; without it a wrongly accepted value would
      // pass unnoticed.
      ADD_FAILURE() << check.element << " loaded";
    } catch (const EngineError& failure) {
      const std::string message = failure.what();
      EXPECT_NE(message.find(check.says), std::string::npos) << message;
      EXPECT_NE(message.find("element \"T\""), std::string::npos) << message;
    }
  }
}

} // namespace
} // namespace zelvane::testing
