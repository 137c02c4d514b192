#pragma once

#include "platform/core/log.hpp"

#include <memory>

namespace zelvane {

// Removes a log sink when the run ends, so that nothing outlives the run in the process log.
class SinkGuard {
public:
  explicit SinkGuard(std::shared_ptr<LogSink> sink) : m_sink(std::move(sink)) {
    log().add_sink(m_sink);
  }
  SinkGuard(const SinkGuard&) = delete;
  SinkGuard& operator=(const SinkGuard&) = delete;
  SinkGuard(SinkGuard&&) = delete;
  SinkGuard& operator=(SinkGuard&&) = delete;
  ~SinkGuard() { log().remove_sink(m_sink); }

private:
  std::shared_ptr<LogSink> m_sink;
};

} // namespace zelvane
