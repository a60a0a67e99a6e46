/*
 * Turns collected triangles into navigation polygons with Recast, and turns stored polygons into a
 * mesh Detour can query. Bake runs once per build: it measures the bounds, converts the settings
 * to cells, voxelizes the triangles, filters and erodes the walkable surface, and copies the
 * resulting polygons out. Load later takes those polygons, packs them into a single tile and gives
 * the mesh and its query object to a DetourNavMeshInstance. Both report failure through `error`,
 * Bake by returning false and Load by returning null.
 */
#include "engine/nav/detour/DetourNavMeshBackend.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/nav/detour/DetourNavMeshInstance.h"
#include "engine/nav/detour/DetourNavigation.h"

namespace engine {

namespace {

// NavMeshPolygons::IsConsistent accepts at most 6 corners, so a larger value here would bake
// meshes that Load refuses.
constexpr int kDetourVertsPerPolygon = 6;
// Size of the search's node pool. A search that uses it up gives the best route found so far,
// which CalculatePath reports as partial.
constexpr int kDetourQueryNodes = 4096;

// Recast's pieces, freed whichever way the bake ends.
struct RecastBuild {
  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* compact = rcAllocCompactHeightfield();
  rcContourSet* contours = rcAllocContourSet();
  rcPolyMesh* mesh = rcAllocPolyMesh();
  ~RecastBuild() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(mesh);
  }
};

}  // namespace

std::unique_ptr<INavMeshBackend> DetourNavigation::CreateBackend() {
  return std::make_unique<DetourNavMeshBackend>();
}

bool DetourNavMeshBackend::Bake(const NavMeshSourceGeometry& source, const NavMeshBuildSettings& settings,
                                NavMeshPolygons& out, std::string& error) const {
  // Cleared first and filled only after the last check, so a failed bake leaves an empty record.
  out = NavMeshPolygons();
  if (!settings.IsValid()) {
    error = "the settings are out of range";
    return false;
  }
  if (source.TriangleCount() == 0) {
    error = "the level has no static colliders to walk on";
    return false;
  }
  std::vector<float> vertices;
  vertices.reserve(source.vertices.size() * 3);
  // Starting at the opposite infinities lets the first vertex set both bounds.
  float bmin[3] = {INFINITY, INFINITY, INFINITY};
  float bmax[3] = {-INFINITY, -INFINITY, -INFINITY};
  for (const Vector3& v : source.vertices) {
    const float p[3] = {v.x, v.y, v.z};
    for (int axis = 0; axis < 3; ++axis) {
      vertices.push_back(p[axis]);
      bmin[axis] = std::min(bmin[axis], p[axis]);
      bmax[axis] = std::max(bmax[axis], p[axis]);
    }
  }
  // Room above the highest floor for the agent to stand.
  bmax[1] += settings.agentHeight;

  rcConfig cfg{};
  cfg.cs = settings.cellSize;
  cfg.ch = settings.cellHeight;
  cfg.walkableSlopeAngle = settings.agentMaxSlope;
  // Sizes become whole cells, rounded against the agent: height and radius up, climb down. With ch
  // 0.15 a height of 2 needs 14 cells and a climb of 0.4 allows 2; with cs 0.2 a radius of 0.5
  // takes 3. Rounding the other way would admit gaps and steps the agent does not fit.
  cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
  // Twelve metres expressed in cells, 48 at a cell size of 0.25.
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Areas are in cells, so their size on the ground follows the cell size: 64 cells of 0.25 m
  // cover 4 square metres. Smaller isolated regions are dropped, and regions under 400 cells are
  // merged with a neighbour where possible.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = kDetourVertsPerPolygon;
  rcVcopy(cfg.bmin, bmin);
  rcVcopy(cfg.bmax, bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // Caps the grid at 16 million columns before anything of that size is allocated; at 0.25 m that
  // is a square of 1000 m. The product is taken in 64 bits because two ints could overflow.
  if (static_cast<long long>(cfg.width) * cfg.height > 4000LL * 4000LL) {
    error = "the level is too large for its cell size";
    return false;
  }

  rcContext ctx(false);
  RecastBuild build;
  const int vertexCount = static_cast<int>(source.vertices.size());
  const int triangleCount = source.TriangleCount();
  // Zero is Recast's unwalkable area. Marking changes only the triangles that are shallow enough,
  // so steep ones keep the zero and still block as obstacles.
  std::vector<unsigned char> areas(static_cast<size_t>(triangleCount), 0);
  if (!rcCreateHeightfield(&ctx, *build.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    error = "Recast could not make its height field";
    return false;
  }
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, vertices.data(), vertexCount, source.triangles.data(),
                          triangleCount, areas.data());
  if (!rcRasterizeTriangles(&ctx, vertices.data(), vertexCount, source.triangles.data(), areas.data(),
                            triangleCount, *build.solid, cfg.walkableClimb)) {
    error = "Recast could not rasterize the colliders";
    return false;
  }
  // This filter makes some spans walkable again, while the next two only take walkability away.
  // Run after the ledge filter, it would undo part of that one's work.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *build.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *build.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *build.solid);
  // Each step works on what the one before left behind, and the chain stops at the first failure.
  // Erosion takes the agent's radius off the edges, so paths can treat the agent as a point; the
  // regions need the distance field.
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *build.solid, *build.compact) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *build.compact) ||
      !rcBuildDistanceField(&ctx, *build.compact) ||
      !rcBuildRegions(&ctx, *build.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea) ||
      !rcBuildContours(&ctx, *build.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *build.contours) ||
      !rcBuildPolyMesh(&ctx, *build.contours, cfg.maxVertsPerPoly, *build.mesh)) {
    error = "Recast could not build the polygons";
    return false;
  }
  const rcPolyMesh& mesh = *build.mesh;
  if (mesh.npolys == 0) {
    error = "nothing is walkable for an agent of these settings";
    return false;
  }
  out.boundsMin = Vector3(mesh.bmin[0], mesh.bmin[1], mesh.bmin[2]);
  out.boundsMax = Vector3(mesh.bmax[0], mesh.bmax[1], mesh.bmax[2]);
  out.cellSize = mesh.cs;
  out.cellHeight = mesh.ch;
  out.maxVertsPerPolygon = mesh.nvp;
  // Recast's 16-bit values widen to int unchanged, so its empty marker 0xffff arrives as kNone.
  out.vertices.assign(mesh.verts, mesh.verts + static_cast<size_t>(mesh.nverts) * 3);
  out.polygons.assign(mesh.polys, mesh.polys + static_cast<size_t>(mesh.npolys) * 2 * mesh.nvp);
  return true;
}

std::unique_ptr<INavMeshInstance> DetourNavMeshBackend::Load(const NavMeshPolygons& polygons,
                                                             const NavMeshBuildSettings& settings,
                                                             std::string& error) const {
  // The check bounds every number to 0-65535, which makes the narrowing to unsigned short below
  // lossless.
  if (!polygons.IsConsistent() || polygons.PolygonCount() == 0) {
    error = "the polygons do not hold together";
    return nullptr;
  }
  std::vector<unsigned short> verts(polygons.vertices.begin(), polygons.vertices.end());
  std::vector<unsigned short> polys(polygons.polygons.begin(), polygons.polygons.end());
  const auto polyCount = static_cast<size_t>(polygons.PolygonCount());
  // One area (0) for everything; a polygon's flags are the bit of its area.
  std::vector<unsigned char> polyAreas(polyCount, 0);
  // The value is 1 << 0, so a query whose area mask lacks bit 0 finds no polygon.
  std::vector<unsigned short> polyFlags(polyCount, 1);

  dtNavMeshCreateParams params{};
  params.verts = verts.data();
  params.vertCount = polygons.VertexCount();
  params.polys = polys.data();
  params.polyAreas = polyAreas.data();
  params.polyFlags = polyFlags.data();
  params.polyCount = polygons.PolygonCount();
  params.nvp = polygons.maxVertsPerPolygon;
  // These stay in metres, unlike the cell counts Bake gives to Recast.
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentMaxClimb;
  params.bmin[0] = polygons.boundsMin.x;
  params.bmin[1] = polygons.boundsMin.y;
  params.bmin[2] = polygons.boundsMin.z;
  params.bmax[0] = polygons.boundsMax.x;
  params.bmax[1] = polygons.boundsMax.y;
  params.bmax[2] = polygons.boundsMax.z;
  params.cs = polygons.cellSize;
  params.ch = polygons.cellHeight;
  // The tree speeds up the box searches behind findNearestPoly.
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    error = "Detour could not make the mesh's tile";
    return nullptr;
  }
  dtNavMesh* mesh = dtAllocNavMesh();
  // DT_TILE_FREE_DATA hands `data` to the mesh only if init succeeds. On failure it must be freed
  // here; after success, freeing the mesh frees it too, so the later error path must not free it
  // again.
  if (mesh == nullptr || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    dtFreeNavMesh(mesh);
    error = "Detour could not load the mesh";
    return nullptr;
  }
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  if (query == nullptr || dtStatusFailed(query->init(mesh, kDetourQueryNodes))) {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    error = "Detour could not make its query";
    return nullptr;
  }
  // The instance takes over both pointers and frees them in its destructor.
  return std::make_unique<DetourNavMeshInstance>(mesh, query);
}

}  // namespace engine
