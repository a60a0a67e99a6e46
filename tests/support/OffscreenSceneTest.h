#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "helper_kit/ui/UIManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LeakCheckPause.h"
#include "tests/support/OffscreenGl.h"

namespace pftest {

/// The game scene drawn offscreen (SDL's offscreen driver on Mesa) with the shipped UI, a UI
/// manager initialised with the game's layers (the scene's own, else a plain one beside it). Pictures are
/// kept under the build folder (test-artefacts/) to be looked at; the checks read a few pixels. Skipped where
/// no OpenGL context can be made.
class OffscreenSceneTest : public EngineTest {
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
    m_manager->Init(nullptr, nullptr, 2, 1, -1, 4, 3);
  }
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
  void TearDown() override {
    EngineTest::TearDown();
    m_gl.Close();
  }
  /// The last frame, also written to test-artefacts/`name`.
  std::vector<engine::Color32> Shoot(const std::string& name) {
    std::vector<engine::Color32> pixels;
    EXPECT_TRUE(pftest::ReadScreenArtefact(*m_renderer, name, Width(), Height(), pixels))
        << "the screen cannot be read at " << Width() << " x " << Height() << " or kept";
    return pixels;
  }
  engine::Color32 At(const std::vector<engine::Color32>& pixels, int x, int y) const {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(Width()) + static_cast<size_t>(x)];
  }
  static int Brightness(engine::Color32 c) { return c.r + c.g + c.b; }

  LeakCheckPause m_driverAllocations;
  pftest::OffscreenGl m_gl;
  engine::RenderSystem* m_renderer = nullptr;
  helperkit::UIManager* m_manager = nullptr;
};

}  // namespace pftest
