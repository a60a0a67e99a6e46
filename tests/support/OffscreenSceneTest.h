#pragma once

#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "helper_kit/ui/UIManager.h"
#include "tests/support/OffscreenEngineTest.h"

namespace pftest {

/// The game scene drawn offscreen (SDL's offscreen driver on Mesa) with the shipped UI, its UI
/// manager initialised with the game's layers. Pictures are kept under the build folder
/// (test-artefacts/) to be looked at; the checks read a few pixels. Skipped where no OpenGL
/// context can be made.
class OffscreenSceneTest : public OffscreenEngineTest {
 protected:
  void SetUp() override {
    OffscreenEngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) {
      return;
    }
    ASSERT_TRUE(GetEngine().Scenes().LoadScene(1));
    GetEngine().Scenes().ProcessLoads();
    for (engine::Canvas* canvas : engine::Canvas::RootCanvases()) {
      if (auto* manager = canvas->GetComponent<helperkit::UIManager>()) {
        m_manager = manager;
      }
    }
    ASSERT_NE(m_manager, nullptr) << "the game scene's canvas carries the UI manager";
    m_manager->Init(nullptr, nullptr, 2, 1, -1, 4, 3);
  }

  helperkit::UIManager* m_manager = nullptr;
};

}  // namespace pftest
