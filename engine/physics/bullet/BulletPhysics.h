#pragma once

#include <memory>

#include "engine/physics/IPhysicsBackend.h"

namespace engine {

/// Makes the Bullet backend. The only way code outside engine/physics/bullet/ reaches Bullet.
class BulletPhysics {
 public:
  static std::unique_ptr<IPhysicsBackend> CreateBackend();
};

}  // namespace engine
