/*
 * Hands each log line to the registered sinks in the order they were added. Log::write holds the
 * log's mutex while the sinks run, so lines from several threads arrive one at a time, and a sink
 * must not call back into the same log.
 */
#include "platform/core/log.hpp"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace zelvane {

std::string_view log_level_name(LogLevel level) {
  switch (level) {
  case LogLevel::debug:
    return "debug";
  case LogLevel::warning:
    return "warning";
  case LogLevel::error:
    return "error";
  }
  return "debug";
}

void StderrLogSink::write(const LogLine& line) {
  // Levels compare by their order in the enum, so reordering LogLevel would change what is
  // filtered.
  if (line.level < m_minimum) {
    return;
  }
  const auto name = log_level_name(line.level);
  std::fprintf(stderr, "%.*s\t%s\n", static_cast<int>(name.size()), name.data(), line.text.c_str());
}

void MemoryLogSink::write(const LogLine& line) {
  // The log's mutex does not cover take and lines, which may run on another thread meanwhile.
  const std::lock_guard lock(m_mutex);
  m_lines.push_back(line);
}

std::vector<LogLine> MemoryLogSink::take() {
  const std::lock_guard lock(m_mutex);
  return std::exchange(m_lines, {});
}

std::vector<LogLine> MemoryLogSink::lines() const {
  const std::lock_guard lock(m_mutex);
  return m_lines;
}

void Log::add_sink(std::shared_ptr<LogSink> sink) {
  const std::lock_guard lock(m_mutex);
  m_sinks.push_back(std::move(sink));
}

void Log::remove_sink(const std::shared_ptr<LogSink>& sink) {
  const std::lock_guard lock(m_mutex);
  std::erase(m_sinks, sink);
}

void Log::write(LogLevel level, std::string text) {
  const LogLine line{level, std::move(text)};
  const std::lock_guard lock(m_mutex);
  for (const auto& sink : m_sinks) {
    sink->write(line);
  }
}

Log& log() {
  static Log instance;
  return instance;
}

} // namespace zelvane
