#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Gradient.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/JsonParser.h"
#include "engine/content/ReadContext.h"
#include "engine/input/IInputBackend.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "helper_kit/EventManager.h"
#include "helper_kit/IEventListener.h"
#include "helper_kit/events/UIWindowStateEvent.h"
#include "helper_kit/ui/IPrivacyPolicySaveData.h"
#include "helper_kit/ui/UIManager.h"
#include "tests/support/EngineTest.h"

namespace pftest {

/// Input a test feeds frame by frame: each call queues changes applied at the start of the next
/// frame (the pointer is mouse button 0, which is also the first touch).
class UiTestInput final : public engine::IInputBackend {
 public:
  void Poll(engine::InputState& state, engine::AppEvents&, double, int64_t) override {
    for (auto& change : m_next) {
      change(state);
    }
    m_next.clear();
  }
  void Down(float x, float y) {
    m_next.push_back([x, y](engine::InputState& s) {
      s.SetMousePosition({x, y});
      s.SetMouseButton(0, true);
    });
  }
  void Move(float x, float y) {
    m_next.push_back([x, y](engine::InputState& s) { s.SetMousePosition({x, y}); });
  }
  void Up(float x, float y) {
    m_next.push_back([x, y](engine::InputState& s) {
      s.SetMousePosition({x, y});
      s.SetMouseButton(0, false);
    });
  }
  void Key(engine::KeyCode key, bool down) {
    m_next.push_back([key, down](engine::InputState& s) { s.SetKey(key, down); });
  }

 private:
  std::vector<std::function<void(engine::InputState&)>> m_next;
};

/// A gradient read from its content form, `{"colorKeys": [[r, g, b, t], ...], "alphaKeys": [[a, t], ...]}`.
inline engine::Gradient UiTestGradient(std::string_view json) {
  engine::Gradient gradient;
  std::vector<std::string> errors;
  engine::ReadContext ctx("test", &errors, nullptr);
  engine::FieldCodec<engine::Gradient>::Read(gradient, *engine::ParseJson(json), ctx);
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0]);
  return gradient;
}

/// A consent store in memory.
class UiTestConsentStore final : public helperkit::IPrivacyPolicySaveData {
 public:
  bool advertising = false;
  bool analytics = false;
  bool seen = false;
  int saves = 0;
  bool HasUserConsentAdvertising() const override { return advertising; }
  bool HasUserConsentAnalytics() const override { return analytics; }
  void SetHasUserConsentAdvertising(bool on) override { advertising = on; }
  void SetHasUserConsentAnalytics(bool on) override { analytics = on; }
  bool HasSeenPrivacyPolicy() const override { return seen; }
  void SetHasSeenPrivacyPolicy(bool on) override { seen = on; }
  void Save() override { ++saves; }
};

/// Window state events as they arrive.
class UiTestWindowEvents final : public helperkit::IEventListener {
 public:
  struct Seen {
    bool isOpening;
    bool soundsEnabled;
    std::string windowName;
    bool hasWindow;
  };
  void OnEvent(const helperkit::BaseEvent& e) override {
    if (e.id == helperkit::UIWindowStateEvent::ID) {
      const auto& w = static_cast<const helperkit::UIWindowStateEvent&>(e);
      events.push_back({w.isOpening, w.soundsEnabled, w.windowName, w.window.Get() != nullptr});
      if (onEvent) {
        onEvent();
      }
    }
  }
  std::vector<Seen> events;
  /// Called after each event is recorded.
  std::function<void()> onEvent;
};

/// The game's layer numbers as the tests use them.
enum UiTestLayer : int {
  kUiBlackBackground = -1,
  kUiDefault = 0,
  kUiPopup = 1,
  kUiMessageBox = 2,
  kUiPrivacyPolicy = 3,
  kUiDebug = 4,
};

/// An engine with a 1280 x 720 overlay canvas carrying a UI manager (not yet initialised) and one
/// child made before Init, plus helpers to build element templates.
class UiTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    helperkit::EventManager::Reset();
    helperkit::EventManager::AddListener(&m_windowEvents, helperkit::UIWindowStateEvent::ID);
    auto input = std::make_unique<UiTestInput>();
    m_input = input.get();
    GetEngine().SetInputBackend(std::move(input));

    auto canvas = std::make_shared<engine::Template>();
    engine::GameObject* root = canvas->Own(RectPrototype("Canvas"));
    root->AddComponent<engine::Canvas>();
    root->AddComponent<helperkit::UIManager>();
    engine::GameObject* existing = canvas->Own(RectPrototype("Existing"));
    existing->GetTransform().SetParent(&root->GetTransform(), false);
    m_canvasTemplate = canvas;
    MakeCanvas();
  }
  /// A new canvas with its manager (the one the fixture then uses).
  helperkit::UIManager& MakeCanvas() {
    engine::GameObject* live = engine::Instantiate(*m_canvasTemplate);
    m_manager = live->GetComponent<helperkit::UIManager>();
    live->GetComponent<engine::Canvas>()->UpdateLayout();
    return *m_manager;
  }
  void TearDown() override {
    helperkit::EventManager::Reset();
    EngineTest::TearDown();
  }

  /// Loads templates from the shipped content and opens addresses through an opener that records
  /// them (returned; it lives as long as the engine).
  engine::RecordingUrlOpener& UseShippedContent() {
    GetEngine().SetAssets(std::make_shared<engine::AssetDatabase>(std::string(PF_SOURCE_DIR) + "/content"));
    auto opener = std::make_unique<engine::RecordingUrlOpener>();
    engine::RecordingUrlOpener& recording = *opener;
    GetEngine().SetUrlOpener(std::move(opener));
    return recording;
  }

  /// Init with the game's layers.
  void InitManager(helperkit::IPrivacyPolicySaveData* store = nullptr) {
    Manager().Init(store, nullptr, kUiMessageBox, kUiPopup, kUiBlackBackground, kUiDebug, kUiPrivacyPolicy);
  }

  static std::unique_ptr<engine::GameObject> RectPrototype(const std::string& name) {
    return engine::GameObject::CreatePrototype(name, &engine::RectTransform::StaticType());
  }
  static engine::RectTransform& Rect(engine::GameObject& object) {
    return static_cast<engine::RectTransform&>(object.GetTransform());
  }

  /// A template `name` whose 400 x 300 centred root carries a component of type `T` (a UIElement)
  /// and a child "Button" with a button; `configure` may change the root before it is used.
  template <typename T>
  std::shared_ptr<engine::Template> ElementTemplate(
      const std::string& name, const std::function<void(engine::GameObject&, T&)>& configure = {}) {
    auto templ = std::make_shared<engine::Template>();
    engine::GameObject* root = templ->Own(RectPrototype(name));
    Rect(*root).SetSizeDelta({400, 300});
    auto* element = static_cast<T*>(root->AddComponent(T::StaticType()));
    engine::GameObject* button = templ->Own(RectPrototype("Button"));
    button->GetTransform().SetParent(&root->GetTransform(), false);
    button->AddComponent<engine::Button>();
    if (configure) {
      configure(*root, *element);
    }
    return templ;
  }

  /// Names of the element parent's children, in order.
  std::vector<std::string> ChildNames() const {
    std::vector<std::string> names;
    for (const engine::Transform* child : m_manager->GetParentOfElements()->GetChildren()) {
      names.push_back(child->GetGameObject().GetName());
    }
    return names;
  }
  static bool ButtonInteractable(const helperkit::UIElement& element) {
    const auto* button = element.GetComponentInChildren<engine::Button>(true);
    return button != nullptr && button->GetInteractableSelf();
  }

  helperkit::UIManager& Manager() { return *m_manager; }
  UiTestInput& Input() { return *m_input; }
  UiTestWindowEvents& WindowEvents() { return m_windowEvents; }

 private:
  helperkit::UIManager* m_manager = nullptr;
  UiTestInput* m_input = nullptr;
  UiTestWindowEvents m_windowEvents;
  std::shared_ptr<engine::Template> m_canvasTemplate;
};

}  // namespace pftest
