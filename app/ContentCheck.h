#pragma once

#include <ostream>
#include <string>

namespace pratfall {

/// `pratfall content check [DIR]`: loads every asset of a content folder and reports each problem
/// on its own line. Returns 0 when the content is clean, 2 otherwise.
class ContentCheck {
 public:
  static int Run(const std::string& contentDir, bool json, std::ostream& out, std::ostream& err);
};

}  // namespace pratfall
