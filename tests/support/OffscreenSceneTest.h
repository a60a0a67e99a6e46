#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "helper_kit/ui/UIManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LeakCheckPause.h"

namespace pftest {

/// The game scene drawn offscreen (SDL's offscreen driver on Mesa) with the shipped UI, its UI
/// manager initialised with the game's layers. Pictures are kept under the build folder
/// (test-artefacts/) to be looked at; the checks read a few pixels. Skipped where no OpenGL
/// context can be made.
class OffscreenSceneTest : public EngineTest {
 protected:
  virtual int Width() const { return 1280; }
  virtual int Height() const { return 720; }
  void ConfigureEngine(engine::EngineConfig& config) override {
    config.screenWidth = Width();
    config.screenHeight = Height();
  }
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::SdlWindowOptions options;
    options.hidden = true;
    options.width = Width();
    options.height = Height();
    std::string error;
    m_window = engine::SdlWindow::Create(options, error);
    if (!m_window) {
      GTEST_SKIP() << "no OpenGL context can be made here: " << error;
    }
    EngineTest::SetUp();
    auto backend = std::make_unique<engine::gl::GlRenderBackend>(nullptr);
    if (!backend->Ok()) {
      GTEST_SKIP() << "the OpenGL backend cannot start: " << backend->Error();
    }
    m_renderer = &GetEngine().AddSystem(std::make_unique<engine::RenderSystem>(std::move(backend)));
    GetEngine().SetAssets(std::make_shared<engine::AssetDatabase>(std::string(PF_SOURCE_DIR) + "/content"));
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
  void TearDown() override {
    EngineTest::TearDown();
    m_window.reset();
  }
  /// The last frame, also written to test-artefacts/`name`.
  std::vector<engine::Color32> Shoot(const std::string& name) {
    std::vector<engine::Color32> pixels;
    int width = 0;
    int height = 0;
    EXPECT_TRUE(m_renderer->ReadPixels(nullptr, pixels, width, height));
    EXPECT_EQ(width, Width());
    EXPECT_EQ(height, Height());
    const std::string artefact = std::string(PF_BINARY_DIR) + "/test-artefacts/" + name;
    std::filesystem::create_directories(std::filesystem::path(artefact).parent_path());
    std::string error;
    EXPECT_TRUE(engine::PngCodec::WriteFile(artefact, pixels, width, height, error)) << error;
    return pixels;
  }
  engine::Color32 At(const std::vector<engine::Color32>& pixels, int x, int y) const {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(Width()) + static_cast<size_t>(x)];
  }
  static int Brightness(engine::Color32 c) { return c.r + c.g + c.b; }

  LeakCheckPause m_driverAllocations;
  std::unique_ptr<engine::SdlWindow> m_window;
  engine::RenderSystem* m_renderer = nullptr;
  helperkit::UIManager* m_manager = nullptr;
};

}  // namespace pftest
