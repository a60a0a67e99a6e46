/*
 * Registers the reward's fields; each is registered whatever the reward's type.
 */
#include "game/Reward.h"

#include "engine/content/TypeBuilder.h"

namespace game {

PF_DEFINE_RECORD(Reward) {
  type.Field("type", &Reward::type);
  type.Field("currencyAmount", &Reward::currencyAmount);
  type.Field("skinIndex", &Reward::skinIndex);
}

}  // namespace game
