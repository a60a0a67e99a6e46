/*
 * Fills a leaderboard row and, for the player's foreground copy, runs a count-up that ends by
 * handing over to the list row. Create comes first, since it stores the rank that
 * SetAsPlayerAnimated later uses as a target. SetAsPlayerAnimated then sets up two counters,
 * Update writes their values into the texts, and the end of the score count either triggers the
 * row animation or runs its two steps directly. With an animator, control comes back through
 * OnAnimationEvent.
 */
#include "game/ui/LeaderboardElement.h"

#include "engine/anim/AnimationEvent.h"
#include "engine/content/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "helper_kit/BaseAudioManager2D.h"
#include "helper_kit/FoundOnce.h"
#include "helper_kit/HelperFunctionsFormat.h"

namespace game {

PF_DEFINE_COMPONENT(LeaderboardElement) {
  type.Field("m_textName", &LeaderboardElement::m_textName);
  type.Field("m_textRank", &LeaderboardElement::m_textRank);
  type.Field("m_textScore", &LeaderboardElement::m_textScore);
  type.Field("m_enableWhenPlayer", &LeaderboardElement::m_enableWhenPlayer);
  type.Field("m_animator", &LeaderboardElement::m_animator);
  type.Field("m_countryIcon", &LeaderboardElement::m_countryIcon);
  type.Field("m_countrySprites", &LeaderboardElement::m_countrySprites);
  type.Field("m_scoreLerpSpeed", &LeaderboardElement::m_scoreLerpSpeed);
}

std::string LeaderboardElement::FormatRank(int rank) {
  return "#" + helperkit::HelperFunctionsFormat::FormatLongNumber(rank);
}

void LeaderboardElement::SetScoreText(int score) {
  if (engine::Text* text = m_textScore.Get()) {
    text->SetText(helperkit::HelperFunctionsFormat::FormatLongNumber(score));
  }
}

void LeaderboardElement::Create(const std::string& name, int rank, int score, engine::Random& random) {
  if (engine::GameObject* marks = m_enableWhenPlayer.Get()) {
    marks->SetActive(false);
  }
  if (engine::Text* text = m_textName.Get()) {
    text->SetText(name);
  }
  if (engine::Text* text = m_textRank.Get()) {
    text->SetText(FormatRank(rank));
  }
  // Every row shows its score: a ranking of names alone says nothing about how far the player
  // is from the next place.
  SetScoreText(score);
  if (engine::Text* text = m_textScore.Get()) {
    text->GetGameObject().SetActive(true);
  }
  m_score = score;
  m_rank = rank;
  m_pendingAnimation = false;
  // A single flag takes index 0 without a draw, so such a row leaves the shared random sequence
  // where it was.
  if (engine::Image* flag = m_countryIcon.Get(); flag != nullptr && !m_countrySprites.empty()) {
    const int count = static_cast<int>(m_countrySprites.size());
    const int index = count > 1 ? random.Range(0, count - 1) : 0;
    flag->SetSprite(m_countrySprites[static_cast<size_t>(index)]);
  }
}

// Leaves the rank and its text as Create set them.
void LeaderboardElement::SetAsPlayer(int score) {
  if (engine::GameObject* marks = m_enableWhenPlayer.Get()) {
    marks->SetActive(true);
  }
  if (engine::Text* text = m_textScore.Get()) {
    text->GetGameObject().SetActive(true);
  }
  if (engine::Text* text = m_textName.Get()) {
    text->SetText("YOU");
  }
  SetScoreText(score);
  m_score = score;
}

void LeaderboardElement::SetAsPlayerAnimated(int score, LeaderboardElement* playerElement) {
  SetAsPlayer(score);
  m_pendingAnimation = true;
  // Replacing the counters makes a repeated call start again from 0.
  m_scoreAnimator.emplace(0.0, true, m_scoreLerpSpeed, 0.001f);
  m_scoreAnimator->SetTargetValue(score);
  m_rankAnimator.emplace(0.0, true, m_scoreLerpSpeed, 0.001f);
  m_rankAnimator->SetTargetValue(m_rank);
  // SetAsPlayer has just written the final score; this hides it until Update writes the first
  // counted value.
  if (engine::Text* text = m_textScore.Get()) {
    text->SetText("0");
  }
  m_playerElement = playerElement;
}

void LeaderboardElement::Update() {
  // The counters exist only after SetAsPlayerAnimated, so an ordinary row stops here and keeps the
  // texts Create gave it.
  if (!m_scoreAnimator || !m_rankAnimator) {
    return;
  }
  m_scoreAnimator->Update();
  m_rankAnimator->Update();
  // The cast drops the fraction: a counter at 41.9 shows 41.
  SetScoreText(static_cast<int>(m_scoreAnimator->GetCurrentValue()));
  if (engine::Text* text = m_textRank.Get()) {
    text->SetText(FormatRank(static_cast<int>(m_rankAnimator->GetCurrentValue())));
  }
  // The score counter alone decides when the count-up is over. The counters stay in place
  // afterwards, so clearing m_pendingAnimation is what keeps this branch from running again on the
  // next frame.
  if (m_scoreAnimator->IsDone() && m_pendingAnimation) {
    m_pendingAnimation = false;
    if (engine::Text* text = m_textRank.Get()) {
      text->SetText(FormatRank(m_rank));
    }
    if (engine::Animator* animator = m_animator.Get()) {
      animator->SetBool("triggered", true);
    } else {
      // No row animation authored: its two timeline steps happen at once.
      AnimPlaySound();
      // Comes last because it deactivates this row's own object.
      EndAnimation();
    }
  }
}

void LeaderboardElement::AnimPlaySound() {
  if (helperkit::BaseAudioManager2D* audio =
          helperkit::FoundOnce(m_audio, &helperkit::BaseAudioManager2D::InstanceBase)) {
    audio->PlaySound("leaderboard_jingle");
  }
}

void LeaderboardElement::EndAnimation() {
  // Without a list row to show, this row is still hidden.
  if (LeaderboardElement* row = m_playerElement.Get()) {
    row->GetGameObject().SetActive(true);
  }
  GetGameObject().SetActive(false);
}

// The strings must match the function names set on the animation's timeline; other events are
// ignored.
void LeaderboardElement::OnAnimationEvent(const engine::AnimationEvent& event) {
  if (event.functionName == "AnimPlaySound") {
    AnimPlaySound();
  } else if (event.functionName == "EndAnimation") {
    EndAnimation();
  }
}

}  // namespace game
