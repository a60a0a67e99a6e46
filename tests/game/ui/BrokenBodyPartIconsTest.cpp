#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "game/BodyPart.h"
#include "game/GameManagerData.h"
#include "game/ui/UIBrokenBodyPart.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Subprocess.h"

namespace {

/// The shipped dummy, tuning record and icon template.
class BrokenBodyPartIconsTest : public pftest::EngineTest {
 protected:
  void SetUp() override {
    pftest::EngineTest::SetUp();
    m_assets = std::make_shared<engine::AssetDatabase>(std::string(PF_SOURCE_DIR) + "/content");
    GetEngine().SetAssets(m_assets);
    m_data = m_assets->Load<game::GameManagerData>("data/game_manager_data");
    ASSERT_NE(m_data, nullptr);
  }
  /// The body parts of the shipped dummy, by the names they report when they break.
  std::vector<std::string> DummyParts() {
    auto dummy = m_assets->Load<engine::Template>("characters/ragdoll");
    EXPECT_NE(dummy, nullptr);
    std::vector<game::BodyPart*> parts;
    dummy->Root()->GetComponentsInChildren(parts, true);
    std::vector<std::string> names;
    for (const game::BodyPart* part : parts) {
      names.push_back(part->GetLowerName());
    }
    return names;
  }

  std::shared_ptr<engine::AssetDatabase> m_assets;
  std::shared_ptr<game::GameManagerData> m_data;
};

/// Where the icon's red (the broken part) lies, as a fraction of the width from the left; -1
/// when the picture has no red.
float BrokenBodyPartRedCentre(const engine::Texture2D& texture) {
  double sum = 0.0;
  int count = 0;
  const std::vector<engine::Color32>& pixels = texture.GetPixels32();
  for (int y = 0; y < texture.Height(); ++y) {
    for (int x = 0; x < texture.Width(); ++x) {
      const engine::Color32 p = pixels[static_cast<size_t>(y) * static_cast<size_t>(texture.Width()) + x];
      if (p.a > 200 && p.r > 200 && p.g < 90 && p.b < 90) {
        sum += x;
        ++count;
      }
    }
  }
  return count > 0 ? static_cast<float>(sum / count) / static_cast<float>(texture.Width()) : -1.0f;
}

// Every part of the dummy has its own picture, its broken part in red on the side the level
// camera shows it: the dummy is seen from behind, so its left is on the picture's left.
TEST_F(BrokenBodyPartIconsTest, EveryPartOfTheDummyHasItsOwnPictureWithTheBrokenPartOnItsSide) {
  const std::vector<std::string> parts = DummyParts();
  ASSERT_EQ(parts.size(), 16u);
  std::set<const engine::Sprite*> pictures;
  for (const std::string& name : parts) {
    SCOPED_TRACE(name);
    std::shared_ptr<engine::Sprite> sprite = m_data->GetBrokenBodyPartSprite(name);
    ASSERT_NE(sprite, nullptr);
    pictures.insert(sprite.get());
    const std::shared_ptr<engine::Texture2D>& texture = sprite->GetTexture();
    ASSERT_GT(texture->Width(), 32);
    const float red = BrokenBodyPartRedCentre(*texture);
    ASSERT_GE(red, 0.0f) << "the broken part is drawn in red";
    if (name.ends_with("_l")) {
      EXPECT_LT(red, 0.45f);
    } else if (name.ends_with("_r")) {
      EXPECT_GT(red, 0.55f);
    } else {
      EXPECT_NEAR(red, 0.5f, 0.03f);
    }
  }
  EXPECT_EQ(pictures.size(), parts.size());
  EXPECT_EQ(m_assets->Errors(), std::vector<std::string>{});
}

TEST_F(BrokenBodyPartIconsTest, AnIconShowsThePictureOfThePartWhateverTheCaseOfItsName) {
  auto templ = m_assets->Load<engine::Template>("ui/hud_broken_body_part");
  ASSERT_NE(templ, nullptr);
  engine::GameObject* made = engine::Instantiate(*templ);
  auto* icon = made->GetComponent<game::UIBrokenBodyPart>();
  ASSERT_NE(icon, nullptr);
  icon->Create("UPPER_Leg_R", m_data.get());
  EXPECT_EQ(icon->m_imageIcon->GetSprite(), m_data->GetBrokenBodyPartSprite("upper_leg_r"));
  // The picture is drawn as it is: the icon's image does not tint it.
  EXPECT_EQ(icon->m_imageIcon->GetColor(), engine::Color::White());
  // A part the tuning record has no picture for is the template's plain badge, not a white box.
  auto* plain = engine::Instantiate(*templ)->GetComponent<game::UIBrokenBodyPart>();
  const engine::Color badge = plain->m_imageIcon->GetColor();
  plain->Create("tail", m_data.get());
  EXPECT_EQ(plain->m_imageIcon->GetSprite(), nullptr);
  EXPECT_EQ(plain->m_imageIcon->GetColor(), badge);
  EXPECT_NE(badge, engine::Color::White());
}

TEST_F(BrokenBodyPartIconsTest, TheCommittedPicturesAreWhatTheirScriptDraws) {
  const std::string python = pftest::FindProgram("python3");
  if (python.empty()) {
    GTEST_SKIP() << "python3 is not installed";
  }
  pftest::ChildProcess check;
  ASSERT_TRUE(
      check.Start({python, std::string(PF_SOURCE_DIR) + "/tools/make_body_part_icons.py", "--check"}));
  std::string output;
  EXPECT_EQ(check.Wait(&output), 0) << output;
}

}  // namespace
