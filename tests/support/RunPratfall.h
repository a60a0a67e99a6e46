#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace pftest {

/// Runs the game's command line in this process with `args` after the program name, its output
/// going where this process's goes; returns the exit code. For the app layer's tests only.
inline int RunPratfallVisible(std::vector<std::string> args) {
  args.insert(args.begin(), "pratfall");
  std::vector<char*> argv;
  for (std::string& a : args) {
    argv.push_back(a.data());
  }
  return pratfall::RunCommandLine(static_cast<int>(argv.size()), argv.data());
}

/// The same with its standard output and error kept in `out` and `err`.
inline int RunPratfall(std::vector<std::string> args, std::string& out, std::string& err) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int code = RunPratfallVisible(std::move(args));
  out = testing::internal::GetCapturedStdout();
  err = testing::internal::GetCapturedStderr();
  return code;
}

/// The same with its output swallowed.
inline int RunPratfall(std::vector<std::string> args) {
  std::string out;
  std::string err;
  return RunPratfall(std::move(args), out, err);
}

}  // namespace pftest
