#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// Fades and switches a whole UI subtree: its alpha multiplies down the tree (stopping at a group
/// that ignores its parents), and its interactable and blocks-raycasts switches apply to every
/// descendant (read by the pointer event system).
class CanvasGroup : public Component {
  PF_COMPONENT(CanvasGroup, Component)

 public:
  float GetAlpha() const { return m_alpha; }
  /// Kept within [0, 1].
  void SetAlpha(float alpha);
  bool GetInteractable() const { return m_interactable; }
  /// Sets the switch; the Selectables below show their new state at once.
  void SetInteractable(bool interactable);
  bool GetBlocksRaycasts() const { return m_blocksRaycasts; }
  void SetBlocksRaycasts(bool blocks) { m_blocksRaycasts = blocks; }
  bool GetIgnoreParentGroups() const { return m_ignoreParentGroups; }
  void SetIgnoreParentGroups(bool ignore) { m_ignoreParentGroups = ignore; }

  /// The product of the alphas of the enabled groups on `object` and its ancestors, up to and
  /// including the first that ignores its parents.
  static float EffectiveAlpha(const GameObject& object);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void RefreshSelectables();

  float m_alpha = 1.0f;
  bool m_interactable = true;
  bool m_blocksRaycasts = true;
  bool m_ignoreParentGroups = false;
};

}  // namespace engine
