/*
 * Runs the animated UI widgets frame by frame and checks fill, colour, position and lifetime after
 * a counted number of frames. A shared fixture places widgets under the UI manager, and derived
 * fixtures add coin flyers and a slower frame rate. Most timings assume 60 frames per second, so
 * 30 frames stand for 0.5 s. Most expectations are ranges or tolerances, while the lifetime checks
 * look at whether an object still exists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "helper_kit/HelperFunctions.h"
#include "helper_kit/TimeScaleManager.h"
#include "helper_kit/ui/UIFadingText.h"
#include "helper_kit/ui/UIFillImage.h"
#include "helper_kit/ui/UIFlyerSpawner.h"
#include "helper_kit/ui/UIMoveToTarget.h"
#include "helper_kit/ui/UISpaceConverter.h"
#include "helper_kit/ui/UITextureScrolling.h"
#include "tests/helper_kit/ui/UiTestSupport.h"

namespace {

class AnimatedWidgetsTest : public pftest::UiTest {
 protected:
  // The manager must exist before a widget is made, as MakeWidget asks it for the parent object.
  void SetUp() override {
    pftest::UiTest::SetUp();
    InitManager();
  }
  /// A live UI object under the canvas with a component T (and an image when asked).
  template <typename T>
  T& MakeWidget(const std::string& name, bool withImage = false) {
    // The component is added to a template and the live copy is then found by its type, so the
    // widget comes to life through instantiation. The fixture keeps a reference to the template,
    // which therefore outlives this call.
    auto templ = std::make_shared<engine::Template>();
    engine::GameObject* root = templ->Own(RectPrototype(name));
    if (withImage) {
      root->AddComponent<engine::Image>();
    }
    root->AddComponent(T::StaticType());
    m_templates.push_back(templ);
    engine::GameObject* live = engine::Instantiate(*templ, Manager().GetParentOfElements());
    return *live->GetComponent<T>();
  }
  std::vector<std::shared_ptr<engine::Template>> m_templates;
};

TEST_F(AnimatedWidgetsTest, AFillImageGlidesToItsTargetAndFlashesByDirection) {
  auto templ = std::make_shared<engine::Template>();
  engine::GameObject* root = templ->Own(RectPrototype("Bar"));
  auto* image = root->AddComponent<engine::Image>();
  image->SetColor(engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
  image->SetFillAmount(0.2f);
  root->AddComponent<helperkit::UIFillImage>();
  auto* fill = engine::Instantiate(*templ)->GetComponent<helperkit::UIFillImage>();
  engine::Image* bar = fill->GetImage();
  const engine::Color grey(0.5f, 0.5f, 0.5f, 1.0f);
  EXPECT_EQ(bar->GetColor(), grey);  // enabling restores the resting colour
  EXPECT_FLOAT_EQ(fill->GetTargetValue(), 0.2f);

  fill->SetTargetValue(0.8f);
  RunFrames(15);
  EXPECT_GT(bar->GetFillAmount(), 0.3f);
  EXPECT_LT(bar->GetFillAmount(), 0.8f);
  EXPECT_GT(bar->GetColor().g, 0.9f);  // flashing green
  EXPECT_LT(bar->GetColor().r, 0.2f);

  // Raised again within the flash: green again from where the colour is, for a full half.
  RunFrames(20);  // into the second half, on its way back to grey
  // Kept so that the second raise can be compared with the colour it started from; the bar must
  // turn greener again and not finish its way back to grey.
  const float greenBefore = bar->GetColor().g;
  EXPECT_LT(greenBefore, 0.95f);
  fill->SetTargetValue(0.9f);
  RunFrames(20);
  EXPECT_GT(bar->GetColor().g, greenBefore);
  RunFrames(45);  // 0.5 s after the flash's first half ended: resting
  // By now 65 frames, a little over a second, have passed since 0.9 was set, so both the colour
  // and the fill should have settled within 0.02.
  EXPECT_TRUE(helperkit::HelperFunctions::CompareColors(bar->GetColor(), grey, false, 0.02f));
  EXPECT_NEAR(bar->GetFillAmount(), 0.9f, 0.02f);

  // Lowering flashes red.
  fill->SetTargetValue(0.1f);
  RunFrames(20);
  EXPECT_GT(bar->GetColor().r, 0.9f);
  EXPECT_LT(bar->GetColor().g, 0.2f);
}

/// Flyer templates and spawns.
class UIFlyerSpawnerTest : public AnimatedWidgetsTest {
 protected:
  // Two flyers are prepared: one that arrives after 0.5 s, for tests of arrival, and one that
  // takes 100 s and so stays in the air while coins are counted.
  void SetUp() override {
    AnimatedWidgetsTest::SetUp();
    m_flyer = Flyer(0.5f);
    m_slowFlyer = Flyer(100.0f);
    m_start = engine::GameObject::Create("Start");
    m_start->GetTransform().SetPosition({100, 100, 0});
    m_end = engine::GameObject::Create("End");
    m_end->GetTransform().SetPosition({1000, 600, 0});
  }
  /// A coin flying for `seconds`.
  std::shared_ptr<engine::Template> Flyer(float seconds) {
    return ElementTemplate<helperkit::UIMoveToTarget>(
        "Coin", [seconds](engine::GameObject& root, helperkit::UIMoveToTarget& m) {
          root.AddComponent<engine::Image>();
          m.m_duration = seconds;
          // The linear curve runs from 0 to 1 over the flight, while the image scale stays at 1
          // and the horizontal curve at 0.
          m.m_curveInterpolate = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
          m.m_curveImageScale = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
          m.m_curveHorizontal = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.0f);
        });
  }
  helperkit::UIFlyerSpawnerData Data(float perBurst, bool slow = false) const {
    helperkit::UIFlyerSpawnerData data;
    data.flyerPrefab = slow ? m_slowFlyer : m_flyer;
    data.uiLayer = pftest::kUiPopup;
    data.startTransform = &m_start->GetTransform();
    data.endTransform = &m_end->GetTransform();
    // A flat curve, so each burst asks for the same number of coins throughout the spawn.
    data.spawnCurve = engine::AnimationCurve::Linear(0.0f, perBurst, 1.0f, perBurst);
    return data;
  }
  int CoinsAlive() {
    int n = 0;
    for (const engine::Transform* child : Manager().GetParentOfElements()->GetChildren()) {
      // Coins already marked for destruction may still be among the children, so they are left out
      // of the count.
      n += child->GetGameObject().GetName() == "Coin" && !child->GetGameObject().IsDestroying() ? 1 : 0;
    }
    return n;
  }
  std::shared_ptr<engine::Template> m_flyer;
  std::shared_ptr<engine::Template> m_slowFlyer;
  engine::GameObject* m_start = nullptr;
  engine::GameObject* m_end = nullptr;
};

// A duration of 0 is refused without being queued. Of two valid requests, the first runs alone for
// about 30 frames and makes 9 or 10 coins. The second then makes two per burst, hence at least 18
// more.
TEST_F(UIFlyerSpawnerTest, ASpawnBurstsAboutAsOftenAsAskedAndQueuedSpawnsWaitTheirTurn) {
  auto& spawner = MakeWidget<helperkit::UIFlyerSpawner>("Spawner");
  helperkit::UIFlyerSpawnerData invalid = Data(1.0f);
  invalid.duration = 0.0f;
  spawner.Spawn(invalid);
  EXPECT_EQ(spawner.QueuedSpawns(), 0u);

  spawner.Spawn(Data(1.0f, true));
  spawner.Spawn(Data(2.0f, true));
  EXPECT_EQ(spawner.QueuedSpawns(), 2u);
  RunFrames(1);  // the first spawn starts
  EXPECT_EQ(spawner.QueuedSpawns(), 1u);
  int frames = 0;
  // The limit on frames keeps a spawner that never finishes from hanging the test.
  while (spawner.IsSpawning() && frames < 100) {
    RunFrames(1);
    ++frames;
  }
  EXPECT_NEAR(frames, 30, 1);  // 0.5 s
  EXPECT_GE(CoinsAlive(), 9);
  EXPECT_LE(CoinsAlive(), 10);
  EXPECT_EQ(spawner.QueuedSpawns(), 1u);  // the second has not run alongside
  EXPECT_TRUE(spawner.FlyersActive());
  const int afterFirst = CoinsAlive();
  // One frame lets the queued request start; without it the loop could find the spawner idle and
  // end at once.
  RunFrames(1);
  while (spawner.IsSpawning() && frames < 200) {
    RunFrames(1);
    ++frames;
  }
  EXPECT_GE(CoinsAlive() - afterFirst, 18);  // two per burst
  EXPECT_EQ(spawner.QueuedSpawns(), 0u);
}

TEST_F(UIFlyerSpawnerTest, FlyersFollowTheirTargetAndGoWhenTheyArriveOrItGoes) {
  auto& spawner = MakeWidget<helperkit::UIFlyerSpawner>("Spawner");
  spawner.Spawn(Data(1.0f));
  RunFrames(6);
  ASSERT_GE(CoinsAlive(), 1);
  auto* coin = static_cast<helperkit::UIMoveToTarget*>(Manager().GetUIElement("Coin"));
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->GetLayer(), pftest::kUiPopup);
  const float x0 = coin->GetTransform().GetPosition().x;
  m_end->GetTransform().SetPosition({1200, 600, 0});  // the target moves
  RunFrames(10);
  EXPECT_GT(coin->GetTransform().GetPosition().x, x0);
  // In total 76 frames have run since the request. Spawning takes about 30 and a flight another
  // 30, so even the last coin has had time to land.
  RunFrames(60);
  EXPECT_EQ(CoinsAlive(), 0);  // every flyer arrived and was removed
  EXPECT_FALSE(spawner.FlyersActive());

  spawner.Spawn(Data(1.0f, true));
  // A request waits in the queue until the next frame, so IsSpawning alone would be false at the
  // start and end the loop too early.
  while (spawner.IsSpawning() || spawner.QueuedSpawns() > 0) {
    RunFrames(1);
  }
  ASSERT_GT(CoinsAlive(), 0);
  // These coins need 100 s to arrive, so their disappearance within two frames can only come from
  // losing the target.
  engine::Destroy(m_end);
  RunFrames(2);
  EXPECT_EQ(CoinsAlive(), 0);
}

/// A spawner at 5 frames per second.
class UIFlyerSpawnerSlowTest : public UIFlyerSpawnerTest {
 protected:
  void ConfigureEngine(engine::EngineConfig& config) override { config.frameSeconds = 0.2; }
};

TEST_F(UIFlyerSpawnerSlowTest, LongFramesBurstAtMostOncePerFrame) {
  auto& spawner = MakeWidget<helperkit::UIFlyerSpawner>("Spawner");
  spawner.Spawn(Data(1.0f, true));
  RunFrames(1);
  std::vector<int> counts;
  while (spawner.IsSpawning()) {
    RunFrames(1);
    counts.push_back(CoinsAlive());
  }
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
}

// The text waits 0.5 s, then rises by 2 and fades to 0 over a 1 s step. A pause in the middle must
// hold it still, which shows that it follows scaled time.
TEST_F(AnimatedWidgetsTest, AFadingTextMovesAndFadesOnGameTimeThenGoes) {
  engine::GameObject::Create("TimeScale")->AddComponent<helperkit::TimeScaleManager>();
  auto templ = std::make_shared<engine::Template>();
  engine::GameObject* root = templ->Own(RectPrototype("Score"));
  auto* text = root->AddComponent<engine::Text>();
  auto* fading = root->AddComponent<helperkit::UIFadingText>();
  fading->m_textWorldSpace = text;
  helperkit::FadingTextStep step;
  step.duration = 1.0f;
  step.endPosition = {0, 2, 0};
  step.endAlpha = 0.0f;
  fading->m_steps = {step};
  auto* live = engine::Instantiate(*templ)->GetComponent<helperkit::UIFadingText>();
  // The reference turns null once the object is destroyed, whereas the plain pointer could no
  // longer be used to find that out.
  engine::Ref<engine::GameObject> object(&live->GetGameObject());
  live->Create("+100", 0.5f, true);
  EXPECT_FALSE(live->m_textWorldSpace->IsEnabled());  // hidden during its delay
  RunFrames(20);
  EXPECT_FALSE(live->m_textWorldSpace->IsEnabled());
  RunFrames(20);
  EXPECT_TRUE(live->m_textWorldSpace->IsEnabled());
  RunFrames(30);
  // Shown from the frame its delay ran out (31), then 39 frames into the 1 s step.
  const float alpha = live->m_textWorldSpace->GetColor().a;
  EXPECT_NEAR(alpha, 1.0f - 39.0f / 60.0f, 0.02f);
  // Position and alpha share the same progress: 39 of 60 frames give an alpha of 0.35 and a height
  // of 1.3.
  EXPECT_NEAR(live->GetTransform().GetPosition().y, 2.0f * (1.0f - alpha), 1e-3f);

  // Paused, it stands still.
  helperkit::TimeScaleManager::Pause();
  const float y = live->GetTransform().GetPosition().y;
  RunFrames(30);
  EXPECT_EQ(live->GetTransform().GetPosition().y, y);
  helperkit::TimeScaleManager::Unpause();
  RunFrames(15);  // 21 frames of the step are left
  ASSERT_NE(object.Get(), nullptr);
  EXPECT_FALSE(live->Done());
  // Together with the 15 frames before, this makes 64 of the step's 60, so the text has finished
  // and removed itself.
  RunFrames(10);
  EXPECT_EQ(object.Get(), nullptr);
}

// Without steps the text is finished almost at once, which leaves only the question of how it
// goes. A handle that returns true has taken the object back and it must survive; with no handle,
// or one that returns false, the text is destroyed.
TEST_F(AnimatedWidgetsTest, AFadingTextWithoutStepsGoesBackToItsPoolOrIsDestroyed) {
  struct Case {
    const char* name;
    bool hasHandle;
    bool handleValid;
    bool destroyed;
  };
  for (const Case& c : {Case{"no handle", false, false, true}, Case{"pooled", true, true, false},
                        Case{"stale handle", true, false, true}}) {
    SCOPED_TRACE(c.name);
    auto& fading = MakeWidget<helperkit::UIFadingText>("Text");
    engine::Ref<engine::GameObject> object(&fading.GetGameObject());
    int released = 0;
    helperkit::UIFadingText::ObjectHandle handle;
    if (c.hasHandle) {
      // As a pool does: the object goes inactive until it is taken again.
      handle = [&released, object, valid = c.handleValid] {
        ++released;
        if (valid) {
          object->SetActive(false);
        }
        return valid;
      };
    }
    fading.Create("hi", 0.0f, true, handle);
    RunFrames(2);
    EXPECT_EQ(object.Get() == nullptr, c.destroyed);
    EXPECT_EQ(released, c.hasHandle ? 1 : 0);  // and only once
  }
}

TEST_F(AnimatedWidgetsTest, ATextureScrollsOnUnscaledTime) {
  engine::GameObject::Create("TimeScale")->AddComponent<helperkit::TimeScaleManager>();
  auto& scrolling = MakeWidget<helperkit::UITextureScrolling>("Clouds");
  // Added once the widget is already live, so the widget has to find the image after its
  // instantiation.
  scrolling.GetGameObject().AddComponent<engine::RawImage>();
  scrolling.m_offsetVelocity = {0.5f, -0.25f};
  helperkit::TimeScaleManager::Pause();
  // Sixty paused frames are 1 s of unscaled time, so the offset reaches 0.5 x 1 = 0.5. On scaled
  // time it would have stayed at 0.
  RunFrames(60);
  EXPECT_NEAR(scrolling.GetCurrentOffset().x, 0.5f, 1e-3f);
  const engine::Vector4 uv = scrolling.GetComponent<engine::RawImage>()->GetUvRect();
  // The offset shown is the one reached before this frame's step.
  EXPECT_NEAR(uv.x, 0.5f - 0.5f / 60.0f, 1e-3f);
  EXPECT_NEAR(uv.y, 0.75f + 0.25f / 60.0f, 1e-3f);  // -0.25 wrapped into [0, 1)
  EXPECT_EQ(uv.z, 1.0f);
}

// The expected place is worked out from the camera's own projection plus the offset of 40 upwards,
// so the test does not depend on the field of view.
TEST_F(AnimatedWidgetsTest, ALabelFollowsAWorldObjectOnTheScreen) {
  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  cameraObject->GetTransform().SetPosition({0, 0, -10});
  engine::GameObject* target = engine::GameObject::Create("Character");
  target->GetTransform().SetPosition({2, 1, 0});
  auto& label = MakeWidget<helperkit::UISpaceConverter>("Label");
  label.m_target = &target->GetTransform();
  label.m_canvas = Manager().GetCanvas();
  label.m_offsetToTarget = {0, 40};
  RunFrames(1);
  const engine::Vector3 screen = camera->WorldToScreenPoint(target->GetTransform().GetPosition());
  EXPECT_NEAR(label.GetTransform().GetPosition().x, screen.x, 0.5f);  // an overlay canvas: pixels
  EXPECT_NEAR(label.GetTransform().GetPosition().y, screen.y + 40.0f, 0.5f);
  // The camera stands at x 0, so going from 2 to -2 takes the target to the other side of the
  // view. The label must follow within a single frame.
  target->GetTransform().SetPosition({-2, 1, 0});
  RunFrames(1);
  EXPECT_LT(label.GetTransform().GetPosition().x, 640.0f);
}

}  // namespace
