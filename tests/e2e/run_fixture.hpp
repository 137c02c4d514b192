/*
 * Calls the program's entry function directly with string streams in place of the standard ones,
 * so a test gets exit status, output and errors back as values.
 */
#pragma once

#include "app/app.hpp"
#include "tests/support/scratch_folder.hpp"
#include "tests/support/test_controllers.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace zelvane::testing {

struct RunResult {
  int status = 0;
  std::string out;
  std::string err;
};

// Runs the zelvane program in this process on a script given as text, in a fresh data folder.
class RunTest : public ::testing::Test {
protected:
  RunResult run(const std::string& script, std::vector<std::string> arguments = {}) const {
    if (arguments.empty()) {
      arguments = {"--headless", "--data-dir", data_folder().string(), "--script", "-"};
    }
    // The views borrow from `arguments`, which is this call's own copy and outlives the run.
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    const int status = run_zelvane(views, in, out, err, test_screens());
    return {status, out.str(), err.str()};
  }

  std::filesystem::path data_folder() const { return m_folder / "data"; }

  ScratchFolder m_scratch;
  // Must stay declared after `m_scratch`, whose path its initialiser reads.
  std::filesystem::path m_folder = m_scratch.path();
};

} // namespace zelvane::testing
