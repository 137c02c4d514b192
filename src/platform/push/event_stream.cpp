/*
 * Cuts a byte stream into lines and the lines into events. The unfinished line, type and data stay
 * in the reader between calls, so a piece may end anywhere, even between CR and LF.
 */
#include "platform/push/event_stream.hpp"

namespace zelvane {

std::vector<StreamEvent> EventStreamReader::feed(std::string_view bytes) {
  std::vector<StreamEvent> events;
  for (const char letter : bytes) {
    if (m_broken) {
      break;
    }
    if (letter == '\n' && m_after_cr) {
      m_after_cr = false;
      continue;
    }
    m_after_cr = letter == '\r';
    if (letter == '\r' || letter == '\n') {
      take_line(events);
    } else {
      m_line += letter;
      // Counts the unfinished line plus the data already gathered: 65536 bytes still pass, one
      // more breaks the stream for good.
      m_broken = m_line.size() + m_data.size() > k_longest_event;
    }
  }
  return events;
}

void EventStreamReader::take_line(std::vector<StreamEvent>& events) {
  std::string line;
  line.swap(m_line);
  if (line.empty()) {
    if (m_has_data) {
      events.push_back({m_type.empty() ? "message" : m_type, m_data});
    }
    m_type.clear();
    m_data.clear();
    m_has_data = false;
    return;
  }
  const auto colon = line.find(':');
  const std::string_view field = std::string_view(line).substr(0, colon);
  std::string_view value;
  if (colon != std::string::npos) {
    value = std::string_view(line).substr(colon + 1);
    if (value.starts_with(' ')) {
      value.remove_prefix(1);
    }
  }
  if (field == "event") {
    m_type = value;
  } else if (field == "data") {
    // Asks the flag, not whether m_data is empty: two empty data lines must give "\n".
    if (m_has_data) {
      m_data += '\n';
    }
    m_data += value;
    m_has_data = true;
  }
}

} // namespace zelvane
