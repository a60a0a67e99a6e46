/*
 * Registers the fields of a spawn record for reflection and holds the check that tells whether a
 * spawn has all it needs to run.
 */
#include "helper_kit/ui/UIFlyerSpawnerData.h"

#include "engine/content/TypeBuilder.h"

namespace helperkit {

PF_DEFINE_RECORD(UIFlyerSpawnerData) {
  type.Field("flyerPrefab", &UIFlyerSpawnerData::flyerPrefab);
  type.Field("uiLayer", &UIFlyerSpawnerData::uiLayer);
  type.Field("sprite", &UIFlyerSpawnerData::sprite);
  type.Field("startTransform", &UIFlyerSpawnerData::startTransform);
  type.Field("endTransform", &UIFlyerSpawnerData::endTransform);
  type.Field("spawnCurve", &UIFlyerSpawnerData::spawnCurve);
  type.Field("duration", &UIFlyerSpawnerData::duration);
  type.Field("numSpawnBursts", &UIFlyerSpawnerData::numSpawnBursts);
}

// The template pointer is tested before its root is read, so an empty one gives false. Sprite and
// curve are not checked.
bool UIFlyerSpawnerData::IsValid() const {
  return flyerPrefab != nullptr && flyerPrefab->Root() != nullptr && startTransform.Get() != nullptr &&
         endTransform.Get() != nullptr && duration > 0.0f && numSpawnBursts > 0;
}

}  // namespace helperkit
