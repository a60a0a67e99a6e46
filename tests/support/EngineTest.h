#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/time/FrameClock.h"

namespace pftest {

/// A fixture with a headless engine on a 1/60 s frame clock (UTC start 2026-01-01), and a log
/// capture that keeps the test output quiet and lets tests assert on exact lines.
class EngineTest : public ::testing::Test {
 protected:
  static constexpr int64_t kStartTicks = 639030528000000000LL;  // 2026-01-01 00:00 UTC

  void SetUp() override {
    m_log = std::make_unique<engine::LogCapture>();
    engine::EngineConfig config;
    config.utcStartTicks = kStartTicks;
    ConfigureEngine(config);
    m_engine = std::make_unique<engine::Engine>(std::move(config));
  }
  void TearDown() override {
    m_engine.reset();
    m_log.reset();
  }
  /// Override to change the configuration before the engine is made.
  virtual void ConfigureEngine(engine::EngineConfig& /*config*/) {}

  engine::Engine& GetEngine() { return *m_engine; }
  engine::LogCapture& GetLog() { return *m_log; }
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) {
      m_engine->RunFrame();
    }
  }

 private:
  std::unique_ptr<engine::LogCapture> m_log;
  std::unique_ptr<engine::Engine> m_engine;
};

/// The lines joined, each followed by a newline (for failure messages listing content errors).
std::string JoinLines(const std::vector<std::string>& lines);

/// A scratch folder under the build tree, removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& Path() const { return m_path; }
  /// Writes a file below the folder (making parent folders) and returns its full path.
  std::string Write(const std::string& relative, const std::string& text) const;

 private:
  std::string m_path;
};

}  // namespace pftest
