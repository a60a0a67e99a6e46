#pragma once

#include <ostream>
#include <string>

namespace pratfall {

/// `pratfall content check [DIR]`: loads every asset of a content folder, as the game would, and
/// reports each problem on its own line ("file: /json/path: message"; malformed UTF-8 in a line is
/// written as \xNN). Besides what each field reads, loading resolves what the game resolves at run
/// time (Component::CheckContent, the skin table's templates). Returns 0 when the content is clean,
/// 2 otherwise.
class ContentCheck {
 public:
  static int Run(const std::string& contentDir, bool json, std::ostream& out, std::ostream& err);
};

}  // namespace pratfall
