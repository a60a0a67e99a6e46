#include "engine/platform/sdl/SdlLibrary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

#define PF_SDL_LIBRARY_TEST_COUNT(name) +1
constexpr size_t kSdlLibraryTestFunctionCount = 0 PF_SDL_FUNCTIONS(PF_SDL_LIBRARY_TEST_COUNT);
#undef PF_SDL_LIBRARY_TEST_COUNT

/// The names of the table's functions that are set.
std::vector<std::string> SdlLibraryTestSetFunctions(const engine::SdlFunctions& functions) {
  std::vector<std::string> set;
#define PF_SDL_LIBRARY_TEST_SET(name) \
  if (functions.name != nullptr) {    \
    set.push_back(#name);             \
  }
  PF_SDL_FUNCTIONS(PF_SDL_LIBRARY_TEST_SET)
#undef PF_SDL_LIBRARY_TEST_SET
  return set;
}

TEST(SdlLibraryTest, TheInstalledLibraryResolvesEveryFunction) {
  engine::SdlFunctions functions;
  std::string error;
  ASSERT_TRUE(engine::SdlLibrary::Open(engine::SdlLibrary::kSoname, functions, error)) << error;
  EXPECT_EQ(SdlLibraryTestSetFunctions(functions).size(), kSdlLibraryTestFunctionCount);
  // A call through the table reaches SDL itself.
  EXPECT_GT(functions.GetPerformanceFrequency(), 0u);
}

TEST(SdlLibraryTest, AMissingLibraryOrFunctionFailsWithTheReasonAndLeavesNothingToCall) {
  struct Case {
    std::string soname;
    std::string reason;  // a part of the message after the fixed start
  };
  const std::vector<Case> cases = {
      {"libpratfall-no-such-sdl.so.0", "libpratfall-no-such-sdl.so.0: cannot open shared object file"},
      // A library that opens but is not SDL: the first function is missing.
      {"libm.so.6", "undefined symbol: SDL_InitSubSystem"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.soname);
    // Start from a table a successful load filled, so a failure must clear it.
    engine::SdlFunctions functions;
    std::string error;
    ASSERT_TRUE(engine::SdlLibrary::Open(engine::SdlLibrary::kSoname, functions, error)) << error;
    // Trying again gives the same answer each time.
    for (int attempt = 0; attempt < 2; ++attempt) {
      error.clear();
      EXPECT_FALSE(engine::SdlLibrary::Open(c.soname, functions, error));
      EXPECT_EQ(error.rfind("SDL2 could not be loaded: ", 0), 0u) << error;
      EXPECT_NE(error.find(c.reason), std::string::npos) << error;
      EXPECT_TRUE(SdlLibraryTestSetFunctions(functions).empty());
    }
  }
}

}  // namespace
