/*
 * Checks the helpers that convert between canvas, world and screen coordinates, and those that
 * carry raw bytes into a texture and back out of a render texture. The UI tests load a small
 * canvas from JSON written to a temporary folder and work on an instance of it. Their expected
 * numbers rest on a screen 720 pixels high with its centre at (640, 360). Screen positions count y
 * from the bottom, while GetRect counts it from the top.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "helper_kit/HelperFunctions.h"
#include "tests/support/EngineTest.h"

namespace {

// The canvas is built on request, not in SetUp, so a test can first check the case without one.
class HelperFunctionsUiTest : public pftest::EngineTest {
 protected:
  // An overlay canvas (no scaler: canvas units are pixels) with a 200 x 100 panel whose pivot is
  // its lower-left corner, 50 pixels right of and 20 above the screen centre.
  engine::GameObject* MakeCanvas() {
    // Folder, database and template handle are locals of this call; the instance returned outlives
    // them.
    pftest::TempDir dir;
    dir.Write("ui.json", R"({"name": "Canvas", "transform": {"type": "RectTransform"},
      "components": [{"type": "Canvas"}],
      "children": [{"name": "Panel", "transform": {"type": "RectTransform", "pivot": [0, 0],
                    "anchoredPosition": [50, 20], "sizeDelta": [200, 100]}}]})");
    engine::AssetDatabase assets(dir.Path());
    auto templ = assets.Load<engine::Template>("ui");
    // A fatal ASSERT cannot be used in a function that returns a value, so load errors are only
    // recorded here.
    EXPECT_TRUE(assets.Errors().empty());
    return engine::Instantiate(*templ);
  }
};

TEST_F(HelperFunctionsUiTest, GetRectMeasuresFromTheTopOfTheScreen) {
  engine::GameObject* canvas = MakeCanvas();
  auto* panel = static_cast<engine::RectTransform*>(canvas->GetTransform().Find("Panel"));
  ASSERT_NE(panel, nullptr);
  engine::Rect r = helperkit::HelperFunctions::GetRect(*panel);
  // The centre 640 plus the anchored 50; with the pivot at the left edge this is the panel's left
  // side.
  EXPECT_FLOAT_EQ(r.x, 690.0f);
  EXPECT_FLOAT_EQ(r.width, 200.0f);
  EXPECT_FLOAT_EQ(r.height, 100.0f);
  // The lower edge is 360 + 20 = 380 from the bottom, so 340 from the top; taking off the height
  // of 100 gives the upper edge at 240.
  EXPECT_FLOAT_EQ(r.y, (720.0f - 380.0f) - 100.0f);
  // The world scale multiplies the size.
  panel->SetLocalScale(engine::Vector3(2, 0.5f, 1));
  r = helperkit::HelperFunctions::GetRect(*panel);
  EXPECT_FLOAT_EQ(r.width, 400.0f);
  EXPECT_FLOAT_EQ(r.height, 50.0f);
  // The pivot keeps the lower edge at 340 from the top while the height shrinks to 50, so the
  // upper edge moves to 290.
  EXPECT_FLOAT_EQ(r.y, 340.0f - 50.0f);
  // The scaled panel covers x 690 to 1090 and y 380 to 430 counted from the bottom. Measured from
  // the top, 390 would fall outside 290 to 340, so this also pins the direction of y.
  EXPECT_TRUE(
      helperkit::HelperFunctions::IsScreenPositionInRectangleBounds(engine::Vector2(700, 390), *panel));
  EXPECT_FALSE(
      helperkit::HelperFunctions::IsScreenPositionInRectangleBounds(engine::Vector2(680, 390), *panel));
}

TEST_F(HelperFunctionsUiTest, WorldToCanvasSpaceProjectsThroughTheMainCamera) {
  engine::GameObject* canvas = MakeCanvas();
  auto* canvasComponent = canvas->GetComponent<engine::Canvas>();
  // No main camera: the error, and the canvas centre.
  engine::Vector2 p =
      helperkit::HelperFunctions::WorldToCanvasSpace(engine::Vector3(1, 2, 3), *canvasComponent);
  EXPECT_TRUE(GetLog().HasContaining(engine::LogLevel::Error,
                                     "failed to convert worldPosition to canvas space. worldPosition: "));
  EXPECT_EQ(p, engine::Vector2(640, 360));
  engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
  // The helper takes no camera argument; it finds this one as the main camera.
  cameraObject->SetTag("MainCamera");
  engine::Camera* camera = cameraObject->AddComponent<engine::Camera>();
  const engine::Vector3 world(2, -1, 10);
  const engine::Vector3 screen = camera->WorldToScreenPoint(world);
  // Canvas units are pixels here, so the camera's own projection is the expected result; its depth
  // is not compared.
  p = helperkit::HelperFunctions::WorldToCanvasSpace(world, *canvasComponent);
  EXPECT_NEAR(p.x, screen.x, 1e-2f);
  EXPECT_NEAR(p.y, screen.y, 1e-2f);
}

TEST_F(HelperFunctionsUiTest, TouchPositionAndFindCanvasTransform) {
  EXPECT_EQ(helperkit::HelperFunctions::FindCanvasTransform(), nullptr);
  // A root without a canvas is created first, so the search has to pass over it.
  engine::GameObject::Create("Plain");
  engine::GameObject* canvas = MakeCanvas();
  EXPECT_EQ(helperkit::HelperFunctions::FindCanvasTransform(), &canvas->GetTransform());
  std::vector<std::string> errors;
  GetEngine().SetInputBackend(std::make_unique<engine::ScriptedInput>(
      engine::ScriptedInput::Parse("f1 down 300 200\n", "touch", errors)));
  // The scripted touch has to be taken up by a frame before it can be read.
  RunFrames(1);
  auto* component = canvas->GetComponent<engine::Canvas>();
  EXPECT_EQ(helperkit::HelperFunctions::TouchPosition(*component, 0), engine::Vector3(300, 200, 0));
  component->SetRenderMode(engine::RenderMode::WorldSpace);
  // The finger is still down at (300, 200), but a world space canvas yields the zero vector.
  EXPECT_EQ(helperkit::HelperFunctions::TouchPosition(*component, 0), engine::Vector3::Zero());
}

TEST_F(HelperFunctionsUiTest, TextureBytesRoundTripThroughARenderTexture) {
  // Four bytes make a pixel, row by row: (0, 1) is the third pixel and takes bytes 8 to 11. The
  // two spare bytes do not fill a pixel, so (1, 1) stays zero.
  const std::vector<uint8_t> bytes = {255, 0, 0, 255, 0, 255, 0,
                                      128, 1, 2, 3,   4, 9,   9};  // 3 pixels and 2 spare
  auto texture = helperkit::HelperFunctions::CreateTextureFromBytes(bytes, 2, 2);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->GetPixel(0, 0), engine::Color32(255, 0, 0, 255));
  EXPECT_EQ(texture->GetPixel(0, 1), engine::Color32(1, 2, 3, 4));
  EXPECT_EQ(texture->GetPixel(1, 1), engine::Color32(0, 0, 0, 0));  // beyond the bytes
  auto target = std::make_shared<engine::RenderTexture>(2, 2);
  target->SetMemoryPixels(texture->GetPixels32());
  // A different texture is active before the read, so a helper that left its own target active
  // would be noticed.
  auto previous = std::make_shared<engine::RenderTexture>(1, 1);
  engine::RenderTexture::SetActive(previous);
  const std::vector<uint8_t> back = helperkit::HelperFunctions::GetBytesFromRenderTexture(target);
  EXPECT_EQ(engine::RenderTexture::GetActive(), previous);  // restored after the read
  ASSERT_EQ(back.size(), 16u);
  // Only the 12 bytes of the three complete pixels can match; the last four come from the pixel
  // the input did not fill.
  EXPECT_EQ(std::vector<uint8_t>(back.begin(), back.begin() + 12),
            std::vector<uint8_t>(bytes.begin(), bytes.begin() + 12));
  // The active target is static and would otherwise carry over into later tests.
  engine::RenderTexture::SetActive(nullptr);
}

}  // namespace
