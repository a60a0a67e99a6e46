#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "helper_kit/UINumberTextAnimator.h"

namespace helperkit {
class BaseAudioManager2D;
}

namespace game {

/// One row of the leaderboard: name, rank, score and a flag. The player's row shows "YOU" and
/// its player marks (a highlight). The foreground copy of the player's row counts its
/// score and rank up from 0 (unscaled time) and then plays its row animation, whose timeline
/// calls AnimPlaySound and EndAnimation (hand-over to the list row). A row without an animator
/// does both at once when the count-up ends. Main thread only.
class LeaderboardElement : public engine::Component, public engine::IAnimationEventReceiver {
  PF_COMPONENT(LeaderboardElement, engine::Component)
 public:
  /// A made-up row: player marks hidden, name, "#rank", the score, and a flag drawn from
  /// `random` among all but the last authored flag (the only one when there is one).
  void Create(const std::string& name, int rank, int score, engine::Random& random);
  /// "#" and the rank with thousands separators ("#29,999").
  static std::string FormatRank(int rank);
  /// Shows the player marks; name "YOU".
  void SetAsPlayer(int score);
  /// SetAsPlayer, then counts score and rank up from 0 over `m_scoreLerpSpeed` seconds;
  /// `playerElement` is the hidden list row this one stands in for.
  void SetAsPlayerAnimated(int score, LeaderboardElement* playerElement);
  /// Plays "leaderboard_jingle" (row animation timeline).
  void AnimPlaySound();
  /// Shows the list row and hides this one (row animation timeline).
  void EndAnimation();

  int Score() const { return m_score; }
  int Rank() const { return m_rank; }
  bool IsPendingAnimation() const { return m_pendingAnimation; }

  /// Authored: name, rank and score texts.
  engine::Ref<engine::Text> m_textName;
  engine::Ref<engine::Text> m_textRank;
  engine::Ref<engine::Text> m_textScore;
  /// Authored: shown only on the player's row.
  engine::Ref<engine::GameObject> m_enableWhenPlayer;
  /// Authored, optional: the row animation, started by its bool "triggered".
  engine::Ref<engine::Animator> m_animator;
  /// Authored: the flag and the flags to choose from.
  engine::Ref<engine::Image> m_countryIcon;
  std::vector<std::shared_ptr<engine::Sprite>> m_countrySprites;
  /// Authored: seconds of the player's count-up.
  float m_scoreLerpSpeed = 1.0f;

  void Update() override;
  void OnAnimationEvent(const engine::AnimationEvent& event) override;

 private:
  void SetScoreText(int score);
  int m_score = 0;
  int m_rank = 0;
  std::optional<helperkit::UINumberTextAnimator> m_scoreAnimator;
  std::optional<helperkit::UINumberTextAnimator> m_rankAnimator;
  bool m_pendingAnimation = false;
  engine::Ref<LeaderboardElement> m_playerElement;
  // Services found once, on first use (FoundOnce).
  mutable engine::Ref<helperkit::BaseAudioManager2D> m_audio;
};

}  // namespace game
