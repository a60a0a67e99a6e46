#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace helperkit {

/// Moves its object through way-points at a steady speed, one physics step at a time, and goes
/// round them for ever: with two points (the far end and the start) it shuttles to and fro
/// without ever jumping. Each physics step it moves by at most `m_speed` x the step length
/// straight towards the current way-point (in local or world space, each point relative to where
/// it started or absolute); on arrival, within sqrt(`m_epsilon`) of it or having stepped past it,
/// it snaps onto it and takes the next, wrapping to the first after the last. A kinematic body on
/// the object is carried along (its transform is moved). Main thread only.
class BasicTranslator : public engine::Component {
  PF_COMPONENT(BasicTranslator, engine::Component)

 public:
  /// The way-points, in order.
  std::vector<engine::Vector3> m_targetPositions;
  /// Units per second.
  float m_speed = 5.0f;
  /// The way-point it heads for first (one outside the list counts as the first).
  int m_startIndex = 0;
  /// Squared distance within which a way-point counts as reached.
  float m_epsilon = 0.01f;
  /// Way-points and movement in the parent's space (true) or the world's.
  bool m_localSpace = true;
  /// Way-points are offsets from the position at start (true) or positions.
  bool m_relative = true;

  /// The way-point it heads for now.
  int GetTargetPosIndex() const { return m_targetPosIndex; }
  /// Where it was when it started, in its space.
  engine::Vector3 GetStartPos() const { return m_startPos; }

  void Start() override;
  void FixedUpdate() override;

 private:
  engine::Vector3 Position() const;
  void SetPosition(const engine::Vector3& position);

  int m_targetPosIndex = 0;
  engine::Vector3 m_startPos;
};

}  // namespace helperkit
