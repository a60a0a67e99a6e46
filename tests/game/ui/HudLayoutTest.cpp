#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ProjectSettings.h"
#include "engine/math/Rect.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "tests/game/ui/HudTour.h"
#include "tests/support/EngineTest.h"

namespace {

/// A screen the HUD must fit.
struct HudLayoutScreen {
  const char* name;
  int width;
  int height;
};

/// What a graphic of the HUD puts on the screen: the box around every triangle it draws (for a
/// text its letters with their outline and shadow, for a fill image the filled part), in pixels.
struct HudLayoutPiece {
  const engine::GameObject* object = nullptr;
  std::string path;
  engine::Rect box;
};

std::string HudLayoutPath(const engine::GameObject& object) {
  std::string path = object.GetName();
  for (const engine::Transform* t = object.GetTransform().GetParent(); t != nullptr; t = t->GetParent()) {
    path = t->GetGameObject().GetName() + "/" + path;
  }
  return path;
}

bool HudLayoutIsWithin(const engine::GameObject& object, const engine::GameObject& ancestor) {
  for (const engine::Transform* t = &object.GetTransform(); t != nullptr; t = t->GetParent()) {
    if (&t->GetGameObject() == &ancestor) {
      return true;
    }
  }
  return false;
}

/// The visible pieces of everything under `root`, drawn as the UI builder draws them.
std::vector<HudLayoutPiece> HudLayoutPieces(engine::GameObject& root) {
  std::vector<engine::Graphic*> graphics;
  root.GetComponentsInChildren(graphics);
  std::vector<HudLayoutPiece> pieces;
  for (engine::Graphic* graphic : graphics) {
    const engine::RectTransform* rect = graphic->GetRectTransform();
    const float alpha = engine::CanvasGroup::EffectiveAlpha(graphic->GetGameObject());
    // Icons fading in or out of the broken-part column are on their way, not in place yet.
    if (rect == nullptr || !graphic->IsActiveAndEnabled() || alpha < 0.3f ||
        graphic->GetDrawColor().a * alpha < 0.3f) {
      continue;
    }
    engine::UiDrawList list;
    graphic->Populate(list, engine::UiBuilder::FrameFor(*rect, nullptr, alpha));
    if (list.vertices.empty()) {
      continue;
    }
    float x0 = list.vertices[0].position.x;
    float y0 = list.vertices[0].position.y;
    float x1 = x0;
    float y1 = y0;
    for (const engine::UiVertex& v : list.vertices) {
      x0 = std::min(x0, v.position.x);
      y0 = std::min(y0, v.position.y);
      x1 = std::max(x1, v.position.x);
      y1 = std::max(y1, v.position.y);
    }
    pieces.push_back({&graphic->GetGameObject(), HudLayoutPath(graphic->GetGameObject()),
                      engine::Rect::MinMaxRect(x0, y0, x1, y1)});
  }
  return pieces;
}

/// The HUD of the shipped game scene at one screen size, through the tour's stops.
class HudLayoutTest : public pftest::EngineTest, public ::testing::WithParamInterface<HudLayoutScreen> {
 protected:
  void ConfigureEngine(engine::EngineConfig& config) override {
    config.screenWidth = GetParam().width;
    config.screenHeight = GetParam().height;
  }
  void SetUp() override {
    pftest::EngineTest::SetUp();
    GetEngine().SetAssets(std::make_shared<engine::AssetDatabase>(std::string(PF_SOURCE_DIR) + "/content"));
    m_tour = std::make_unique<pftest::HudTour>(GetEngine());
    ASSERT_TRUE(m_tour->Start());
  }
  void TearDown() override {
    pftest::EngineTest::TearDown();
    engine::ProjectSettings::SetCurrent(nullptr);
  }

  /// Every visible piece of the HUD lies on the screen and no two overlap, unless one is drawn
  /// inside the other (a label on its button, a star on its bar). Returns the pieces.
  std::vector<HudLayoutPiece> CheckNoOverlaps(const std::string& stop) {
    const std::vector<HudLayoutPiece> pieces = HudLayoutPieces(m_tour->Hud()->GetGameObject());
    const engine::Rect screen(0.0f, 0.0f, static_cast<float>(GetParam().width),
                              static_cast<float>(GetParam().height));
    constexpr float kSlack = 1.0f;  // a pixel of anti-aliasing past the screen's edge
    for (size_t i = 0; i < pieces.size(); ++i) {
      const engine::Rect& a = pieces[i].box;
      EXPECT_TRUE(a.XMin() >= screen.XMin() - kSlack && a.YMin() >= screen.YMin() - kSlack &&
                  a.XMax() <= screen.XMax() + kSlack && a.YMax() <= screen.YMax() + kSlack)
          << stop << ": " << pieces[i].path << " leaves the screen: " << a.ToString();
      for (size_t j = i + 1; j < pieces.size(); ++j) {
        if (HudLayoutIsWithin(*pieces[i].object, *pieces[j].object) ||
            HudLayoutIsWithin(*pieces[j].object, *pieces[i].object)) {
          continue;
        }
        const engine::Rect& b = pieces[j].box;
        const float w = std::min(a.XMax(), b.XMax()) - std::max(a.XMin(), b.XMin());
        const float h = std::min(a.YMax(), b.YMax()) - std::max(a.YMin(), b.YMin());
        EXPECT_FALSE(w > 0.0f && h > 0.0f) << stop << ": " << pieces[i].path << " " << a.ToString()
                                           << " overlaps " << pieces[j].path << " " << b.ToString();
      }
    }
    return pieces;
  }
  /// Whether a visible piece's path ends with `suffix`.
  static bool Shows(const std::vector<HudLayoutPiece>& pieces, const std::string& suffix) {
    return std::any_of(pieces.begin(), pieces.end(),
                       [&suffix](const HudLayoutPiece& p) { return p.path.ends_with(suffix); });
  }

  std::unique_ptr<pftest::HudTour> m_tour;
};

// The level with the stairs (an aiming level), two levels whose star thresholds sit close
// together, a release level and a vehicle level: everything the HUD shows in each of their states
// fits the screen and nothing covers anything else.
TEST_P(HudLayoutTest, NothingTheHudShowsOverlapsAnythingElseOrLeavesTheScreen) {
  struct Expected {
    int level;
    const char* stop;
    std::vector<const char*> shown;
    std::vector<const char*> hidden;
  };
  const std::vector<Expected> stops = {
      {0,
       "spawn",
       {"LevelCaption", "Star0", "Star1", "Star2", "Coins/Icon", "Coins/Amount", "AimHint"},
       {"PushButton"}},
      {0,
       "aim",
       {"PushButton/Panel/Label", "PushButton/Panel/KeyHint", "GaugeLabel", "Gauge",
        "CornerButtons/MenuButton"},
       {"AimHint"}},
      {0, "menu", {"PushButton", "Gauge"}, {"AimHint", "CameraHint"}},
      {0,
       "fall",
       {"CameraHint", "RestartButton/Panel/Label", "UIBrokenBodyPart(Clone)", "Score", "ScoreToWin",
        "Coins/Amount"},
       {"PushButton", "MenuButton"}},
      {1, "spawn", {"Star0", "Star1", "Star2"}, {}},
      {6, "spawn", {"Star0", "Star1", "Star2"}, {}},
      {5, "spawn", {"EjectStartHint"}, {"AimHint", "LetGoButton"}},
      {5, "release", {"LetGoButton/Panel/Label", "EjectHint"}, {"PushButton", "Gauge"}},
      {5, "fall", {"CameraHint", "RestartButton"}, {"LetGoButton", "EjectHint"}},
      {8, "spawn", {"SteerHint", "DriveStartHint"}, {"AimHint", "PushButton"}},
      {8, "drive", {"SteerHint"}, {"PushButton", "Gauge", "GaugeLabel", "LetGoButton", "DriveStartHint"}},
  };
  for (int level : {0, 1, 6, 5, 8}) {
    m_tour->Play(level, [&](const std::string& stop) {
      const std::string where = "level index " + std::to_string(level) + " at " + stop;
      if (stop == "fall") {
        // The air-time counter shows only while the dummy flies: its place is checked whether
        // or not this fall is in the air just now.
        game::HUD& hud = *m_tour->Hud();
        hud.m_airTimeParent->SetActive(true);
        hud.m_airTimeScore->SetText("+1,230");
      }
      const std::vector<HudLayoutPiece> pieces = CheckNoOverlaps(where);
      for (const Expected& e : stops) {
        if (e.level != level || stop != e.stop) {
          continue;
        }
        for (const char* name : e.shown) {
          EXPECT_TRUE(Shows(pieces, name)) << where << ": " << name << " is not shown";
        }
        for (const char* name : e.hidden) {
          EXPECT_FALSE(Shows(pieces, name)) << where << ": " << name << " is shown";
        }
      }
    });
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, HudLayoutTest,
                         ::testing::Values(HudLayoutScreen{"Landscape1280x720", 1280, 720},
                                           HudLayoutScreen{"Landscape1920x1080", 1920, 1080},
                                           HudLayoutScreen{"Portrait720x1280", 720, 1280}),
                         [](const ::testing::TestParamInfo<HudLayoutScreen>& instance) {
                           return instance.param.name;
                         });

}  // namespace
