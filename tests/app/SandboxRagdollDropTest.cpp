#include "app/SandboxRagdollDrop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/EngineTest.h"

namespace {

// The drop sandbox takes any character template: a skin drops like the ragdoll, and a path that
// is no character is bad content.
TEST(SandboxRagdollDropTest, DropsTheNamedCharacterAndRefusesOneThatIsNone) {
  engine::LogCapture quiet;
  pratfall::SandboxRagdollDrop::Options options;
  options.contentDir = std::string(PF_SOURCE_DIR) + "/content";
  options.seconds = 1.0f;
  options.character = "characters/skin_chunky";
  pratfall::SandboxRagdollDrop::Report report;
  std::vector<std::string> errors;
  ASSERT_EQ(pratfall::SandboxRagdollDrop::Simulate(options, report, errors), 0) << pftest::JoinLines(errors);
  EXPECT_EQ(report.bodiesPerCharacter, 16);
  EXPECT_FALSE(report.anyNaN);

  for (const char* bad : {"characters/no_such_character", "materials/floor"}) {
    SCOPED_TRACE(bad);
    options.character = bad;
    errors.clear();
    EXPECT_EQ(pratfall::SandboxRagdollDrop::Simulate(options, report, errors), 2);
    EXPECT_FALSE(errors.empty());
  }
}

}  // namespace
