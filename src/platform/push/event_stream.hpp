#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zelvane {

// One event of a stream of Server-Sent Events: its type ("message" unless it names one) and
// its data lines joined by "\n".
struct StreamEvent {
  std::string type;
  std::string data;

  bool operator==(const StreamEvent&) const = default;
};

// Reads a stream of Server-Sent Events as its bytes come, in pieces cut anywhere. Lines end
// at CR, LF or CRLF; comment lines and fields other than `event` and `data` are passed over;
// a blank line ends an event, and one without data is none.
class EventStreamReader {
public:
  // An event may hold this much; a stream that sends more in one is broken.
  static constexpr std::size_t k_longest_event = std::size_t{64} * 1024;

  // The events that the bytes so far complete.
  std::vector<StreamEvent> feed(std::string_view bytes);
  // The stream sent an event longer than k_longest_event; nothing more is read from it.
  bool broken() const { return m_broken; }

private:
  void take_line(std::vector<StreamEvent>& events);

  std::string m_line;
  // A CR just ended a line: an LF right after it belongs to the same line end.
  bool m_after_cr = false;
  std::string m_type;
  std::string m_data;
  bool m_has_data = false;
  bool m_broken = false;
};

} // namespace zelvane
