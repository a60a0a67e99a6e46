#pragma once

#include <memory>
#include <string>

#include "engine/content/AssetDatabase.h"
#include "engine/content/LayerMask.h"
#include "engine/content/ProjectSettings.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

namespace pftest {

/// The physics test scene (one 0.02 s physics step per frame, box, sphere and capsule helpers)
/// with the game's own content loaded for its layers and collision matrix ("Default",
/// "Ragdoll", "NoCollision", "PlayerRagdoll", ...).
class PhysicsSceneTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    m_assets = std::make_shared<engine::AssetDatabase>(std::string(PF_SOURCE_DIR) + "/content");
    GetEngine().SetAssets(m_assets);
  }
  void TearDown() override {
    PhysicsTest::TearDown();
    engine::ProjectSettings::SetCurrent(nullptr);
  }

  engine::AssetDatabase& Assets() { return *m_assets; }
  static int Layer(const char* name) { return engine::LayerMask::NameToLayer(name); }

 private:
  std::shared_ptr<engine::AssetDatabase> m_assets;
};

}  // namespace pftest
