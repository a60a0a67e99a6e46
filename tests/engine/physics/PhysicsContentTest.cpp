#include <gtest/gtest.h>

#include <cmath>

#include "engine/content/AssetDatabase.h"
#include "engine/content/JsonParser.h"
#include "engine/content/JsonWriter.h"
#include "engine/content/ProjectSettings.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateWriter.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

namespace {

using engine::Vector3;

class PhysicsContentTest : public pftest::PhysicsTest {
 protected:
  // The base class goes first, so the settings are still in place while it tears down; clearing
  // them afterwards keeps them from reaching the next test.
  void TearDown() override {
    PhysicsTest::TearDown();
    engine::ProjectSettings::SetCurrent(nullptr);
  }
};

// Wheel and Seat are children with bodies of their own, so joints, not just the hierarchy, tie
// them to the cart. The values cover several notations: flag names in a list, a single enum name,
// "Infinity" as text for a number, and nested limit objects.
constexpr const char* kPhysicsContentCart = R"({
  "name": "Cart",
  "transform": {"position": [0, 2, 0]},
  "components": [
    {"type": "Rigidbody", "m_mass": 3, "m_drag": 0.5, "m_constraints": ["FreezeRotationX", "FreezeRotationZ"],
     "m_collisionDetection": "ContinuousDynamic"},
    {"type": "BoxCollider", "m_size": [2, 0.5, 1], "m_material": {"asset": "slippery"}}
  ],
  "children": [
    {"name": "Wheel", "transform": {"position": [1, 0, 0]},
     "components": [
       {"type": "Rigidbody", "m_mass": 0.5},
       {"type": "SphereCollider", "m_radius": 0.3},
       {"type": "HingeJoint", "m_connectedBody": {"ref": ""}, "m_axis": [0, 0, 1], "m_breakForce": "Infinity",
        "m_useLimits": true, "m_limits": {"min": -30, "max": 30}}
     ]},
    {"name": "Seat", "transform": {"position": [0, 0.5, 0]},
     "components": [
       {"type": "Rigidbody"},
       {"type": "MeshCollider", "m_primitive": "Cube", "m_convex": true},
       {"type": "ConfigurableJoint", "m_connectedBody": {"ref": "", "component": "Rigidbody"},
        "m_xMotion": "Locked", "m_yMotion": "Locked", "m_zMotion": "Locked", "m_angularXMotion": "Limited",
        "m_lowAngularXLimit": {"limit": -10}, "m_highAngularXLimit": {"limit": 10}}
     ]}
  ]
})";

TEST_F(PhysicsContentTest, PhysicsComponentsLoadFromContentAndWriteBack) {
  pftest::TempDir dir;
  dir.Write("content/slippery.json", R"({"type": "PhysicMaterial", "dynamicFriction": 0.1, "bounciness": 0.3,
                                         "frictionCombine": "Minimum"})");
  dir.Write("content/cart.json", kPhysicsContentCart);
  // Asset names are relative to this folder: "cart" is content/cart.json, and the collider's
  // "slippery" is content/slippery.json.
  auto assets = std::make_shared<engine::AssetDatabase>(dir.Path() + "/content");
  GetEngine().SetAssets(assets);
  auto templ = assets->Load<engine::Template>("cart");
  ASSERT_TRUE(templ);
  // The message is only evaluated when the assertion fails, so front() is not called on an empty
  // list.
  ASSERT_TRUE(assets->Errors().empty()) << assets->Errors().front();
  engine::GameObject* cart = engine::Instantiate(*templ);
  auto* body = cart->GetComponent<engine::Rigidbody>();
  EXPECT_EQ(body->GetMass(), 3.0f);
  EXPECT_EQ(body->GetConstraints(),
            engine::RigidbodyConstraints::FreezeRotationX | engine::RigidbodyConstraints::FreezeRotationZ);
  EXPECT_EQ(body->GetCollisionDetectionMode(), engine::CollisionDetectionMode::ContinuousDynamic);
  auto* box = cart->GetComponent<engine::BoxCollider>();
  ASSERT_NE(box->GetMaterial(), nullptr);
  EXPECT_EQ(box->GetMaterial()->GetFrictionCombine(), engine::PhysicMaterialCombine::Minimum);
  auto* hinge = cart->GetTransform().Find("Wheel")->GetGameObject().GetComponent<engine::HingeJoint>();
  // The reference in the file has to end up at the body of this instance, the one on the cart's
  // root.
  EXPECT_EQ(hinge->GetConnectedBody(), body);
  EXPECT_TRUE(std::isinf(hinge->GetBreakForce()));
  EXPECT_EQ(hinge->GetLimits().max, 30.0f);
  auto* seat = cart->GetTransform().Find("Seat")->GetGameObject().GetComponent<engine::ConfigurableJoint>();
  EXPECT_EQ(seat->GetAngularXMotion(), engine::JointMotion::Limited);
  EXPECT_EQ(seat->GetLowAngularXLimit().limit, -10.0f);
  // The hinge and the configurable joint make two; the cart, Wheel and Seat have one body each.
  EXPECT_EQ(World().GetJointCount(), 2u);
  EXPECT_EQ(World().GetBodyCount(), 3u);
  RunFrames(5);
  EXPECT_LT(cart->GetTransform().GetPosition().y, 2.0f);  // it falls, in one piece
  // The wheel starts 1 m from the cart. Only the length of the offset is compared, so the cart may
  // tilt, and the joint gets 2 cm of slack.
  Vector3 wheel = cart->GetTransform().Find("Wheel")->GetPosition() - cart->GetTransform().GetPosition();
  EXPECT_NEAR(wheel.Magnitude(), 1.0f, 0.02f);
  // Written back, the values read the same (infinity included).
  std::string written = engine::WriteJson(engine::TemplateWriter::Write(*templ));
  EXPECT_NE(written.find("\"m_breakForce\": \"Infinity\""), std::string::npos) << written;
  // The list of names comes back as one number, the two rotation flags combined.
  EXPECT_NE(written.find("\"m_constraints\": 80"), std::string::npos) << written;
  // This file appears after the database was created, and loading must still find it.
  dir.Write("content/copy.json", written);
  auto copy = assets->Load<engine::Template>("copy");
  ASSERT_TRUE(copy);
  EXPECT_TRUE(assets->Errors().empty()) << assets->Errors().front();
  // Comparing the second output with the first catches a value that is lost or changed on either
  // the reading or the writing side.
  EXPECT_EQ(engine::WriteJson(engine::TemplateWriter::Write(*copy)), written);
}

TEST_F(PhysicsContentTest, BadPhysicsFieldsAreReportedWithTheirPath) {
  pftest::TempDir dir;
  dir.Write("content/bad.json", R"({"name": "x", "components": [
    {"type": "Rigidbody", "m_constraints": ["FreezeEverything"], "m_collisionDetection": "Sometimes"},
    {"type": "MeshCollider", "m_primitive": "Teapot"},
    {"type": "HingeJoint", "m_breakForce": "Lots"}]})");
  engine::AssetDatabase assets(dir.Path() + "/content");
  assets.Load<engine::Template>("bad");
  // Joining the errors lets the checks ignore their order and prints the whole list when one is
  // missing.
  std::string all;
  for (const std::string& e : assets.Errors()) {
    all += e + "\n";
  }
  // The path runs from component index to field, and for a list on to the element: the first name
  // in the list is /0.
  EXPECT_NE(all.find("/components/0/m_constraints/0: unknown member \"FreezeEverything\""), std::string::npos)
      << all;
  EXPECT_NE(all.find("/components/0/m_collisionDetection: unknown member \"Sometimes\""), std::string::npos)
      << all;
  EXPECT_NE(all.find("/components/1/m_primitive: unknown member \"Teapot\""), std::string::npos) << all;
  EXPECT_NE(all.find("/components/2/m_breakForce: expected a number"), std::string::npos) << all;
}

}  // namespace
