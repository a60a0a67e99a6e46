#pragma once

namespace engine {

/// A backend that takes part in the frame: physics, rendering, audio. Systems are called in the
/// order they were added, at fixed points of the frame (see Engine).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// Once per physics step, after the FixedUpdate hooks: step the simulation and deliver its
  /// collision and trigger notifications. `deltaTime` is the step length in game seconds.
  virtual void OnPhysicsStep(float /*deltaTime*/) {}
  /// After the physics steps, before the Update hooks: the UI event system delivers this frame's
  /// pointer events here, so Update code sees their effects.
  virtual void OnBeforeUpdate() {}
  /// After the Update hooks and the routines and delayed destroys of the Update phase, before
  /// LateUpdate: tweens and animators advance here.
  virtual void OnAfterUpdate() {}
  /// After LateUpdate: draw the world, then the UI.
  virtual void OnRender() {}
  /// After the end-of-frame routines, before deferred destruction.
  virtual void OnEndOfFrame() {}
  /// Before the engine destroys its objects for good.
  virtual void OnShutdown() {}
};

}  // namespace engine
