#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "tests/game/ui/GameScreensTestSupport.h"
#include "tests/support/LeakCheckPause.h"
#include "tests/support/OffscreenGl.h"

namespace pftest {

/// The game screens of GameScreensTest drawn offscreen (SDL's offscreen driver on Mesa) over an
/// empty level with a sky camera, on the screen size the fixture gives. Pictures are kept under
/// the build folder (test-artefacts/) to be looked at. Skipped where no OpenGL context can be
/// made.
class OffscreenGameScreensTest : public GameScreensTest {
 protected:
  void SetUp() override {
    std::string reason;
    if (!m_gl.Open(ScreenWidth(), ScreenHeight(), reason)) {
      GTEST_SKIP() << reason;
    }
    GameScreensTest::SetUp();
    m_renderer = OffscreenGl::AddRenderer(GetEngine(), reason);
    if (m_renderer == nullptr) {
      GTEST_SKIP() << reason;
    }
    engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  }
  void TearDown() override {
    GameScreensTest::TearDown();
    m_gl.Close();
  }
  /// The last frame, also written to test-artefacts/`name`.
  std::vector<engine::Color32> Shoot(const std::string& name) {
    return ShootScreenArtefact(*m_renderer, name, ScreenWidth(), ScreenHeight());
  }

 private:
  LeakCheckPause m_driverAllocations;
  OffscreenGl m_gl;
  engine::RenderSystem* m_renderer = nullptr;
};

}  // namespace pftest
