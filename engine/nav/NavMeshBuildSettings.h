#pragma once

#include "engine/content/Reflect.h"

namespace engine {

/// How a level's navigation mesh is built from its static colliders: the walking agent's size and
/// what it can step over, and the resolution of the voxel grid the surface is sampled on. Lengths
/// in metres, the slope in degrees.
struct NavMeshBuildSettings {
  PF_RECORD(NavMeshBuildSettings)

 public:
  /// Distance the mesh keeps from walls and edges.
  float agentRadius = 0.4f;
  /// Clearance needed above the ground.
  float agentHeight = 1.8f;
  /// Highest step the agent walks up.
  float agentMaxClimb = 0.3f;
  /// Steepest walkable slope.
  float agentMaxSlope = 40.0f;
  /// Horizontal size of a voxel.
  float cellSize = 0.15f;
  /// Vertical size of a voxel.
  float cellHeight = 0.1f;

  /// Whether every value is positive and finite, the slope below 90 degrees and the voxels small
  /// enough to tell the agent apart (cell size at most the radius, cell height at most the climb).
  bool IsValid() const;
};

}  // namespace engine
