/*
 * Shows messages through ScreenMessageBox on a small hand-built element tree, with no engine or
 * layout files. One test gives the tree a message box and reads its texts and animation, the other
 * leaves it out and expects an error in the log. A memory sink on the shared log catches that
 * error, and TearDown takes it off again so that it does not outlive its test.
 */
#include "local/screen_message_box.hpp"

#include "platform/core/log.hpp"
#include "platform/engine/animator.hpp"
#include "platform/engine/element.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace zelvane::local {
namespace {

class ScreenMessageBoxTest : public ::testing::Test {
protected:
  void SetUp() override { log().add_sink(m_log); }
  void TearDown() override { log().remove_sink(m_log); }

  // A screen with its message box below a panel, as the layouts place it.
  Element& add_message_box() {
    auto& box = root.add_child("panel").add_child("MessageBox");
    box.add_animator();
    box.add_child("message_title_text");
    box.add_child("content_text");
    return box;
  }

  bool logged_error() {
    return std::ranges::any_of(m_log->take(),
                               [](const LogLine& line) { return line.level == LogLevel::error; });
  }

  Element root{"screen"};

private:
  std::shared_ptr<MemoryLogSink> m_log = std::make_shared<MemoryLogSink>();
};

TEST_F(ScreenMessageBoxTest, SetsTitleAndBodyThenBringsTheBoxIn) {
  auto& box = add_message_box();
  ScreenMessageBox(root).show("LEVEL ERROR", "Come back in <color=#faff>3</color> level(s).");
  EXPECT_EQ(box.find("message_title_text")->text(), "LEVEL ERROR");
  // The colour markup has to reach the element unchanged.
  EXPECT_EQ(box.find("content_text")->text(), "Come back in <color=#faff>3</color> level(s).");
  EXPECT_EQ(box.animator()->last_played(), "mess_come");
  EXPECT_FALSE(logged_error());
}

TEST_F(ScreenMessageBoxTest, ScreenWithoutAMessageBoxLogsTheMessage) {
  // An element with the name of the box's body text, but outside any MessageBox: it must stay
  // empty, so the lookup cannot settle for a matching name elsewhere on the screen.
  root.add_child("content_text");
  ScreenMessageBox(root).show("MONEY ERROR", "You do not have enough money to buy that.");
  EXPECT_TRUE(logged_error());
  EXPECT_TRUE(root.find("content_text")->text().empty());
}

} // namespace
} // namespace zelvane::local
