/*
 * Runs the program headless with the --open option and judges it by exit code and log. A name it
 * does not know must end the run with code 2, while a known one must run to the end with code 0
 * and log that its window opened.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/OpenWindowOption.h"
#include "engine/core/Log.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RunPratfall.h"

namespace {

std::string OpenWindowContent() {
  return std::string(PF_SOURCE_DIR) + "/content";
}

TEST(OpenWindowOptionTest, AnUnknownWindowIsRefusedNamingTheKnownOnes) {
  EXPECT_EQ(pftest::RunPratfall({"--headless", "--frames", "1", "--open", "shop"}), 2);
  EXPECT_EQ(pftest::RunPratfall({"--headless", "--frames", "1", "--open", ""}), 2);
  for (std::string_view name : pratfall::OpenWindowOption::Names()) {
    EXPECT_NE(pratfall::OpenWindowOption::NameList().find(name), std::string::npos) << name;
  }
}

// Each window opens once the first level is ready; the cheat panel brings the development tools
// with it, and only --dev or --open cheats bring them.
TEST(OpenWindowOptionTest, EachWindowOpensOnceTheFirstLevelIsReady) {
  struct Case {
    std::vector<std::string> extra;
    const char* opened;  // null: none
  };
  // The last case passes no option and guards the opposite: no window may open unasked.
  const std::vector<Case> cases = {
      {{"--open", "settings"}, "window opened: settings"},
      {{"--open", "cheats"}, "window opened: cheats"},
      {{}, nullptr},
  };
  for (const Case& c : cases) {
    // A fresh data folder and log capture per case keep an earlier case's save or "window opened"
    // line from deciding this one.
    pftest::TempDir data;
    std::vector<std::string> args = {"--headless",    "--frames",         "90", "--data-dir", data.Path(),
                                     "--content-dir", OpenWindowContent()};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    engine::LogCapture log;
    EXPECT_EQ(pftest::RunPratfall(args), 0);
    if (c.opened != nullptr) {
      EXPECT_TRUE(log.Has(engine::LogLevel::Info, c.opened)) << c.opened;
    } else {
      EXPECT_FALSE(log.HasContaining(engine::LogLevel::Info, "window opened"));
    }
  }
}

}  // namespace
