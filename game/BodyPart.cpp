/*
 * Scores the hits a ragdoll part takes and tints its material. Awake caches the level, the audio
 * manager and the material found by name prefix; CheckContent makes the same search on the shared
 * materials and reports why it would fail. OnCollisionEnter passes the impact speed to OnImpact,
 * which records the tint strength and then tries one score class. Update fades the tint and ends
 * the break cooldown, using the two timers that OnImpact starts. Both signals are static, so one
 * subscription hears every part.
 */
#include "game/BodyPart.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collision.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/TemplateCheck.h"
#include "game/GameManagerData.h"
#include "game/GroundChecker.h"
#include "game/LevelManager.h"
#include "game/Player.h"
#include "helper_kit/BaseAudioManager2D.h"

namespace game {

PF_DEFINE_COMPONENT(BodyPart) {
  type.Field("m_materialName", &BodyPart::m_materialName);
  type.Field("m_brokenDelay", &BodyPart::m_brokenDelay);
}

namespace {

std::string BodyPartLower(std::string_view text) {
  std::string lower(text);
  // The unsigned char parameter matters: std::tolower is undefined for most negative values, which
  // a plain char can hold.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// The first of `materials` whose name starts with `materialName` (both in lower case), or null.
const std::shared_ptr<engine::Material>* BodyPartFindMaterial(
    const std::vector<std::shared_ptr<engine::Material>>& materials, std::string_view materialName) {
  const std::string prefix = BodyPartLower(materialName);
  for (const std::shared_ptr<engine::Material>& material : materials) {
    // The prefix match lets "Foot_L" find a material named "foot_l (Instance)". The result points
    // into `materials`, so it must not outlive that vector.
    if (material && BodyPartLower(material->GetName()).starts_with(prefix)) {
      return &material;
    }
  }
  return nullptr;
}

}  // namespace

engine::Signal<const Event_BodyPartBroken&>& BodyPart::OnBodyPartBroken() {
  static engine::Signal<const Event_BodyPartBroken&> signal;
  return signal;
}

engine::Signal<const BodyPart&, BodyPart::ImpactClass, float>& BodyPart::OnImpactScored() {
  static engine::Signal<const BodyPart&, ImpactClass, float> signal;
  return signal;
}

std::string BodyPart::GetLowerName() const {
  return BodyPartLower(m_materialName);
}

GroundChecker* BodyPart::GetGroundChecker() const {
  return m_groundChecker.Get();
}

void BodyPart::Awake() {
  m_groundChecker = GetComponent<GroundChecker>();
  m_level = LevelManager::Instance();
  m_audio = helperkit::BaseAudioManager2D::InstanceBase();
  const Player* player = GetComponentInParent<Player>();
  engine::SkinnedMeshRenderer* renderer = player != nullptr ? player->m_renderer.Get() : nullptr;
  if (renderer != nullptr) {
    if (const auto* material = BodyPartFindMaterial(renderer->GetMaterials(), m_materialName)) {
      m_material = *material;
    }
  }
  // Without a material the default colour stays white and Update skips the tint, but impacts still
  // score.
  if (!m_material) {
    engine::Log::Error("material name not found: '" + m_materialName + "'");
    return;
  }
  m_defaultColor = m_material->GetColor();
}

void BodyPart::CheckContent(engine::TemplateCheck& check) const {
  // Awake finds the material through the character above; a body part that finds none scores but
  // never shows a hit, and logs an error in every level.
  const Player* player = GetComponentInParent<Player>(true);
  if (player == nullptr) {
    check.Problem(*this, {{this, "m_materialName"}},
                  "no Player on its object or above it, whose renderer holds the body part's material");
    return;
  }
  const engine::SkinnedMeshRenderer* renderer = player->m_renderer.Get();
  if (renderer == nullptr) {
    check.Problem(*this, {{player, "m_renderer"}, {this, "m_materialName"}},
                  "the Player above it has no renderer (m_renderer) to find the material \"" +
                      m_materialName + "\" in");
    return;
  }
  if (BodyPartFindMaterial(renderer->GetSharedMaterials(), m_materialName) == nullptr) {
    std::string names;
    for (const std::shared_ptr<engine::Material>& material : renderer->GetSharedMaterials()) {
      // Names are searched for with their quotes, so "arm" is not taken as already listed because
      // "arm_l" is.
      if (material && names.find("\"" + material->GetName() + "\"") == std::string::npos) {
        names += (names.empty() ? "\"" : ", \"") + material->GetName() + "\"";
      }
    }
    check.Problem(*this, {{renderer, "m_materials"}, {this, "m_materialName"}, {player, "m_renderer"}},
                  "no material of the character's renderer has a name starting with \"" + m_materialName +
                      "\" (it has " + (names.empty() ? std::string("none") : names) + ")");
  }
}

void BodyPart::Update() {
  m_timer.Update();
  m_brokenTimer.Update();
  const GameManagerData& data = LevelManager::Data();
  // A stopped timer reports progress 1, so the tint is 0 until the first impact.
  const float t = engine::Mathf::Lerp(m_percentage, 0.0f, m_timer.Progress());
  if (m_material && data.m_colorBodyPartsWhenDamaged) {
    // With a strongest hit of 0.8 and a quarter of the fade gone, t is 0.6. A hit above the max
    // force can give 1.5; the clamp then holds the full hurt colour until a third of the fade has
    // passed.
    m_material->SetColor(
        engine::Color::Lerp(m_defaultColor, data.m_bodyPartHurtColor, engine::Mathf::Clamp01(t)));
  }
  if (m_brokenTimer.Elapsed()) {
    m_canBeBroken = true;
  }
}

void BodyPart::OnCollisionEnter(const engine::Collision& collision) {
  OnImpact(collision.GetRelativeVelocity().Magnitude());
}

bool BodyPart::AddScore(int score) const {
  LevelManager* level = m_level.Get();
  return level != nullptr && level->AddScore(score);
}

void BodyPart::PlaySound(std::string_view soundId, float cooldown) const {
  if (helperkit::BaseAudioManager2D* audio = m_audio.Get()) {
    audio->PlaySoundWithCooldown(soundId, cooldown);
  }
}

void BodyPart::OnImpact(float speed) {
  const GameManagerData& data = LevelManager::Data();
  const float fraction = speed / data.m_bodyPartCollisionMaxForce;
  // Runs before any scoring, so a hit tints even when the level takes no points. With a max force
  // of 20, a speed of 10 gives 0.5; a later hit at 8 gives 0.4 and leaves both the strength and
  // the timer alone.
  if (fraction > m_percentage) {
    m_percentage = fraction;
    m_timer.Start(data.m_bodyPartHurtDuration, false);
  }

  if (speed > data.m_bodyPartThresholdBreak && m_canBeBroken) {
    // A refused score ends the impact here: no sound, no cooldown, and no second try as a medium
    // hit.
    if (!AddScore(data.m_scoreOnBreak)) {
      return;
    }
    PlaySound("bodypart_break", data.m_sfxCooldownBreak);
    LevelManager::Vibrate(data.m_vibrationHurtBreak);
    // The check saves building the lower-case name when nobody listens.
    if (OnBodyPartBroken().Count() > 0) {
      OnBodyPartBroken().Invoke(Event_BodyPartBroken{GetLowerName()});
    }
    // The cooldown starts between the two signals: an OnBodyPartBroken handler still sees
    // CanBeBroken as true, an OnImpactScored handler sees false.
    m_brokenTimer.Start(m_brokenDelay, false);
    m_canBeBroken = false;
    OnImpactScored().Invoke(*this, ImpactClass::Break, speed);
    return;
  }
  if (speed > data.m_bodyPartThresholdHurtMedium) {
    if (AddScore(data.m_scoreOnImpactMedium)) {
      LevelManager::Vibrate(data.m_vibrationHurtMedium);
      PlaySound("bodypart_hurt_medium", data.m_sfxCooldownHurtMedium);
      OnImpactScored().Invoke(*this, ImpactClass::Medium, speed);
    }
    // Returns even when the score was refused, so a medium hit is never counted as low.
    return;
  }
  if (speed > data.m_bodyPartThresholdHurtLow && AddScore(data.m_scoreOnImpactLow)) {
    LevelManager::Vibrate(data.m_vibrationHurtLow);
    PlaySound("bodypart_hurt_low", data.m_sfxCooldownHurtLow);
    OnImpactScored().Invoke(*this, ImpactClass::Low, speed);
  }
}

}  // namespace game
