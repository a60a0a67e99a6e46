/*
 * Registers the skin's name and its link as content fields.
 */
#include "game/SkinExtraData.h"

#include "engine/content/TypeBuilder.h"

namespace game {

PF_DEFINE_RECORD(SkinExtraData) {
  type.Field("skinName", &SkinExtraData::skinName);
  type.Field("followLinkUrl", &SkinExtraData::followLinkUrl);
}

}  // namespace game
