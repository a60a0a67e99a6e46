#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace helperkit {

/// A hidden switch: m_numClicks taps on its button, each within m_maxTimeBetweenClicks real
/// seconds of the one before, show or hide a debug object (which one, a derived class says in
/// FindObjToEnable). A tap that comes later than that only clears the count; the next tap starts
/// a new one. Put it on an object with a Button (an invisible one works: give its Image alpha 0).
/// Main thread only.
class UIDebugToggleBase : public engine::Component {
  PF_COMPONENT(UIDebugToggleBase, engine::Component)

 public:
  /// One tap (the button's click).
  void OnClicked();
  /// Clears the count and the time of the last tap.
  void ResetLogoClicks();
  /// Shows or hides the debug object (nothing without one).
  void SetObjEnabled(bool on);
  /// Whether the debug object is active (false without one).
  bool IsObjEnabled() const;

  int GetCountClicks() const { return m_countClicks; }

  /// Authored: taps that toggle the object.
  int m_numClicks = 5;
  /// Authored: the longest pause between two taps, real seconds.
  float m_maxTimeBetweenClicks = 0.5f;

  void Awake() override;
  void Start() override;

 protected:
  /// The object the switch shows and hides; null here.
  virtual engine::GameObject* FindObjToEnable() { return nullptr; }

 private:
  engine::Ref<engine::Button> m_button;
  int m_countClicks = 0;
  // Real seconds since start-up of the last counted tap; 0: none.
  float m_timeLastClick = 0.0f;
  engine::Ref<engine::GameObject> m_objToEnable;
};

}  // namespace helperkit
