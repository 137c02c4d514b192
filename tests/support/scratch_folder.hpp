/*
 * Gives a test a folder on disk and a capture of the log, each lasting as long as its object.
 * Constructors acquire and destructors release, and copying and moving are deleted so that each
 * release happens once. The folder is named after the running test, so it can be created only
 * while one is current, as in a fixture member.
 */
#pragma once

#include "platform/core/log.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace zelvane::testing {

// A fresh folder for the files of one test, removed afterwards.
class ScratchFolder {
public:
  ScratchFolder() : m_path(std::filesystem::temp_directory_path() / unique_name()) {
    // The name is the same for every instance within one test of one process, so this clears what
    // an earlier one left. A second instance alive at the same time would empty the first one's
    // folder.
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ScratchFolder(ScratchFolder&&) = delete;
  ScratchFolder& operator=(ScratchFolder&&) = delete;
  ~ScratchFolder() {
    std::error_code ignored;
    // The overload with an error code reports failure without throwing, since an exception leaving
    // a destructor would end the program.
    std::filesystem::remove_all(m_path, ignored);
  }

  const std::filesystem::path& path() const { return m_path; }
  std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

  // Bare names, in no particular order; a subfolder is listed but not entered.
  std::vector<std::string> file_names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_path)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

private:
  // Parameterised tests have "/" in their names; the folder must stay one level deep.
  static std::string unique_name() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    auto name = "zelvane-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" +
                test->name();
    // For example, the suite "Stores/StoreCrashTest" becomes "Stores_StoreCrashTest"; a "/" left
    // in would be read as a path separator.
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
  }

  std::filesystem::path m_path;
};

// The log lines written while it lives.
class LogCapture {
public:
  LogCapture() { log().add_sink(m_sink); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  LogCapture(LogCapture&&) = delete;
  LogCapture& operator=(LogCapture&&) = delete;
  ~LogCapture() { log().remove_sink(m_sink); }

  // The lines since the previous take, each as "LEVEL<TAB>TEXT".
  std::vector<std::string> take() {
    std::vector<std::string> lines;
    for (const auto& line : m_sink->take()) {
      lines.push_back(std::string(log_level_name(line.level)) + "\t" + line.text);
    }
    return lines;
  }

private:
  std::shared_ptr<MemoryLogSink> m_sink = std::make_shared<MemoryLogSink>();
};

} // namespace zelvane::testing
