#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationClipCurve.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/content/DataAsset.h"

namespace engine {

/// An animation an Animator plays: curves over clip time bound to properties of the animator's
/// object and its descendants (AnimationClipCurve), and events. In content:
/// {"type": "AnimationClip", "m_name": "Open", "m_length": 0.3, "m_loop": false,
///  "m_curves": [...], "m_events": [{"time": 0.3, "functionName": "OnOpened"}]}.
/// Immutable once loaded; clips made in code are filled before use.
class AnimationClip : public DataAsset {
  PF_DATA_ASSET(AnimationClip, DataAsset)

 public:
  /// `m_name`, else the file name without folders.
  std::string GetName() const;
  void SetName(std::string name) { m_name = std::move(name); }
  /// Seconds: `m_length` when above 0, else the time of the last key or event.
  float GetLength() const;
  void SetLength(float seconds) { m_length = seconds; }
  bool IsLooping() const { return m_loop; }
  void SetLoop(bool loop) { m_loop = loop; }
  const std::vector<AnimationClipCurve>& GetCurves() const { return m_curves; }
  const std::vector<AnimationEvent>& GetEvents() const { return m_events; }
  /// Adds a curve for (path, type, property); false (nothing added) for a pair AnimationBinding
  /// does not know.
  bool AddCurve(std::string path, std::string type, std::string property, AnimationCurve curve);
  void AddEvent(AnimationEvent event) { m_events.push_back(std::move(event)); }

 private:
  std::string m_name;
  float m_length = 0.0f;
  bool m_loop = false;
  std::vector<AnimationClipCurve> m_curves;
  std::vector<AnimationEvent> m_events;
};

}  // namespace engine
