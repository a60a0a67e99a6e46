/*
 * Binds the list of triangle corners to content field m_triangles.
 */
#include "engine/nav/NavMeshData.h"

#include "engine/content/TypeBuilder.h"

namespace engine {

PF_DEFINE_DATA_ASSET(NavMeshData) {
  type.Field("m_triangles", &NavMeshData::m_triangles);
}

}  // namespace engine
