#pragma once

#include <memory>

#include "engine/anim/AnimationCurve.h"
#include "engine/content/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"

namespace helperkit {

/// One spawn of flying icons: from where to where, how many per burst over the spawn's
/// progress, and how long it lasts.
struct UIFlyerSpawnerData {
  PF_RECORD(UIFlyerSpawnerData)

 public:
  /// Template of the flyers (UIMoveToTarget on its root).
  std::shared_ptr<engine::Template> flyerPrefab;
  /// UI layer the flyers are opened on.
  int uiLayer = 0;
  /// Optional icon shown on each flyer's image.
  std::shared_ptr<engine::Sprite> sprite;
  /// Where the flyers start.
  engine::Ref<engine::Transform> startTransform;
  /// Where they fly to.
  engine::Ref<engine::Transform> endTransform;
  /// Flyers per burst over the spawn's progress (0 to 1), truncated.
  engine::AnimationCurve spawnCurve;
  /// Real seconds the spawn lasts.
  float duration = 0.5f;
  /// Bursts over the whole spawn.
  int numSpawnBursts = 10;

  /// A template, a start and an end exist, and duration and burst count are positive.
  bool IsValid() const;
  /// A copy of every field (the curve by its keys).
  UIFlyerSpawnerData Clone() const { return *this; }
};

}  // namespace helperkit
