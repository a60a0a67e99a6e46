#include "engine/render/gl/GlFunctions.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "tests/support/LeakCheckPause.h"
#include "tests/support/OffscreenGl.h"

namespace {

/// Every installed pointer by its GL name, as the engine's GL code sees them.
std::map<std::string, void*> GlFunctionsTestInstalled() {
  std::map<std::string, void*> installed;
#define PF_GL_FUNCTIONS_TEST_INSTALLED(type, name) \
  installed[#name] = reinterpret_cast<void*>(engine::gl::name);
  PF_GL_FUNCTIONS(PF_GL_FUNCTIONS_TEST_INSTALLED)
#undef PF_GL_FUNCTIONS_TEST_INSTALLED
  return installed;
}

/// A driver that has every entry point except `missing`, each at its own made-up address. The
/// addresses are never called.
class GlFunctionsFakeDriverTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Leaves no made-up address installed for later tests in this process.
    std::string error;
    engine::gl::GlFunctions::Load(engine::gl::GlProcResolver(), error);
  }

  engine::gl::GlProcResolver Driver(const std::string& missing = "") {
    return [this, missing](const char* name) -> void* {
      m_asked.push_back(name);
      if (missing == name) {
        return nullptr;
      }
      return FakeAddress(name);
    };
  }
  void* FakeAddress(const std::string& name) { return &m_slots[IndexOf(name)]; }
  static std::size_t IndexOf(const std::string& name) {
    const auto& names = engine::gl::GlFunctions::Names();
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (name == names[i]) {
        return i;
      }
    }
    ADD_FAILURE() << "not an engine entry point: " << name;
    return 0;
  }

  std::array<char, engine::gl::GlFunctions::kCount> m_slots{};
  std::vector<std::string> m_asked;
};

TEST_F(GlFunctionsFakeDriverTest, EveryNameIsLookedUpOnceAndInstalledUnderItsOwnName) {
  const auto& names = engine::gl::GlFunctions::Names();
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());

  std::string error;
  ASSERT_TRUE(engine::gl::GlFunctions::Load(Driver(), error)) << error;
  EXPECT_TRUE(engine::gl::GlFunctions::IsLoaded());
  EXPECT_EQ(m_asked, std::vector<std::string>(names.begin(), names.end()));
  const std::map<std::string, void*> installed = GlFunctionsTestInstalled();
  ASSERT_EQ(installed.size(), names.size());
  for (const auto& [name, address] : installed) {
    EXPECT_EQ(address, FakeAddress(name)) << name;
  }
}

TEST_F(GlFunctionsFakeDriverTest, AMissingEntryPointFailsNamingItAndLeavesNothingToCall) {
  const auto& names = engine::gl::GlFunctions::Names();
  // The first, one in the middle and the last of the list.
  const std::vector<std::string> cases = {names.front(), "glDrawElementsInstanced", names.back()};
  for (const std::string& missing : cases) {
    SCOPED_TRACE(missing);
    std::string error;
    // Start from a full load, so the failure must clear what was there.
    ASSERT_TRUE(engine::gl::GlFunctions::Load(Driver(), error)) << error;

    std::array<void*, engine::gl::GlFunctions::kCount> table{};
    table.fill(FakeAddress(names.front()));
    EXPECT_FALSE(engine::gl::GlFunctions::Resolve(Driver(missing), table, error));
    EXPECT_EQ(error, "OpenGL function " + missing + " is missing");
    for (void* address : table) {
      EXPECT_EQ(address, nullptr);
    }
    // Resolving alone installs nothing.
    EXPECT_TRUE(engine::gl::GlFunctions::IsLoaded());
    EXPECT_EQ(reinterpret_cast<void*>(engine::gl::glClear), FakeAddress("glClear"));

    error.clear();
    EXPECT_FALSE(engine::gl::GlFunctions::Load(Driver(missing), error));
    EXPECT_EQ(error, "OpenGL function " + missing + " is missing");
    EXPECT_FALSE(engine::gl::GlFunctions::IsLoaded());
    for (const auto& [name, address] : GlFunctionsTestInstalled()) {
      EXPECT_EQ(address, nullptr) << name;
    }
  }
}

TEST_F(GlFunctionsFakeDriverTest, NoResolverFailsAndTheBackendThenRefusesToStart) {
  std::string error;
  EXPECT_FALSE(engine::gl::GlFunctions::Load(engine::gl::GlProcResolver(), error));
  EXPECT_EQ(error, "OpenGL functions cannot be looked up");
  EXPECT_FALSE(engine::gl::GlFunctions::IsLoaded());

  // Made and destroyed without a GL call: every pointer is null here.
  engine::LogCapture log;
  engine::gl::GlRenderBackend backend(nullptr);
  EXPECT_FALSE(backend.Ok());
  EXPECT_EQ(backend.Error(), "OpenGL functions are not loaded");
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "renderer unavailable: OpenGL functions are not loaded"));
}

TEST(GlFunctionsTest, ARealContextResolvesEveryEntryPoint) {
  // The driver keeps allocations for the process's life; they are not ours.
  pftest::LeakCheckPause driverAllocations;
  pftest::OffscreenGl gl;
  std::string reason;
  if (!gl.Open(64, 64, reason)) {
    GTEST_SKIP() << reason;
  }
  EXPECT_TRUE(engine::gl::GlFunctions::IsLoaded());
  for (const auto& [name, address] : GlFunctionsTestInstalled()) {
    EXPECT_NE(address, nullptr) << name;
  }
  // A call through the pointers reaches the driver of the current context.
  GLint major = 0;
  engine::gl::glGetIntegerv(GL_MAJOR_VERSION, &major);
  EXPECT_GE(major, 3);
  gl.Close();
}

}  // namespace
