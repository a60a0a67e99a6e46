#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "game/BrokenBodyPartUIAnim.h"
#include "game/HapticKind.h"
#include "game/NamedSprite.h"
#include "game/Reward.h"
#include "game/SkinExtraData.h"

namespace game {

/// The game's single tuning record ("data/game_manager_data"): push power, win and lose timing,
/// scoring, impact thresholds, haptics, camera limits, result-screen pacing, the level order
/// after completion, the daily-reward calendar and a few lookup tables for the UI.
///
/// The member defaults are the values of a freshly made record; the shipped record is authored
/// and may set any of them. Read-only once loaded: everything reads it through a const
/// reference and nothing writes to it. Main thread only.
class GameManagerData final : public engine::DataAsset {
  PF_DATA_ASSET(GameManagerData, engine::DataAsset)

 public:
  /// The `sprite` of the first `m_brokenBodyPartSprites` entry whose `name` equals `name`
  /// exactly (case-sensitive; callers pass lower case); null when no entry matches or the
  /// matching entry has no sprite.
  std::shared_ptr<engine::Sprite> GetBrokenBodyPartSprite(std::string_view name) const;
  /// The first `m_skinExtraData` entry whose `skinName` equals `skinName` exactly; null when
  /// none matches. The pointer stays valid as long as this record.
  const SkinExtraData* GetSkinExtraData(std::string_view skinName) const;

  /// Delay from a win to the first post-win step, seconds of unscaled time.
  float m_winScreenDelay = 0.0f;
  /// Delay from a loss to the lose screen, seconds of unscaled time.
  float m_loseScreenDelay = 1.0f;
  /// Once every level has been completed, the next level is drawn at random.
  bool m_randomLevelOrderAfterCompletion = true;
  /// Lowest level index eligible for the random draw.
  int m_randomLevelIndexMin = 0;
  /// Kill height in world units: a character or vehicle below it is out of the level.
  float m_killY = -10.0f;
  /// Smoothing time of the aiming arrow's rotation, seconds.
  float m_arrowRotationSmoothTime = 0.3f;
  /// Average body speed (units per second) above which the ragdoll counts as moving.
  float m_ragdollIsMovingEpsilon = 1.0f;
  /// Seconds after the push before any win or loss can be decided.
  float m_winConditionMinTimeSinceCharacterFall = 3.0f;
  /// Seconds after the push after which a still-moving character is judged.
  float m_winConditionMaxTimeSinceCharacterFall = 10.0f;
  /// Push impulse at push power 0.
  float m_minForcePushCharacter = 20.0f;
  /// Push impulse at push power 1.
  float m_maxForcePushCharacter = 100.0f;
  /// Speed of the push-power oscillation, fraction of the range per second.
  float m_pushForceChangeSpeed = 1.0f;
  /// Highest and lowest camera height while orbiting, as a fraction (0-1) of the camera's
  /// distance to its target.
  float m_cameraOffsetMaxHeightPercentage = 0.95f;
  /// Colliders of the character that must be inside a finish or fail zone for it to count.
  int m_winConditionNumPlayerBones = 15;
  /// Coins paid for a won level, on top of the coins collected in it.
  int m_coinsOnWin = 100;
  /// Seconds after spawning before a holding joint is locked.
  float m_ragdollConnectPlayerJointDelay = 0.1f;
  /// Total drag in screen pixels that dismisses the camera tutorial hint.
  float m_cameraTutorialMinMouseDelta = 10.0f;
  /// Direction of the impulse that throws the character out of its vehicle.
  engine::Vector3 m_vehicleDetachForceDir = engine::Vector3(0.0f, 1.0f, 0.0f);
  /// Magnitude of that impulse.
  float m_vehicleDetachForceScale = 10.0f;
  /// Seconds to wait after opening a skin's follow link before the skin is granted.
  float m_skinUnlockByFollowLinkDelay = 1.0f;
  /// Per-skin extra data, looked up by skin name.
  std::vector<SkinExtraData> m_skinExtraData;
  /// Tint hurt body parts with `m_bodyPartHurtColor`.
  bool m_colorBodyPartsWhenDamaged = true;
  /// Points of a low-strength impact.
  int m_scoreOnImpactLow = 500;
  /// Points of a medium-strength impact.
  int m_scoreOnImpactMedium = 1000;
  /// Points of a body-part break.
  int m_scoreOnBreak = 1500;
  /// Points of one air-time tick.
  int m_scoreOnAirTimePerTick = 10;
  /// Minimum seconds between air-time ticks.
  float m_scoreOnAirTimeInterval = 1.0f / 60.0f;
  /// Tint of a body part at full hurt.
  engine::Color m_bodyPartHurtColor = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
  /// Seconds over which a hurt tint fades back.
  float m_bodyPartHurtDuration = 1.0f;
  /// Impact speed (units per second) that gives the full hurt tint.
  float m_bodyPartCollisionMaxForce = 10.0f;
  /// Impact speed (units per second) above which an impact is low-strength.
  float m_bodyPartThresholdHurtLow = 0.0f;
  /// Impact speed (units per second) above which an impact is medium-strength.
  float m_bodyPartThresholdHurtMedium = 3.0f;
  /// Impact speed (units per second) above which a body part breaks.
  float m_bodyPartThresholdBreak = 7.0f;
  /// Animation of the broken-part icons on the HUD.
  BrokenBodyPartUIAnim m_brokenBodyPartUIAnim;
  /// Icon per body-part name.
  std::vector<NamedSprite> m_brokenBodyPartSprites;
  /// Sound cooldowns in seconds of "bodypart_hurt_low", "bodypart_hurt_medium" and
  /// "bodypart_break".
  float m_sfxCooldownHurtLow = 0.5f;
  float m_sfxCooldownHurtMedium = 0.5f;
  float m_sfxCooldownBreak = 0.5f;
  /// Minimum unscaled seconds between two haptic pulses.
  float m_vibrationCooldownTime = 0.2f;
  /// Haptic pulse of a low-strength impact.
  HapticKind m_vibrationHurtLow = HapticKind::None;
  /// Haptic pulse of a medium-strength impact.
  HapticKind m_vibrationHurtMedium = HapticKind::LightImpact;
  /// Haptic pulse of a break.
  HapticKind m_vibrationHurtBreak = HapticKind::MediumImpact;
  /// Haptic pulse of the push.
  HapticKind m_vibrationPush = HapticKind::MediumImpact;
  /// Icon per currency, indexed by CurrencyType.
  std::vector<std::shared_ptr<engine::Sprite>> m_currencyIcons;
  /// The daily-reward calendar, one entry per day in order.
  std::vector<Reward> m_dailyRewards;
};

}  // namespace game
