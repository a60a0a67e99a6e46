#pragma once

#include <string>

#include "helper_kit/Timer.h"

namespace helperkit {

/// Animates a displayed number from its current value to a new target over a fixed duration
/// (score, coins, leaderboard rank), optionally rounded to whole numbers, and keeps the text of
/// the shown value ready. The animation runs on unscaled time, at most 1/60 s per frame.
///
/// A plain value owned by one component; the owner calls Update once per frame (that needs a
/// running engine). Main thread only.
class UINumberTextAnimator {
 public:
  /// All values 0, epsilon 0, Progress 1. Follow it with Reset.
  UINumberTextAnimator() = default;
  /// Reset(initialValue, isInteger, duration, epsilon).
  UINumberTextAnimator(double initialValue, bool isInteger, float duration, float epsilon);

  /// Idle at `initialValue` (target, shown and start value), with `duration` seconds per
  /// animation and `epsilon` as the closeness that counts as done. Text is rewritten by the
  /// next Update, not here.
  void Reset(double initialValue, bool isInteger, float duration, float epsilon);

  double GetTargetValue() const { return m_targetValue; }
  /// Starts a new animation of Duration seconds from the value shown now, unless `value` is
  /// (within the smallest positive float) the current target, which leaves a running animation
  /// untouched.
  void SetTargetValue(double value);

  /// The value shown now. Setting it moves the shown value without restarting anything.
  double GetCurrentValue() const { return m_currentValue; }
  void SetCurrentValue(double value) { m_currentValue = value; }
  /// Whether the shown value is rounded to whole numbers (halves to even).
  bool IsInteger() const { return m_isInteger; }
  void SetIsInteger(bool isInteger) { m_isInteger = isInteger; }
  /// Seconds one animation towards a new target takes.
  float GetDuration() const { return m_duration; }
  void SetDuration(float duration) { m_duration = duration; }
  /// The text of the shown value as of the last Update ("G" format, no group separators).
  const std::string& GetText() const { return m_text; }
  void SetText(std::string text) { m_text = std::move(text); }

  /// The shown value is within epsilon of the target.
  bool IsDone() const;
  /// The animation timer's progress, 0 to 1.
  float Progress() const { return m_timer.Progress(); }

  /// One animation frame: advances the timer by the unscaled frame time (at most 0.01666666 s),
  /// blends start and target by its progress, snaps to the target once done, rounds in integer
  /// mode and rewrites the text.
  void Update();

 private:
  std::string m_text;
  double m_targetValue = 0.0;
  double m_currentValue = 0.0;
  bool m_isInteger = false;
  float m_duration = 0.0f;
  float m_epsilon = 0.0f;
  double m_startValue = 0.0;
  Timer m_timer;
};

}  // namespace helperkit
