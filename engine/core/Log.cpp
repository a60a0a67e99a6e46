/*
 * Formats each line once and passes it to standard error, the optional file and the listeners, in
 * that order, under one recursive mutex in a single shared state. The error and warning counters
 * are atomics outside that lock, so reading them never waits for a write. LogCapture is built on
 * the listener table: it registers on construction, unregisters on destruction and, unless it
 * echoes, raises a count that mutes standard error meanwhile.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>

namespace engine {

namespace {

struct LogState {
  // Recursive because listeners run with it held: one that logs or removes itself locks it again
  // on the same thread.
  std::recursive_mutex mutex;
  std::FILE* file = nullptr;
  LogLevel stderrLevel = LogLevel::Info;
  std::map<int, Log::Listener> listeners;
  int nextToken = 1;
  // A count, not a flag, so overlapping captures may end in any order; printing resumes at zero.
  int silentCaptures = 0;
  std::atomic<uint64_t> errors{0};
  std::atomic<uint64_t> warnings{0};
};

LogState& GetLogState() {
  static LogState* state = new LogState();  // never destroyed: logging may happen during exit
  return *state;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = GetLogState();
  if (level == LogLevel::Error) {
    ++s.errors;
  } else if (level == LogLevel::Warning) {
    ++s.warnings;
  }
  std::lock_guard lock(s.mutex);
  std::string line;
  // The longest level name, "warning", adds 7 + 4 = 11 characters, so 12 spare bytes avoid a
  // regrowth.
  line.reserve(text.size() + 12);
  line += '[';
  line += LogLevelName(level);
  line += "] ";
  line += text;
  line += '\n';
  if (level >= s.stderrLevel && s.silentCaptures == 0) {
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  if (s.file != nullptr) {
    std::fwrite(line.data(), 1, line.size(), s.file);
    // Flushed per line, so lines already logged survive an abort of the process.
    std::fflush(s.file);
  }
  if (!s.listeners.empty()) {
    Line entry{level, std::string(text)};
    // A listener may remove itself while being called, so walk a copy.
    auto listeners = s.listeners;
    // Because of the copy, a listener removed by an earlier one still gets this line, and one
    // added now starts with the next.
    for (auto& [token, listener] : listeners) {
      listener(entry);
    }
  }
}

bool Log::SetFile(const std::string& path) {
  LogState& s = GetLogState();
  std::lock_guard lock(s.mutex);
  // The old file is closed first, so a failed open leaves file logging off.
  if (s.file != nullptr) {
    std::fclose(s.file);
    s.file = nullptr;
  }
  if (path.empty()) {
    return true;
  }
  s.file = std::fopen(path.c_str(), "w");
  if (s.file == nullptr) {
    std::fprintf(stderr, "[warning] cannot open log file %s\n", path.c_str());
    return false;
  }
  return true;
}

void Log::SetStderrLevel(LogLevel level) {
  LogState& s = GetLogState();
  std::lock_guard lock(s.mutex);
  s.stderrLevel = level;
}

uint64_t Log::ErrorCount() {
  return GetLogState().errors.load();
}
uint64_t Log::WarningCount() {
  return GetLogState().warnings.load();
}

void Log::ResetCounters() {
  GetLogState().errors = 0;
  GetLogState().warnings = 0;
}

int Log::AddListener(Listener listener) {
  LogState& s = GetLogState();
  std::lock_guard lock(s.mutex);
  int token = s.nextToken++;
  s.listeners.emplace(token, std::move(listener));
  return token;
}

void Log::RemoveListener(int token) {
  LogState& s = GetLogState();
  std::lock_guard lock(s.mutex);
  s.listeners.erase(token);
}

LogCapture::LogCapture(bool echo) : m_echo(echo) {
  // The listener holds `this`, so the capture must stay at its address.
  m_token = Log::AddListener([this](const Log::Line& line) { m_lines.push_back(line); });
  if (!m_echo) {
    std::lock_guard lock(GetLogState().mutex);
    ++GetLogState().silentCaptures;
  }
}

LogCapture::~LogCapture() {
  // Waits for a write in progress on another thread, so no later line can reach the dying object.
  Log::RemoveListener(m_token);
  if (!m_echo) {
    std::lock_guard lock(GetLogState().mutex);
    --GetLogState().silentCaptures;
  }
}

bool LogCapture::Has(LogLevel level, std::string_view text) const {
  for (const Log::Line& line : m_lines) {
    if (line.level == level && line.text == text) {
      return true;
    }
  }
  return false;
}

bool LogCapture::HasContaining(LogLevel level, std::string_view fragment) const {
  for (const Log::Line& line : m_lines) {
    if (line.level == level && line.text.find(fragment) != std::string::npos) {
      return true;
    }
  }
  return false;
}

size_t LogCapture::Count(LogLevel level) const {
  size_t n = 0;
  for (const Log::Line& line : m_lines) {
    n += line.level == level ? 1 : 0;
  }
  return n;
}

}  // namespace engine
