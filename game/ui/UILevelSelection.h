#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "helper_kit/ui/UIWindow.h"

namespace game {

class AudioManager;
class UILevelElement;

/// Level selection: one tile per level template with its stars, locked past the first level not
/// yet won; a tap on an open tile plays that level again (and makes it the current level), a tap
/// on a locked one only plays the error sound. A locked bonus level is unlocked by the
/// advertisement on its tile instead.
///
/// Opened by the HUD through the game UI manager (unique, pop-up layer). The tiles are made once,
/// at creation, for the levels there are then; each opening refreshes them from the save data.
/// Main thread only.
class UILevelSelection : public helperkit::UIWindow {
  PF_COMPONENT(UILevelSelection, helperkit::UIWindow)

 public:
  /// What a tap on `element` does: nothing on a locked bonus level (its advertisement button acts),
  /// the error sound past the completed levels, else loads the level, stores it as the current
  /// level, saves and closes.
  void OnClickedLevelElement(UILevelElement& element);
  /// Closes the window through the game UI manager.
  void OnClickedClose();

  /// The tiles, by level index.
  const std::vector<engine::Ref<UILevelElement>>& GetElements() const { return m_elements; }
  int GetNumLevels() const { return m_numLevels; }

  // ---- Authored ----
  std::shared_ptr<engine::Template> m_elementPrefab;
  /// Parent of the tiles (the content of a scrolling area).
  engine::Ref<engine::RectTransform> m_content;
  engine::Ref<engine::Button> m_buttonClose;
  /// Optional: moved into the content after the tiles, as its last entry.
  engine::Ref<engine::GameObject> m_moveToLevelScrollViewLast;

  void Awake() override;
  void OnEnable() override;

 private:
  std::vector<engine::Ref<UILevelElement>> m_elements;
  int m_numLevels = 0;
  // Services found once, on first use (FoundOnce).
  mutable engine::Ref<AudioManager> m_audio;
};

}  // namespace game
