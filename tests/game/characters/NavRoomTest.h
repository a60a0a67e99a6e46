#pragma once

#include <memory>
#include <string>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshSourceGeometry.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/nav/detour/DetourNavigation.h"
#include "engine/scene/GameObject.h"
#include "tests/support/PhysicsSceneTest.h"

namespace pftest {

/// A physics scene with the navigation service and a baked test mesh: a 20 x 20 m room (floor
/// top at y = 0, x and z from -10 to 10) split along z = 0 by a 2 m wall with one door at
/// x = 6 to 8, and an island floor at x = 28 to 32 that nothing connects to.
class NavRoomTest : public PhysicsSceneTest {
 protected:
  void SetUp() override {
    PhysicsSceneTest::SetUp();
    m_nav = &GetEngine().AddSystem(
        std::make_unique<engine::NavMeshSystem>(engine::DetourNavigation::CreateBackend()));
    engine::GameObject* room = engine::GameObject::Create("Room");
    for (engine::GameObject* piece : {
             MakeBox("Floor", engine::Vector3(0, -0.25f, 0), engine::Vector3(20, 0.5f, 20)),
             MakeBox("WallWest", engine::Vector3(-2, 1, 0), engine::Vector3(16, 2, 0.4f)),
             MakeBox("WallEast", engine::Vector3(9, 1, 0), engine::Vector3(2, 2, 0.4f)),
             MakeBox("Island", engine::Vector3(30, -0.25f, 0), engine::Vector3(4, 0.5f, 4)),
         }) {
      piece->GetTransform().SetParent(&room->GetTransform());
    }
    engine::NavMeshSourceGeometry source = engine::NavMeshSourceGeometry::Collect(*room);
    engine::NavMeshPolygons polygons;
    std::string error;
    m_data = std::make_shared<engine::NavMeshData>();
    if (m_nav->Backend().Bake(source, engine::NavMeshBuildSettings(), polygons, error)) {
      m_data->SetBake(engine::NavMeshBuildSettings(), source.Hash(engine::NavMeshBuildSettings()),
                      std::move(polygons));
    }
    m_bakeError = error;
    m_registration = engine::NavMesh::AddNavMeshData(m_data);
  }
  void TearDown() override {
    engine::NavMesh::RemoveNavMeshData(m_registration);
    PhysicsSceneTest::TearDown();
  }

  const engine::NavMeshData& Data() const { return *m_data; }
  const std::string& BakeError() const { return m_bakeError; }

 private:
  engine::NavMeshSystem* m_nav = nullptr;
  std::shared_ptr<engine::NavMeshData> m_data;
  std::string m_bakeError;
  engine::NavMeshDataInstance m_registration;
};

}  // namespace pftest
