#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/mesh/MeshPrimitives.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LeakCheckPause.h"

namespace {

// Renders a fixed scene offscreen (SDL's offscreen driver on Mesa) and checks its pixels. The
// picture is kept under the build folder for people to look at; nothing compares it to a file.
class ScreenshotTest : public pftest::EngineTest {
 protected:
  void SetUp() override {
    // Offscreen whatever the session has: the same on a desktop and on a machine without one.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::SdlWindowOptions options;
    options.hidden = true;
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
  }
  void TearDown() override {
    EngineTest::TearDown();
    m_window.reset();
  }

  static std::shared_ptr<engine::Material> Lit(engine::Color color) {
    auto m = std::make_shared<engine::Material>();
    m->SetColor(color);
    return m;
  }
  engine::GameObject* Shape(const std::shared_ptr<engine::Mesh>& mesh,
                            const std::shared_ptr<engine::Material>& m, engine::Vector3 position,
                            engine::Vector3 scale = engine::Vector3::One()) {
    engine::GameObject* object = engine::GameObject::Create("Shape");
    object->GetTransform().SetPosition(position);
    object->GetTransform().SetLocalScale(scale);
    object->AddComponent<engine::MeshFilter>()->SetMesh(mesh);
    object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(m);
    return object;
  }
  engine::Color32 Pixel(const std::vector<engine::Color32>& pixels, int width, engine::Vector3 screen) {
    const int x = static_cast<int>(screen.x);
    const int y = static_cast<int>(screen.y);
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
  static int Brightness(engine::Color32 c) { return c.r + c.g + c.b; }

  // The driver allocates on first use at any point of a frame, so the whole test is left out of
  // the leak check; the other tests check our own code.
  pftest::LeakCheckPause m_driverAllocations;
  std::unique_ptr<engine::SdlWindow> m_window;
  engine::RenderSystem* m_renderer = nullptr;
};

TEST_F(ScreenshotTest, SkyFloorTextAndShadowLandWhereExpected) {
  engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->GetTransform().SetPosition(engine::Vector3(0, 4, -10));
  cameraObject->GetTransform().SetEulerAngles(engine::Vector3(15, 0, 0));
  engine::Camera* camera = cameraObject->AddComponent<engine::Camera>();
  engine::GameObject* sun = engine::GameObject::Create("Sun");
  sun->GetTransform().SetEulerAngles(engine::Vector3(45, 30, 0));
  sun->AddComponent<engine::Light>();

  const auto cube = engine::MeshPrimitives::Cube();
  const auto floorColor = engine::Color(0.5f, 0.62f, 0.45f, 1.0f);
  Shape(engine::MeshPrimitives::Plane(), Lit(floorColor), engine::Vector3::Zero(), engine::Vector3(5, 1, 5));
  engine::GameObject* box = Shape(cube, Lit(engine::Color(0.9f, 0.2f, 0.2f, 1)), engine::Vector3(0, 0.5f, 0));
  Shape(cube, Lit(engine::Color(0.2f, 0.4f, 0.9f, 1)), engine::Vector3(-3, 0.5f, 1));
  Shape(cube, Lit(engine::Color(0.95f, 0.85f, 0.2f, 1)), engine::Vector3(3, 0.5f, 1));
  Shape(engine::MeshPrimitives::Capsule(), Lit(engine::Color(0.95f, 0.78f, 0.62f, 1)),
        engine::Vector3(1.5f, 1, -1));

  // The canvas needs a RectTransform, so it is built from prototypes.
  auto canvasPrototype = engine::GameObject::CreatePrototype("Canvas", &engine::RectTransform::StaticType());
  canvasPrototype->AddComponent<engine::Canvas>();
  auto labelPrototype = engine::GameObject::CreatePrototype("Label", &engine::RectTransform::StaticType());
  labelPrototype->GetTransform().SetParent(&canvasPrototype->GetTransform(), false);
  auto* labelRect = static_cast<engine::RectTransform*>(&labelPrototype->GetTransform());
  labelRect->SetAnchorMin({0, 1});
  labelRect->SetAnchorMax({0, 1});
  labelRect->SetPivot({0, 1});
  labelRect->SetSizeDelta({400, 60});
  labelRect->SetAnchoredPosition({20, -20});
  auto* text = labelPrototype->AddComponent<engine::Text>();
  text->SetText("Pratfall 123");
  text->SetFontSize(40);
  engine::Instantiate(*canvasPrototype);
  labelPrototype->GetTransform().SetParent(nullptr, false);

  RunFrames(1);
  std::vector<engine::Color32> pixels;
  int width = 0;
  int height = 0;
  ASSERT_TRUE(m_renderer->ReadPixels(nullptr, pixels, width, height));
  ASSERT_EQ(width, 1280);
  ASSERT_EQ(height, 720);
  const std::string artefact = std::string(PF_BINARY_DIR) + "/test-artefacts/screenshot_test.png";
  std::filesystem::create_directories(std::filesystem::path(artefact).parent_path());
  std::string error;
  EXPECT_TRUE(engine::PngCodec::WriteFile(artefact, pixels, width, height, error)) << error;

  // Sky at the top middle: blue above all.
  const engine::Color32 sky = Pixel(pixels, width, engine::Vector3(640, 700, 0));
  EXPECT_GT(sky.b, sky.r + 40);
  EXPECT_GT(sky.b, 150);
  // The floor at the bottom middle: green the strongest channel, as its colour.
  const engine::Color32 floor = Pixel(pixels, width, camera->WorldToScreenPoint(engine::Vector3(0, 0, -6)));
  EXPECT_GT(floor.g, floor.r);
  EXPECT_GT(floor.g, floor.b);
  // The red box shows red.
  const engine::Color32 red =
      Pixel(pixels, width, camera->WorldToScreenPoint(engine::Vector3(0, 0.5f, -0.5f)));
  EXPECT_GT(red.r, red.g + 60);
  // Text: near-white pixels in the label's box, none in the sky beside it.
  int white = 0;
  int whiteElsewhere = 0;
  for (int y = 640; y < 700; ++y) {
    for (int x = 0; x < 1280; ++x) {
      const engine::Color32 c = pixels[static_cast<size_t>(y) * 1280 + static_cast<size_t>(x)];
      const bool isWhite = c.r > 220 && c.g > 220 && c.b > 220;
      (x < 420 ? white : whiteElsewhere) += isWhite ? 1 : 0;
    }
  }
  EXPECT_GT(white, 100);
  EXPECT_EQ(whiteElsewhere, 0);
  // The box's shadow: where the sun's ray over the box's top reaches the floor, darker than the
  // floor as far on the box's other side.
  const engine::Vector3 d = sun->GetTransform().Forward();
  const engine::Vector3 top = box->GetTransform().GetPosition() + engine::Vector3(0, 0.5f, 0);
  const engine::Vector3 shadowPoint = top + d * (1.0f / -d.y) * 0.8f;
  const engine::Vector3 shadowOnFloor(shadowPoint.x, 0.0f, shadowPoint.z);
  const engine::Vector3 litOnFloor(-shadowOnFloor.x * 2.5f, 0.0f, -shadowOnFloor.z * 2.5f);
  const int shaded = Brightness(Pixel(pixels, width, camera->WorldToScreenPoint(shadowOnFloor)));
  const int lit = Brightness(Pixel(pixels, width, camera->WorldToScreenPoint(litOnFloor)));
  EXPECT_LT(shaded * 10, lit * 8) << "shadow " << shaded << ", lit floor " << lit;
  EXPECT_GT(m_renderer->LastFrameStats().drawCalls, 0);
  EXPECT_LE(m_renderer->LastFrameStats().drawCalls, 12);
}

TEST_F(ScreenshotTest, ACameraDrawsIntoARenderTextureThatReadsBack) {
  auto target = std::make_shared<engine::RenderTexture>(64, 32);
  engine::Camera* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
  camera->SetTargetTexture(target);
  auto white = std::make_shared<engine::Material>();
  white->SetShader(engine::MaterialShader::Unlit);
  Shape(engine::MeshPrimitives::Cube(), white, engine::Vector3(0, 0, 3));
  RunFrames(1);
  engine::Texture2D picture(64, 32);
  engine::RenderTexture::SetActive(target);
  picture.ReadPixels(engine::Rect(0, 0, 64, 32), 0, 0);
  engine::RenderTexture::SetActive(nullptr);
  EXPECT_EQ(picture.GetPixel(1, 1), engine::Color32(0, 255, 0, 255));        // the clear colour at a corner
  EXPECT_EQ(picture.GetPixel(32, 16), engine::Color32(255, 255, 255, 255));  // the unlit cube in the middle
}

}  // namespace
