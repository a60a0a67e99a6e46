/*
 * Appends objects and turns reference values into pointers; an Add may move the stored objects, so
 * such pointers hold just until then.
 */
#include "helper_kit/save/NrbfGraph.h"

#include <utility>

namespace helperkit {

std::size_t NrbfGraph::Add(NrbfObject object) {
  m_objects.push_back(std::move(object));
  return m_objects.size() - 1;
}

const NrbfObject* NrbfGraph::Resolve(const NrbfValue& value) const {
  if (!value.IsReference() || value.ReferenceIndex() >= m_objects.size()) {
    return nullptr;
  }
  return &m_objects[value.ReferenceIndex()];
}

}  // namespace helperkit
