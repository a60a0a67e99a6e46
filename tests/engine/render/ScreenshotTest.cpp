#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/mesh/MeshPrimitives.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugOverlay.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LeakCheckPause.h"
#include "tests/support/OffscreenGl.h"
#include "tests/support/UiTestScene.h"

namespace {

// Renders a fixed scene offscreen (SDL's offscreen driver on Mesa) and checks its pixels. The
// picture is kept under the build folder for people to look at; nothing compares it to a file.
class ScreenshotTest : public pftest::EngineTest {
 protected:
  // The context is opened before the engine and the renderer, which draws through it. A skip
  // leaves SetUp at once, but the framework still calls TearDown, so that can run after only part
  // of these steps.
  void SetUp() override {
    std::string reason;
    if (!m_gl.Open(1280, 720, reason)) {
      GTEST_SKIP() << reason;
    }
    EngineTest::SetUp();
    m_renderer = pftest::OffscreenGl::AddRenderer(GetEngine(), reason);
    if (m_renderer == nullptr) {
      GTEST_SKIP() << reason;
    }
  }
  // The engine goes first, while the context that its renderer drew with is still open.
  void TearDown() override {
    EngineTest::TearDown();
    m_gl.Close();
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
  // Turns a screen point into an index: (640, 700) at width 1280 is 700 * 1280 + 640. Fractions
  // are cut off and nothing checks the range, so the point must lie on the screen.
  engine::Color32 Pixel(const std::vector<engine::Color32>& pixels, int width, engine::Vector3 screen) {
    const int x = static_cast<int>(screen.x);
    const int y = static_cast<int>(screen.y);
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
  // Runs from 0 to 765 and leaves alpha out.
  static int Brightness(engine::Color32 c) { return c.r + c.g + c.b; }
  /// The last frame (1280 x 720), also written under the build folder as `artefactName`.
  bool ReadScreen(const std::string& artefactName, std::vector<engine::Color32>& pixels) {
    return pftest::ReadScreenArtefact(*m_renderer, artefactName, 1280, 720, pixels);
  }

  // The driver allocates on first use at any point of a frame, so the whole test is left out of
  // the leak check; the other tests check our own code.
  pftest::LeakCheckPause m_driverAllocations;
  pftest::OffscreenGl m_gl;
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
  // Anchors and pivot are at the top left, so the offset (20, -20) and size 400 x 60 put the label
  // at x 20 to 420 and y 640 to 700 on a 720-high screen. The search for white pixels below uses
  // these numbers.
  labelRect->SetAnchorMin({0, 1});
  labelRect->SetAnchorMax({0, 1});
  labelRect->SetPivot({0, 1});
  labelRect->SetSizeDelta({400, 60});
  labelRect->SetAnchoredPosition({20, -20});
  auto* text = labelPrototype->AddComponent<engine::Text>();
  text->SetText("Pratfall 123");
  text->SetFontSize(40);
  // Copies the canvas with its label, so the label has to be its child at this point.
  engine::Instantiate(*canvasPrototype);
  // Parted again, so that the two prototypes are released separately.
  labelPrototype->GetTransform().SetParent(nullptr, false);

  RunFrames(1);
  std::vector<engine::Color32> pixels;
  const int width = 1280;
  ASSERT_TRUE(ReadScreen("screenshot_test.png", pixels));

  // Sky at the top middle: blue above all.
  const engine::Color32 sky = Pixel(pixels, width, engine::Vector3(640, 700, 0));
  // Margins stand in for exact values here, so small changes to the sky's shading do not fail the
  // test.
  EXPECT_GT(sky.b, sky.r + 40);
  EXPECT_GT(sky.b, 150);
  // The floor at the bottom middle: green the strongest channel, as its colour.
  const engine::Color32 floor = Pixel(pixels, width, camera->WorldToScreenPoint(engine::Vector3(0, 0, -6)));
  EXPECT_GT(floor.g, floor.r);
  EXPECT_GT(floor.g, floor.b);
  // The red box shows red.
  const engine::Color32 red =
      Pixel(pixels, width, camera->WorldToScreenPoint(engine::Vector3(0, 0.5f, -0.5f)));
  // The sampled point is the middle of the box's front face: the cube is centred at z 0, and the
  // camera looks from z -10.
  EXPECT_GT(red.r, red.g + 60);
  // Text: near-white pixels in the label's box, none in the sky beside it.
  int white = 0;
  int whiteElsewhere = 0;
  // The rows are the label's own. Columns before 420 count as the label and the rest as sky, where
  // a white pixel would mean stray text.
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
  // The box's centre is at y 0.5, so this is the middle of its top face, at y 1.
  const engine::Vector3 top = box->GetTransform().GetPosition() + engine::Vector3(0, 0.5f, 0);
  // Moving by 1 / -d.y along the ray drops it the 1 m to the floor. With the sun pitched at 45
  // degrees that lands 1 m away from the box's middle, and 0.8 draws it back to stay inside the
  // shadow's edge. The height left over is set to 0 below.
  const engine::Vector3 shadowPoint = top + d * (1.0f / -d.y) * 0.8f;
  const engine::Vector3 shadowOnFloor(shadowPoint.x, 0.0f, shadowPoint.z);
  // The opposite direction and 2.5 times as far, which keeps the point clear of the box: about
  // (-1, 0, -1.7) against (0.4, 0, 0.7).
  const engine::Vector3 litOnFloor(-shadowOnFloor.x * 2.5f, 0.0f, -shadowOnFloor.z * 2.5f);
  const int shaded = Brightness(Pixel(pixels, width, camera->WorldToScreenPoint(shadowOnFloor)));
  const int lit = Brightness(Pixel(pixels, width, camera->WorldToScreenPoint(litOnFloor)));
  // Whole-number form of "less than 80 % as bright".
  EXPECT_LT(shaded * 10, lit * 8) << "shadow " << shaded << ", lit floor " << lit;
  EXPECT_GT(m_renderer->LastFrameStats().drawCalls, 0);
  // The upper bound catches a loss of batching, which the picture would not show.
  EXPECT_LE(m_renderer->LastFrameStats().drawCalls, 12);
}

// A camera 6 m above the origin looking straight down (about 1 cm per pixel at the floor), and
// a sun `pitch` degrees above the horizon travelling along +z turned by `yaw`.
engine::Camera* TopDownCameraAndSun(float pitch, float yaw = 0.0f) {
  engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
  cameraObject->GetTransform().SetPosition(engine::Vector3(0, 6, 0));
  cameraObject->GetTransform().SetEulerAngles(engine::Vector3(90, 0, 0));
  engine::GameObject* sun = engine::GameObject::Create("Sun");
  sun->GetTransform().SetEulerAngles(engine::Vector3(pitch, yaw, 0));
  sun->AddComponent<engine::Light>()->SetShadowStrength(1.0f);
  return cameraObject->AddComponent<engine::Camera>();
}

// A floor lit at a grazing angle, with nothing above it, is evenly lit: the floor must not
// shadow itself in stripes or speckles between the shadow map's texels.
class GrazingSunTest : public ScreenshotTest, public testing::WithParamInterface<float> {};

TEST_P(GrazingSunTest, AFloorWithNothingAboveItIsEvenlyLit) {
  TopDownCameraAndSun(GetParam(), 30.0f);
  Shape(engine::MeshPrimitives::Plane(), Lit(engine::Color(0.8f, 0.8f, 0.8f, 1)), engine::Vector3::Zero(),
        engine::Vector3(2, 1, 2));
  RunFrames(1);
  std::vector<engine::Color32> pixels;
  ASSERT_TRUE(ReadScreen("grazing_sun_" + std::to_string(static_cast<int>(GetParam())) + ".png", pixels));
  // Lit and self-shadowed pixels differ by the whole direct light; a few units are rounding.
  std::vector<int> values;
  for (int y = 60; y < 660; y += 2) {
    for (int x = 100; x < 1180; x += 2) {
      values.push_back(Brightness(pixels[static_cast<size_t>(y) * 1280 + static_cast<size_t>(x)]));
    }
  }
  std::vector<int> sorted = values;
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
  const int median = sorted[sorted.size() / 2];
  size_t off = 0;
  for (int v : values) {
    off += std::abs(v - median) > 6 ? 1 : 0;
  }
  EXPECT_EQ(off, 0u) << "of " << values.size() << " pixels around brightness " << median;
}

INSTANTIATE_TEST_SUITE_P(SunPitches, GrazingSunTest, testing::Values(4.0f, 10.0f, 25.0f, 50.0f, 85.0f));

// A low slab, 12 cm thick like a foot, casts its shadow from its own edge: the floor right
// behind it is dark, not a lit gap between the slab and a shadow pushed away from it.
TEST_F(ScreenshotTest, AThinSlabsShadowStartsAtItsEdge) {
  engine::Camera* camera = TopDownCameraAndSun(45.0f);
  Shape(engine::MeshPrimitives::Plane(), Lit(engine::Color(0.8f, 0.8f, 0.8f, 1)), engine::Vector3::Zero(),
        engine::Vector3(2, 1, 2));
  Shape(engine::MeshPrimitives::Cube(), Lit(engine::Color(0.9f, 0.3f, 0.2f, 1)), engine::Vector3(0, 0.06f, 0),
        engine::Vector3(1, 0.12f, 1));
  RunFrames(1);
  std::vector<engine::Color32> pixels;
  ASSERT_TRUE(ReadScreen("thin_slab_shadow.png", pixels));
  auto floorAt = [&](float z) {
    return Brightness(Pixel(pixels, 1280, camera->WorldToScreenPoint({0, 0, z})));
  };
  // The sun travels along +z at 45 degrees: the shadow covers z 0.5 .. 0.62 behind the slab.
  const int lit = floorAt(1.2f);
  EXPECT_EQ(floorAt(-0.56f), lit) << "in front of the slab, towards the sun";
  for (float z : {0.54f, 0.58f}) {
    EXPECT_LT(floorAt(z) * 10, lit * 8) << "the floor " << z - 0.5f << " m behind the slab's edge";
  }
  EXPECT_GT(floorAt(0.75f) * 10, lit * 9) << "past the shadow's end";
}

// Water drawn at the height of the floor under it (a see-through surface lying on an opaque one)
// shows over the whole floor, not in stripes where the floor's depth wins, at any distance.
TEST_F(ScreenshotTest, ASeeThroughSurfaceOnAnOpaqueFaceShowsEverywhere) {
  engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
  // Where the harbour level's camera starts.
  cameraObject->GetTransform().SetPosition(engine::Vector3(0, 12.15f, -8.5f));
  cameraObject->GetTransform().SetEulerAngles(engine::Vector3(12.5f, 0, 0));
  engine::Camera* camera = cameraObject->AddComponent<engine::Camera>();
  auto water = std::make_shared<engine::Material>();
  water->SetShader(engine::MaterialShader::Transparent);
  water->SetColor(engine::Color(0.1f, 0.4f, 0.9f, 0.7f));
  auto floorMaterial = Lit(engine::Color(0.6f, 0.6f, 0.6f, 1));
  // A pool 2 m deep whose surface (a slab in its top tenth) ends at the floor's top face, both at
  // y = -2 through different transforms, as the harbour's water lies on its floor.
  Shape(engine::MeshPrimitives::Cube(), floorMaterial, engine::Vector3(0, -2.5f, 10),
        engine::Vector3(60, 1, 60));
  engine::GameObject* pool = engine::GameObject::Create("Pool");
  pool->GetTransform().SetPosition(engine::Vector3(0, -3, 10));
  pool->GetTransform().SetLocalScale(engine::Vector3(60, 2, 60));
  engine::GameObject* surface = Shape(engine::MeshPrimitives::Cube(), water, engine::Vector3::Zero());
  surface->GetTransform().SetParent(&pool->GetTransform(), false);
  surface->GetTransform().SetLocalPosition(engine::Vector3(0, 0.45f, 0));
  surface->GetTransform().SetLocalScale(engine::Vector3(1, 0.1f, 1));
  RunFrames(1);
  std::vector<engine::Color32> pixels;
  ASSERT_TRUE(ReadScreen("water_on_floor.png", pixels));
  // Every pixel whose ray meets the pool's surface is blue over grey; plain grey where the floor
  // wins.
  int grey = 0;
  int blue = 0;
  for (int y = 0; y < 720; ++y) {
    for (int x = 0; x < 1280; ++x) {
      const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(x + 0.5f, y + 0.5f, 0));
      if (ray.direction.y >= -1e-3f) {
        continue;
      }
      const engine::Vector3 hit = ray.GetPoint((-2.0f - ray.origin.y) / ray.direction.y);
      if (std::abs(hit.x) > 29.5f || hit.z < -19.5f || hit.z > 39.5f) {
        continue;
      }
      const engine::Color32 c = pixels[static_cast<size_t>(y) * 1280 + static_cast<size_t>(x)];
      (c.b > c.r + 60 ? blue : grey) += 1;
    }
  }
  EXPECT_GT(blue, 200000);
  EXPECT_EQ(grey, 0) << "of " << grey + blue << " floor pixels";
}

// The sky of a level: pure colours, so each part of the picture tells which it comes from.
void UseSky(engine::Color top, engine::Color horizon, engine::Color ground) {
  auto sky = std::make_shared<engine::Material>();
  sky->SetShader(engine::MaterialShader::Skybox);
  sky->SetSkyColors(top, horizon, ground);
  engine::RenderSettings::SetSkybox(sky);
}

// Looking level at the horizon with nothing in view: the sky above runs into the horizon colour,
// and the distant ground below runs into the same colour from its own, so no line shows where
// they meet and the ground reads as ground to the horizon, not as a flat colour.
TEST_F(ScreenshotTest, TheDistantGroundMeetsTheSkyAtTheHorizon) {
  engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
  cameraObject->AddComponent<engine::Camera>();
  UseSky(engine::Color(0, 0, 1, 1), engine::Color(1, 1, 1, 1), engine::Color(0, 1, 0, 1));
  RunFrames(1);
  std::vector<engine::Color32> pixels;
  ASSERT_TRUE(ReadScreen("sky_horizon.png", pixels));
  auto at = [&](int y) { return pixels[static_cast<size_t>(y) * 1280 + 640]; };
  auto differs = [](engine::Color32 a, engine::Color32 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  };
  // The horizon is the middle row: just above and just below it both are near white.
  for (int y : {356, 364}) {
    EXPECT_GT(Brightness(at(y)), 3 * 225) << "row " << y;
  }
  EXPECT_LT(differs(at(359), at(361)), 30) << "no line at the horizon";
  // Up the sky turns blue; down the ground turns green, most where it is nearest (straight down
  // is out of the picture, 30 degrees down is the bottom row).
  EXPECT_GT(at(719).b, at(719).r + 100);
  const engine::Color32 bottom = at(0);
  EXPECT_GT(bottom.g, bottom.r + 100);
  EXPECT_GT(bottom.g, 240);
  EXPECT_LT(at(180).g - at(180).r, bottom.g - bottom.r) << "further ground is hazier";
  // Each row below the horizon is greener than the one above it: a smooth run, no flat band.
  for (int y = 300; y > 0; y -= 50) {
    EXPECT_LE(at(y).r, at(y + 50).r) << "row " << y;
  }
}

// Fog hides the horizon: both the sky just above it and the ground just below it take the fog's
// colour, as the fogged surfaces far away do.
TEST_F(ScreenshotTest, FogHidesTheHorizonInItsOwnColour) {
  engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
  cameraObject->AddComponent<engine::Camera>();
  UseSky(engine::Color(0, 0, 1, 1), engine::Color(1, 1, 1, 1), engine::Color(0, 1, 0, 1));
  engine::RenderSettings::SetFog(true);
  engine::RenderSettings::SetFogColor(engine::Color(1, 0, 0, 1));
  RunFrames(1);
  std::vector<engine::Color32> pixels;
  ASSERT_TRUE(ReadScreen("sky_fog.png", pixels));
  for (int y : {357, 363}) {
    const engine::Color32 c = pixels[static_cast<size_t>(y) * 1280 + 640];
    EXPECT_GT(c.r, 240) << "row " << y;
    EXPECT_LT(c.g + c.b, 40) << "row " << y;
  }
}

// A broad slab high above the distant ground shadows it: the ground sits under the slab's bottom,
// and the sun's shadow of the slab falls on it beside the slab.
TEST_F(ScreenshotTest, AFloorShadowsTheDistantGroundUnderIt) {
  engine::Camera* camera = TopDownCameraAndSun(45.0f);
  camera->GetTransform().SetPosition(engine::Vector3(0, 12, 0));
  UseSky(engine::Color(0, 0, 1, 1), engine::Color(1, 1, 1, 1), engine::Color(0.2f, 0.8f, 0.2f, 1));
  // A 10 m slab whose bottom is 2 m under its top: the ground lies 2 m under the top face.
  Shape(engine::MeshPrimitives::Cube(), Lit(engine::Color(0.8f, 0.8f, 0.8f, 1)), engine::Vector3(0, -1, 0),
        engine::Vector3(10, 2, 10));
  RunFrames(1);
  std::vector<engine::Color32> pixels;
  ASSERT_TRUE(ReadScreen("ground_shadow.png", pixels));
  auto groundAt = [&](float z) {
    return Brightness(Pixel(pixels, 1280, camera->WorldToScreenPoint(engine::Vector3(0, -2, z))));
  };
  // The sun travels along +z at 45 degrees: the slab's shadow covers z 5 .. 7 on the ground.
  EXPECT_LT(groundAt(6.0f) * 10, groundAt(-6.0f) * 7) << "in the slab's shadow, against the sunny side";
  EXPECT_GT(groundAt(8.0f) * 10, groundAt(-6.0f) * 9) << "past the shadow's end";
}

// The screen is multisampled and resolved before it is read: a white square turned on black shows
// blended pixels along its edges instead of a staircase of black and white ones.
TEST_F(ScreenshotTest, EdgesAreSmoothedByMultisampling) {
  engine::Camera* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(engine::Color(0, 0, 0, 1));
  auto white = std::make_shared<engine::Material>();
  white->SetShader(engine::MaterialShader::Unlit);
  engine::GameObject* square = Shape(engine::MeshPrimitives::Quad(), white, engine::Vector3(0, 0, 4));
  square->GetTransform().SetEulerAngles(engine::Vector3(0, 0, 20));
  RunFrames(1);
  std::vector<engine::Color32> pixels;
  ASSERT_TRUE(ReadScreen("multisampled_edges.png", pixels));
  int full = 0;
  int between = 0;
  for (const engine::Color32& c : pixels) {
    full += c.r == 255 ? 1 : 0;
    between += c.r > 25 && c.r < 230 ? 1 : 0;
  }
  ASSERT_GT(full, 10000) << "the square shows";
  // Its outline runs some 600 pixels; without multisampling none of them is grey.
  EXPECT_GT(between, 200);
}

TEST_F(ScreenshotTest, ACameraDrawsIntoARenderTextureThatReadsBack) {
  auto target = std::make_shared<engine::RenderTexture>(64, 32);
  engine::Camera* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  // A solid clear gives the corner pixel an exact colour to compare with, and the unlit shader
  // below does the same for the cube.
  camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
  camera->SetTargetTexture(target);
  auto white = std::make_shared<engine::Material>();
  white->SetShader(engine::MaterialShader::Unlit);
  Shape(engine::MeshPrimitives::Cube(), white, engine::Vector3(0, 0, 3));
  RunFrames(1);
  engine::Texture2D picture(64, 32);
  // ReadPixels reads from the active target, so it is set just before and cleared after, or later
  // reads would still go to this texture.
  engine::RenderTexture::SetActive(target);
  picture.ReadPixels(engine::Rect(0, 0, 64, 32), 0, 0);
  engine::RenderTexture::SetActive(nullptr);
  EXPECT_EQ(picture.GetPixel(1, 1), engine::Color32(0, 255, 0, 255));        // the clear colour at a corner
  EXPECT_EQ(picture.GetPixel(32, 16), engine::Color32(255, 255, 255, 255));  // the unlit cube in the middle
}

// A menu over a dark panel: a plain button, one the pointer is over, one that is not
// interactable, a toggle that is on, and a list clipped by its mask.
TEST_F(ScreenshotTest, ButtonsToggleAndAMaskedListDrawTheirStates) {
  engine::RectTransform* canvas = pftest::MakeUiCanvas();
  engine::RectTransform* panel = pftest::MakeUiRect("Panel", canvas, {40, 40}, {1200, 640});
  panel->GetGameObject().GetComponent<engine::Image>()->SetColor(engine::Color(0.12f, 0.14f, 0.2f, 1.0f));
  // Positions are relative to the panel's lower left corner. The highlight colour multiplies the
  // image's own colour, so the three buttons can share one base colour and differ only by state.
  auto button = [&](const char* name, float x, engine::Color color) {
    engine::RectTransform* rect = pftest::MakeUiRect(name, panel, {x, 440}, {260, 120});
    rect->GetGameObject().GetComponent<engine::Image>()->SetColor(color);
    engine::Button* b = rect->GetGameObject().AddComponent<engine::Button>();
    engine::ColorBlock colors = b->GetColors();
    colors.highlightedColor = engine::Color(0.6f, 0.6f, 0.6f, 1.0f);
    b->SetColors(colors);
    engine::RectTransform* label = pftest::MakeUiRect("Label", rect, {20, 60}, {220, 50}, false);
    auto* text = label->GetGameObject().AddComponent<engine::Text>();
    text->SetText(name);
    text->SetFontSize(36);
    return b;
  };
  button("Play", 60, engine::Color(0.2f, 0.75f, 0.3f, 1.0f));
  button("Shop", 380, engine::Color(0.2f, 0.75f, 0.3f, 1.0f));
  button("Locked", 700, engine::Color(0.2f, 0.75f, 0.3f, 1.0f))->SetInteractable(false);

  engine::RectTransform* box = pftest::MakeUiRect("Sound", panel, {1020, 460}, {80, 80});
  engine::RectTransform* check = pftest::MakeUiRect("Check", box, {16, 16}, {48, 48});
  check->GetGameObject().GetComponent<engine::Image>()->SetColor(engine::Color(0.95f, 0.8f, 0.1f, 1.0f));
  engine::Toggle* toggle = box->GetGameObject().AddComponent<engine::Toggle>();
  // The check mark is the toggle's graphic, shown while the toggle is on. This one is left as
  // created, which is on.
  toggle->SetGraphic(check->GetGameObject().GetComponent<engine::Image>());
  engine::RectTransform* off = pftest::MakeUiRect("Music", panel, {1020, 340}, {80, 80});
  engine::RectTransform* offCheck = pftest::MakeUiRect("Check", off, {16, 16}, {48, 48});
  offCheck->GetGameObject().GetComponent<engine::Image>()->SetColor(engine::Color(0.95f, 0.8f, 0.1f, 1.0f));
  engine::Toggle* offToggle = off->GetGameObject().AddComponent<engine::Toggle>();
  offToggle->SetGraphic(offCheck->GetGameObject().GetComponent<engine::Image>());
  offToggle->SetIsOnWithoutNotify(false);

  engine::RectTransform* view = pftest::MakeUiRect("View", panel, {60, 60}, {600, 300});
  view->GetGameObject().GetComponent<engine::Image>()->SetColor(engine::Color(0.3f, 0.3f, 0.35f, 1.0f));
  view->GetGameObject().AddComponent<engine::RectMask2D>();
  // Items start at y 200, 70 and -60 in a view whose bottom is at screen y 100. The first covers
  // 300 to 410 and is cut at the view's top, 400; the third covers 40 to 150 and is cut at 100.
  for (int i = 0; i < 3; ++i) {
    engine::RectTransform* item =
        pftest::MakeUiRect("Item", view, {20, 200 - 130.0f * static_cast<float>(i)}, {560, 110});
    item->GetGameObject().GetComponent<engine::Image>()->SetColor(engine::Color(0.85f, 0.3f, 0.25f, 1.0f));
  }

  // The first position is below the panel, which starts at y 40. The second is inside Shop, which
  // spans x 420 to 680 and y 480 to 600, so the pointer enters the button from outside.
  pftest::UsePointerScript(GetEngine(), "f1 move 1000 30\nf2 move 640 540");
  engine::Time::SetTimeScale(0.0f);  // the fades run on real time anyway
  // Several frames, so that the fade to the highlight colour has ended before the picture is read.
  RunFrames(20);
  std::vector<engine::Color32> pixels;
  ASSERT_TRUE(ReadScreen("ui_screenshot.png", pixels));
  auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * 1280 + static_cast<size_t>(x)]; };

  // Screen positions: the panel is at (40, 40), so Play spans x 100..360, y 480..600.
  const engine::Color32 play = at(330, 490);
  // The button's colour unchanged: 0.75 * 255 = 191 and 0.2 * 255 = 51. The samples at y 490 lie
  // below the label strip, so no text gets in the way.
  EXPECT_NEAR(play.g, 191, 3);
  EXPECT_NEAR(play.r, 51, 3);
  const engine::Color32 shop = at(650, 490);  // under the pointer: highlighted, 0.6 of the colour
  // 0.75 * 0.6 * 255 = 115.
  EXPECT_NEAR(shop.g, 115, 3);
  const engine::Color32 locked = at(970, 490);  // disabled: 0.78 of the colour, half see-through on the panel
  // The button's half gives 74.6 and the panel's half 17.9, about 92 together.
  EXPECT_NEAR(locked.g, static_cast<int>(0.5f * 0.78f * 0.75f * 255 + 0.5f * 0.14f * 255), 4);
  // Labels: some near-white pixels in Play's label strip.
  int bright = 0;
  // The strip is the label's rectangle on the screen: x 100 + 20 to 340 and y 480 + 60 to 590.
  for (int y = 540; y < 590; ++y) {
    for (int x = 120; x < 340; ++x) {
      bright += at(x, y).r > 200 && at(x, y).g > 200 ? 1 : 0;
    }
  }
  EXPECT_GT(bright, 50);
  // The middle of the Sound box, which spans x 1060 to 1140 and y 500 to 580. Blue tells the two
  // states apart: the yellow mark has 0.1 * 255 = 26, the white box 255. The Music box is sampled
  // the same way, 120 lower.
  const engine::Color32 on = at(1100, 540);
  EXPECT_GT(on.r, 200);
  EXPECT_LT(on.b, 100) << "the toggle that is on shows its yellow check mark";
  EXPECT_GT(at(1100, 420).b, 200) << "the one that is off shows only its white box";
  // The list spans y 100..400 on the screen; its third item starts below it.
  EXPECT_NEAR(at(300, 380).r, 217, 3) << "the first item";
  EXPECT_NEAR(at(300, 120).r, 217, 3) << "the third item, inside the list";
  EXPECT_NEAR(at(300, 90).r, 31, 3) << "cut off below the list: the panel shows";
  // Items start at x 40 + 60 + 20 = 120 and the view at 100, so x 110 falls in the gap: 0.3 * 255
  // = 77.
  EXPECT_NEAR(at(110, 200).r, 77, 3) << "the list's own colour beside the items";
}

TEST_F(ScreenshotTest, DebugPanelsDrawOverTheFrameWhileShown) {
  engine::Camera* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
  int calls = 0;
  // The panel counts its own draws. It holds `calls` by reference, so it must not be drawn once
  // this test's body has ended.
  engine::DebugOverlay::AddPanel("Stats", [&calls] {
    ++calls;
    ImGui::Text("frame %d", calls);
    ImGui::Button("Reset");
  });
  RunFrames(1);
  EXPECT_EQ(calls, 0) << "hidden at first";
  // The key press shows the overlay, and the pointer is put 20 pixels below the top edge, where
  // the panel's window opens.
  pftest::UsePointerScript(GetEngine(), "f1 key f3 press\nf1 move 40 700");
  RunFrames(3);
  // One draw in each of the three frames, so the key takes effect in the frame it is pressed.
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(engine::DebugOverlay::IsVisible());
  std::vector<engine::Color32> pixels;
  ASSERT_TRUE(ReadScreen("debug_overlay.png", pixels));
  int lit = 0;
  // Rows count from the bottom, so 600 to 710 is near the top. The background is cleared to black,
  // so a pixel with a sum above 30 was drawn by the overlay.
  for (int y = 600; y < 710; ++y) {
    for (int x = 10; x < 200; ++x) {
      const engine::Color32 c = pixels[static_cast<size_t>(y) * 1280 + static_cast<size_t>(x)];
      lit += c.r + c.g + c.b > 30 ? 1 : 0;
    }
  }
  EXPECT_GT(lit, 500) << "the panel's window near the top-left corner";
  EXPECT_TRUE(engine::DebugOverlay::WantsPointer()) << "the pointer is over the panel";
  // Hiding must both stop the panel's callback and give the pointer back, although the pointer has
  // not moved.
  engine::DebugOverlay::SetVisible(false);
  RunFrames(1);
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(engine::DebugOverlay::WantsPointer());
}

}  // namespace
