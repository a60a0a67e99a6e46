/*
 * Checks the level objects that react to being touched: coins, breakable panes, explosive barrels,
 * and zones that show an effect or remove an object. The tests place trigger boxes and balls so
 * that they overlap or meet, step the physics by frames, and then look at what was counted,
 * pushed, spawned or destroyed. Several of them let two colliders in at once or repeat the call,
 * because a reaction such as an explosion must happen a single time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/Collectable.h"
#include "game/Destructable.h"
#include "game/Explosive.h"
#include "game/LevelManager.h"
#include "game/ParticleTrigger.h"
#include "game/TriggerDestroyObject.h"
#include "tests/game/level/LevelWorldTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

/// A template with one object named `name`, turned by `rotation`.
std::shared_ptr<engine::Template> PickupsEffectTemplate(const std::string& name,
                                                        engine::Quaternion rotation) {
  // The template owns its prototype object, and the shared pointer keeps both alive for the
  // component that spawns copies. The rotation is set on the prototype so that a test can see
  // whether a copy keeps it.
  auto effect = std::make_shared<engine::Template>();
  GameObject* root = effect->Own(GameObject::CreatePrototype(name));
  effect->SetRoot(root);
  root->GetTransform().SetRotation(rotation);
  return effect;
}

/// The objects under `parent` (the scene roots when null) named `name`.
std::vector<GameObject*> PickupsFind(const std::string& name, const engine::Transform* parent) {
  // Looks at direct children only, not deeper. The search of the scene roots also leaves out
  // objects that are already being destroyed.
  std::vector<GameObject*> found;
  if (parent != nullptr) {
    for (engine::Transform* child : parent->GetChildren()) {
      if (child->GetGameObject().GetName() == name) {
        found.push_back(&child->GetGameObject());
      }
    }
    return found;
  }
  for (GameObject* root : engine::SceneManager::Get().GetActiveScene()->GetRootGameObjects()) {
    if (root->GetName() == name && !root->IsDestroying()) {
      found.push_back(root);
    }
  }
  return found;
}

class LevelPickupsTest : public pftest::LevelWorldTest {};

TEST_F(LevelPickupsTest, CoinCountsEveryColliderEnteringBeforeItIsGoneAndShowsOneEffect) {
  GameObject* levelObject = GameObject::Create("Level");
  auto* level = levelObject->AddComponent<game::LevelManager>();
  GameObject* coinObject = MakeTriggerBox("Coin", Vector3(0, 0, 0), Vector3(1, 1, 1));
  auto* coin = coinObject->AddComponent<game::Collectable>();
  coin->m_coinValue = 3;
  coin->m_particle = PickupsEffectTemplate("Sparkle", engine::Quaternion::Euler(0, 0, 45));
  // The coin is moved away from the origin so that an effect left at the default position would be
  // noticed.
  coinObject->GetTransform().SetPosition(Vector3(2, 1, 0));
  MakeBall("BoneA", Vector3(2, 1, 0), Layer("PlayerRagdoll"), true);
  MakeBall("BoneB", Vector3(2.2f, 1, 0), Layer("PlayerRagdoll"), true);
  // The reference turns null once the object is destroyed, which a plain pointer could not show.
  engine::Ref<GameObject> coinRef(coinObject);

  RunFrames(1);
  // Both bones enter in the same step and each is worth the coin's 3, hence 6, although the coin
  // goes away in that frame.
  EXPECT_EQ(level->GetCollectedCoins(), 6);
  EXPECT_EQ(coinRef.Get(), nullptr);
  // The effect is looked for under the level object, not among the scene roots.
  const std::vector<GameObject*> effects = PickupsFind("Sparkle(Clone)", &levelObject->GetTransform());
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0]->GetTransform().GetPosition(), Vector3(2, 1, 0));
  EXPECT_LT(engine::Quaternion::Angle(effects[0]->GetTransform().GetRotation(),
                                      engine::Quaternion::Euler(0, 0, 45)),
            0.01f);
  RunFrames(2);
  EXPECT_EQ(level->GetCollectedCoins(), 6);
}

TEST_F(LevelPickupsTest, CoinWithoutARunningLevelIsStillPickedUp) {
  // There is no LevelManager here to count the coin; it must still disappear.
  GameObject* coinObject = MakeTriggerBox("Coin", Vector3(0, 0, 0), Vector3(1, 1, 1));
  coinObject->AddComponent<game::Collectable>();
  engine::Ref<GameObject> coinRef(coinObject);
  MakeBall("Bone", Vector3(0, 0, 0), Layer("PlayerRagdoll"), true);
  RunFrames(1);
  EXPECT_EQ(coinRef.Get(), nullptr);
}

/// A pane with a cover and two shards (1 kg, no gravity) above and beside its middle.
class DestructableTest : public pftest::LevelWorldTest {
 protected:
  void SetUp() override {
    LevelWorldTest::SetUp();
    GameObject* pane = MakeTriggerBox("Glass", Vector3(0, 0, 0), Vector3(2, 2, 0.2f));
    m_glass = pane->AddComponent<game::Destructable>();
    // SetUp can run more than once on the same fixture object, and the pointers of the earlier
    // round no longer point to living shards.
    m_shards.clear();
    m_cover = GameObject::Create("Cover");
    m_cover->GetTransform().SetParent(&pane->GetTransform(), false);
    // Both shards lie inside the pane's own trigger box, which reaches 1 m to each side and
    // upwards. They must not break it themselves, which the first test checks after one frame.
    for (Vector3 p : {Vector3(0.5f, 0.5f, 0), Vector3(-0.5f, 0.5f, 0)}) {
      GameObject* shard = MakeBall("Shard", p, Layer("Default"), false);
      shard->AddComponent<engine::MeshRenderer>();
      m_shards.push_back(shard);
      m_glass->m_rigidbodies.emplace_back(shard->GetComponent<engine::Rigidbody>());
    }
    m_glass->m_coverMesh = m_cover;
  }

  game::Destructable* m_glass = nullptr;
  GameObject* m_cover = nullptr;
  std::vector<GameObject*> m_shards;
};

TEST_F(DestructableTest, ShardsHideUntilTheFirstEntryThenFlyApartOnce) {
  RunFrames(1);
  // Also guards the indexing below, which reads one renderer for each shard.
  ASSERT_EQ(m_glass->FractureMeshes().size(), 2u);
  for (size_t i = 0; i < m_shards.size(); ++i) {
    EXPECT_FALSE(m_shards[i]->IsActiveSelf());
    EXPECT_FALSE(m_glass->FractureMeshes()[i].Get()->IsEnabled());
  }
  EXPECT_FALSE(m_glass->IsBroken());

  MakeBall("Ball", Vector3(0, -0.5f, 0), Layer("Default"), true);
  RunFrames(1);
  EXPECT_TRUE(m_glass->IsBroken());
  EXPECT_FALSE(m_cover->IsActiveSelf());
  // With its collider off, the broken pane can't be entered again.
  EXPECT_FALSE(m_glass->GetComponent<engine::BoxCollider>()->IsEnabled());
  RunFrames(1);
  for (size_t i = 0; i < m_shards.size(); ++i) {
    EXPECT_TRUE(m_shards[i]->IsActiveSelf());
    EXPECT_TRUE(m_glass->FractureMeshes()[i].Get()->IsEnabled());
    // Blown away from the ball below the middle.
    const Vector3 away = m_shards[i]->GetTransform().GetPosition() - Vector3(0, -0.5f, 0);
    // A positive dot product means the shard moves away from the ball. For the first shard that
    // direction is about (0.5, 1, 0), so it should fly up and to the right.
    EXPECT_GT(Vector3::Dot(m_shards[i]->GetComponent<engine::Rigidbody>()->GetVelocity(), away), 0.0f);
  }
}

TEST_F(DestructableTest, SeveralCollidersEnteringInOneStepBreakItOnce) {
  float speeds[2] = {0, 0};
  // Plays the same scene with one ball and then with two. If each ball set off its own burst, the
  // shard in the second round would be faster than in the first.
  for (int balls = 1; balls <= 2; ++balls) {
    // The framework has already called SetUp, so each round first tears down the old world and
    // builds a new one. The last SetUp is matched by the framework's own TearDown.
    TearDown();
    SetUp();
    for (int i = 0; i < balls; ++i) {
      MakeBall("Ball" + std::to_string(i), Vector3(0, -0.5f, 0), Layer("Default"), true);
    }
    RunFrames(2);
    speeds[balls - 1] = m_shards[0]->GetComponent<engine::Rigidbody>()->GetVelocity().Magnitude();
  }
  EXPECT_GT(speeds[0], 0.0f);
  EXPECT_FLOAT_EQ(speeds[1], speeds[0]);
}

/// A barrel at the origin facing +z, bones of the character near and far, and a plain body.
class ExplosiveTest : public pftest::LevelWorldTest {
 protected:
  // Builds the barrel as a solid body or as a trigger, since contact reaches the component by a
  // different route in each case.
  GameObject* MakeBarrel(bool trigger) {
    GameObject* barrel = GameObject::Create("Barrel");
    auto* collider = barrel->AddComponent<engine::SphereCollider>();
    collider->SetRadius(0.5f);
    collider->SetIsTrigger(trigger);
    m_explosive = barrel->AddComponent<game::Explosive>();
    m_explosive->m_extraUpwardsForce = 10.0f;
    m_explosive->m_explosionParticle = PickupsEffectTemplate("Boom", engine::Quaternion::Euler(90, 0, 0));
    return barrel;
  }

  game::Explosive* m_explosive = nullptr;
};

TEST_F(ExplosiveTest, FirstContactBlowsAwayTheCharactersBodiesInRangeOnce) {
  for (bool trigger : {false, true}) {
    SCOPED_TRACE(trigger ? "trigger entry" : "collision");
    TearDown();
    SetUp();
    engine::Ref<GameObject> barrel(MakeBarrel(trigger));
    GameObject* near = MakeBall("Near", Vector3(0, 0, 3), Layer("PlayerRagdoll"), false);
    GameObject* behind = MakeBall("Behind", Vector3(0, 0, -2), Layer("PlayerRagdoll"), false);
    // The next three balls are controls: one too far for the blast but straight ahead of the
    // barrel, one off to the side, and one close by at 2 m but not on the character's layer.
    GameObject* farOnPath = MakeBall("FarOnPath", Vector3(0, 0, 40), Layer("PlayerRagdoll"), false);
    GameObject* offPath = MakeBall("OffPath", Vector3(20, 0, 20), Layer("PlayerRagdoll"), false);
    GameObject* plain = MakeBall("Plain", Vector3(2, 0, 0), Layer("Default"), false);
    // Something touches the barrel: a ball moving into it.
    GameObject* hitter = MakeBall("Hitter", Vector3(0, 0.65f, 0), Layer("Default"), false);
    // The ball's centre starts 0.15 m above the top of the barrel and sinks 0.02 m a step. Even
    // the centre would reach the surface within 8 steps, so the 10 allowed below are enough.
    hitter->GetComponent<engine::Rigidbody>()->SetVelocity(Vector3(0, -1, 0));
    // The explosion removes the barrel at the end of its frame; nothing else does.
    for (int i = 0; i < 10 && barrel.Get() != nullptr; ++i) {
      RunFrames(1);
    }
    ASSERT_EQ(barrel.Get(), nullptr);
    RunFrames(1);

    const auto velocity = [](GameObject* o) { return o->GetComponent<engine::Rigidbody>()->GetVelocity(); };
    // The push points away from the barrel, so the ball in front gains speed along +z and the one
    // behind along -z.
    EXPECT_GT(velocity(near).z, 1.0f);
    EXPECT_LT(velocity(behind).z, -1.0f);
    // Every body hit also gets the extra upward acceleration for one step.
    EXPECT_NEAR(velocity(near).y, 0.2f, 1e-3f);
    // Beyond the blast radius but on the sweep: only the upward kick.
    EXPECT_EQ(velocity(farOnPath), Vector3(0, 0.2f, 0));
    // At (20, 0, 20) it is about 28 m away and not in line with +z, so neither the blast nor the
    // sweep reaches it.
    EXPECT_EQ(velocity(offPath), Vector3::Zero());
    EXPECT_EQ(velocity(plain), Vector3::Zero());
    // This scene has no level to hold the effect, so it is looked for among the scene roots.
    const std::vector<GameObject*> effects = PickupsFind("Boom(Clone)", nullptr);
    EXPECT_EQ(effects.size(), 1u);
  }
}

TEST_F(ExplosiveTest, ExplodeAgainDoesNothing) {
  MakeBarrel(false);
  GameObject* near = MakeBall("Near", Vector3(0, 0, 3), Layer("PlayerRagdoll"), false);
  m_explosive->Explode();
  // The state and the destroy mark change inside the call, before a frame has run. The barrel
  // object still exists at this point, so the second call below is valid and meets the Destroyed
  // state.
  EXPECT_EQ(m_explosive->State(), game::ExplosiveState::Destroyed);
  EXPECT_TRUE(m_explosive->GetGameObject().IsDestroying());
  m_explosive->Explode();
  RunFrames(2);
  // One explosion impulse (200 x (1 - 2.9 / 5) on 1 kg, give or take the ball's radius) plus
  // one step of 10 m/s² upwards; a second one would double both.
  const Vector3 v = near->GetComponent<engine::Rigidbody>()->GetVelocity();
  // 200 x 0.42 = 84, where a second impulse would give 168. The strength falls by 40 for each
  // metre, so the tolerance of 0.5 allows for about 1 cm of distance.
  EXPECT_NEAR(v.z, 200.0f * (1.0f - 2.9f / 5.0f), 0.5f);
  EXPECT_NEAR(v.y, 0.2f, 1e-3f);
  EXPECT_EQ(PickupsFind("Boom(Clone)", nullptr).size(), 1u);
}

TEST_F(LevelPickupsTest, EffectAndRemovalTriggersActOnTheirTarget) {
  GameObject* effect = GameObject::Create("Effect");
  effect->SetActive(false);
  GameObject* particleZone = MakeTriggerBox("ParticleZone", Vector3(0, 0, 0), Vector3(1, 1, 1));
  particleZone->AddComponent<game::ParticleTrigger>()->m_particle = effect;

  GameObject* door = GameObject::Create("Door");
  GameObject* doorZone = MakeTriggerBox("DoorZone", Vector3(10, 0, 0), Vector3(1, 1, 1));
  doorZone->AddComponent<game::TriggerDestroyObject>()->m_destroyObject = door;
  GameObject* selfZone = MakeTriggerBox("SelfZone", Vector3(20, 0, 0), Vector3(1, 1, 1));
  // No target is set, and in that case the zone removes its own object.
  selfZone->AddComponent<game::TriggerDestroyObject>();
  engine::Ref<GameObject> doorRef(door), doorZoneRef(doorZone), selfZoneRef(selfZone);

  // A frame with empty zones comes first, to show that nothing happens before something enters.
  RunFrames(1);
  EXPECT_FALSE(effect->IsActiveSelf());
  ASSERT_NE(doorRef.Get(), nullptr);
  // The zones are 10 m apart, so each ball enters just one of them.
  for (float x : {0.0f, 10.0f, 20.0f}) {
    MakeBall("Ball", Vector3(x, 0, 0), Layer("Default"), true);
  }
  RunFrames(1);
  EXPECT_TRUE(effect->IsActiveSelf());
  EXPECT_EQ(doorRef.Get(), nullptr);
  // A zone with a target removes that target and stays in place itself.
  EXPECT_NE(doorZoneRef.Get(), nullptr);
  EXPECT_EQ(selfZoneRef.Get(), nullptr);
}

}  // namespace
