#pragma once

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SafeArea.h"
#include "helper_kit/ui/FinalAction.h"
#include "helper_kit/ui/MessageBoxResponse.h"
#include "helper_kit/ui/PrivacyPolicyState.h"
#include "helper_kit/ui/UIElement.h"
#include "helper_kit/ui/UIEmptyElement.h"
#include "helper_kit/ui/UILifeTime.h"
#include "helper_kit/ui/UIMessageBox.h"

namespace helperkit {

class IPrivacyPolicyIsIngame;
class IPrivacyPolicySaveData;
class UIPrivacyPolicy;
class UIPrivacyPolicyBanner;

/// The manager of every piece of screen UI that opens and closes: it instantiates element
/// templates (UIElement on their root) as children of one element parent, keeps those children
/// ordered by layer (higher layers above, getting the pointer first), makes lower elements
/// non-interactable while a blocking one is open and gives interactivity back when it closes,
/// counts open pop-ups to show a dimming background, removes scene-bound elements when the
/// active scene changes, and opens and closes message boxes.
///
/// A component on the UI canvas, registered by Init (once). Template names identify elements: an
/// element's object is named after its template, and the element map keeps at most one element
/// per name (the first one made, or the unique one). Children the element parent had before Init
/// are never moved or touched. Elements are handed out as pointers valid for the frame; keep them
/// as Refs. Main thread only.
class UIManager : public engine::Component {
  PF_COMPONENT(UIManager, engine::Component)

 public:
  /// The registered manager, or null.
  static UIManager* InstanceBase() { return s_instance.Get(); }

  /// Registers the manager: finds the canvas and the element parent, follows active-scene
  /// changes, remembers the consent store (which must outlive the manager) and the five layer
  /// numbers, and runs the start-up consent step (see IsPrivacyPolicyDone).
  virtual void Init(IPrivacyPolicySaveData* privacyPolicySaveData,
                    IPrivacyPolicyIsIngame* privacyPolicyIsIngame, int messageBoxLayer, int popupWindowLayer,
                    int blackBackgroundLayer, int debugUILayer, int privacyPolicyLayer);

  /// Opens the one consent window on `state` (reused if it exists; Permanent, consent layer).
  UIPrivacyPolicy* ShowPrivacyPolicy(bool forceShow, PrivacyPolicyState state);
  /// The consent window exists and is active and enabled.
  bool IsPrivacyPolicyWindowActive() const;

  /// A new instance of `prefab` at the template's own anchored position (see
  /// AddUIElementInternal), counted as opening. Null (with an error) for a missing template or
  /// one without a UIElement on its root.
  UIElement* AddUIElement(const engine::Template* prefab, UILifeTime lifeTime,
                          bool bSetOtherElementsNonInteractable, int layer);
  /// The same at `anchoredPosition` (x, y anchored, z the local depth).
  UIElement* AddUIElement(const engine::Template* prefab, UILifeTime lifeTime,
                          engine::Vector3 anchoredPosition, bool bSetOtherElementsNonInteractable, int layer);
  /// Instantiates `prefab` as the last child of the element parent, constructs it, places it,
  /// enters it in the map unless its name is taken, puts it on top of its layer and, if asked,
  /// makes the elements below it non-interactable. Not counted as opening.
  virtual UIElement* AddUIElementInternal(const engine::Template* prefab, UILifeTime lifeTime,
                                          engine::Vector3 anchoredPosition,
                                          bool bSetOtherElementsNonInteractable, int layer, bool isUnique);
  /// Opens the one instance of `prefab`, reusing it (re-activated, which restarts its opening)
  /// if it exists; an instance already showing is moved to the top of its layer without being
  /// counted again.
  UIElement* ActivateUniqueUIElement(const engine::Template* prefab, UILifeTime lifeTime,
                                     bool bSetOtherElementsNonInteractable, int layer);
  /// Hook at the end of ActivateUniqueUIElement (`justAdded`: a new instance was made). Does
  /// nothing here.
  virtual void OnUniqueElementActivated(UIElement* element, UILifeTime lifeTime, bool justAdded);

  /// The element made from the template named `name`, or null (none, or removed).
  UIElement* GetUIElement(const std::string& name) const;
  /// Closes a live, active element that is not closing with DisableSelf; it stays in the map for
  /// reuse.
  virtual void DeactivateUIElement(UIElement* element);
  /// Removes an element for good (its close ends with DestroySelf). Its map entry goes, if the
  /// entry is this element. An element already removed is left alone.
  virtual void RemoveUIElement(UIElement* element);
  /// DeactivateUIElement for unique elements, RemoveUIElement for the others.
  void CloseUIElement(UIElement* element);
  /// Every element in the map on `layer` and not in `ignoreElements`, in the map's order (the
  /// order the names were entered).
  std::vector<UIElement*> GetAllUIElements(int layer,
                                           const std::vector<UIElement*>& ignoreElements = {}) const;
  /// CloseUIElement on each of GetAllUIElements(layer, ignoreElements).
  void CloseAllUIElements(int layer, const std::vector<UIElement*>& ignoreElements = {});

  /// Orders the managed children by layer (ties keep their order) and brings `element` to the
  /// top of its layer.
  void UpdateSiblingIndex(UIElement* element);
  /// Marks `newElement` as disabling others and makes every active managed child below child
  /// position `end` (other than itself) non-interactable.
  void SetElementsNonInteractable(UIElement* newElement, int end);
  /// Closes `element` with `finalAction` and gives interactivity back to the elements below it,
  /// down to the nearest one that itself disabled others.
  virtual void RemoveInternal(UIElement* element, FinalAction finalAction);
  /// Pop-up counting and the dimming background, for elements on a counted layer (from the pop-up
  /// layer up to, not including, the debug layer; the consent banner is never counted).
  virtual void OnElementStateChanged(UIElement* element, bool isOpening);

  /// Opens a new message box on the message-box layer, blocking the elements below it, and
  /// announces it (MessageBoxEvent). Null when no message-box template is set.
  UIMessageBox* OpenMessageBox(const std::string& title, const std::string& message, int responseMask,
                               MessageBoxResponse backButtonResponse, OnMessageBoxCallback callback,
                               std::any userData, bool isError);
  /// Removes a message box (after its closing animation) and announces it. A box already
  /// removed (or gone) is left alone and not counted again.
  void CloseMessageBox(UIMessageBox* messageBox);

  /// The canvas on the manager's object (found by Init).
  engine::Canvas* GetCanvas() const { return m_canvas.Get(); }
  /// Message boxes opened and not yet closed.
  int GetNumOpenMessageBoxes() const { return m_numOpenMessageBoxes; }
  /// The start-up consent step is over.
  bool IsPrivacyPolicyDone() const { return m_isPrivacyPolicyDone; }
  /// Open elements on counted layers.
  int GetPopupWindowCount() const { return m_popupWindowCount; }
  /// The element parent (null before Init).
  engine::Transform* GetParentOfElements() const { return m_parentOfElements.Get(); }
  /// Children the element parent had at Init.
  int GetStartChildIndex() const { return m_startChildIndex; }

  /// Authored: the message-box template (UIMessageBox on its root).
  std::shared_ptr<engine::Template> m_messageBoxPrefab;
  /// Authored, may be empty: the consent window template (UIPrivacyPolicy).
  std::shared_ptr<engine::Template> m_privacyPolicyPrefab;
  /// Authored, may be empty: the consent banner template (UIPrivacyPolicyBanner).
  std::shared_ptr<engine::Template> m_privacyPolicyBannerPrefab;
  /// Authored, may be empty: the dimming background template (UIEmptyElement).
  std::shared_ptr<engine::Template> m_blackBackgroundPrefab;
  /// Authored, may be empty: when set, its object is the element parent.
  engine::Ref<engine::SafeArea> m_safeAreaChild;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  /// Elements on the manager's children from m_startChildIndex on, in child order (for derived
  /// managers).
  UIElement* ElementAtChild(int childIndex) const;

 private:
  void OnActiveSceneChanged();
  void EraseMapEntryIfHolds(const std::string& name, const UIElement* element);
  UIElement* FindInMap(const std::string& name) const;
  static engine::Vector3 TemplateAnchoredPosition(const engine::Template& prefab);

  static engine::Ref<UIManager> s_instance;

  engine::Ref<engine::Canvas> m_canvas;
  int m_numOpenMessageBoxes = 0;
  bool m_isPrivacyPolicyDone = false;
  int m_popupWindowCount = 0;
  engine::Ref<engine::Transform> m_parentOfElements;
  std::vector<std::pair<std::string, engine::Ref<UIElement>>> m_elementMap;
  engine::Ref<UIEmptyElement> m_blackBackground;
  engine::Ref<UIPrivacyPolicy> m_privacyPolicy;
  engine::Ref<UIPrivacyPolicyBanner> m_privacyPolicyBanner;
  int m_startChildIndex = 0;
  int m_messageBoxLayer = 0;
  int m_popupWindowLayer = 0;
  int m_blackBackgroundLayer = 0;
  int m_privacyPolicyLayer = 0;
  int m_debugUILayer = 0;
  IPrivacyPolicySaveData* m_privacyPolicySaveData = nullptr;
};

}  // namespace helperkit
