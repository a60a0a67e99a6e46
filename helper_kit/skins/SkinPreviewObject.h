#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "helper_kit/skins/SkinObjectBase.h"

namespace engine {
class GameObject;
}

namespace helperkit {

/// The skin shop's three-dimensional preview: each frame, while it follows the shop, it shows the
/// skin selected in the shop (or the equipped skin of `m_category` when
/// `m_useEquippedSkinInSelection`) as a child of its own object, on the render layer
/// `m_layerName`. The skin system can make it show one skin of its choosing instead
/// (SetSkinPreviewToCustom). Needs a SkinSystem; without one it shows nothing. Main thread only.
class SkinPreviewObject : public engine::Component {
  PF_COMPONENT(SkinPreviewObject, engine::Component)

 public:
  /// Shows `skinIndex`: nothing when it is already shown or there is no skin system. Otherwise destroys the
  /// current instance, instantiates the skin's template as a child of this object, calls
  /// Create(m_materialIndex, true) and puts the instance and all its descendants on the layer named
  /// `m_layerName` (left as they are when the project has no such layer). An index without a template leaves
  /// nothing shown.
  void ChangeSkin(int skinIndex);
  /// Puts `object` and its descendants on `layer` (0-31), depth first.
  static void SetLayer(engine::GameObject& object, int layer);

  /// Whether the preview follows the shop at all (false while a custom skin is shown).
  bool GetUseSelectedSkin() const { return m_useSelectedSkin; }
  void SetUseSelectedSkin(bool use) { m_useSelectedSkin = use; }
  /// The instance shown now, or null.
  SkinObjectBase* GetSkin() const { return m_skin.Get(); }
  /// Skin index of the instance shown; -1 before the first.
  int GetCurrentSkinIndex() const { return m_currentSkinIndex; }

  void Update() override;

  /// Authored: category whose equipped skin is shown when `m_useEquippedSkinInSelection`.
  int m_category = 0;
  /// Authored: material variant passed to Create.
  int m_materialIndex = 0;
  /// Authored: render layer of the instance.
  std::string m_layerName;
  /// Authored: follow the equipped skin instead of the shop's selection.
  bool m_useEquippedSkinInSelection = false;

 private:
  engine::Ref<SkinObjectBase> m_skin;
  bool m_useSelectedSkin = true;
  int m_currentSkinIndex = -1;
};

}  // namespace helperkit
