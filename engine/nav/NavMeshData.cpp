/*
 * Stores a baked navigation mesh with the settings and source hash it was made from, and checks
 * them after loading. SetBake takes all three together without checking them; OnLoaded reports bad
 * values through the read context.
 */
#include "engine/nav/NavMeshData.h"

#include <utility>

#include "engine/content/ReadContext.h"
#include "engine/content/TypeBuilder.h"

namespace engine {

PF_DEFINE_DATA_ASSET(NavMeshData) {
  type.Field("m_settings", &NavMeshData::m_settings);
  type.Field("m_sourceHash", &NavMeshData::m_sourceHash);
  type.Field("m_polygons", &NavMeshData::m_polygons);
}

void NavMeshData::SetBake(NavMeshBuildSettings settings, std::string sourceHash, NavMeshPolygons polygons) {
  m_settings = settings;
  m_sourceHash = std::move(sourceHash);
  m_polygons = std::move(polygons);
}

void NavMeshData::OnLoaded(ReadContext& ctx) {
  if (!m_settings.IsValid()) {
    ctx.ErrorAt("/m_settings",
                "navigation settings must be positive, the slope below 90 degrees, the cell size at most "
                "the agent radius and the cell height at most its climb");
  }
  // Data with neither polygons nor vertices counts as not baked yet and raises no error.
  if (!m_polygons.IsConsistent() && m_polygons.PolygonCount() + m_polygons.VertexCount() > 0) {
    ctx.ErrorAt("/m_polygons", "the baked polygons do not hold together; bake the level again");
    // A broken bake is no bake: nothing loads it.
    m_polygons = NavMeshPolygons();
    // The hash goes with the polygons, so it cannot vouch for a bake that was dropped.
    m_sourceHash.clear();
  }
}

}  // namespace engine
