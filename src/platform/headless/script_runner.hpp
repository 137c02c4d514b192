#pragma once

#include <chrono>
#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace zelvane {

class Engine;
class FrameRenderer;
class MemoryLogSink;

// Runs an automation script against a headless engine, one command a line (see the commands
// in script_runner.cpp). A line whose first non-blank character is "#" is a comment; a "#"
// further on belongs to the command, since texts carry colour markup such as "<color=#faff>".
class ScriptRunner {
public:
  enum Status { k_finished = 0, k_expectation_failed = 1, k_error = 2 };

  // `log_lines` receives the game's log from before the script starts; `renderer` may be null
  // in a build without pictures.
  ScriptRunner(Engine& engine, MemoryLogSink& log_lines, FrameRenderer* renderer, std::ostream& out,
               std::ostream& err);
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;
  ScriptRunner(ScriptRunner&&) = delete;
  ScriptRunner& operator=(ScriptRunner&&) = delete;
  ~ScriptRunner();

  Status run(std::istream& script);

  // How long `settle` waits when no time is given.
  void set_settle_timeout(std::chrono::milliseconds timeout) { m_settle_timeout = timeout; }

private:
  class Commands;
  std::unique_ptr<Commands> m_commands;
  std::ostream& m_err;
  std::chrono::milliseconds m_settle_timeout{10000};
};

} // namespace zelvane
