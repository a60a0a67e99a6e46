/*
 * Registers the mesh as this component's one described field.
 */
#include "engine/render/MeshFilter.h"

#include "engine/content/TypeBuilder.h"

namespace engine {

PF_DEFINE_COMPONENT(MeshFilter) {
  type.Field("m_mesh", &MeshFilter::m_mesh);
}

}  // namespace engine
