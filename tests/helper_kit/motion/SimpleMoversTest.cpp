/*
 * Runs small movement and spawning components for a counted number of frames and compares the
 * result with positions, scales and counts worked out by hand. The fixture pins the frame length,
 * so a frame count in a test is also a time: 25 frames are half a second. Tests add a component,
 * fill in its public fields and then run frames. The spawner tests extend the same fixture with
 * two templates and a box to spawn in.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "helper_kit/motion/BasicRotator.h"
#include "helper_kit/motion/FakeChild.h"
#include "helper_kit/motion/OrbitMovement.h"
#include "helper_kit/motion/ScaleAnimator.h"
#include "helper_kit/motion/SpawnRegion.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

/// 0.02 s frames, one physics step each.
class SimpleMoversTest : public pftest::EngineTest {
 protected:
  // At 0.02 s a frame, 50 frames make one second.
  void ConfigureEngine(engine::EngineConfig& config) override { config.frameSeconds = 0.02; }
};

TEST_F(SimpleMoversTest, ARotatorTurnsAtItsRateInItsSpaceOnItsClock) {
  struct Case {
    const char* name;
    engine::Space space;
    bool fixed;
    bool unscaled;
    float timeScale;
    Vector3 expectedForward;  // after 0.5 s of real time, starting turned 90 degrees about z
  };
  // 180 degrees a second about y. Turned about z first, its own y lies along the world's x, so a
  // quarter turn about it tips its forward up.
  const Case cases[] = {
      {"about its own axis", engine::Space::Self, false, false, 1.0f, Vector3(0, 1, 0)},
      {"about the world's axis", engine::Space::World, false, false, 1.0f, Vector3(1, 0, 0)},
      {"each physics step", engine::Space::World, true, false, 1.0f, Vector3(1, 0, 0)},
      {"on game time at half speed", engine::Space::World, false, false, 0.5f, Vector3(1, 0, 1).Normalized()},
      {"on unscaled time at half speed", engine::Space::World, false, true, 0.5f, Vector3(1, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The time scale is static state shared by all objects, so each case sets its own and puts it
    // back to 1 at the end.
    engine::Time::SetTimeScale(c.timeScale);
    GameObject* object = GameObject::Create("Rotator");
    object->GetTransform().SetRotation(Quaternion::Euler(0, 0, 90));
    auto* rotator = object->AddComponent<helperkit::BasicRotator>();
    rotator->m_anglesPerSecond = Vector3(0, 90, 0);
    // The speed multiplies the rate: 90 degrees times 2 is 180 degrees a second, or 3.6 degrees a
    // frame at full time scale.
    rotator->m_speed = 2.0f;
    rotator->m_space = c.space;
    rotator->m_useFixedUpdate = c.fixed;
    rotator->m_useUnscaledTime = c.unscaled;
    // 25 frames are 0.5 s, a quarter turn. At half speed game time advances 0.25 s, which gives 45
    // degrees and a forward between z and x; on unscaled time the turn is again 90 degrees.
    RunFrames(25);
    // Both vectors have unit length, so the dot product is the cosine of the angle between them.
    // The tolerance allows about 2.6 degrees, less than one frame's turn at full rate.
    EXPECT_NEAR(Vector3::Dot(object->GetTransform().Forward(), c.expectedForward), 1.0f, 1e-3f);
    engine::Time::SetTimeScale(1.0f);
    // Removed at once, so that no rotator from this case is still running in the next.
    engine::DestroyImmediate(object);
  }
}

TEST_F(SimpleMoversTest, AnOrbitCirclesThePivotAndAFakeChildFollowsWithoutBeingAChild) {
  GameObject* pivot = GameObject::Create("Pivot");
  pivot->GetTransform().SetPosition(Vector3(5, 0, 0));
  GameObject* moon = GameObject::Create("Moon");
  moon->GetTransform().SetPosition(Vector3(7, 0, 0));
  auto* orbit = moon->AddComponent<helperkit::OrbitMovement>();
  orbit->m_pivot = &pivot->GetTransform();
  orbit->m_speed = 90.0f;
  RunFrames(50);  // a quarter turn about world up
  // The moon starts 2 m from the pivot along x. 90 degrees a second for 1 s turns that offset from
  // (2, 0, 0) to (0, 0, -2), and adding the pivot's (5, 0, 0) gives (5, 0, -2).
  EXPECT_NEAR((moon->GetTransform().GetPosition() - Vector3(5, 0, -2)).Magnitude(), 0.0f, 1e-3f);

  // The follower keeps where it stood relative to the leader, turned with it.
  GameObject* leader = GameObject::Create("Leader");
  leader->GetTransform().SetPosition(Vector3(1, 0, 0));
  GameObject* follower = GameObject::Create("Follower");
  follower->GetTransform().SetPosition(Vector3(1, 2, 3));
  auto* fake = follower->AddComponent<helperkit::FakeChild>();
  fake->SetFakeParent(&leader->GetTransform());
  EXPECT_EQ(follower->GetTransform().GetPosition(), Vector3(1, 2, 3)) << "following from where both stand";
  leader->GetTransform().SetPositionAndRotation(Vector3(10, 0, 0), Quaternion::Euler(0, 90, 0));
  RunFrames(1);
  // The offset taken at SetFakeParent is (0, 2, 3). The leader's 90 degree yaw turns it into (3,
  // 2, 0), and the leader's new position adds 10 to x.
  EXPECT_NEAR((follower->GetTransform().GetPosition() - Vector3(13, 2, 0)).Magnitude(), 0.0f, 1e-4f);
  EXPECT_EQ(follower->GetTransform().GetParent(), nullptr);
  // Passing null ends the following without moving the object: the leader's jump to x = -50 leaves
  // it at (13, 2, 0).
  fake->SetFakeParent(nullptr);
  leader->GetTransform().SetPosition(Vector3(-50, 0, 0));
  RunFrames(1);
  EXPECT_NEAR((follower->GetTransform().GetPosition() - Vector3(13, 2, 0)).Magnitude(), 0.0f, 1e-4f);
}

TEST_F(SimpleMoversTest, AScaleAnimatorPopsInAndOutAndFinishesAPopInBeforeItsPopOut) {
  GameObject* object = GameObject::Create("Badge");
  // The scale is set before the component is added, because the animation starts at once and
  // treats the scale it finds as full size.
  object->GetTransform().SetLocalScale(Vector3(2, 2, 2));
  auto* pop = object->AddComponent<helperkit::ScaleAnimator>();  // linear 0 to 1 over 0.5 s
  EXPECT_LT(object->GetTransform().GetLocalScale().x, 0.1f) << "one step at once when enabled";
  RunFrames(12);
  // One step on enabling plus 12 frames make 13 of the 25 steps in 0.5 s, so the scale is near 2 *
  // 13 / 25 = 1.04. The tolerance is a little over one step of 0.08.
  EXPECT_NEAR(object->GetTransform().GetLocalScale().x, 2.0f * 13 / 25, 0.09f);
  pop->StartDisable();
  EXPECT_TRUE(pop->IsPendingDisable()) << "asked during the pop-in it waits";
  // These frames take the count to 27 steps, past the 25 of the pop-in. The waiting pop-out has
  // therefore taken over, but is at most about one step below full size.
  RunFrames(14);
  EXPECT_NEAR(object->GetTransform().GetLocalScale().x, 2.0f, 0.09f) << "the pop-in finished";
  EXPECT_TRUE(pop->IsDisabling());
  RunFrames(30);
  EXPECT_FALSE(object->IsActiveSelf()) << "popped out and deactivated";
  EXPECT_LT(object->GetTransform().GetLocalScale().x, 0.1f);

  // Activating the object again clears the disabling state, so the same component can be used for
  // another round.
  object->SetActive(true);
  EXPECT_FALSE(pop->IsDisabling());
  pop->m_loop = true;
  // 60 frames are 1.2 s, more than two passes of 0.5 s.
  RunFrames(60);
  EXPECT_TRUE(object->IsActiveSelf()) << "a looping pop-in goes on";
  pop->StartDisable();
  // Finishing the current pass takes at most 25 frames and the pop-out another 25, so 60 are
  // enough.
  RunFrames(60);
  EXPECT_FALSE(object->IsActiveSelf()) << "a pending pop-out ends the loop";
}

/// A spawner over a 10 x 10 m box at y = 3 with two templates; the first spawn 1 s after start,
/// then one every 0.5 s.
class SpawnRegionTest : public SimpleMoversTest {
 protected:
  void SetUp() override {
    SimpleMoversTest::SetUp();
    for (const char* name : {"Apple", "Pear"}) {
      auto prefab = std::make_shared<engine::Template>();
      prefab->Own(engine::GameObject::CreatePrototype(name));
      m_prefabs.push_back(prefab);
    }
    GameObject* object = GameObject::Create("Spawner");
    object->GetTransform().SetPosition(Vector3(0, 3, 0));
    object->AddComponent<engine::BoxCollider>()->SetSize(Vector3(10, 1, 10));
    m_spawner = object->AddComponent<helperkit::SpawnRegion>();
    m_spawner->m_prefabs = m_prefabs;
    // Equal minimum and maximum take the randomness out of the delays, so tests can count spawns
    // by frames. No frame runs in the set-up, which leaves tests free to change the order or the
    // limit before spawning starts.
    m_spawner->m_firstSpawnDelayMin = m_spawner->m_firstSpawnDelayMax = 1.0f;
    m_spawner->m_spawnDelayMin = m_spawner->m_spawnDelayMax = 0.5f;
  }

  std::vector<std::shared_ptr<engine::Template>> m_prefabs;
  helperkit::SpawnRegion* m_spawner = nullptr;
};

TEST_F(SpawnRegionTest, InOrderItTakesTheTemplatesInTurnAndStartsAgainAfterTheLast) {
  m_spawner->m_order = helperkit::SpawnOrderType::InOrder;
  // 51 frames are 1.02 s, just past the first spawn at 1 s. Each further 25 frames add 0.5 s and
  // one more spawn.
  RunFrames(51 + 25 * 4);  // five spawns
  const std::vector<engine::Ref<GameObject>>& spawned = m_spawner->SpawnedObjects();
  ASSERT_EQ(spawned.size(), 5u);
  const char* expected[] = {"Apple", "Pear", "Apple", "Pear", "Apple"};
  for (size_t i = 0; i < spawned.size(); ++i) {
    const GameObject* object = spawned[i].Get();
    ASSERT_NE(object, nullptr);
    // A search limited to position 0 is a prefix test, so a copy may carry something after its
    // template's name.
    EXPECT_EQ(object->GetName().rfind(expected[i], 0), 0u) << object->GetName();
    const Vector3 p = object->GetTransform().GetPosition();
    // The box is 1 m high, but copies appear at the spawner's own height. Across, they stay within
    // half of the 10 m size on either side.
    EXPECT_FLOAT_EQ(p.y, 3.0f);
    EXPECT_LE(std::fabs(p.x), 5.0f);
    EXPECT_LE(std::fabs(p.z), 5.0f);
    EXPECT_EQ(object->GetTransform().GetParent(), &m_spawner->GetTransform());
  }
}

TEST_F(SpawnRegionTest, ALimitPausesSpawningUntilACopyIsDestroyed) {
  m_spawner->m_objectLimit = 3;
  RunFrames(51 + 25 * 2);
  EXPECT_EQ(m_spawner->SpawnedObjects().size(), 3u);
  // Without the limit these 4 s would bring 8 more spawns.
  RunFrames(200);
  EXPECT_EQ(m_spawner->SpawnedObjects().size(), 3u) << "held at the limit";
  engine::Destroy(m_spawner->SpawnedObjects()[0].Get());
  // Destroy takes effect at the end of a frame, so the list is read after two frames, when the
  // destroyed copy has left it.
  RunFrames(2);
  EXPECT_EQ(m_spawner->SpawnedObjects().size(), 2u);
  RunFrames(30);
  EXPECT_EQ(m_spawner->SpawnedObjects().size(), 3u) << "resumed after the rest of its delay";
}

}  // namespace
