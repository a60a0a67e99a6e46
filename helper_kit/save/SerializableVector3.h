#pragma once

#include <string>

#include "engine/math/Vector3.h"

namespace helperkit {

/// A three-component float vector that serializes as a plain record (fields `x`, `y`, `z`), for data
/// that must leave the engine's own vector type behind. Converts to and from engine::Vector3 freely.
struct SerializableVector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  SerializableVector3() = default;
  SerializableVector3(float rX, float rY, float rZ) : x(rX), y(rY), z(rZ) {}
  /// Component by component.
  SerializableVector3(engine::Vector3 v) : x(v.x), y(v.y), z(v.z) {}  // NOLINT: implicit by design
  /// Component by component.
  operator engine::Vector3() const { return {x, y, z}; }  // NOLINT: implicit by design

  /// "[x, y, z]" with each component in the default text of a float: "[1, 2.5, -3]".
  std::string ToString() const;

  /// Exact component-wise comparison.
  friend bool operator==(const SerializableVector3&, const SerializableVector3&) = default;
};

}  // namespace helperkit
