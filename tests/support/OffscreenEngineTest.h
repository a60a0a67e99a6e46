#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LeakCheckPause.h"
#include "tests/support/OffscreenGl.h"

namespace pftest {

/// An engine that draws offscreen (SDL's offscreen driver on Mesa) at Width() x Height() with the
/// shipped content. Pictures are kept under the build folder (test-artefacts/) to be looked at;
/// the checks read a few pixels. Skipped where no OpenGL context can be made.
class OffscreenEngineTest : public EngineTest {
 protected:
  virtual int Width() const { return 1280; }
  virtual int Height() const { return 720; }
  void ConfigureEngine(engine::EngineConfig& config) override {
    config.screenWidth = Width();
    config.screenHeight = Height();
  }
  void SetUp() override {
    std::string reason;
    if (!m_gl.Open(Width(), Height(), reason)) {
      GTEST_SKIP() << reason;
    }
    EngineTest::SetUp();
    m_renderer = pftest::OffscreenGl::AddRenderer(GetEngine(), reason);
    if (m_renderer == nullptr) {
      GTEST_SKIP() << reason;
    }
    GetEngine().SetAssets(std::make_shared<engine::AssetDatabase>(std::string(PF_SOURCE_DIR) + "/content"));
  }
  void TearDown() override {
    EngineTest::TearDown();
    m_gl.Close();
  }
  /// The last frame, also written to test-artefacts/`name`.
  std::vector<engine::Color32> Shoot(const std::string& name) {
    return pftest::ShootScreenArtefact(*m_renderer, name, Width(), Height());
  }
  engine::Color32 At(const std::vector<engine::Color32>& pixels, int x, int y) const {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(Width()) + static_cast<size_t>(x)];
  }
  static int Brightness(engine::Color32 c) { return c.r + c.g + c.b; }

  LeakCheckPause m_driverAllocations;
  pftest::OffscreenGl m_gl;
  engine::RenderSystem* m_renderer = nullptr;
};

}  // namespace pftest
