/*
 * Opens message boxes through the manager and checks what the opener's callback, the event bus and
 * the live buttons each get to see. Each test calls UseTemplate first, which puts the box template
 * on the manager and then initialises it, and Open after that. Answers land in the fixture's
 * members during the click or key press itself, whereas the checks on bus traffic first run
 * EventManager::Process and then read what the listener has recorded.
 */
#include "helper_kit/ui/UIMessageBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "helper_kit/events/MessageBoxEvent.h"
#include "helper_kit/events/UIMessageBoxClickedEvent.h"
#include "helper_kit/ui/UIManager.h"
#include "helper_kit/ui/UIWindowAnimationData.h"
#include "helper_kit/ui/UIWindowAnimator.h"
#include "tests/helper_kit/ui/UiTestSupport.h"

namespace {

using helperkit::MessageBoxResponse;

/// Message-box events and clicks as the bus delivers them.
class MessageBoxTestEvents final : public helperkit::IEventListener {
 public:
  // The id decides which static_cast is valid, so it is tested before any field is read. The
  // fields are copied out, and nothing keeps a reference to the event after the call.
  void OnEvent(const helperkit::BaseEvent& e) override {
    if (e.id == helperkit::MessageBoxEvent::ID) {
      const auto& m = static_cast<const helperkit::MessageBoxEvent&>(e);
      boxes.push_back({m.isOpening, m.isError, m.responseMask});
    } else if (e.id == helperkit::UIMessageBoxClickedEvent::ID) {
      clicks.push_back(static_cast<const helperkit::UIMessageBoxClickedEvent&>(e).response);
    }
  }
  struct Box {
    bool isOpening;
    bool isError;
    int mask;
  };
  // Both lists keep arrival order, and the tests rely on it when they index by position.
  std::vector<Box> boxes;
  std::vector<MessageBoxResponse> clicks;
};

/// A manager whose message-box template has a title, a message and four labelled buttons; with
/// `animated` the box closes over 0.5 s.
class UIMessageBoxTest : public pftest::UiTest {
 protected:
  // The manager is not initialised here, because the box template has to be in place first;
  // UseTemplate does both.
  void SetUp() override {
    pftest::UiTest::SetUp();
    helperkit::EventManager::AddListener(&m_events, helperkit::MessageBoxEvent::ID);
    helperkit::EventManager::AddListener(&m_events, helperkit::UIMessageBoxClickedEvent::ID);
  }
  void UseTemplate(bool animated) {
    auto templ = std::make_shared<engine::Template>();
    engine::GameObject* root = templ->Own(RectPrototype("MessageBox"));
    auto* box = root->AddComponent<helperkit::UIMessageBox>();
    auto text = [&](const std::string& name, engine::GameObject& parent) {
      engine::GameObject* object = templ->Own(RectPrototype(name));
      object->GetTransform().SetParent(&parent.GetTransform(), false);
      return object->AddComponent<engine::Text>();
    };
    box->m_textTitle = text("Title", *root);
    box->m_textMessage = text("Message", *root);
    // The order matters: button i belongs to bit i of the response mask. Mask 3 (1 + 2) therefore
    // shows OK and Cancel, and a click on m_buttons[3] answers No.
    for (const char* name : {"OK", "Cancel", "Yes", "No"}) {
      engine::GameObject* button = templ->Own(RectPrototype(name));
      button->GetTransform().SetParent(&root->GetTransform(), false);
      box->m_buttons.emplace_back(button->AddComponent<engine::Button>());
      // The label is a child of the button, where the first test looks it up after SetButtonText.
      text("Label", *button)->SetText(name);
    }
    if (animated) {
      box->m_animationType = helperkit::WndAnimationType::WindowAnimator;
      auto data = std::make_shared<helperkit::UIWindowAnimationData>();
      // Animation 0 is the opening, over at once, and animation 1 the closing. Indexing m_steps[0]
      // right after the resize relies on a default animation already having one step.
      data->m_animations.resize(2);
      data->m_animations[0].m_steps[0].duration = 0.0f;
      data->m_animations[1].m_steps[0].duration = 0.5f;
      root->AddComponent<helperkit::UIWindowAnimator>()->m_animationData = data;
    }
    Manager().m_messageBoxPrefab = templ;
    InitManager();
  }
  // The callback stores its answer in the fixture, and the 7 in the std::any must come back as an
  // int, or any_cast throws. The last argument turns the box's sounds off.
  helperkit::UIMessageBox* Open(int mask, MessageBoxResponse back = MessageBoxResponse::Yes) {
    return Manager().OpenMessageBox(
        "Title", "Message", mask, back,
        [this](MessageBoxResponse r, helperkit::UIMessageBox& box, const std::any& data) {
          m_answers.push_back(r);
          m_answeredBox = &box;
          m_userData = std::any_cast<int>(data);
        },
        std::any(7), false);
  }
  // Takes two frames: one in which the key is seen as down, and one in which it is seen as
  // released, so that the next call counts as a new press.
  void PressBack() {
    Input().Key(engine::KeyCode::Escape, true);
    RunFrames(1);
    Input().Key(engine::KeyCode::Escape, false);
    RunFrames(1);
  }
  // Reads the button's own active flag, which does not depend on whether its parents are active.
  static bool Shown(const helperkit::UIMessageBox& box, size_t i) {
    return box.m_buttons[i]->GetGameObject().IsActiveSelf();
  }

  MessageBoxTestEvents m_events;
  std::vector<MessageBoxResponse> m_answers;
  helperkit::UIMessageBox* m_answeredBox = nullptr;
  int m_userData = 0;
};

TEST_F(UIMessageBoxTest, OpeningSetsTheBoxUpAndAnnouncesIt) {
  UseTemplate(false);
  // An ordinary element that is there before the box, to show that an open box takes interactivity
  // away from the rest of the UI.
  helperkit::UIElement* hud =
      Manager().AddUIElement(ElementTemplate<helperkit::UIElement>("Hud").get(),
                             helperkit::UILifeTime::Permanent, false, pftest::kUiDefault);
  helperkit::UIMessageBox* box = Open(3);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetTitle(), "Title");
  EXPECT_EQ(box->GetMessage(), "Message");
  EXPECT_EQ(box->GetResponseMask(), 3);
  EXPECT_TRUE(Shown(*box, 0));
  EXPECT_TRUE(Shown(*box, 1));
  EXPECT_FALSE(Shown(*box, 2));
  EXPECT_FALSE(Shown(*box, 3));
  EXPECT_FALSE(box->GetSoundsEnabled());
  EXPECT_EQ(box->GetLayer(), pftest::kUiMessageBox);
  EXPECT_FALSE(ButtonInteractable(*hud));
  EXPECT_EQ(Manager().GetNumOpenMessageBoxes(), 1);
  box->SetButtonText(MessageBoxResponse::Cancel, "Not now");
  EXPECT_EQ(box->m_buttons[1]->GetComponentInChildren<engine::Text>(true)->GetText(), "Not now");

  helperkit::EventManager::Process(1.0f);
  ASSERT_EQ(m_events.boxes.size(), 1u);
  EXPECT_TRUE(m_events.boxes[0].isOpening);
  EXPECT_EQ(m_events.boxes[0].mask, 3);
  // Passes when no window event was recorded at all; if there was one, the latest must carry the
  // disabled sounds.
  EXPECT_TRUE(WindowEvents().events.empty() || !WindowEvents().events.back().soundsEnabled);
}

TEST_F(UIMessageBoxTest, ClicksReachTheOpenerAndTheBusEveryTime) {
  UseTemplate(false);
  helperkit::UIMessageBox* box =
      Open(static_cast<int>(MessageBoxResponse::Yes) | static_cast<int>(MessageBoxResponse::No));
  // A click does not close the box or use up its callback, so the same button can answer twice in
  // a row.
  box->m_buttons[3]->OnClick().Invoke();
  box->m_buttons[3]->OnClick().Invoke();
  EXPECT_EQ(m_answers, (std::vector<MessageBoxResponse>{MessageBoxResponse::No, MessageBoxResponse::No}));
  EXPECT_EQ(m_answeredBox, box);
  EXPECT_EQ(m_userData, 7);

  // Without a callback the click is still announced.
  box->SetOnClickedCallback(nullptr);
  box->m_buttons[2]->OnClick().Invoke();
  helperkit::EventManager::Process(1.0f);
  EXPECT_EQ(m_events.clicks, (std::vector<MessageBoxResponse>{MessageBoxResponse::No, MessageBoxResponse::No,
                                                              MessageBoxResponse::Yes}));
  // The bus has seen three clicks by now, but the opener still has two, since the third came after
  // its callback was removed.
  EXPECT_EQ(m_answers.size(), 2u);
}

TEST_F(UIMessageBoxTest, TheBackKeyAnswersTheBackResponseEvenForAHiddenButton) {
  UseTemplate(false);
  struct Case {
    MessageBoxResponse back;
    std::vector<MessageBoxResponse> expected;
  };
  // The box is opened with OK alone, so Yes and Cancel both name hidden buttons. The value 3 has
  // two bits set and matches no single button.
  const std::vector<Case> cases = {
      {MessageBoxResponse::Yes, {MessageBoxResponse::Yes}},
      {MessageBoxResponse::Cancel, {MessageBoxResponse::Cancel}},
      {static_cast<MessageBoxResponse>(3), {}},  // not one response: the key does nothing
  };
  for (const Case& c : cases) {
    m_answers.clear();
    helperkit::UIMessageBox* box = Open(static_cast<int>(MessageBoxResponse::OK), c.back);
    PressBack();
    EXPECT_EQ(m_answers, c.expected);
    // Each round closes its box, so the next key press can reach only the box opened for that
    // round.
    Manager().CloseMessageBox(box);
    RunFrames(1);
  }
}

TEST_F(UIMessageBoxTest, AClosingBoxAnswersTheBackKeyNoMore) {
  UseTemplate(true);
  // The back response is left at its default, Yes, so a box that still listened would record an
  // answer.
  helperkit::UIMessageBox* box = Open(static_cast<int>(MessageBoxResponse::OK));
  RunFrames(1);
  Manager().CloseMessageBox(box);
  ASSERT_TRUE(box->IsClosing());
  for (int i = 0; i < 3; ++i) {
    PressBack();  // 2 frames each, well within the 0.5 s closing
  }
  EXPECT_TRUE(m_answers.empty());
  // Shows that the silence comes from the closing state and not from a box that is already gone:
  // six frames are about 0.1 s of the 0.5 s.
  EXPECT_TRUE(box->IsClosing());
}

TEST_F(UIMessageBoxTest, ClosingABoxTwiceCountsItOnce) {
  UseTemplate(true);
  helperkit::UIMessageBox* first = Open(1);
  // The handle turns null when the box is destroyed, so it can still be asked after the closing
  // has run out.
  engine::Ref<helperkit::UIMessageBox> second(Open(1));
  EXPECT_EQ(Manager().GetNumOpenMessageBoxes(), 2);
  Manager().CloseMessageBox(second.Get());
  Manager().CloseMessageBox(second.Get());  // still closing: already removed
  EXPECT_EQ(Manager().GetNumOpenMessageBoxes(), 1);
  // At 1/60 s a frame this is about 0.67 s, longer than the 0.5 s closing.
  RunFrames(40);
  ASSERT_EQ(second.Get(), nullptr);
  Manager().CloseMessageBox(second.Get());  // gone
  Manager().CloseMessageBox(nullptr);
  EXPECT_EQ(Manager().GetNumOpenMessageBoxes(), 1);
  helperkit::EventManager::Process(1.0f);
  ASSERT_EQ(m_events.boxes.size(), 3u);  // two openings, one closing
  EXPECT_FALSE(m_events.boxes[2].isOpening);
  Manager().CloseMessageBox(first);
  EXPECT_EQ(Manager().GetNumOpenMessageBoxes(), 0);
}

TEST_F(UIMessageBoxTest, OnlyTheResponseButtonsFollowTheBoxInteractivity) {
  UseTemplate(false);
  // 15 is 1 + 2 + 4 + 8, so all four response buttons are shown.
  helperkit::UIMessageBox* box = Open(15);
  engine::GameObject* extra =
      engine::Instantiate(*ElementTemplate<helperkit::UIElement>("Extra"), &box->GetTransform());
  // This button sits below the box in the hierarchy but is not in m_buttons, so the box must leave
  // it alone.
  auto* other = extra->GetComponentInChildren<engine::Button>();
  box->SetInteractable(false);
  EXPECT_FALSE(box->GetInteractable());
  for (const auto& button : box->m_buttons) {
    EXPECT_FALSE(button->GetInteractableSelf());
  }
  EXPECT_TRUE(other->GetInteractableSelf());
}

}  // namespace
