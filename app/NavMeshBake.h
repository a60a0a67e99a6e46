#pragma once

#include <ostream>
#include <string>

namespace pratfall {

/// `pratfall navmesh bake --level N`: builds level N's navigation mesh from its static colliders
/// with the settings its navigation data holds, and writes the result back into that data's file
/// in the content folder (settings, source hash, polygons). Exit codes: 0 baked, 1 when nothing
/// walkable comes of it or the file cannot be written, 2 for a level index out of range, a level
/// without navigation data, or content that cannot be read.
class NavMeshBake {
 public:
  static int Run(const std::string& contentDir, int level, std::ostream& out, std::ostream& err);
};

}  // namespace pratfall
