#pragma once

#include "game/TriggerPlayerZone.h"

namespace game {

/// A level's fail zone: while the character rests inside one, the attempt stays undecided. The running level
/// collects its zones at creation and asks IsPlayerInside() every frame. Main thread only.
class TriggerLevelFail : public TriggerPlayerZone {
  PF_COMPONENT(TriggerLevelFail, TriggerPlayerZone)
};

}  // namespace game
