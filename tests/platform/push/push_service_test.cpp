/*
 * Checks how a push service hands tokens and messages to its listeners: in the order in which they
 * began to listen, and only while the object that listen() returned is held. The subclass here
 * calls the base's deliver functions directly, so the test decides when something arrives and can
 * compare what was heard right after.
 */
#include "platform/push/push_service.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace zelvane {
namespace {

// A service whose deliveries the test makes.
class HandPushService final : public PushService {
public:
  void subscribe(const std::string& topic) override { topics.push_back(topic); }
  void token(const std::string& text) const { deliver_token(text); }
  void message(const std::string& data) const { deliver_message({"/topics/t", data}); }

  std::vector<std::string> topics;
};

TEST(PushService, HandlersHearUntilTheirHoldGoes) {
  HandPushService service;
  std::vector<std::string> heard;
  std::optional<PushHandlers> first = service.listen(
      [&heard](const std::string& token) { heard.push_back("1 token " + token); },
      [&heard](const PushMessage& message) { heard.push_back("1 " + message.text()); });
  const auto second = service.listen(
      [&heard](const std::string& token) { heard.push_back("2 token " + token); },
      [&heard](const PushMessage& message) { heard.push_back("2 " + message.text()); });
  service.token("t");
  service.message("m");
  // Dropping the first hold ends that listening alone, so "after" reaches the second listener and
  // not the first.
  first.reset();
  service.message("after");
  EXPECT_EQ(heard, (std::vector<std::string>{"1 token t", "2 token t", "1 m", "2 m", "2 after"}));
}

TEST(PushService, AHandlerThatEndsAnotherListeningIsTheLastToHear) {
  HandPushService service;
  std::vector<std::string> heard;
  // Declared before `ending`, whose handler captures it by reference, but filled after it, so that
  // the listener doing the ending is the earlier one and hears first.
  std::optional<PushHandlers> later;
  const auto ending = service.listen([](const std::string&) {},
                                     [&](const PushMessage&) {
                                       heard.emplace_back("ending");
                                       later.reset();
                                     });
  later = service.listen([](const std::string&) {},
                         [&heard](const PushMessage&) { heard.emplace_back("later"); });
  service.message("m");
  EXPECT_EQ(heard, std::vector<std::string>{"ending"});
}

} // namespace
} // namespace zelvane
