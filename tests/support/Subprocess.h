#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace pftest {

/// The full path of `name` found along PATH, or "" when it is not there.
std::string FindProgram(std::string_view name);

/// A program started for a test, with its standard output and error on one pipe. Killed (SIGKILL)
/// and reaped when the object goes, if still running.
class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  /// Starts argv[0] (searched along PATH when it has no slash); false when it could not start.
  bool Start(const std::vector<std::string>& argv);
  pid_t Pid() const { return m_pid; }
  /// Reads output until a line ends or the output closes, at most `timeoutMs` milliseconds; false
  /// when no whole line came.
  bool ReadLine(std::string& line, int timeoutMs);
  /// Sends `signal` to the child.
  void Signal(int signal);
  /// Waits for the child to end and returns its exit code, or 128 + the signal that ended it. Any
  /// output not yet read is appended to `output` when given.
  int Wait(std::string* output = nullptr);

 private:
  pid_t m_pid = -1;
  int m_output = -1;
  std::string m_pending;
};

/// Runs a program to its end; returns its exit code (or 128 + signal; -1 when it could not start)
/// with everything it printed in `output`.
int RunProcess(const std::vector<std::string>& argv, std::string* output = nullptr);

}  // namespace pftest
