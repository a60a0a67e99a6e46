/*
 * Makes the Bullet backend and hands its ownership to the caller as the engine's interface.
 */
#include "engine/physics/bullet/BulletPhysics.h"

#include "engine/physics/bullet/BulletPhysicsBackend.h"

namespace engine {

std::unique_ptr<IPhysicsBackend> BulletPhysics::CreateBackend() {
  return std::make_unique<BulletPhysicsBackend>();
}

}  // namespace engine
