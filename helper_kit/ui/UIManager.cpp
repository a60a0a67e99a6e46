/*
 * Creates UI elements from templates under one parent, keeps them ordered by layer, and closes
 * them by destroying them or only switching them off. Init has to run first, since it picks the
 * parent and the index of the first managed child. Elements enter through AddUIElement or, for one
 * per name, ActivateUniqueUIElement, and are closed through RemoveInternal; these paths report to
 * OnElementStateChanged, which counts pop-ups to show or hide the dimming background. The child
 * list decides order and blocking, while the name map serves lookups and can hold fewer elements
 * than there are children.
 */
#include "helper_kit/ui/UIManager.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "helper_kit/EventManager.h"
#include "helper_kit/KitAssert.h"
#include "helper_kit/events/MessageBoxEvent.h"
#include "helper_kit/ui/IPrivacyPolicySaveData.h"
#include "helper_kit/ui/UIPrivacyPolicy.h"
#include "helper_kit/ui/UIPrivacyPolicyBanner.h"

namespace helperkit {

PF_DEFINE_COMPONENT(UIManager) {
  type.Field("m_messageBoxPrefab", &UIManager::m_messageBoxPrefab);
  type.Field("m_privacyPolicyPrefab", &UIManager::m_privacyPolicyPrefab);
  type.Field("m_privacyPolicyBannerPrefab", &UIManager::m_privacyPolicyBannerPrefab);
  type.Field("m_blackBackgroundPrefab", &UIManager::m_blackBackgroundPrefab);
  type.Field("m_safeAreaChild", &UIManager::m_safeAreaChild);
}

engine::Ref<UIManager> UIManager::s_instance;

void UIManager::Awake() {
  m_numOpenMessageBoxes = 0;
}

void UIManager::OnDestroy() {
  // Destroying some other instance must not clear the reference to the one that ran Init.
  if (s_instance.Get() == this) {
    s_instance.Reset();
  }
}

void UIManager::Init(IPrivacyPolicySaveData* privacyPolicySaveData,
                     IPrivacyPolicyIsIngame* privacyPolicyIsIngame, int messageBoxLayer, int popupWindowLayer,
                     int blackBackgroundLayer, int debugUILayer, int privacyPolicyLayer) {
  KitAssert::Check(s_instance.Get() == nullptr, "one UI manager");
  s_instance = this;
  m_canvas = GetComponent<engine::Canvas>();
  if (engine::SafeArea* safeArea = m_safeAreaChild.Get()) {
    m_parentOfElements = &safeArea->GetTransform();
  } else if (engine::Canvas* canvas = m_canvas.Get()) {
    m_parentOfElements = &canvas->GetTransform();
  } else {
    engine::Log::Error("UI manager without a canvas");
    m_parentOfElements = &GetTransform();
  }
  engine::SceneManager::Get().ActiveSceneChanged().Add(
      this, [this](engine::Scene*, engine::Scene*) { OnActiveSceneChanged(); });
  // Children already present are not managed. With 3 of them, every walk over the children starts
  // at index 3 and sorting never places an element before that index.
  m_startChildIndex = m_parentOfElements->GetChildCount();
  m_privacyPolicySaveData = privacyPolicySaveData;
  m_messageBoxLayer = messageBoxLayer;
  m_popupWindowLayer = popupWindowLayer;
  m_blackBackgroundLayer = blackBackgroundLayer;
  m_debugUILayer = debugUILayer;
  m_privacyPolicyLayer = privacyPolicyLayer;

  // Without a policy template there is no window to wait for, so the policy counts as done at
  // once. The return also skips the banner.
  if (!m_privacyPolicyPrefab) {
    engine::Log::Warning("No privacy policy prefab assigned!");
    m_isPrivacyPolicyDone = true;
    return;
  }
  // Both consents are required, and a null save object counts as none given, so the welcome window
  // opens in that case too.
  const bool consentsGiven = m_privacyPolicySaveData != nullptr &&
                             m_privacyPolicySaveData->HasUserConsentAdvertising() &&
                             m_privacyPolicySaveData->HasUserConsentAnalytics();
  if (consentsGiven) {
    m_isPrivacyPolicyDone = true;
  } else {
    ShowPrivacyPolicy(false, PrivacyPolicyState::Welcome);
  }
  // The banner is made even when every consent was given: it stays hidden then, and shows once a
  // consent is withdrawn in this run.
  if (m_privacyPolicyBannerPrefab) {
    auto* banner = dynamic_cast<UIPrivacyPolicyBanner*>(
        AddUIElement(m_privacyPolicyBannerPrefab.get(), UILifeTime::Permanent, false, m_privacyPolicyLayer));
    m_privacyPolicyBanner = banner;
    if (banner != nullptr) {
      banner->Create(privacyPolicyIsIngame, privacyPolicySaveData);
    }
  } else if (!consentsGiven) {
    // A missing banner is an error only while a consent is outstanding, and not when the window
    // template has m_singleState set.
    const UIPrivacyPolicy* window = m_privacyPolicyPrefab->GetComponent<UIPrivacyPolicy>();
    if (window == nullptr || !window->m_singleState) {
      engine::Log::Error("No privacy policy banner prefab set.");
    }
  }
}

// Opens the window as a unique element, so a window that still exists is reused, and then passes
// it the save data and the state. If the element cannot be made or is not a UIPrivacyPolicy, the
// result is null and m_privacyPolicy is empty as well.
UIPrivacyPolicy* UIManager::ShowPrivacyPolicy(bool forceShow, PrivacyPolicyState state) {
  auto* window = dynamic_cast<UIPrivacyPolicy*>(ActivateUniqueUIElement(
      m_privacyPolicyPrefab.get(), UILifeTime::Permanent, false, m_privacyPolicyLayer));
  m_privacyPolicy = window;
  if (window != nullptr) {
    window->Enable(m_privacyPolicySaveData, forceShow, state);
  }
  return window;
}

bool UIManager::IsPrivacyPolicyWindowActive() const {
  const UIPrivacyPolicy* window = m_privacyPolicy.Get();
  return window != nullptr && window->IsActiveAndEnabled();
}

void UIManager::Update() {
  // The flag is set once a window that was shown is no longer active. The null test keeps a window
  // that was never made from counting as finished.
  if (!m_isPrivacyPolicyDone && m_privacyPolicy.Get() != nullptr && !IsPrivacyPolicyWindowActive()) {
    m_isPrivacyPolicyDone = true;
  }
}

// Takes x and y from the anchored position and z from the local position, because an anchored
// position has only two components. A root that is not a RectTransform gives 0 for x and y but
// keeps its z.
engine::Vector3 UIManager::TemplateAnchoredPosition(const engine::Template& prefab) {
  if (prefab.Root() == nullptr) {
    return {};
  }
  const engine::Transform& transform = prefab.Root()->GetTransform();
  const auto* rect = dynamic_cast<const engine::RectTransform*>(&transform);
  const engine::Vector2 anchored = rect != nullptr ? rect->GetAnchoredPosition() : engine::Vector2();
  return {anchored.x, anchored.y, transform.GetLocalPosition().z};
}

UIElement* UIManager::AddUIElement(const engine::Template* prefab, UILifeTime lifeTime,
                                   bool bSetOtherElementsNonInteractable, int layer) {
  const engine::Vector3 position = prefab != nullptr ? TemplateAnchoredPosition(*prefab) : engine::Vector3();
  return AddUIElement(prefab, lifeTime, position, bSetOtherElementsNonInteractable, layer);
}

UIElement* UIManager::AddUIElement(const engine::Template* prefab, UILifeTime lifeTime,
                                   engine::Vector3 anchoredPosition, bool bSetOtherElementsNonInteractable,
                                   int layer) {
  UIElement* element = AddUIElementInternal(prefab, lifeTime, anchoredPosition,
                                            bSetOtherElementsNonInteractable, layer, false);
  if (element != nullptr) {
    OnElementStateChanged(element, true);
  }
  return element;
}

// Checks everything before instantiating, so a refusal leaves no stray object behind. It does not
// report the opening; both callers do that themselves once they have the element, so each opening
// is counted once.
UIElement* UIManager::AddUIElementInternal(const engine::Template* prefab, UILifeTime lifeTime,
                                           engine::Vector3 anchoredPosition,
                                           bool bSetOtherElementsNonInteractable, int layer, bool isUnique) {
  engine::Transform* parent = m_parentOfElements.Get();
  if (parent == nullptr) {
    engine::Log::Error("UI manager used before Init");
    return nullptr;
  }
  if (prefab == nullptr || prefab->Root() == nullptr) {
    engine::Log::Error("UI element template missing");
    return nullptr;
  }
  if (prefab->GetComponent<UIElement>() == nullptr) {
    engine::Log::Error("UI element template without a UIElement: " + prefab->GetName());
    return nullptr;
  }
  engine::GameObject* object = engine::Instantiate(*prefab, parent);
  object->GetTransform().SetAsLastSibling();
  auto* element = object->GetComponent<UIElement>();
  const std::string& name = prefab->GetName();
  element->Construct(name, lifeTime, layer, isUnique);
  if (auto* rect = dynamic_cast<engine::RectTransform*>(&object->GetTransform())) {
    rect->SetAnchoredPosition(engine::Vector2(anchoredPosition.x, anchoredPosition.y));
  }
  // The anchored position covers only x and y. The local position is read back after it was set,
  // so that writing z does not undo it.
  engine::Vector3 local = object->GetTransform().GetLocalPosition();
  local.z = anchoredPosition.z;
  object->GetTransform().SetLocalPosition(local);
  // An entry whose element was destroyed by other code counts as no entry, or the name could
  // never be found again.
  std::erase_if(m_elementMap,
                [&](const auto& entry) { return entry.first == name && entry.second.Get() == nullptr; });
  // The first live element of a name keeps the entry. A second one from the same template exists
  // only as a child, so GetUIElement goes on returning the first and GetAllUIElements leaves the
  // second out.
  if (std::none_of(m_elementMap.begin(), m_elementMap.end(),
                   [&](const auto& entry) { return entry.first == name; })) {
    m_elementMap.emplace_back(name, element);
  }
  UpdateSiblingIndex(element);
  if (bSetOtherElementsNonInteractable) {
    // The index has to be read after sorting, because it is the exclusive end of the range of
    // elements to block.
    SetElementsNonInteractable(element, object->GetTransform().GetSiblingIndex());
  }
  return element;
}

UIElement* UIManager::ActivateUniqueUIElement(const engine::Template* prefab, UILifeTime lifeTime,
                                              bool bSetOtherElementsNonInteractable, int layer) {
  if (prefab == nullptr || prefab->Root() == nullptr) {
    engine::Log::Error("UI element template missing");
    return nullptr;
  }
  const std::string& name = prefab->GetName();
  UIElement* element = GetUIElement(name);
  bool justAdded = false;
  if (element != nullptr) {
    // Read before the element is changed below. One that is already open must not be counted
    // again, while a closing one was already counted down when its closing began: a count of 1
    // fell to 0 then, and reopening has to bring it back to 1.
    const bool wasShowing = element->IsActiveAndEnabled() && !element->IsClosing();
    element->Construct(name, lifeTime, layer, true);
    // Off and on again restarts its opening behaviour (a window's opening animation).
    element->GetGameObject().SetActive(false);
    element->GetGameObject().SetActive(true);
    element->SetInteractable(true);
    if (!wasShowing) {
      OnElementStateChanged(element, true);
    }
  } else {
    element = AddUIElementInternal(prefab, lifeTime, TemplateAnchoredPosition(*prefab),
                                   bSetOtherElementsNonInteractable, layer, true);
    if (element == nullptr) {
      return nullptr;
    }
    justAdded = true;
    OnElementStateChanged(element, true);
  }
  // A reused element may have been given another layer and must come to the front of it before its
  // index is used for blocking.
  UpdateSiblingIndex(element);
  if (bSetOtherElementsNonInteractable) {
    SetElementsNonInteractable(element, element->GetTransform().GetSiblingIndex());
  }
  OnUniqueElementActivated(element, lifeTime, justAdded);
  return element;
}

void UIManager::OnUniqueElementActivated(UIElement* /*element*/, UILifeTime /*lifeTime*/,
                                         bool /*justAdded*/) {}

UIElement* UIManager::FindInMap(const std::string& name) const {
  for (const auto& [key, element] : m_elementMap) {
    if (key == name) {
      return element.Get();
    }
  }
  return nullptr;
}

UIElement* UIManager::GetUIElement(const std::string& name) const {
  UIElement* element = FindInMap(name);
  return element != nullptr && !element->GetRemoved() ? element : nullptr;
}

void UIManager::EraseMapEntryIfHolds(const std::string& name, const UIElement* element) {
  // A second element made from the same template is not in the map: removing it must leave the
  // entry of the first one alone. An entry whose element is gone is stale and goes too.
  std::erase_if(m_elementMap, [&](const auto& entry) {
    return entry.first == name && (entry.second.Get() == element || entry.second.Get() == nullptr);
  });
}

// The guards make a repeated call harmless to the pop-up count, which would otherwise drop twice
// for one opening.
void UIManager::DeactivateUIElement(UIElement* element) {
  if (element == nullptr || !element->GetGameObject().IsActiveSelf() || element->IsClosing()) {
    return;
  }
  RemoveInternal(element, FinalAction::DisableSelf);
}

void UIManager::RemoveUIElement(UIElement* element) {
  if (element == nullptr || element->GetRemoved()) {
    return;
  }
  // The entry goes before the closing starts, so a new element of the same name can take it while
  // this one is still on its way out. The removed flag then stops a second call at the guard
  // above.
  EraseMapEntryIfHolds(element->GetName(), element);
  element->SetRemoved(true);
  RemoveInternal(element, FinalAction::DestroySelf);
}

void UIManager::CloseUIElement(UIElement* element) {
  if (element == nullptr) {
    return;
  }
  // A unique element is only switched off, so the next activation can reuse it; any other is
  // destroyed.
  if (element->IsUnique()) {
    DeactivateUIElement(element);
  } else {
    RemoveUIElement(element);
  }
}

// Goes through the map and not the children, so the result includes inactive unique elements but
// not a second element of the same name.
std::vector<UIElement*> UIManager::GetAllUIElements(int layer,
                                                    const std::vector<UIElement*>& ignoreElements) const {
  std::vector<UIElement*> result;
  for (const auto& entry : m_elementMap) {
    UIElement* element = entry.second.Get();
    if (element != nullptr && element->GetLayer() == layer &&
        std::find(ignoreElements.begin(), ignoreElements.end(), element) == ignoreElements.end()) {
      result.push_back(element);
    }
  }
  return result;
}

void UIManager::CloseAllUIElements(int layer, const std::vector<UIElement*>& ignoreElements) {
  // Closing edits the map, so walk a snapshot; each element is looked up again before use.
  std::vector<engine::Ref<UIElement>> elements;
  for (UIElement* element : GetAllUIElements(layer, ignoreElements)) {
    elements.emplace_back(element);
  }
  for (const engine::Ref<UIElement>& element : elements) {
    // A reference whose element has gone in the meantime gives null, which CloseUIElement ignores.
    CloseUIElement(element.Get());
  }
}

UIElement* UIManager::ElementAtChild(int childIndex) const {
  engine::Transform* parent = m_parentOfElements.Get();
  engine::Transform* child = parent != nullptr ? parent->GetChild(childIndex) : nullptr;
  return child != nullptr ? child->GetComponent<UIElement>() : nullptr;
}

// Sorts the managed children by layer, keeping their present order within a layer, and then moves
// the given element to the end of its own layer, so that what was opened last is in front.
void UIManager::UpdateSiblingIndex(UIElement* element) {
  engine::Transform* parent = m_parentOfElements.Get();
  if (parent == nullptr || element == nullptr) {
    return;
  }
  std::vector<UIElement*> elements;
  for (int p = m_startChildIndex; p < parent->GetChildCount(); ++p) {
    if (UIElement* child = ElementAtChild(p)) {
      // Positions are recorded before anything moves, since moving one child shifts the indices of
      // others.
      child->SetPrevIndex(p);
      elements.push_back(child);
    }
  }
  std::stable_sort(elements.begin(), elements.end(), [](const UIElement* a, const UIElement* b) {
    if (a->GetLayer() != b->GetLayer()) {
      return a->GetLayer() < b->GetLayer();
    }
    return a->GetPrevIndex() < b->GetPrevIndex();
  });
  // Going upwards, each move takes a child from its slot or from further down, so those already
  // placed stay put. Children without a UIElement end up behind the sorted ones.
  for (size_t i = 0; i < elements.size(); ++i) {
    elements[i]->GetTransform().SetSiblingIndex(m_startChildIndex + static_cast<int>(i));
  }
  auto it = std::find(elements.begin(), elements.end(), element);
  if (it == elements.end()) {
    return;
  }
  const size_t k = static_cast<size_t>(it - elements.begin());
  // With a start index of 2 and X and Y on layer 0 and Z on layer 5 at 2, 3 and 4, reopening X
  // finds Z at q = 2 and moves X to 2 + 2 - 1 = 3. The order becomes Y, X, Z.
  for (size_t q = k + 1; q < elements.size(); ++q) {
    if (elements[q]->GetLayer() > element->GetLayer()) {
      // Directly below the first element of a higher layer (moving down the list shifts it by one).
      element->GetTransform().SetSiblingIndex(std::max(0, m_startChildIndex + static_cast<int>(q) - 1));
      return;
    }
  }
  element->GetTransform().SetAsLastSibling();
}

// Blocks the active elements from the first managed child up to, but not including, `end`. The
// mark on the new element is what later makes RemoveInternal give input back.
void UIManager::SetElementsNonInteractable(UIElement* newElement, int end) {
  if (newElement == nullptr) {
    return;
  }
  newElement->SetHasDisabledOthers(true);
  for (int p = m_startChildIndex; p < end; ++p) {
    UIElement* element = ElementAtChild(p);
    if (element != nullptr && element != newElement && element->GetGameObject().IsActiveSelf()) {
      element->SetInteractable(false);
    }
  }
}

// Starts the closing, reports it, and gives input back if the element had blocked others. The walk
// goes down from its old position and stops after the first open element that blocks others
// itself. With A at the bottom, then B and C both blocking, closing C frees B only; A stays
// blocked until B closes.
void UIManager::RemoveInternal(UIElement* element, FinalAction finalAction) {
  if (element == nullptr) {
    return;
  }
  // Read before closing: an element without an animation may deactivate itself at once.
  const int position = element->GetTransform().GetSiblingIndex();
  element->SetInteractable(false);
  element->StartClose(finalAction);
  OnElementStateChanged(element, false);
  if (!element->HasDisabledOthers()) {
    return;
  }
  for (int p = position - 1; p >= m_startChildIndex; --p) {
    UIElement* below = ElementAtChild(p);
    if (below == nullptr || !below->GetGameObject().IsActiveSelf() || below->GetRemoved() ||
        below->IsClosing()) {
      continue;
    }
    below->SetInteractable(true);
    if (below->HasDisabledOthers()) {
      break;  // it still blocks the elements below it
    }
  }
}

void UIManager::OnElementStateChanged(UIElement* element, bool isOpening) {
  if (element == nullptr) {
    return;
  }
  // The banner is left out by name, so it never dims the screen, whatever its layer.
  if (m_privacyPolicyBannerPrefab && element->GetName() == m_privacyPolicyBannerPrefab->GetName()) {
    return;
  }
  // Counted layers run from m_popupWindowLayer up to, but not including, m_debugUILayer: with 10
  // and 20, layer 10 counts and layer 20 does not. The background's own layer has to lie outside
  // this range, or showing it would raise the count to 2 and closing the pop-up would leave 1, so
  // it would never be hidden.
  if (element->GetLayer() < m_popupWindowLayer || element->GetLayer() >= m_debugUILayer) {
    return;
  }
  if (isOpening) {
    m_popupWindowCount += 1;
    // Only the step from 0 to 1 brings up the background; further pop-ups share it.
    if (m_popupWindowCount == 1 && m_blackBackgroundPrefab) {
      m_blackBackground = dynamic_cast<UIEmptyElement*>(ActivateUniqueUIElement(
          m_blackBackgroundPrefab.get(), UILifeTime::Permanent, false, m_blackBackgroundLayer));
    }
    return;
  }
  m_popupWindowCount -= 1;
  if (m_popupWindowCount == 0 && m_blackBackgroundPrefab) {
    // This only switches the background off. It is a unique element, so the next first pop-up
    // finds it again by name.
    DeactivateUIElement(m_blackBackground.Get());
    m_blackBackground.Reset();
  }
  // A closing without a counted opening is set back to 0, so that the next opening reaches exactly
  // 1 and shows the background.
  if (m_popupWindowCount < 0) {
    engine::Log::Error("popup window count < 0");
    m_popupWindowCount = 0;
  }
}

// Each box is a separate, non-unique element that blocks those below it, so boxes can be stacked.
// The event is queued and the number raised only once a box exists.
UIMessageBox* UIManager::OpenMessageBox(const std::string& title, const std::string& message,
                                        int responseMask, MessageBoxResponse backButtonResponse,
                                        OnMessageBoxCallback callback, std::any userData, bool isError) {
  auto* box = dynamic_cast<UIMessageBox*>(
      AddUIElement(m_messageBoxPrefab.get(), UILifeTime::Permanent, true, m_messageBoxLayer));
  if (box == nullptr) {
    engine::Log::Error("no message box template");
    return nullptr;
  }
  box->SetTitle(title);
  box->SetMessage(message);
  box->SetResponseMask(responseMask);
  box->SetOnClickedCallback(std::move(callback));
  box->SetUserData(std::move(userData));
  box->SetBackButtonResponse(backButtonResponse);
  box->SetIsError(isError);
  EventManager::QueueEvent(std::make_unique<MessageBoxEvent>(true, isError, responseMask));
  m_numOpenMessageBoxes += 1;
  return box;
}

void UIManager::CloseMessageBox(UIMessageBox* messageBox) {
  // A box closed twice (or already removed another way) was counted down once already.
  if (messageBox == nullptr || messageBox->GetRemoved()) {
    return;
  }
  m_numOpenMessageBoxes -= 1;
  RemoveUIElement(messageBox);
  // The box is still read after its removal has begun, which relies on destruction not being
  // immediate.
  EventManager::QueueEvent(
      std::make_unique<MessageBoxEvent>(false, messageBox->GetIsError(), messageBox->GetResponseMask()));
}

void UIManager::OnActiveSceneChanged() {
  engine::Transform* parent = m_parentOfElements.Get();
  if (parent == nullptr) {
    return;
  }
  // Walking the children and not the map also reaches second elements of the same name. They are
  // destroyed directly, without going through StartClose.
  for (int p = m_startChildIndex; p < parent->GetChildCount(); ++p) {
    UIElement* element = ElementAtChild(p);
    if (element != nullptr && element->GetLifeTime() == UILifeTime::CurrentScene) {
      // Destroy takes effect at the end of the frame, so the walk still sees every child.
      engine::Destroy(&element->GetGameObject());
      EraseMapEntryIfHolds(element->GetName(), element);
    }
  }
}

}  // namespace helperkit
