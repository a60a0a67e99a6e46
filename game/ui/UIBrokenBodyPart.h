#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

class GameManagerData;

/// One icon of the HUD's column of broken body parts: an image that fades in, rises by steps
/// and fades out. The HUD owns its icons (children of its start point) and drives their moves;
/// each icon keeps the tweens it runs so that they die with it.
///
/// Moves are tweens of the icon's local y (canvas units below the start point) on real time, so a
/// paused game does not stall the column. A completion callback runs only while the icon lives:
/// destroying an icon, or calling KillTweens, ends its tweens without their callbacks. Main
/// thread only.
class UIBrokenBodyPart : public engine::Component {
  PF_COMPONENT(UIBrokenBodyPart, engine::Component)

 public:
  /// Keeps the icon's own UI transform and shows the sprite `data` keeps for `bodyPartName` in
  /// lower case, in its own colours; a name without a sprite (or no tuning record) leaves the
  /// icon without one, a plain badge in the template's colour.
  void Create(const std::string& bodyPartName, const GameManagerData* data);

  /// Rises by `vMove` over `duration` seconds; `onArrived` runs when the move ends.
  void StartMove(float vMove, float duration, std::function<void()> onArrived);
  /// Starts transparent and fades in over `fadeDuration` while it rises like StartMove.
  void StartMoveNew(float fadeDuration, float vMove, float duration, std::function<void()> onArrived);
  /// Fades out over `fadeDuration` while it rises like StartMove.
  void StartFadeOut(float fadeDuration, float vMove, float duration, std::function<void()> onArrived);
  /// Ends every tween the icon runs, without their callbacks.
  void KillTweens();

  /// Its current move has finished (cleared when the HUD starts the next one).
  bool HasReachedTargetPos() const { return m_reachedTargetPos; }
  void SetReachedTargetPos(bool reached) { m_reachedTargetPos = reached; }
  /// The icon's own UI transform (set by Create).
  engine::RectTransform* GetRectTransform() const { return m_transform.Get(); }

  /// Authored: the icon's image.
  engine::Ref<engine::Image> m_imageIcon;

  void OnDestroy() override;

 private:
  engine::Tween StartRise(float vMove, float duration, std::function<void()> onArrived);

  engine::Ref<engine::RectTransform> m_transform;
  bool m_reachedTargetPos = false;
  engine::Tween m_moveTween;
  engine::Tween m_fadeTween;
};

}  // namespace game
