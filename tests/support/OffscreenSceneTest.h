#pragma once

#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "helper_kit/ui/UIManager.h"
#include "tests/support/OffscreenEngineTest.h"

namespace pftest {

/// The game scene drawn offscreen (SDL's offscreen driver on Mesa) with the shipped UI, its UI
/// manager (the scene's own, else a plain one beside it) initialised with the game's layers. Pictures are
/// kept under the build folder (test-artefacts/) to be looked at; the checks read a few pixels. Skipped where
/// no OpenGL context can be made.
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
    if (m_manager == nullptr) {
      m_manager = MakeUiManager();
    }
    if (!ShowsConsentWindow()) {
      // The test data folder is a first start: without this the consent window would cover
      // every picture.
      m_manager->m_privacyPolicyPrefab.reset();
      m_manager->m_privacyPolicyBannerPrefab.reset();
    }
    m_manager->Init(nullptr, nullptr, 2, 1, -1, 4, 3);
  }
  /// Whether the scene keeps its consent window and banner (off: both are taken out).
  virtual bool ShowsConsentWindow() const { return false; }
  /// Suites without the game layer do not know the game scene's own UI manager; they get a plain
  /// one on a canvas like the game's, with the shipped message box and dimming background.
  helperkit::UIManager* MakeUiManager() {
    engine::GameObject* object = engine::GameObject::Create("Canvas", engine::RectTransform::StaticType());
    object->AddComponent<engine::Canvas>();
    auto* scaler = object->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(engine::Vector2(1280, 720));
    scaler->SetMatchWidthOrHeight(0.5f);
    auto* manager = object->AddComponent<helperkit::UIManager>();
    manager->m_messageBoxPrefab = GetEngine().Assets()->Load<engine::Template>("ui/message_box");
    manager->m_blackBackgroundPrefab = GetEngine().Assets()->Load<engine::Template>("ui/black_background");
    return manager;
  }

  helperkit::UIManager* m_manager = nullptr;
};

}  // namespace pftest
