#pragma once

#include <string>

#include "engine/content/DataAsset.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshPolygons.h"

namespace engine {

/// A level's navigation mesh, as content: the settings it is built with (authored) and what the
/// bake made of the level's static colliders with them (written by `pratfall navmesh bake`). The
/// source hash names the geometry and settings the bake saw (NavMeshSourceGeometry::Hash), so a
/// check can tell a bake that no longer matches its level. Read-only once loaded.
class NavMeshData : public DataAsset {
  PF_DATA_ASSET(NavMeshData, DataAsset)

 public:
  const NavMeshBuildSettings& Settings() const { return m_settings; }
  /// The hash of the baked source; empty when never baked.
  const std::string& SourceHash() const { return m_sourceHash; }
  const NavMeshPolygons& Polygons() const { return m_polygons; }
  /// Whether a bake is present (a hash and at least one polygon).
  bool IsBaked() const { return !m_sourceHash.empty() && m_polygons.PolygonCount() > 0; }

  /// For the bake: replaces what it made.
  void SetBake(NavMeshBuildSettings settings, std::string sourceHash, NavMeshPolygons polygons);

  void OnLoaded(ReadContext& ctx) override;

 private:
  NavMeshBuildSettings m_settings;
  std::string m_sourceHash;
  NavMeshPolygons m_polygons;
};

}  // namespace engine
