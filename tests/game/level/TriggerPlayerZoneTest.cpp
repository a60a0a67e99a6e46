/*
 * Checks how finish and fail zones count the player's bones and from which count on the player is
 * inside. Colliders on the ragdoll layer add to a zone's count when they enter and must leave it
 * again however they stop taking part. The cases place kinematic balls in a zone, run a frame so
 * that physics reports the contacts, then read the count and the verdict.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/SphereCollider.h"
#include "game/GameManagerData.h"
#include "game/LevelManager.h"
#include "game/TriggerLevelFail.h"
#include "game/TriggerLevelFinish.h"
#include "tests/game/level/LevelWorldTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

/// A finish zone and a fail zone side by side (each 4 m wide), and a helper that puts bones
/// (kinematic balls on "PlayerRagdoll") into a zone.
class TriggerPlayerZoneTest : public pftest::LevelWorldTest {
 protected:
  void SetUp() override {
    LevelWorldTest::SetUp();
    GameObject* finish = MakeTriggerBox("Finish", Vector3(0, 0, 0), Vector3(4, 4, 4));
    m_finish = finish->AddComponent<game::TriggerLevelFinish>();
    GameObject* fail = MakeTriggerBox("Fail", Vector3(20, 0, 0), Vector3(4, 4, 4));
    m_fail = fail->AddComponent<game::TriggerLevelFail>();
  }

  std::vector<GameObject*> AddBones(int count, Vector3 centre, int layer) {
    std::vector<GameObject*> bones;
    for (int i = 0; i < count; ++i) {
      // Rows of five, 0.3 m apart: bone 7 gets x = 2 * 0.3 - 0.6 = 0 and y = 1 * 0.3 - 0.6 = -0.3.
      // Even 20 bones stay within 0.6 m of the centre, well inside a zone that reaches 2 m each
      // way.
      const float x = static_cast<float>(i % 5) * 0.3f - 0.6f;
      const float y = static_cast<float>(i / 5) * 0.3f - 0.6f;
      bones.push_back(MakeBall("Bone" + std::to_string(i), centre + Vector3(x, y, 0), layer, true));
    }
    return bones;
  }

  game::TriggerLevelFinish* m_finish = nullptr;
  game::TriggerLevelFail* m_fail = nullptr;
};

TEST_F(TriggerPlayerZoneTest, PlayerIsInsideFromTheTunedNumberOfBonesOn) {
  // The threshold comes from tuning data. The other cases here write 15 directly, so a changed
  // value must show up at this check.
  const int needed = game::LevelManager::Data().m_winConditionNumPlayerBones;
  ASSERT_EQ(needed, 15);
  // Other layers never count, however many there are.
  AddBones(20, Vector3(0, 0, 0), Layer("Default"));
  AddBones(20, Vector3(20, 0, 0), Layer("Vehicle"));
  // The finish zone gets one bone too few and the fail zone exactly enough, so one run covers both
  // sides of the threshold.
  std::vector<GameObject*> finishBones = AddBones(needed - 1, Vector3(0, 0, 0), Layer("PlayerRagdoll"));
  AddBones(needed, Vector3(20, 0, 0), Layer("PlayerRagdoll"));
  RunFrames(2);

  EXPECT_EQ(m_finish->ColliderCount(), needed - 1);
  EXPECT_FALSE(m_finish->IsPlayerInside());
  EXPECT_EQ(m_fail->ColliderCount(), needed);
  EXPECT_TRUE(m_fail->IsPlayerInside());

  MakeBall("Last", Vector3(0.5f, 0.5f, 0.5f), Layer("PlayerRagdoll"), true);
  RunFrames(1);
  EXPECT_TRUE(m_finish->IsPlayerInside());
  // A count passed in takes the place of the tuned threshold: with 15 bones inside, 15 passes and
  // 16 does not.
  EXPECT_TRUE(m_finish->IsPlayerInside(needed));
  EXPECT_FALSE(m_finish->IsPlayerInside(needed + 1));
}

TEST_F(TriggerPlayerZoneTest, ABoneThatStopsTakingPartLeavesTheCount) {
  struct Case {
    const char* name;
    std::function<void(GameObject* bone)> end;
  };
  const Case cases[] = {
      {"moves out", [](GameObject* bone) { bone->GetTransform().SetPosition(Vector3(0, 30, 0)); }},
      {"collider disabled",
       [](GameObject* bone) { bone->GetComponent<engine::SphereCollider>()->SetEnabled(false); }},
      {"collider destroyed",
       [](GameObject* bone) { engine::Destroy(bone->GetComponent<engine::SphereCollider>()); }},
      {"object deactivated", [](GameObject* bone) { bone->SetActive(false); }},
      {"object destroyed", [](GameObject* bone) { engine::Destroy(bone); }},
      // A ragdoll reset moves its bodies to another layer inside the zone.
      {"moved to another layer",
       [](GameObject* bone) { bone->SetLayer(engine::LayerMask::NameToLayer("NoCollision")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<GameObject*> bones = AddBones(15, Vector3(0, 0, 0), Layer("PlayerRagdoll"));
    // A case may destroy its bone, which leaves the raw pointer in the list dangling, so the
    // cleanup goes through these references.
    std::vector<engine::Ref<GameObject>> refs(bones.begin(), bones.end());
    RunFrames(1);
    ASSERT_TRUE(m_finish->IsPlayerInside());

    c.end(bones[3]);
    RunFrames(2);
    // Starting from exactly 15, the loss of one bone is enough to drop below the threshold.
    EXPECT_EQ(m_finish->ColliderCount(), 14);
    EXPECT_FALSE(m_finish->IsPlayerInside());

    // The cases share one zone, so bones left behind would spoil the next case's count.
    for (const engine::Ref<GameObject>& bone : refs) {
      engine::Destroy(bone.Get());  // the case may have removed one already
    }
    RunFrames(1);
    EXPECT_EQ(m_finish->ColliderCount(), 0);
  }
}

TEST_F(TriggerPlayerZoneTest, AColliderThatNeverEnteredChangesNothingWhenItLeaves) {
  AddBones(15, Vector3(0, 0, 0), Layer("PlayerRagdoll"));
  // Entered on another layer, so never listed; it leaves as a ragdoll bone.
  GameObject* stranger = MakeBall("Stranger", Vector3(0, 1, 1), Layer("Default"), true);
  RunFrames(1);
  ASSERT_EQ(m_finish->ColliderCount(), 15);
  // Layer and position change between two frames, so no step sees it inside as a ragdoll bone. Its
  // exit must not lower the count to 14.
  stranger->SetLayer(Layer("PlayerRagdoll"));
  stranger->GetTransform().SetPosition(Vector3(0, 30, 0));
  RunFrames(2);
  EXPECT_EQ(m_finish->ColliderCount(), 15);
  EXPECT_TRUE(m_finish->IsPlayerInside());
}

TEST_F(TriggerPlayerZoneTest, AZoneSwitchedOffAndOnCountsTheBonesInsideAgain) {
  AddBones(15, Vector3(0, 0, 0), Layer("PlayerRagdoll"));
  RunFrames(1);
  ASSERT_EQ(m_finish->ColliderCount(), 15);
  engine::BoxCollider* box = m_finish->GetComponent<engine::BoxCollider>();
  box->SetEnabled(false);
  RunFrames(1);
  // The count has to fall to 0 here, so that the bones entering again bring it back to 15 and are
  // not added to old entries.
  EXPECT_EQ(m_finish->ColliderCount(), 0);
  box->SetEnabled(true);
  RunFrames(2);
  EXPECT_EQ(m_finish->ColliderCount(), 15);
}

}  // namespace
