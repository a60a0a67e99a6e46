#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "helper_kit/skins/SkinObjectBase.h"

namespace helperkit {

/// Shows the equipped skin of one category wherever it is placed: each frame it makes sure an
/// instance of that skin's template sits under `m_skinParent`, replacing the previous one when the
/// equipped skin changed. Needs a SkinSystem (SkinSystem::Instance); without one it shows nothing.
/// Main thread only.
class SkinIngameObject : public engine::Component {
  PF_COMPONENT(SkinIngameObject, engine::Component)

 public:
  /// Shows `skinIndex`: nothing when it is already shown or there is no skin system. Otherwise destroys the
  /// current instance, instantiates the skin's template under `m_skinParent` (the scene root when unset),
  /// calls Create(m_materialIndex, false) on it and raises OnSkinChangedEvent with it. An index without a
  /// template leaves nothing shown.
  void ChangeSkin(int skinIndex);

  /// The instance shown now, or null.
  SkinObjectBase* GetSkin() const { return m_skin.Get(); }
  /// Skin index of the instance shown; -1 before the first.
  int GetCurrentSkinIndex() const { return m_currentSkinIndex; }
  /// Raised with each new instance. Subscribers pass themselves as owner.
  engine::Signal<SkinObjectBase*> OnSkinChangedEvent;

  void Update() override;

  /// Authored: category whose equipped skin is shown.
  int m_category = 0;
  /// Authored: material variant passed to Create.
  int m_materialIndex = 0;
  /// Authored: parent of the instance.
  engine::Ref<engine::Transform> m_skinParent;

 private:
  engine::Ref<SkinObjectBase> m_skin;
  int m_currentSkinIndex = -1;
};

}  // namespace helperkit
