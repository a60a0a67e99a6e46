/*
 * Checks that joints hold, drive, break and let go as configured, by stepping small scenes and
 * measuring where the bodies end up. A shared fixture turns a joint's two anchors into world
 * positions, and the gap between them is the measure of how well a joint holds. The chain test
 * repeats one scene for four kinds of joint, while the other tests each build their own scene and
 * often change a joint between runs of frames to see the change take effect. Joints with no
 * connected body are held to the world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/SpringJoint.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;

// The anchor helpers give the same point as seen from each end of a joint, so for a joint that
// holds perfectly they agree and their distance is its error.
class PhysicsJointTest : public pftest::PhysicsTest {
 protected:
  /// World position of a joint's anchor on its own body, and of its connected anchor.
  static Vector3 AnchorOf(const engine::Joint& joint) {
    return joint.GetTransform().TransformPoint(joint.GetAnchor());
  }
  // Without a connected body there is no transform to apply, because the connected anchor is then
  // already a world position.
  static Vector3 ConnectedAnchorOf(const engine::Joint& joint) {
    Rigidbody* other = joint.GetConnectedBody();
    return other != nullptr ? other->GetTransform().TransformPoint(joint.GetConnectedAnchor())
                            : joint.GetConnectedAnchor();
  }
  static bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
  }
};

// The order matters: the values index the name table in the function below. A new kind needs a
// name at the same position there, a case in the chain test's switch and an entry in the
// instantiated values.
enum class ChainJoint { Character, Hinge, Fixed, Configurable };

// GoogleTest appends the returned text to the test name, so the names must be unique and made of
// letters, digits or underscores.
std::string ChainJointName(const ::testing::TestParamInfo<ChainJoint>& info) {
  static const char* const kNames[] = {"Character", "Hinge", "Fixed", "Configurable"};
  return kNames[static_cast<int>(info.param)];
}

class PhysicsChainTest : public PhysicsJointTest, public ::testing::WithParamInterface<ChainJoint> {};

TEST_P(PhysicsChainTest, ADroppedChainSettlesWithItsJointsHeld) {
  MakeGround();
  // Fifteen capsules lying head to tail along x, 2 m above the ground, each jointed to the last.
  std::vector<engine::Joint*> joints;
  GameObject* previous = nullptr;
  for (int i = 0; i < 15; ++i) {
    // Heights repeat every three links and masses every four, so neighbours differ in both and the
    // chain lands unevenly. Link 5, for example, starts at x = 2.5, y = 2.6 with a mass of 1.5.
    GameObject* link = MakeCapsule("Link" + std::to_string(i), Vector3(0.5f * i, 2.0f + 0.3f * (i % 3), 0),
                                   0.1f, 0.5f, 1.0f + 0.5f * (i % 4));
    // Direction 0 lays the capsule along x. The anchor set below at x = -0.25, half the 0.5
    // height, is then at the end that faces the previous link.
    link->GetComponent<engine::CapsuleCollider>()->SetDirection(0);
    if (previous != nullptr) {
      engine::Joint* joint = nullptr;
      switch (GetParam()) {
        case ChainJoint::Character:
          joint = link->AddComponent<engine::CharacterJoint>();
          break;
        case ChainJoint::Hinge:
          joint = link->AddComponent<engine::HingeJoint>();
          // With its axis along z the hinge lets the chain bend in the vertical plane it lies in,
          // so it can fold as it lands.
          joint->SetAxis(Vector3(0, 0, 1));
          break;
        case ChainJoint::Fixed:
          joint = link->AddComponent<engine::FixedJoint>();
          break;
        case ChainJoint::Configurable: {
          // The typed pointer is needed for the motion setters, which the plain Joint pointer used
          // after the switch is not used for.
          auto* c = link->AddComponent<engine::ConfigurableJoint>();
          c->SetXMotion(engine::JointMotion::Locked);
          c->SetYMotion(engine::JointMotion::Locked);
          c->SetZMotion(engine::JointMotion::Locked);
          joint = c;
          break;
        }
      }
      joint->SetAnchor(Vector3(-0.25f, 0, 0));
      joint->SetConnectedBody(previous->GetComponent<Rigidbody>());
      joints.push_back(joint);
    }
    previous = link;
  }
  // At 0.02 s a frame this is 5 seconds, time for the drop and for the chain to come to rest.
  RunFrames(250);
  for (engine::Joint* joint : joints) {
    Vector3 a = AnchorOf(*joint);
    Vector3 b = ConnectedAnchorOf(*joint);
    // Non-finite positions are reported first and end the test, since the distances below would
    // mean nothing for them.
    ASSERT_TRUE(Finite(a) && Finite(b)) << joint->GetName();
    EXPECT_LT(Vector3::Distance(a, b), 0.05f) << joint->GetName();
    // The two height limits show that the link has not sunk through the ground and that it has
    // come down from its start at 2 m or higher.
    EXPECT_GT(joint->GetTransform().GetPosition().y, 0.0f) << joint->GetName();
    EXPECT_LT(joint->GetTransform().GetPosition().y, 1.0f) << joint->GetName();
  }
}

INSTANTIATE_TEST_SUITE_P(Joints, PhysicsChainTest,
                         ::testing::Values(ChainJoint::Character, ChainJoint::Hinge, ChainJoint::Fixed,
                                           ChainJoint::Configurable),
                         &ChainJointName);

TEST_F(PhysicsJointTest, AHingeSwingsAboutItsAxisOnly) {
  // A pendulum: a ball hanging from the world on a hinge about z, pushed along x and z.
  GameObject* bob = MakeSphere("Bob", Vector3(0, -1, 0), 0.4f, 1.0f);
  // No connected body is set, so the hinge ties the ball to the world.
  auto* hinge = bob->AddComponent<engine::HingeJoint>();
  hinge->SetAxis(Vector3(0, 0, 1));
  hinge->SetAnchor(Vector3(0, 1, 0));  // the pivot at the origin
  bob->GetComponent<Rigidbody>()->SetVelocity(Vector3(1, 0, 1));
  float farthest = 0.0f;
  for (int i = 0; i < 60; ++i) {
    RunFrames(1);
    Vector3 p = bob->GetTransform().GetPosition();
    // The pivot is at the origin, so the length of the position is the pendulum's arm and has to
    // stay at 1.
    ASSERT_NEAR(p.Magnitude(), 1.0f, 0.02f) << i;
    // The sideways push is taken out within a few steps.
    ASSERT_NEAR(p.z, 0.0f, i < 10 ? 0.03f : 0.005f) << i;
    farthest = std::max(farthest, p.x);
  }
  // A speed of 1 m/s lifts the ball about v² / 2g = 0.05 m, which on a 1 m arm is roughly 0.3 m
  // sideways. Passing 0.2 therefore shows that the hinge really swings and is not just stiff.
  EXPECT_GT(farthest, 0.2f);
}

TEST_F(PhysicsJointTest, ConfigurableMotionsChangedAtRunTimeTakeEffect) {
  // Held to the world with every linear axis locked and the angular ones free: it spins.
  GameObject* wheel = MakeBox("Wheel", Vector3(0, 3, 0), Vector3(1, 0.2f, 1), 1.0f);
  auto* body = wheel->GetComponent<Rigidbody>();
  auto* joint = wheel->AddComponent<engine::ConfigurableJoint>();
  joint->SetXMotion(engine::JointMotion::Locked);
  joint->SetYMotion(engine::JointMotion::Locked);
  joint->SetZMotion(engine::JointMotion::Locked);
  body->SetAngularVelocity(Vector3(0, 3, 0));
  RunFrames(10);
  EXPECT_NEAR(wheel->GetTransform().GetPosition().y, 3.0f, 0.01f);
  EXPECT_GT(body->GetAngularVelocity().Magnitude(), 2.0f);
  // The joint has already been simulated for ten frames, so these locks have to reach a live
  // constraint. The spin of about 3 rad/s must then stop.
  joint->SetAngularXMotion(engine::JointMotion::Locked);
  joint->SetAngularYMotion(engine::JointMotion::Locked);
  joint->SetAngularZMotion(engine::JointMotion::Locked);
  RunFrames(10);
  EXPECT_LT(body->GetAngularVelocity().Magnitude(), 0.05f);
  // Taken after the locks have acted, so the angle checked at the end measures what the torque
  // impulse adds and not the earlier free spin.
  engine::Quaternion held = wheel->GetTransform().GetRotation();
  body->AddTorque(Vector3(0, 50, 0), engine::ForceMode::Impulse);
  RunFrames(10);
  EXPECT_LT(engine::Quaternion::Angle(held, wheel->GetTransform().GetRotation()), 2.0f);
}

TEST_F(PhysicsJointTest, ConnectingABodyAtRunTimeTiesTheJointToIt) {
  // A ball held to the world, then tied to a kinematic carrier that moves away: it follows.
  GameObject* carrier = MakeBox("Carrier", Vector3(0, 3, 0), Vector3(0.5f, 0.5f, 0.5f), 1.0f);
  auto* carried = carrier->GetComponent<Rigidbody>();
  carried->SetIsKinematic(true);
  GameObject* ball = MakeSphere("Ball", Vector3(0, 2, 0), 0.3f, 1.0f);
  auto* joint = ball->AddComponent<engine::ConfigurableJoint>();
  joint->SetXMotion(engine::JointMotion::Locked);
  joint->SetYMotion(engine::JointMotion::Locked);
  joint->SetZMotion(engine::JointMotion::Locked);
  RunFrames(5);
  EXPECT_NEAR(ball->GetTransform().GetPosition().y, 2.0f, 0.01f);
  // The ball is 1 m below the carrier at this moment, and no connected anchor is set by hand. The
  // checks at the end expect that offset to be kept.
  joint->SetConnectedBody(carried);
  for (int i = 1; i <= 50; ++i) {
    // The carrier moves 0.02 m per 0.02 s frame, or 1 m/s. Counting from 1 makes the last target
    // exactly x = 1.0, where the ball is expected too.
    carried->MovePosition(Vector3(0.02f * i, 3, 0));
    RunFrames(1);
  }
  EXPECT_NEAR(ball->GetTransform().GetPosition().x, 1.0f, 0.05f);
  EXPECT_NEAR(ball->GetTransform().GetPosition().y, 2.0f, 0.05f);
}

TEST_F(PhysicsJointTest, AJointWithoutABodySaysSoAndWaits) {
  // No mass is passed, and the box gets no Rigidbody until one is added further down. That is the
  // state the warning is about.
  GameObject* post = MakeBox("Post", Vector3(), Vector3::One());
  post->AddComponent<engine::FixedJoint>();
  RunFrames(2);
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Warning, "A joint needs a Rigidbody on its object: Post"));
  post->AddComponent<Rigidbody>();
  // In these 0.4 s a free body would fall about 0.78 m, so staying within 0.01 m shows that the
  // waiting joint has picked up the new body.
  RunFrames(20);
  EXPECT_NEAR(post->GetTransform().GetPosition().y, 0.0f, 0.01f);  // held where it was
}

TEST_F(PhysicsJointTest, AJointBreaksPastItsBreakForceAndIsDestroyed) {
  GameObject* weight = MakeBox("Weight", Vector3(0, 2, 0), Vector3::One(), 10.0f);
  auto* joint = weight->AddComponent<engine::FixedJoint>();  // held to the world
  joint->SetBreakForce(200.0f);                              // more than its 98 N weight
  // The joint is destroyed during the test, so it is watched through a Ref, which reads as null
  // afterwards, where the raw pointer would dangle.
  engine::Ref<engine::FixedJoint> ref = joint;
  RunFrames(20);
  EXPECT_NEAR(weight->GetTransform().GetPosition().y, 2.0f, 0.01f);
  EXPECT_TRUE(ref.Get() != nullptr);
  // The push adds to the weight: 500 + 98 = 598 N, well past the limit of 200, so a single frame
  // is enough to break the joint.
  weight->GetComponent<Rigidbody>()->AddForce(Vector3(0, -500, 0));
  RunFrames(1);
  EXPECT_TRUE(ref.Get() == nullptr);  // destroyed at the end of the frame it broke in
  RunFrames(20);
  EXPECT_LT(weight->GetTransform().GetPosition().y, 1.5f);
}

TEST_F(PhysicsJointTest, DestroyingAJointOrABodyRemovesTheConstraintFirst) {
  // A two-link chain hanging from the world.
  GameObject* upper = MakeSphere("Upper", Vector3(0, 4, 0), 0.2f, 1.0f);
  upper->AddComponent<engine::FixedJoint>();
  GameObject* lower = MakeSphere("Lower", Vector3(0, 3, 0), 0.2f, 1.0f);
  auto* link = lower->AddComponent<engine::FixedJoint>();
  link->SetConnectedBody(upper->GetComponent<Rigidbody>());
  RunFrames(10);
  // One joint ties the upper ball to the world and one ties the lower ball to the upper.
  EXPECT_EQ(World().GetJointCount(), 2u);
  EXPECT_NEAR(lower->GetTransform().GetPosition().y, 3.0f, 0.02f);
  // The upper body goes: the lower one's joint loses its other end and holds to the world.
  engine::Destroy(upper);
  RunFrames(10);
  EXPECT_EQ(World().GetBodyCount(), 1u);
  EXPECT_NEAR(lower->GetTransform().GetPosition().y, 3.0f, 0.03f);
  // Its joint goes: it falls.
  engine::Destroy(link);
  // After 0.4 s of free fall the ball has dropped about 0.78 m, from 3.0 to near 2.2, which clears
  // the limit of 2.5.
  RunFrames(20);
  EXPECT_EQ(World().GetJointCount(), 0u);
  EXPECT_LT(lower->GetTransform().GetPosition().y, 2.5f);
}

TEST_F(PhysicsJointTest, ASpringJointPullsOnlyBeyondItsRange) {
  // A 1 kg load hangs from a kinematic anchor on a spring of 100 N/m that is slack up to 1 m.
  GameObject* anchor = MakeSphere("Anchor", Vector3(0, 5, 0), 0.1f, 1.0f);
  anchor->GetComponent<Rigidbody>()->SetIsKinematic(true);
  // The load starts 0.5 m below the anchor, inside the slack, so it falls freely before the spring
  // takes hold.
  GameObject* load = MakeSphere("Load", Vector3(0, 4.5f, 0), 0.1f, 1.0f);
  auto* spring = anchor->AddComponent<engine::SpringJoint>();
  spring->SetConnectedBody(load->GetComponent<Rigidbody>());
  // Automatic placement is turned off so that the zero connected anchor set next stands. The
  // spring then measures from centre to centre, as the rest height below assumes.
  spring->SetAutoConfigureConnectedAnchor(false);
  spring->SetConnectedAnchor(Vector3());
  spring->SetSpring(100.0f);
  spring->SetDamper(5.0f);
  spring->SetMaxDistance(1.0f);
  RunFrames(300);
  // At rest: 1 m of slack plus m g / k of stretch.
  EXPECT_NEAR(load->GetTransform().GetPosition().y, 5.0f - 1.0f - 9.81f / 100.0f, 0.02f);
  // A stiff rope spring stays stable at the physics step.
  spring->SetSpring((1.0f + 0.1f) * 9.81f / 0.01f);
  // The spring is now about 1079 N/m and the damper about 863. Over a 0.02 s step on 1 kg the
  // damper's factor is about 17, far beyond the 2 at which a plain explicit step diverges. The
  // remaining stretch of 9.81 / 1079, about 0.009 m, fits the tolerance around 4.0.
  spring->SetDamper(0.8f * spring->GetSpring());
  RunFrames(100);
  EXPECT_NEAR(load->GetTransform().GetPosition().y, 4.0f, 0.02f);
}

}  // namespace

namespace {

TEST_F(PhysicsJointTest, ConfigurableDrivesPullTowardsTheirTargets) {
  GameObject* slider = MakeBox("Slider", Vector3(0, 3, 0), Vector3(0.5f, 0.5f, 0.5f), 1.0f);
  slider->GetComponent<Rigidbody>()->SetUseGravity(false);
  auto* joint = slider->AddComponent<engine::ConfigurableJoint>();
  // The x motion and the turn about x are not locked, which leaves the two drives one direction
  // each to work in.
  joint->SetYMotion(engine::JointMotion::Locked);
  joint->SetZMotion(engine::JointMotion::Locked);
  joint->SetAngularYMotion(engine::JointMotion::Locked);
  joint->SetAngularZMotion(engine::JointMotion::Locked);
  engine::JointDrive drive;
  drive.positionSpring = 200.0f;
  drive.positionDamper = 20.0f;
  joint->SetXDrive(drive);
  joint->SetAngularXDrive(drive);
  // The checks below pin the sign of both targets: +0.5 has to bring the box to x = +0.5, and the
  // target rotation has to become the box's own rotation.
  joint->SetTargetPosition(Vector3(0.5f, 0, 0));
  joint->SetTargetRotation(engine::Quaternion::AngleAxis(30.0f, Vector3::Right()));
  RunFrames(200);
  EXPECT_NEAR(slider->GetTransform().GetPosition().x, 0.5f, 0.02f);
  EXPECT_NEAR(slider->GetTransform().GetPosition().y, 3.0f, 0.01f);
  EXPECT_NEAR(engine::Quaternion::Angle(slider->GetTransform().GetRotation(),
                                        engine::Quaternion::AngleAxis(30.0f, Vector3::Right())),
              0.0f, 1.0f);
}

TEST_F(PhysicsJointTest, SlerpDrivesTurnToTheirTargetsAndDampSpinsAboutEveryAxis) {
  // A limb-like capsule: its inertia about its own long axis (y) is tiny, which is where a drive
  // that misjudges the inertia feeds energy in instead of taking it out.
  const Vector3 axes[] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
  for (int i = 0; i < 3; ++i) {
    // Each axis is tried twice: with a spring that must reach a 30 degree target, and with a pure
    // damper that must take a spin of 3 rad/s below 0.3.
    for (bool damperOnly : {false, true}) {
      SCOPED_TRACE(testing::Message() << "axis " << i << (damperOnly ? " damper only" : " spring"));
      GameObject* arm = MakeCapsule("Arm", Vector3(3.0f * i, 2, damperOnly ? 3.0f : 0.0f), 0.05f, 0.3f, 1.0f);
      auto* body = arm->GetComponent<Rigidbody>();
      // With gravity on, the weight acting 0.15 m from the anchor would hold the arm off its
      // target when it turns about x or z.
      body->SetUseGravity(false);
      auto* joint = arm->AddComponent<engine::ConfigurableJoint>();
      joint->SetAnchor(Vector3(0, 0.15f, 0));
      joint->SetXMotion(engine::JointMotion::Locked);
      joint->SetYMotion(engine::JointMotion::Locked);
      joint->SetZMotion(engine::JointMotion::Locked);
      joint->SetRotationDriveMode(engine::RotationDriveMode::Slerp);
      engine::JointDrive drive;
      drive.positionSpring = damperOnly ? 0.0f : 5.0f;
      // About the long axis a solid cylinder of this size has an inertia of only 0.5 m r² =
      // 0.00125, so a damper of 2 acting for 0.02 s is some 32 times what would stop the spin.
      drive.positionDamper = damperOnly ? 2.0f : 0.5f;
      joint->SetSlerpDrive(drive);
      const engine::Quaternion target = engine::Quaternion::AngleAxis(30.0f, axes[i]);
      if (damperOnly) {
        body->SetAngularVelocity(axes[i] * 3.0f);
      } else {
        joint->SetTargetRotation(target);
      }
      RunFrames(150);
      if (damperOnly) {
        EXPECT_LT(body->GetAngularVelocity().Magnitude(), 0.3f);
      } else {
        EXPECT_LT(engine::Quaternion::Angle(arm->GetTransform().GetRotation(), target), 1.0f);
      }
      // Removed at once, so that the next case runs without this arm in the world.
      engine::DestroyImmediate(arm);
    }
  }
}

TEST_F(PhysicsJointTest, MoreSolverIterationsKeepAHeavyChainTogether) {
  // Eight light links holding a heavy weight from a fixed point: at the world's six iterations
  // the joints give; the weight's own count (and so its joints') holds them.
  auto stretch = [this](int iterations, float x) {
    GameObject* previous = MakeBox("Anchor", Vector3(x, 5, 0), Vector3(0.2f, 0.2f, 0.2f), 1.0f);
    previous->GetComponent<Rigidbody>()->SetIsKinematic(true);
    std::vector<engine::Joint*> joints;
    for (int i = 0; i < 9; ++i) {
      const bool weight = i == 8;
      // The first link's top is at 4.75 + 0.15 = 4.9, the underside of the anchor box, and each
      // further link starts where the last one ends. The final link weighs 40 against 0.2 for the
      // others, a ratio of 200 that is hard for an iterative solver.
      GameObject* link = MakeCapsule("Link", Vector3(x, 4.75f - 0.3f * i, 0), weight ? 0.14f : 0.05f, 0.3f,
                                     weight ? 40.0f : 0.2f);
      link->GetComponent<Rigidbody>()->SetSolverIterations(iterations);
      auto* joint = link->AddComponent<engine::ConfigurableJoint>();
      joint->SetAnchor(Vector3(0, 0.15f, 0));
      joint->SetXMotion(engine::JointMotion::Locked);
      joint->SetYMotion(engine::JointMotion::Locked);
      joint->SetZMotion(engine::JointMotion::Locked);
      joint->SetConnectedBody(previous->GetComponent<Rigidbody>());
      joints.push_back(joint);
      previous = link;
    }
    RunFrames(100);
    float total = 0.0f;
    for (engine::Joint* joint : joints) {
      total += Vector3::Distance(AnchorOf(*joint), ConnectedAnchorOf(*joint));
    }
    return total;
  };
  const float loose = stretch(6, 0.0f);
  const float held = stretch(40, 5.0f);
  // The loose chain has to give measurably, or the comparison below would say nothing about the
  // iteration count.
  EXPECT_GT(loose, 0.02f);
  EXPECT_LT(held, loose * 0.5f);
  Rigidbody* body = MakeSphere("Probe", Vector3(10, 1, 0), 0.1f, 1.0f)->GetComponent<Rigidbody>();
  // Confirms that the 6 used for the loose chain is the count a new body starts with. A count of 0
  // is then raised to 1.
  EXPECT_EQ(body->GetSolverIterations(), 6);
  body->SetSolverIterations(0);
  EXPECT_EQ(body->GetSolverIterations(), 1);
}

}  // namespace
