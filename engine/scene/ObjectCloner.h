#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/content/RemapTable.h"

namespace engine {

class GameObject;
class Transform;
class TypeInfo;

/// Copies object trees: every object with its tag, layer, active switch, transform and
/// components, component fields copied through their reflected field lists (runtime-only state
/// starts fresh, as in a new component), and references into the copied tree pointed at the
/// copies. Runs no hooks: the caller decides whether and when the copy wakes up.
class ObjectCloner {
 public:
  /// Makes one destination object named `name` under `parent` (null for a root) with a
  /// transform of `transformType`; the cloner then fills it.
  using MakeObject =
      std::function<GameObject*(std::string name, Transform* parent, const TypeInfo& transformType)>;

  /// Copies `source` and its subtree under `parent`; returns the copy of `source`. When `table`
  /// is given it receives the id mapping (original to copy).
  static GameObject* Clone(const GameObject& source, Transform* parent, const MakeObject& make,
                           RemapTable* table = nullptr);
  /// Copies several trees as one: references between them are pointed at the copies too.
  static std::vector<GameObject*> CloneMany(const std::vector<const GameObject*>& sources, Transform* parent,
                                            const MakeObject& make, RemapTable* table = nullptr);

 private:
  static GameObject* CopyTree(const GameObject& source, Transform* parent, const MakeObject& make,
                              RemapTable& table, std::vector<GameObject*>& made);
};

}  // namespace engine
