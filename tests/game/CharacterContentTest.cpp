/*
 * Checks the crash-test dummy from two sides: what its loaded template contains, and how its
 * bodies behave in the physics simulation. One expected-parts table drives the structural test,
 * which walks the player's bodies and the table by the same index. A second test runs two Python
 * tools with --check and expects a zero exit code. The last test drops the dummy, gathers extremes
 * on each of 300 frames and judges them after the loop. The tests spawn through a shared fixture
 * helper that returns null when the template cannot be loaded, so each caller asserts the result
 * first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "game/BodyPart.h"
#include "game/GroundChecker.h"
#include "game/Player.h"
#include "tests/support/PhysicsSceneTest.h"
#include "tests/support/Subprocess.h"

namespace {

using engine::GameObject;
using engine::JointMotion;
using engine::Rigidbody;
using engine::Vector3;

/// One body of the shipped crash-test dummy as its parts table describes it (with a BodyPart
/// and a GroundChecker, like every ragdoll body): the joint to its
/// parent turns about x from `low` to `high` degrees and up to `y` and `z` degrees about the
/// other two axes (0: locked).
struct CharacterContentPart {
  // Compared with the game object's name, so a renamed bone in the template must be renamed here
  // too.
  const char* name;
  const char* material;  // the body part's material, its name for impact scoring
  // Null marks the root, which must carry no joint; otherwise this is the name of the row whose
  // body the joint connects to.
  const char* parent;
  float mass;
  float low;
  float high;
  float y;
  float z;
};

// Row order matters: the structural test compares row i with the player's body i and body part i,
// and expects the root bone to be body 0. A new bone therefore goes in at the position the player
// lists it. The vector is static, so callers may hold the returned reference.
const std::vector<CharacterContentPart>& CharacterContentParts() {
  static const std::vector<CharacterContentPart> parts = {
      {"Pelvis", "pelvis", nullptr, 6.0f, 0, 0, 0, 0},
      {"Abdomen", "abdomen", "Pelvis", 5.0f, -20, 40, 25, 20},
      {"Chest", "torso", "Abdomen", 7.0f, -20, 40, 25, 20},
      {"Head", "head", "Chest", 3.0f, -45, 50, 60, 35},
      {"UpperArm_L", "upper_arm_l", "Chest", 2.0f, -10, 120, 80, 60},
      {"LowerArm_L", "lower_arm_l", "UpperArm_L", 1.5f, -140, 0, 0, 0},
      {"Hand_L", "hand_l", "LowerArm_L", 0.6f, -70, 70, 30, 25},
      {"UpperArm_R", "upper_arm_r", "Chest", 2.0f, -10, 120, 80, 60},
      {"LowerArm_R", "lower_arm_r", "UpperArm_R", 1.5f, -140, 0, 0, 0},
      {"Hand_R", "hand_r", "LowerArm_R", 0.6f, -70, 70, 30, 25},
      {"UpperLeg_L", "upper_leg_l", "Pelvis", 5.0f, -110, 30, 35, 45},
      {"LowerLeg_L", "lower_leg_l", "UpperLeg_L", 3.0f, 0, 140, 0, 0},
      {"Foot_L", "foot_l", "LowerLeg_L", 1.0f, -20, 45, 15, 25},
      {"UpperLeg_R", "upper_leg_r", "Pelvis", 5.0f, -110, 30, 35, 45},
      {"LowerLeg_R", "lower_leg_r", "UpperLeg_R", 3.0f, 0, 140, 0, 0},
      {"Foot_R", "foot_r", "LowerLeg_R", 1.0f, -20, 45, 15, 25},
  };
  return parts;
}

class CharacterContentTest : public pftest::PhysicsSceneTest {
 protected:
  // The epsilon is a static override on Player that would outlive the test that set it, so it is
  // cleared after each test here, whether or not that test used it.
  void TearDown() override {
    game::Player::SetRagdollIsMovingEpsilon(std::nullopt);
    pftest::PhysicsSceneTest::TearDown();
  }
  // Load errors are reported as a test failure with their text, while a missing template or root
  // gives null instead of stopping the test.
  GameObject* Spawn(const Vector3& position) {
    auto character = Assets().Load<engine::Template>("characters/ragdoll");
    EXPECT_TRUE(Assets().Errors().empty()) << pftest::JoinLines(Assets().Errors());
    if (!character || character->Root() == nullptr) {
      return nullptr;
    }
    return engine::Instantiate(*character, position, engine::Quaternion::Identity());
  }
  /// How far the joint's own anchor and its connected anchor are apart now, metres.
  static float Separation(const engine::Joint& joint) {
    // Each anchor is local to its own body, so both are taken to world space before measuring. An
    // exactly held joint gives 0. The joint must have a connected body, since it is dereferenced
    // here.
    const Vector3 own = joint.GetTransform().TransformPoint(joint.GetAnchor());
    const Vector3 other = joint.GetConnectedBody()->GetTransform().TransformPoint(joint.GetConnectedAnchor());
    return Vector3::Distance(own, other);
  }
};

TEST_F(CharacterContentTest, TheDummyHasTheBodiesAndJointsOfItsPartsTable) {
  GameObject* dummy = Spawn(Vector3::Zero());
  ASSERT_NE(dummy, nullptr);
  auto* player = dummy->GetComponent<game::Player>();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(player->m_activeRagdoll.Get(), nullptr);
  EXPECT_NE(player->m_renderer.Get(), nullptr);
  const auto& bodies = player->Rigidbodies();
  const auto& parts = CharacterContentParts();
  ASSERT_EQ(bodies.size(), parts.size());
  // Linear search by object name, giving null when no body has it. It is used for the two connect
  // anchors and for the parent of each joint.
  auto bodyNamed = [&bodies](const char* name) -> Rigidbody* {
    for (const auto& body : bodies) {
      if (body->GetGameObject().GetName() == name) {
        return body.Get();
      }
    }
    return nullptr;
  };
  ASSERT_NE(player->m_ragdollRoot.Get(), nullptr);
  EXPECT_EQ(&player->m_ragdollRoot->GetGameObject(), &bodies[0]->GetGameObject())
      << "the pelvis is the root bone";
  EXPECT_EQ(player->m_connectAnchor.Get(), bodyNamed("Chest"));
  EXPECT_EQ(player->m_connectVehicleAnchor.Get(), bodyNamed("Pelvis"));

  for (size_t i = 0; i < parts.size(); ++i) {
    const CharacterContentPart& part = parts[i];
    SCOPED_TRACE(part.name);
    Rigidbody* body = bodies[i].Get();
    ASSERT_EQ(body->GetGameObject().GetName(), part.name);
    EXPECT_FLOAT_EQ(body->GetMass(), part.mass);
    EXPECT_EQ(body->GetGameObject().GetLayer(), Layer("PlayerRagdoll"));
    std::vector<engine::Collider*> colliders;
    body->GetGameObject().GetComponents(colliders);
    ASSERT_EQ(colliders.size(), 1u);
    EXPECT_EQ(colliders[0]->GetGameObject().GetLayer(), Layer("PlayerRagdoll"));
    // Equality alone would also hold if both sides were null, so the next line rules that out
    // before the part is used.
    ASSERT_EQ(player->BodyParts()[i].Get(), body->GetComponent<game::BodyPart>());
    ASSERT_NE(player->BodyParts()[i].Get(), nullptr);
    EXPECT_EQ(player->BodyParts()[i]->m_materialName, part.material);
    EXPECT_NE(player->BodyParts()[i]->GetGroundChecker(), nullptr);
    auto* joint = body->GetComponent<engine::ConfigurableJoint>();
    if (part.parent == nullptr) {
      EXPECT_EQ(joint, nullptr);
      // The root has no joint, and the checks below dereference one.
      continue;
    }
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->GetConnectedBody(), bodyNamed(part.parent));
    for (JointMotion motion : {joint->GetXMotion(), joint->GetYMotion(), joint->GetZMotion()}) {
      EXPECT_EQ(motion, JointMotion::Locked) << "bones never pull apart";
    }
    EXPECT_EQ(joint->GetAngularXMotion(), JointMotion::Limited);
    EXPECT_FLOAT_EQ(joint->GetLowAngularXLimit().limit, part.low);
    EXPECT_FLOAT_EQ(joint->GetHighAngularXLimit().limit, part.high);
    // A zero in the table means a locked axis, any other value a limited one. LowerArm_L has 0 for
    // both y and z, which leaves a hinge turning about x from -140 to 0 degrees.
    EXPECT_EQ(joint->GetAngularYMotion(), part.y == 0 ? JointMotion::Locked : JointMotion::Limited);
    EXPECT_EQ(joint->GetAngularZMotion(), part.z == 0 ? JointMotion::Locked : JointMotion::Limited);
    // A locked axis has no meaningful limit to compare, so the angle is checked just for limited
    // ones.
    if (part.y != 0) {
      EXPECT_FLOAT_EQ(joint->GetAngularYLimit().limit, part.y);
    }
    if (part.z != 0) {
      EXPECT_FLOAT_EQ(joint->GetAngularZLimit().limit, part.z);
    }
  }
  std::vector<engine::ConfigurableJoint*> joints;
  // Counting over the whole hierarchy also catches a joint on an object that is not one of the
  // listed bodies. 16 parts with one root give 15 joints.
  dummy->GetComponentsInChildren(joints);
  EXPECT_EQ(joints.size(), parts.size() - 1);
  EXPECT_EQ(GetLog().Count(engine::LogLevel::Error), 0u) << "every body part finds its material";
}

TEST_F(CharacterContentTest, TheCommittedFilesAreWhatThePartsTableGives) {
  const std::string python = pftest::FindProgram("python3");
  if (python.empty()) {
    // Without the interpreter the check is skipped, not failed.
    GTEST_SKIP() << "python3 is not installed";
  }
  // The dummy, and the enemy built from the same parts table.
  for (const char* tool : {"/tools/make_ragdoll.py", "/tools/make_enemy.py"}) {
    SCOPED_TRACE(tool);
    pftest::ChildProcess check;
    ASSERT_TRUE(check.Start({python, std::string(PF_SOURCE_DIR) + tool, "--check"}));
    std::string output;
    // The tool's captured output becomes the failure message, so a mismatch can be read from the
    // test log.
    EXPECT_EQ(check.Wait(&output), 0) << output;
  }
}

TEST_F(CharacterContentTest, ADroppedLimpDummySettlesOnTheFloorWithoutFlyingApartOrSinking) {
  MakeGround();
  GameObject* dummy = Spawn(Vector3(0, 2, 0));  // feet 2 m above the floor
  ASSERT_NE(dummy, nullptr);
  auto* player = dummy->GetComponent<game::Player>();
  // Killed before the first frame, so the whole fall is simulated in that state.
  player->m_activeRagdoll->Kill();
  game::Player::SetRagdollIsMovingEpsilon(0.5f);
  std::vector<engine::Joint*> joints;
  dummy->GetComponentsInChildren(joints);
  ASSERT_EQ(joints.size(), 15u);

  float largestSeparation = 0.0f;
  float fastest = 0.0f;
  // Both minimums start well above the drop height, so the first measured bone replaces them.
  float lowest = 10.0f;        // bone origins, over the whole run
  float lowestAtRest = 10.0f;  // over the last second
  int lastMovingFrame = -1;
  const int frames = 300;  // 6 s
  for (int frame = 0; frame < frames; ++frame) {
    RunFrames(1);
    for (const engine::Joint* joint : joints) {
      largestSeparation = std::max(largestSeparation, Separation(*joint));
    }
    for (const auto& body : player->Rigidbodies()) {
      const Vector3 p = body->GetPosition();
      // Checked before the extremes are updated: comparisons with NaN are false, so std::max and
      // std::min would keep the old value and hide a broken position.
      ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << frame;
      fastest = std::max(fastest, body->GetVelocity().Magnitude());
      lowest = std::min(lowest, p.y);
      // 300 frames cover 6 s, so one second is 50 frames: indices 250 to 299 count as rest.
      if (frame >= frames - 50) {
        lowestAtRest = std::min(lowestAtRest, p.y);
      }
    }
    if (player->IsRagdollMoving()) {
      lastMovingFrame = frame;
    }
  }
  // A 2 m fall lands at about 6.3 m/s; limbs whipping round may go faster, an explosion far more.
  EXPECT_LT(fastest, 15.0f);
  EXPECT_LT(largestSeparation, 0.06f) << "joints hold together";
  // Landing on its feet at 6 m/s pushes the soles into the floor for a few steps (the joints
  // hand the whole body's weight to two 1 kg feet); they come out again. Falling through would
  // go far deeper.
  EXPECT_GT(lowest, -0.25f) << "nothing falls through the floor";
  EXPECT_GT(lowestAtRest, 0.0f) << "at rest no bone origin is below the floor";
  // The last moving frame may be 249 at the latest. The initial -1 stands for a ragdoll that was
  // not reported moving on any frame.
  EXPECT_LT(lastMovingFrame, frames - 50) << "at rest for the last second";
  EXPECT_LT(player->m_ragdollRoot->GetPosition().y, 0.4f) << "it fell over and lies on the floor";
  // The root alone could lie low while a limb still stands up, so each body is held to a height as
  // well.
  for (const auto& body : player->Rigidbodies()) {
    EXPECT_LT(body->GetPosition().y, 0.6f) << body->GetGameObject().GetName();
  }
}

}  // namespace
