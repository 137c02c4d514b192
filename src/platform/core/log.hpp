#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace zelvane {

enum class LogLevel { debug, warning, error };

std::string_view log_level_name(LogLevel level);

struct LogLine {
  LogLevel level;
  std::string text;
};

class LogSink {
public:
  virtual ~LogSink() = default;
  virtual void write(const LogLine& line) = 0;
};

// Writes "LEVEL<TAB>TEXT" lines to standard error, from the given level up.
class StderrLogSink final : public LogSink {
public:
  explicit StderrLogSink(LogLevel minimum = LogLevel::debug) : m_minimum(minimum) {}
  void write(const LogLine& line) override;

private:
  LogLevel m_minimum;
};

// Keeps every line in memory, for tests and for the automation `log` command.
class MemoryLogSink final : public LogSink {
public:
  void write(const LogLine& line) override;
  // Returns the lines written since the previous take and forgets them.
  std::vector<LogLine> take();
  std::vector<LogLine> lines() const;

private:
  mutable std::mutex m_mutex;
  std::vector<LogLine> m_lines;
};

// The debug log of the process. Sinks are shared so that the server's threads can log too.
class Log {
public:
  void add_sink(std::shared_ptr<LogSink> sink);
  void remove_sink(const std::shared_ptr<LogSink>& sink);
  void write(LogLevel level, std::string text);

  void debug(std::string text) { write(LogLevel::debug, std::move(text)); }
  void warning(std::string text) { write(LogLevel::warning, std::move(text)); }
  void error(std::string text) { write(LogLevel::error, std::move(text)); }

private:
  std::mutex m_mutex;
  std::vector<std::shared_ptr<LogSink>> m_sinks;
};

// The one log every subsystem writes to.
Log& log();

} // namespace zelvane
