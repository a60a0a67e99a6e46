/*
 * Checks that values authored in JSON reach the fields of the game's components. One template is
 * written to a temporary folder, loaded through an asset database and instantiated, and each
 * component is then fetched from the root and compared with the text. The root is deactivated
 * before any comparison, so the fields are read as loaded. References are compared by pointer with
 * objects found by name in the instantiated tree, which shows that they point into that copy.
 */
#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "game/Collectable.h"
#include "game/Destructable.h"
#include "game/Explosive.h"
#include "game/GameCamera.h"
#include "game/PropMovementScript.h"
#include "game/TriggerAddForce.h"
#include "game/VehicleMovement.h"
#include "helper_kit/CameraScreenShake.h"
#include "tests/support/EngineTest.h"

namespace {

class LevelWorldContentTest : public pftest::EngineTest {};

TEST_F(LevelWorldContentTest, LevelAuthorsSetTheFieldsOfTheTriggersPropsCameraAndVehicle) {
  pftest::TempDir dir;
  // Enums are written by name and vectors as three-element arrays. A reference names an object,
  // and "component" picks one of its components. Both the root and "Shard" carry a Rigidbody, so a
  // reference that resolved to the wrong object would still find one, and only the pointer
  // comparison below tells them apart. A new field needs its value here and its own expectation
  // further down.
  dir.Write("piece.json", R"({"name": "Piece", "components": [
      {"type": "TriggerAddForce", "m_forceScale": 12, "m_forceMode": "Impulse", "m_onEnter": true,
       "m_onStay": false, "m_onExit": true, "m_onlyApplyOnTorso": true, "m_applyToAllBones": true,
       "m_setVelZeroOnEnter": true},
      {"type": "Collectable", "m_coinValue": 4},
      {"type": "Explosive", "m_radius": 2, "m_forceScale": 30, "m_forceMode": "VelocityChange",
       "m_upwardsModifier": 1, "m_extraUpwardsForce": 3, "m_debugShowRadius": false, "m_AddScoreOnExplosion": 7},
      {"type": "PropMovementScript", "TrahsHold": 0.3, "isMoving": true, "targetPosition": [1, 2, 3],
       "speed": 2, "isRotating": true, "targetRotation": [0, 90, 0], "speedRotation": 0.5},
      {"type": "GameCamera", "m_smoothTime": 0.5, "m_rotationSpeed": 3, "m_lerpRotationDurationOnTargetChange": 1},
      {"type": "CameraScreenShake", "m_allowCurrentShakeOverwrite": true, "m_lerpPositionBack": true},
      {"type": "Destructable", "m_rigidbodies": [{"ref": "Shard", "component": "Rigidbody"}],
       "m_coverMesh": {"ref": "Cover"}, "m_useExplosionForce": false, "m_explosForce": 4, "m_explosRadius": 5},
      {"type": "Rigidbody"},
      {"type": "VehicleMovement", "m_accelerationForward": 8, "m_accelerationHorizontal": 9, "m_drag": 2,
       "m_extraGravity": 1, "m_leaningScale": 3, "m_meshes": [{"ref": "Cover"}], "m_maxLeaningAngles": [7]}],
      "children": [{"name": "Shard", "components": [{"type": "Rigidbody"}]}, {"name": "Cover"}]})");
  engine::AssetDatabase assets(dir.Path());
  auto piece = assets.Load<engine::Template>("piece");
  ASSERT_NE(piece, nullptr);
  // A template can come back non-null while problems were still recorded, so the error list is
  // checked as well. The streamed front() is evaluated only when the assertion fails, which means
  // the list then has an entry.
  ASSERT_TRUE(assets.Errors().empty()) << assets.Errors().front();
  engine::GameObject* root = engine::Instantiate(*piece);
  root->SetActive(false);  // fields only; nothing runs

  auto* force = root->GetComponent<game::TriggerAddForce>();
  EXPECT_FLOAT_EQ(force->m_forceScale, 12.0f);
  EXPECT_EQ(force->m_forceMode, engine::ForceMode::Impulse);
  // m_onStay is the one flag of the three authored as false, so a loader that set them all to true
  // would fail here.
  EXPECT_TRUE(force->m_onEnter && !force->m_onStay && force->m_onExit);
  EXPECT_TRUE(force->m_onlyApplyOnTorso && force->m_applyToAllBones && force->m_setVelZeroOnEnter);
  EXPECT_EQ(root->GetComponent<game::Collectable>()->m_coinValue, 4);
  auto* explosive = root->GetComponent<game::Explosive>();
  EXPECT_FLOAT_EQ(explosive->m_radius, 2.0f);
  EXPECT_FLOAT_EQ(explosive->m_forceScale, 30.0f);
  EXPECT_EQ(explosive->m_forceMode, engine::ForceMode::VelocityChange);
  EXPECT_FLOAT_EQ(explosive->m_upwardsModifier, 1.0f);
  EXPECT_FLOAT_EQ(explosive->m_extraUpwardsForce, 3.0f);
  EXPECT_FALSE(explosive->m_debugShowRadius);
  EXPECT_EQ(explosive->m_AddScoreOnExplosion, 7);
  auto* prop = root->GetComponent<game::PropMovementScript>();
  // 0.3 has no exact binary form, so the comparison allows the few units of rounding that
  // EXPECT_FLOAT_EQ accepts.
  EXPECT_FLOAT_EQ(prop->TrahsHold, 0.3f);
  EXPECT_TRUE(prop->isMoving && prop->isRotating);
  EXPECT_EQ(prop->targetPosition, engine::Vector3(1, 2, 3));
  EXPECT_FLOAT_EQ(prop->speed, 2.0f);
  EXPECT_EQ(prop->targetRotation, engine::Vector3(0, 90, 0));
  EXPECT_FLOAT_EQ(prop->speedRotation, 0.5f);
  auto* camera = root->GetComponent<game::GameCamera>();
  EXPECT_FLOAT_EQ(camera->m_smoothTime, 0.5f);
  EXPECT_FLOAT_EQ(camera->m_rotationSpeed, 3.0f);
  EXPECT_FLOAT_EQ(camera->m_lerpRotationDurationOnTargetChange, 1.0f);
  auto* shake = root->GetComponent<helperkit::CameraScreenShake>();
  EXPECT_TRUE(shake->m_allowCurrentShakeOverwrite && shake->m_lerpPositionBack);
  auto* glass = root->GetComponent<game::Destructable>();
  // Stops the test on an empty list, because the next check reads element 0.
  ASSERT_EQ(glass->m_rigidbodies.size(), 1u);
  EXPECT_EQ(glass->m_rigidbodies[0].Get(),
            root->GetTransform().Find("Shard")->GetComponent<engine::Rigidbody>());
  EXPECT_EQ(glass->m_coverMesh.Get(), &root->GetTransform().Find("Cover")->GetGameObject());
  EXPECT_FALSE(glass->m_useExplosionForce);
  EXPECT_FLOAT_EQ(glass->m_explosForce, 4.0f);
  EXPECT_FLOAT_EQ(glass->m_explosRadius, 5.0f);
  auto* vehicle = root->GetComponent<game::VehicleMovement>();
  EXPECT_FLOAT_EQ(vehicle->m_accelerationForward, 8.0f);
  EXPECT_FLOAT_EQ(vehicle->m_accelerationHorizontal, 9.0f);
  EXPECT_FLOAT_EQ(vehicle->m_drag, 2.0f);
  EXPECT_FLOAT_EQ(vehicle->m_extraGravity, 1.0f);
  EXPECT_FLOAT_EQ(vehicle->m_leaningScale, 3.0f);
  ASSERT_EQ(vehicle->m_meshes.size(), 1u);
  // "Cover" is referenced in the same way for m_coverMesh and m_meshes, yet here it yields the
  // Transform and there the GameObject: the type of the field decides what the reference resolves
  // to.
  EXPECT_EQ(vehicle->m_meshes[0].Get(), root->GetTransform().Find("Cover"));
  EXPECT_EQ(vehicle->m_maxLeaningAngles, std::vector<float>{7.0f});
}

}  // namespace
