#include "server/push/topic_hub.hpp"

#include <gtest/gtest.h>

namespace zelvane::server {
namespace {

TEST(PushEvents, EveryLineOfAMessageIsADataField) {
  struct Case {
    std::string message;
    std::string type;
    std::string event;
  };
  const std::vector<Case> cases{
      {"hello", "", "data: hello\n\n"},
      {"", "", "data: \n\n"},
      {"two\nlines", "", "data: two\ndata: lines\n\n"},
      // A reader ends a line at CR and CRLF too, so neither may pass into a field.
      {"crlf\r\nend", "", "data: crlf\ndata: end\n\n"},
      {"lone\rcr", "", "data: lone\ndata: cr\n\n"},
      {"last\n", "", "data: last\ndata: \n\n"},
      {"abc", "token", "event: token\ndata: abc\n\n"},
  };
  for (const auto& entry : cases) {
    EXPECT_EQ(event_of(entry.message, entry.type), entry.event) << entry.message;
  }
}

} // namespace
} // namespace zelvane::server
