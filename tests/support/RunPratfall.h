#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace pftest {

/// Runs the game's command line in this process with `args` after the program name, its output
/// swallowed; returns the exit code. For the app layer's tests only.
inline int RunPratfall(std::vector<std::string> args) {
  args.insert(args.begin(), "pratfall");
  std::vector<char*> argv;
  for (std::string& a : args) {
    argv.push_back(a.data());
  }
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  int code = pratfall::RunCommandLine(static_cast<int>(argv.size()), argv.data());
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  return code;
}

}  // namespace pftest
