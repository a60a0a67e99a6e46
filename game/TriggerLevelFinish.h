#pragma once

#include "game/TriggerPlayerZone.h"

namespace game {

/// A level's finish zone: the character must come to rest inside one (when the level has any)
/// for the level to be won. The running level collects its
/// zones at creation and asks IsPlayerInside() every frame. Main thread only.
class TriggerLevelFinish : public TriggerPlayerZone {
  PF_COMPONENT(TriggerLevelFinish, TriggerPlayerZone)
};

}  // namespace game
