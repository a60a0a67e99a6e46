/*
 * Ties the tuning record's field names to its members for the content system and answers two
 * lookups by name. Both lookups walk a small authored list from the front and return null when
 * nothing matches, so callers must be ready for a missing entry.
 */
#include "game/GameManagerData.h"

#include "engine/content/TypeBuilder.h"

namespace game {

// Each string is the name its member is registered under, so renaming a member in C++ can leave
// the string, and the data authored with it, unchanged. A new member needs its own line here to be
// registered.
PF_DEFINE_DATA_ASSET(GameManagerData) {
  type.Field("m_winScreenDelay", &GameManagerData::m_winScreenDelay);
  type.Field("m_loseScreenDelay", &GameManagerData::m_loseScreenDelay);
  type.Field("m_randomLevelOrderAfterCompletion", &GameManagerData::m_randomLevelOrderAfterCompletion);
  type.Field("m_randomLevelIndexMin", &GameManagerData::m_randomLevelIndexMin);
  type.Field("m_killY", &GameManagerData::m_killY);
  type.Field("m_arrowRotationSmoothTime", &GameManagerData::m_arrowRotationSmoothTime);
  type.Field("m_ragdollIsMovingEpsilon", &GameManagerData::m_ragdollIsMovingEpsilon);
  // The two times form a window after the push. With the defaults nothing is decided before 3
  // seconds, and a character still moving is judged after 10, so the minimum should stay below the
  // maximum.
  type.Field("m_winConditionMinTimeSinceCharacterFall",
             &GameManagerData::m_winConditionMinTimeSinceCharacterFall);
  type.Field("m_winConditionMaxTimeSinceCharacterFall",
             &GameManagerData::m_winConditionMaxTimeSinceCharacterFall);
  type.Field("m_minForcePushCharacter", &GameManagerData::m_minForcePushCharacter);
  type.Field("m_maxForcePushCharacter", &GameManagerData::m_maxForcePushCharacter);
  type.Field("m_pushForceChangeSpeed", &GameManagerData::m_pushForceChangeSpeed);
  type.Field("m_cameraOffsetMaxHeightPercentage", &GameManagerData::m_cameraOffsetMaxHeightPercentage);
  type.Field("m_winConditionNumPlayerBones", &GameManagerData::m_winConditionNumPlayerBones);
  type.Field("m_coinsOnWin", &GameManagerData::m_coinsOnWin);
  type.Field("m_ragdollConnectPlayerJointDelay", &GameManagerData::m_ragdollConnectPlayerJointDelay);
  type.Field("m_cameraTutorialMinMouseDelta", &GameManagerData::m_cameraTutorialMinMouseDelta);
  type.Field("m_vehicleDetachForceDir", &GameManagerData::m_vehicleDetachForceDir);
  type.Field("m_vehicleDetachForceScale", &GameManagerData::m_vehicleDetachForceScale);
  type.Field("m_skinUnlockByFollowLinkDelay", &GameManagerData::m_skinUnlockByFollowLinkDelay);
  type.Field("m_skinExtraData", &GameManagerData::m_skinExtraData);
  type.Field("m_colorBodyPartsWhenDamaged", &GameManagerData::m_colorBodyPartsWhenDamaged);
  type.Field("m_scoreOnImpactLow", &GameManagerData::m_scoreOnImpactLow);
  type.Field("m_scoreOnImpactMedium", &GameManagerData::m_scoreOnImpactMedium);
  type.Field("m_scoreOnBreak", &GameManagerData::m_scoreOnBreak);
  type.Field("m_scoreOnAirTimePerTick", &GameManagerData::m_scoreOnAirTimePerTick);
  // Together with the points per tick this bounds the air-time score: by default 10 points at most
  // every 1/60 second, or about 600 points per second.
  type.Field("m_scoreOnAirTimeInterval", &GameManagerData::m_scoreOnAirTimeInterval);
  type.Field("m_bodyPartHurtColor", &GameManagerData::m_bodyPartHurtColor);
  type.Field("m_bodyPartHurtDuration", &GameManagerData::m_bodyPartHurtDuration);
  type.Field("m_bodyPartCollisionMaxForce", &GameManagerData::m_bodyPartCollisionMaxForce);
  // The three thresholds are meant to rise. With the defaults 0, 3 and 7, an impact at 5 units per
  // second is above low and medium but below a break.
  type.Field("m_bodyPartThresholdHurtLow", &GameManagerData::m_bodyPartThresholdHurtLow);
  type.Field("m_bodyPartThresholdHurtMedium", &GameManagerData::m_bodyPartThresholdHurtMedium);
  type.Field("m_bodyPartThresholdBreak", &GameManagerData::m_bodyPartThresholdBreak);
  type.Field("m_brokenBodyPartUIAnim", &GameManagerData::m_brokenBodyPartUIAnim);
  type.Field("m_brokenBodyPartSprites", &GameManagerData::m_brokenBodyPartSprites);
  type.Field("m_sfxCooldownHurtLow", &GameManagerData::m_sfxCooldownHurtLow);
  type.Field("m_sfxCooldownHurtMedium", &GameManagerData::m_sfxCooldownHurtMedium);
  type.Field("m_sfxCooldownBreak", &GameManagerData::m_sfxCooldownBreak);
  // Read by GameManager::Vibrate on each call and shared by all haptic kinds, so a weak pulse can
  // hold back a stronger one that follows too soon.
  type.Field("m_vibrationCooldownTime", &GameManagerData::m_vibrationCooldownTime);
  type.Field("m_vibrationHurtLow", &GameManagerData::m_vibrationHurtLow);
  type.Field("m_vibrationHurtMedium", &GameManagerData::m_vibrationHurtMedium);
  type.Field("m_vibrationHurtBreak", &GameManagerData::m_vibrationHurtBreak);
  type.Field("m_vibrationPush", &GameManagerData::m_vibrationPush);
  // Order matters here, since an icon is found by its position and not by a name.
  type.Field("m_currencyIcons", &GameManagerData::m_currencyIcons);
  type.Field("m_dailyRewards", &GameManagerData::m_dailyRewards);
}

std::shared_ptr<engine::Sprite> GameManagerData::GetBrokenBodyPartSprite(std::string_view name) const {
  // Entries are compared in authored order, so with duplicate names the earlier one wins and the
  // later is never returned.
  for (const NamedSprite& entry : m_brokenBodyPartSprites) {
    if (entry.name == name) {
      // Returns a shared pointer, so the caller's sprite stays alive independently of this record.
      // The search ends here even if the entry's sprite is null.
      return entry.sprite;
    }
  }
  return nullptr;
}

const SkinExtraData* GameManagerData::GetSkinExtraData(std::string_view skinName) const {
  for (const SkinExtraData& entry : m_skinExtraData) {
    if (entry.skinName == skinName) {
      // Points into the vector itself, so adding or removing entries would invalidate it; this
      // holds because the list isn't changed after loading.
      return &entry;
    }
  }
  return nullptr;
}

}  // namespace game
