#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "game/Event_BodyPartBroken.h"
#include "helper_kit/Timer.h"

namespace helperkit {
class BaseAudioManager2D;
}

namespace engine {
class Material;
}

namespace game {

class GroundChecker;
class LevelManager;

/// One rigid body of the player character's ragdoll, as the game scores it. Every collision
/// that begins is classified by its impact speed (the relative velocity's magnitude) as low,
/// medium or break; a scored impact adds its score to the running level, plays its sound and
/// haptic pulse, and a break is announced through OnBodyPartBroken. Any impact tints the body
/// part's material towards the hurt colour, fading back over the hurt duration; the tint
/// restarts only on a stronger hit than the part has had. All comparisons are strict. A
/// body part can break again once its break cooldown (`m_brokenDelay`) has passed; a strong
/// hit during the cooldown scores as a medium impact. Main thread only.
class BodyPart : public engine::Component {
  PF_COMPONENT(BodyPart, engine::Component)

 public:
  /// The classes of scored impacts.
  enum class ImpactClass : int32_t { Low = 0, Medium = 1, Break = 2 };

  /// Raised on every break of any body part (subscribers survive characters and levels).
  static engine::Signal<const Event_BodyPartBroken&>& OnBodyPartBroken();
  /// Raised for every impact that scored (AddScore returned true), with its class and impact
  /// speed in m/s; for counting tools such as the simulator.
  static engine::Signal<const BodyPart&, ImpactClass, float>& OnImpactScored();

  /// Name of this body part's material on the character's skinned mesh (compared in lower case
  /// as a prefix), and the body part's identity ("foot_l", "foot_r", "torso").
  std::string m_materialName;
  /// Minimum seconds between two breaks of this body part.
  float m_brokenDelay = 0.1f;

  /// `m_materialName` in lower case: the body part's identity ("foot_l").
  std::string GetLowerName() const;
  /// The ground checker on the same object (found at creation).
  GroundChecker* GetGroundChecker() const;
  /// The material instance this body part tints, or null when none matched its name.
  engine::Material* GetMaterial() const { return m_material.get(); }
  const engine::Color& GetDefaultColor() const { return m_defaultColor; }
  /// Strongest hurt fraction seen so far (impact speed / the tuning's max force); never falls.
  float GetPercentage() const { return m_percentage; }
  /// A break is allowed now.
  bool CanBeBroken() const { return m_canBeBroken; }
  /// Fade timer of the tint and cooldown timer of breaks.
  const helperkit::Timer& GetTimer() const { return m_timer; }
  const helperkit::Timer& GetBrokenTimer() const { return m_brokenTimer; }

  /// One impact of `speed` m/s: the tint, then at most one of break, medium and low. Called by
  /// the collision hook with the relative velocity's magnitude.
  void OnImpact(float speed);

  void Awake() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  /// Content checks: a Player on the object or above it, with a renderer holding a material whose
  /// name starts with `m_materialName`, as Awake looks for it.
  void CheckContent(engine::TemplateCheck& check) const override;

 private:
  // Points go to the level the character is part of; false when it takes none.
  bool AddScore(int score) const;
  void PlaySound(std::string_view soundId, float cooldown) const;

  engine::Ref<GroundChecker> m_groundChecker;
  // The level the character is part of and the audio manager, found at creation.
  engine::Ref<LevelManager> m_level;
  engine::Ref<helperkit::BaseAudioManager2D> m_audio;
  std::shared_ptr<engine::Material> m_material;
  engine::Color m_defaultColor = engine::Color::White();
  helperkit::Timer m_timer;
  float m_percentage = 0.0f;
  helperkit::Timer m_brokenTimer;
  bool m_canBeBroken = true;
};

}  // namespace game
