/*
 * Checks how the reader turns raw event-stream text into typed events, however the text is cut
 * into pieces. A table covers the line and field rules, and a second test covers the limit on an
 * event's length.
 */
#include "platform/push/event_stream.hpp"

#include <gtest/gtest.h>

namespace zelvane {
namespace {

// One reader takes all the pieces, so a line or event left unfinished by one is carried into the
// next.
std::vector<StreamEvent> read_in_pieces(const std::vector<std::string>& pieces) {
  EventStreamReader reader;
  std::vector<StreamEvent> events;
  for (const auto& piece : pieces) {
    for (auto& event : reader.feed(piece)) {
      events.push_back(std::move(event));
    }
  }
  return events;
}

TEST(EventStreamReader, ReadsEventsCutAnywhere) {
  struct Case {
    std::string name;
    std::vector<std::string> pieces;
    std::vector<StreamEvent> events;
  };
  // In "crlf and cr", CR LF ends the first line, one CR ends the second, and the last CR is the
  // blank line that closes the event.
  const std::vector<Case> cases{
      {"one message", {"data: hello\n\n"}, {{"message", "hello"}}},
      {"typed", {"event: token\ndata: abc\n\n"}, {{"token", "abc"}}},
      {"lines joined", {"data: a\ndata: b\n\n"}, {{"message", "a\nb"}}},
      {"no space after the colon", {"data:x\n\n"}, {{"message", "x"}}},
      {"only one space taken", {"data:  x\n\n"}, {{"message", " x"}}},
      {"crlf and cr", {"data: a\r\ndata: b\r\r"}, {{"message", "a\nb"}}},
      {"cr then lf in the next piece", {"data: a\r", "\n\r\n"}, {{"message", "a"}}},
      {"cut inside a field", {"da", "ta: hel", "lo\n", "\n"}, {{"message", "hello"}}},
      {"comments passed over", {":\n\n: keep\ndata: m\n\n"}, {{"message", "m"}}},
      {"other fields passed over", {"id: 7\nretry: 10\ndata: m\n\n"}, {{"message", "m"}}},
      {"unfinished event waits", {"data: a\n"}, {}},
      {"type is per event",
       {"event: token\ndata: t\n\ndata: m\n\n"},
       {{"token", "t"}, {"message", "m"}}},
      {"empty data is an event", {"data:\n\n"}, {{"message", ""}}},
  };
  for (const auto& entry : cases) {
    EXPECT_EQ(read_in_pieces(entry.pieces), entry.events) << entry.name;
  }
}

TEST(EventStreamReader, AnOverlongEventBreaksTheStream) {
  EventStreamReader reader;
  const std::string line = "data: " + std::string(1000, 'x') + "\n";
  std::size_t fed = 0;
  // No blank line is fed, so the event keeps growing by 1007 bytes a turn. The bound ends the loop
  // even if the reader fails to break.
  while (!reader.broken() && fed <= EventStreamReader::k_longest_event + line.size()) {
    EXPECT_TRUE(reader.feed(line).empty());
    fed += line.size();
  }
  EXPECT_TRUE(reader.broken());
  // Breaking is final: even a complete new event is dropped.
  EXPECT_TRUE(reader.feed("\n\ndata: after\n\n").empty());
}

} // namespace
} // namespace zelvane
