#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Severity of a log line. Debug lines are for tracing what happens often (haptic pulses and the
/// like): standard error leaves them out unless its level is lowered to Debug.
enum class LogLevel : int32_t { Debug = -1, Info = 0, Warning = 1, Error = 2 };

/// Text of a level as it appears in the log: "debug", "info", "warning", "error".
std::string_view LogLevelName(LogLevel level);

/// The process-wide log. Lines go to standard error as "[level] text" and, when a file is set,
/// to that file too. Safe to call from any thread; lines are written whole.
class Log {
 public:
  static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  /// Also appends every line to `path` (created or truncated). An empty path stops file logging.
  /// Returns false, with a warning on standard error, when the file cannot be opened.
  static bool SetFile(const std::string& path);

  /// Lines below `level` are not printed to standard error (they still reach captures and the file).
  /// Info unless set, so debug lines stay off standard error.
  static void SetStderrLevel(LogLevel level);

  /// Number of error-level lines written since start (or since ResetCounters).
  static uint64_t ErrorCount();
  static uint64_t WarningCount();
  static void ResetCounters();

  struct Line {
    LogLevel level;
    std::string text;
  };
  using Listener = std::function<void(const Line&)>;

  /// Adds a listener called for every line after it is written. Returns a token for RemoveListener.
  static int AddListener(Listener listener);
  static void RemoveListener(int token);
};

/// Collects every log line written during its lifetime, for tests. While any capture is alive,
/// captured lines are not printed to standard error unless `echo` is set.
class LogCapture {
 public:
  explicit LogCapture(bool echo = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Log::Line>& Lines() const { return m_lines; }
  /// Whether a line with exactly this level and text was written.
  bool Has(LogLevel level, std::string_view text) const;
  /// Whether any line of this level contains `fragment`.
  bool HasContaining(LogLevel level, std::string_view fragment) const;
  /// Number of lines of this level.
  size_t Count(LogLevel level) const;
  void Clear() { m_lines.clear(); }

 private:
  std::vector<Log::Line> m_lines;
  int m_token = 0;
  bool m_echo;
};

}  // namespace engine
