#pragma once

#include "engine/core/ObjectId.h"

namespace engine {

/// Base of everything that lives in a scene and may be referred to across frames: game objects
/// and components. Each object owns one registry slot for its whole life; `Ref<T>` resolves
/// through it. Objects are neither copyable nor movable (cloning is the engine's business).
/// Create and delete on the main thread only.
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  /// The identity of this object; stable for its life, never reused after it.
  ObjectId GetInstanceId() const { return m_id; }

 protected:
  Object();

 private:
  ObjectId m_id;
};

}  // namespace engine
