/*
 * Drives a three-body figure through physics frames and checks how its controller holds it up. The
 * fixture builds hips, torso and leg with joints, and each test then adds a controller, since the
 * figure has to exist before it. Tests change weights or strengths, run frames so that the
 * controller can apply them, and read the result from the joint drives or from where the torso
 * ends up. Pins hold the figure upright in the world, while muscles hold its shape.
 */
#include "engine/ragdoll/ActiveRagdoll.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/physics/ConfigurableJoint.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;

/// A small figure standing on one leg: hips (the root body), a torso above and a leg below, each
/// tied to the hips by a limited configurable joint, under a root object with the controller.
class ActiveRagdollTest : public pftest::PhysicsTest {
 protected:
  // The hips come first because the other two parts are joined to their body. The hips box spans y
  // 0.9 to 1.1, so the torso's origin is at its top. The leg's capsule is centred at 0.92 - 0.45 =
  // 0.47 and 0.9 long, which puts its lower end at y 0.02, just above the ground.
  void SetUp() override {
    PhysicsTest::SetUp();
    MakeGround();
    m_root = GameObject::Create("Figure");
    m_root->GetTransform().SetPosition(Vector3(0, 0, 0));
    m_hips = Part("Hips", Vector3(0, 1.0f, 0), nullptr, 5.0f);
    m_torso = Part("Torso", Vector3(0, 1.1f, 0), m_hips, 5.0f);
    m_leg = Part("Leg", Vector3(0, 0.92f, 0), m_hips, 4.0f);
    m_torso->GetComponent<engine::CapsuleCollider>()->SetCenter(Vector3(0, 0.25f, 0));
    m_leg->GetComponent<engine::CapsuleCollider>()->SetCenter(Vector3(0, -0.45f, 0));
  }

  /// A capsule body whose origin is its joint with `parent` (the hips are a box at their centre).
  GameObject* Part(const char* name, Vector3 position, GameObject* parent, float mass) {
    GameObject* o = GameObject::Create(name);
    // Parented first and placed afterwards, so `position` is a world position and not an offset
    // from the parent.
    o->GetTransform().SetParent(parent != nullptr ? &parent->GetTransform() : &m_root->GetTransform(), false);
    o->GetTransform().SetPosition(position);
    if (parent == nullptr) {
      o->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.3f, 0.2f, 0.2f));
    } else {
      auto* capsule = o->AddComponent<engine::CapsuleCollider>();
      capsule->SetRadius(0.08f);
      capsule->SetHeight(0.9f);
    }
    // The body is added before the joint that ties it to the parent's body.
    o->AddComponent<Rigidbody>()->SetMass(mass);
    if (parent != nullptr) {
      auto* joint = o->AddComponent<engine::ConfigurableJoint>();
      joint->SetConnectedBody(parent->GetComponent<Rigidbody>());
      // With the three linear axes locked the part cannot pull away from its parent. It can only
      // turn, up to 60 degrees either way about x and 45 about y and z.
      joint->SetXMotion(engine::JointMotion::Locked);
      joint->SetYMotion(engine::JointMotion::Locked);
      joint->SetZMotion(engine::JointMotion::Locked);
      joint->SetAngularXMotion(engine::JointMotion::Limited);
      joint->SetAngularYMotion(engine::JointMotion::Limited);
      joint->SetAngularZMotion(engine::JointMotion::Limited);
      joint->SetLowAngularXLimit({-60, 0, 0});
      joint->SetHighAngularXLimit({60, 0, 0});
      joint->SetAngularYLimit({45, 0, 0});
      joint->SetAngularZLimit({45, 0, 0});
    }
    return o;
  }

  engine::ActiveRagdoll* AddController() { return m_root->AddComponent<engine::ActiveRagdoll>(); }
  // Valid for the torso and the leg only: the hips are built without a joint, so there would be
  // nothing to dereference.
  static engine::ConfigurableJoint& JointOf(GameObject* part) {
    return *part->GetComponent<engine::ConfigurableJoint>();
  }
  /// How far the torso has turned from upright, degrees.
  float TorsoLean() const { return Vector3::Angle(m_torso->GetTransform().Up(), Vector3::Up()); }
  /// How far the torso has turned against the hips, degrees.
  float TorsoBend() const {
    // Bend is measured between the two bodies, so a figure that topples in one piece has a large
    // lean but a small bend.
    return engine::Quaternion::Angle(m_torso->GetTransform().GetRotation(),
                                     m_hips->GetTransform().GetRotation());
  }

  // SetUp assigns these again each time it runs, so pointers kept from before a rebuild must not
  // be used.
  GameObject* m_root = nullptr;
  GameObject* m_hips = nullptr;
  GameObject* m_torso = nullptr;
  GameObject* m_leg = nullptr;
};

TEST_F(ActiveRagdollTest, AliveItStandsInThePoseItWasBuiltIn) {
  engine::ActiveRagdoll* controller = AddController();
  EXPECT_TRUE(controller->IsAlive());
  RunFrames(1);
  EXPECT_EQ(controller->GetMuscleCount(), 3u) << "every body below the controller";
  // Recorded before the shove. An impulse of 30 on the 5 kg torso changes its speed by 6 m/s, so
  // ending within 3 cm of this point means it was pulled back.
  const Vector3 start = m_torso->GetTransform().GetPosition();
  // A shove sideways: the pins and muscles bring it back.
  m_torso->GetComponent<Rigidbody>()->AddForce(Vector3(30, 0, 0), engine::ForceMode::Impulse);
  RunFrames(200);
  EXPECT_TRUE(controller->IsAlive());
  EXPECT_LT(Vector3::Distance(m_torso->GetTransform().GetPosition(), start), 0.03f);
  EXPECT_LT(TorsoLean(), 3.0f);
}

TEST_F(ActiveRagdollTest, KilledItGoesLimpForGood) {
  engine::ActiveRagdoll* controller = AddController();
  RunFrames(10);
  // Shows the drive was working, so the zero below comes from Kill.
  EXPECT_GT(JointOf(m_torso).GetSlerpDrive().positionSpring, 0.0f);
  // The second call checks that killing twice does no more than killing once. The drives are read
  // with no frame in between, so Kill itself has to clear them.
  controller->Kill();
  controller->Kill();
  EXPECT_FALSE(controller->IsAlive());
  EXPECT_EQ(JointOf(m_torso).GetSlerpDrive().positionSpring, 0.0f);
  EXPECT_EQ(JointOf(m_torso).GetSlerpDrive().positionDamper, 0.0f);
  // Weights set afterwards change nothing: a killed character stays limp.
  controller->m_pinWeight = 1.0f;
  controller->m_muscleWeight = 1.0f;
  m_torso->GetComponent<Rigidbody>()->AddForce(Vector3(30, 0, 0), engine::ForceMode::Impulse);
  RunFrames(200);
  EXPECT_FALSE(controller->IsAlive());
  EXPECT_EQ(JointOf(m_torso).GetSlerpDrive().positionSpring, 0.0f);
  // The torso's origin started at y 1.1.
  EXPECT_LT(m_torso->GetTransform().GetPosition().y, 0.6f) << "it fell over";
}

TEST_F(ActiveRagdollTest, PinAndMuscleWeightsDecideWhatHoldsIt) {
  struct Case {
    float pin;
    float muscle;
    bool standing;  // the pins keep it up
    bool stiff;     // the muscles keep its shape
  };
  // Without pins but with muscles the figure falls over as one stiff piece: lean of 5 degrees or
  // more, bend under 15. Without either it also folds.
  const Case cases[] = {{1, 1, true, true}, {0, 1, false, true}, {0, 0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pin " << c.pin << " muscle " << c.muscle);
    // Rebuilds the figure so that no case starts from the pose the last one ended in. The
    // framework's own SetUp and TearDown pair up with the first and last of these calls.
    TearDown();
    SetUp();
    engine::ActiveRagdoll* controller = AddController();
    controller->m_pinWeight = c.pin;
    controller->m_muscleWeight = c.muscle;
    m_torso->GetComponent<Rigidbody>()->AddForce(Vector3(20, 0, 0), engine::ForceMode::Impulse);
    RunFrames(200);
    EXPECT_EQ(TorsoLean() < 5.0f, c.standing) << "lean " << TorsoLean();
    EXPECT_EQ(TorsoBend() < 15.0f, c.stiff) << "bend " << TorsoBend();
  }
}

TEST_F(ActiveRagdollTest, MuscleWeightScalesEveryDriveAndIsClampedToOne) {
  engine::ActiveRagdoll* controller = AddController();
  controller->m_muscleSpring = 100.0f;
  controller->m_muscleDamper = 4.0f;
  struct Case {
    float weight;
    float applied;
  };
  // Above 1 counts as 1 and below 0 as 0. NaN must also end as 0, though it compares false with
  // both limits.
  const Case cases[] = {
      {0.5f, 0.5f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  for (const Case& c : cases) {
    controller->m_muscleWeight = c.weight;
    // The weight reaches the drives during a frame. At weight 0.5 the torso's spring is 100 * 5 *
    // 0.5 = 250 and the leg's damper 4 * 4 * 0.5 = 8.
    RunFrames(1);
    // Torso 5 kg, leg 4 kg: the drive is per kilogram of the driven body.
    EXPECT_FLOAT_EQ(JointOf(m_torso).GetSlerpDrive().positionSpring, 100.0f * 5.0f * c.applied) << c.weight;
    EXPECT_FLOAT_EQ(JointOf(m_leg).GetSlerpDrive().positionDamper, 4.0f * 4.0f * c.applied) << c.weight;
    EXPECT_EQ(JointOf(m_leg).GetRotationDriveMode(), engine::RotationDriveMode::Slerp);
  }
}

TEST_F(ActiveRagdollTest, AuthoredMusclesSetTheirOwnStrengthsAndBodySettings) {
  auto prototype = GameObject::CreatePrototype("Controller");
  auto* authored = prototype->AddComponent<engine::ActiveRagdoll>();
  authored->m_muscleSpring = 10.0f;
  authored->m_solverIterations = 12;
  authored->m_maxAngularVelocity = 15.0f;
  engine::ActiveRagdollMuscle torso;
  torso.m_body = m_torso->GetComponent<Rigidbody>();
  torso.m_muscleStrength = 0.5f;
  engine::ActiveRagdollMuscle gone;  // a muscle whose body is missing is left out
  authored->m_muscles = {torso, gone};
  // The holder sits beside the hips, not above them, so the controller finds the torso through its
  // authored list and not by searching below itself.
  GameObject* holder = engine::Instantiate(*prototype, &m_root->GetTransform());
  auto* live = holder->GetComponent<engine::ActiveRagdoll>();
  RunFrames(1);
  EXPECT_EQ(live->GetMuscleCount(), 1u);
  // Spring, the muscle's own strength and the body's mass multiply: 10 * 0.5 * 5 = 25.
  EXPECT_FLOAT_EQ(JointOf(m_torso).GetSlerpDrive().positionSpring, 10.0f * 0.5f * 5.0f);
  EXPECT_EQ(JointOf(m_leg).GetSlerpDrive().positionSpring, 0.0f) << "not one of its muscles";
  EXPECT_EQ(m_torso->GetComponent<Rigidbody>()->GetSolverIterations(), 12);
  EXPECT_FLOAT_EQ(m_torso->GetComponent<Rigidbody>()->GetMaxAngularVelocity(), 15.0f);
  // The leg is not in the list, so it keeps 6 iterations and does not get the authored 12.
  EXPECT_EQ(m_leg->GetComponent<Rigidbody>()->GetSolverIterations(), 6);
}

}  // namespace
