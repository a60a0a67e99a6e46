/*
 * Tests the slot machine window and the status bar on live elements that a UI manager creates from
 * templates built in code. The slot machine fixture lays out three columns, feeds a scripted
 * machine a known run of items and steps frames until the reels stand still, so results and picks
 * can be compared with the script. The status bar fixture builds a row of hearts or a plain bar
 * and reads the fill amounts back. Both rely on InitManager having run in SetUp, before an element
 * is added.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "helper_kit/ui/StatusBar.h"
#include "helper_kit/ui/StatusBarHeart.h"
#include "helper_kit/ui/UISlotMachine.h"
#include "helper_kit/ui/UISpaceConverter.h"
#include "tests/helper_kit/ui/UiTestSupport.h"

namespace slotmachinetest {

struct NamedItem final : helperkit::ISlotItem {
  explicit NamedItem(std::string n) : name(std::move(n)) {}
  std::shared_ptr<engine::Sprite> GetIcon() const override { return nullptr; }
  std::string name;
};

/// Draws its items in turn from `m_items`; accepts a pick while `m_accept`.
class ScriptedSlotMachine : public helperkit::UISlotMachine {
  PF_COMPONENT(ScriptedSlotMachine, helperkit::UISlotMachine)
 public:
  std::shared_ptr<const helperkit::ISlotItem> GetRandomSlotItem() override {
    // On a new machine the spin that opening starts finds no items, and the modulo below would
    // then divide by zero.
    if (m_items.empty()) {
      return nullptr;
    }
    // The counter runs on across columns and spins and is wrapped only by the modulo: with five
    // items, draws 4, 5 and 6 give items 4, 0 and 1. Setting new items does not reset it.
    return m_items[m_next++ % m_items.size()];
  }
  bool ChooseSlotItem(const helperkit::ISlotItem& item) override {
    // The unchecked cast holds because GetRandomSlotItem hands out NamedItem objects only. The
    // name is noted before the answer, so a refused pick is logged too.
    m_picks.push_back(static_cast<const NamedItem&>(item).name);
    return m_accept;
  }
  void OnSlotStopped() override { m_stopTimes.push_back(engine::Time::RealtimeSinceStartup()); }

  std::vector<std::shared_ptr<const NamedItem>> m_items;
  size_t m_next = 0;
  bool m_accept = true;
  std::vector<std::string> m_picks;
  std::vector<float> m_stopTimes;
};

PF_DEFINE_COMPONENT(ScriptedSlotMachine) {}

}  // namespace slotmachinetest

namespace {

using slotmachinetest::NamedItem;
using slotmachinetest::ScriptedSlotMachine;

class SlotMachineTest : public pftest::UiTest {
 protected:
  void SetUp() override {
    pftest::UiTest::SetUp();
    InitManager();
    m_template = std::make_shared<engine::Template>();
    engine::GameObject* root = m_template->Own(RectPrototype("Wnd_Slots"));
    Rect(*root).SetSizeDelta({400, 300});
    auto* machine = root->AddComponent<ScriptedSlotMachine>();
    machine->m_speed = 600.0f;
    machine->m_duration = 0.5f;
    machine->m_slotStopDelay = 0.5f;
    for (int c = 0; c < 3; ++c) {
      // Pairs each image list with the height of its row. Column c sits at x = -120 + 120 * c, so
      // the images land at -120, 0 and 120.
      for (auto [rows, y] :
           {std::pair{&machine->m_topImages, 100.0f}, std::pair{&machine->m_slotImages, 0.0f},
            std::pair{&machine->m_bottomImages, -100.0f}}) {
        engine::GameObject* image = m_template->Own(RectPrototype("Image"));
        image->GetTransform().SetParent(&root->GetTransform(), false);
        Rect(*image).SetAnchoredPosition({-120.0f + 120.0f * c, y});
        rows->emplace_back(image->AddComponent<engine::Image>());
      }
      // One button is added per column, so m_slotButtons[c] belongs to column c.
      engine::GameObject* button = m_template->Own(RectPrototype("Pick"));
      button->GetTransform().SetParent(&root->GetTransform(), false);
      machine->m_slotButtons.emplace_back(button->AddComponent<engine::Button>());
    }
  }
  /// Opens the machine with `items` drawn in turn.
  ScriptedSlotMachine& Open(const std::vector<std::string>& items) {
    m_items.clear();
    for (const std::string& name : items) {
      m_items.push_back(std::make_shared<NamedItem>(name));
    }
    auto* machine = dynamic_cast<ScriptedSlotMachine*>(Manager().ActivateUniqueUIElement(
        m_template.get(), helperkit::UILifeTime::CurrentScene, true, pftest::kUiPopup));
    EXPECT_NE(machine, nullptr);
    // The items are not content: the spin that opening started is redone with them.
    machine->m_items = m_items;
    machine->StartSpinning();
    return *machine;
  }
  void RunUntilStopped(ScriptedSlotMachine& m) {
    // The limit of 600 frames turns a machine that never stops into a failed assertion instead of
    // an endless loop. That assertion returns from this helper only; the calling test goes on.
    for (int i = 0; i < 600 && m.GetState() == helperkit::UISlotMachine::State::Spinning; ++i) {
      RunFrames(1);
    }
    ASSERT_EQ(m.GetState(), helperkit::UISlotMachine::State::Stopped);
  }
  std::shared_ptr<engine::Template> m_template;
  std::vector<std::shared_ptr<const NamedItem>> m_items;
};

TEST_F(SlotMachineTest, ColumnsStopInOrderEachOnTheItemOnItsCentreRowWithTheSpareOutOfSight) {
  for (bool reverse : {false, true}) {
    SCOPED_TRACE(reverse ? "upwards" : "downwards");
    static_cast<ScriptedSlotMachine*>(m_template->Root()->GetComponent<ScriptedSlotMachine>())->m_reverse =
        reverse;
    ScriptedSlotMachine& m = Open({"cherry", "bell", "seven", "lemon", "plum"});
    // Tapping while the reels spin picks nothing.
    RunFrames(5);
    m.OnClickedColumn(1);
    EXPECT_TRUE(m.m_picks.empty());
    EXPECT_EQ(m.GetResultSlot(0), nullptr);
    RunUntilStopped(m);
    ASSERT_EQ(m.m_stopTimes.size(), 3u);
    for (size_t c = 1; c < 3; ++c) {
      EXPECT_GE(m.m_stopTimes[c] - m.m_stopTimes[c - 1], 0.0f);
    }
    // The loop above would accept columns that stop in the same frame; this demands that the first
    // and last stops lie at least the delay from SetUp, 0.5, apart.
    EXPECT_GE(m.m_stopTimes[2] - m.m_stopTimes[0], m.m_slotStopDelay) << "the columns stop one after another";
    for (int c = 0; c < 3; ++c) {
      const std::vector<const helperkit::UISlotMachine::Slot*> column = m.GetSlotsInColumn(c);
      ASSERT_EQ(column.size(), 2u);
      // If the first slot is not on the centre row the second is taken, and the next check fails
      // when that one is not there either. The comparison is exact, so a slot must stop on the
      // row's height, not merely near it.
      const auto* centre = column[0]->Position().y == m.CenterPositionY() ? column[0] : column[1];
      const auto* spare = centre == column[0] ? column[1] : column[0];
      EXPECT_EQ(centre->Position().y, m.CenterPositionY());
      EXPECT_TRUE(spare->Position().y == m.TopPositionY() || spare->Position().y == m.BottomPositionY());
      ASSERT_NE(m.GetResultSlot(c), nullptr);
      // Compares addresses: the result must be the very item in the centre slot, not one of equal
      // name.
      EXPECT_EQ(m.GetResultSlot(c), centre->Item().get());
    }
    for (const auto& button : m.m_slotButtons) {
      EXPECT_TRUE(button->GetGameObject().IsActiveSelf());
    }
    // Without the removal the next round would get this same machine back and miss the new
    // direction, which is set on the template.
    Manager().RemoveUIElement(&m);
    RunFrames(30);
  }
}

TEST_F(SlotMachineTest, AMachineOfOneItemStopsOnItEverywhereAndAPickClosesItOnlyWhenAccepted) {
  ScriptedSlotMachine& m = Open({"seven"});
  RunUntilStopped(m);
  for (int c = 0; c < 3; ++c) {
    ASSERT_NE(m.GetResultSlot(c), nullptr);
    EXPECT_EQ(static_cast<const NamedItem*>(m.GetResultSlot(c))->name, "seven");
  }
  m.m_accept = false;
  // The refused pick reaches ChooseSlotItem, as its name is logged, but leaves the window open and
  // the machine stopped, so another column can still be pressed.
  m.m_slotButtons[2]->Press();
  EXPECT_EQ(m.m_picks, std::vector<std::string>{"seven"});
  EXPECT_EQ(m.GetState(), helperkit::UISlotMachine::State::Stopped);
  EXPECT_FALSE(m.IsClosing());
  m.m_accept = true;
  m.m_slotButtons[0]->Press();
  EXPECT_EQ(m.GetState(), helperkit::UISlotMachine::State::ChosenBuff);
  RunFrames(30);
  EXPECT_FALSE(m.IsActiveAndEnabled());
  // Opening it again spins again.
  ScriptedSlotMachine& again = Open({"bell"});
  EXPECT_EQ(&again, &m);
  EXPECT_EQ(again.GetState(), helperkit::UISlotMachine::State::Spinning);
}

class StatusBarTest : public pftest::UiTest {
 protected:
  void SetUp() override {
    pftest::UiTest::SetUp();
    InitManager();
    m_heart = std::make_shared<engine::Template>();
    engine::GameObject* heart = m_heart->Own(RectPrototype("Heart"));
    auto* h = heart->AddComponent<helperkit::StatusBarHeart>();
    for (auto* slot : {&h->m_backgroundImage, &h->m_damageImage, &h->m_foregroundImage}) {
      engine::GameObject* image = m_heart->Own(RectPrototype("Image"));
      image->GetTransform().SetParent(&heart->GetTransform(), false);
      *slot = image->AddComponent<engine::Image>();
    }
    m_target = engine::GameObject::Create("Target");
  }
  // Builds a new template per call and returns the live bar made from it. Hearts and plain bar get
  // the same parts; m_displayHearts chooses between them.
  helperkit::StatusBar& Make(bool hearts, float value, float maxValue) {
    auto templ = std::make_shared<engine::Template>();
    engine::GameObject* root = templ->Own(RectPrototype(hearts ? "Hearts" : "Bar"));
    root->AddComponent<helperkit::UISpaceConverter>();
    auto* bar = root->AddComponent<helperkit::StatusBar>();
    bar->m_displayHearts = hearts;
    bar->m_heartPrefab = m_heart;
    for (auto* slot : {&bar->m_imageBackgroundBar, &bar->m_imageDamageBar, &bar->m_imageForegroundBar}) {
      engine::GameObject* image = templ->Own(RectPrototype("Image"));
      image->GetTransform().SetParent(&root->GetTransform(), false);
      *slot = image->AddComponent<engine::Image>();
    }
    engine::GameObject* layout = templ->Own(RectPrototype("Layout"));
    layout->GetTransform().SetParent(&root->GetTransform(), false);
    bar->m_layoutHearts = static_cast<engine::RectTransform*>(&layout->GetTransform());
    engine::GameObject* text = templ->Own(RectPrototype("Text"));
    text->GetTransform().SetParent(&root->GetTransform(), false);
    bar->m_textValue = text->AddComponent<engine::Text>();
    // AddUIElement is given a bare pointer; this shared one keeps the template alive after the
    // local goes.
    m_templates.push_back(templ);
    auto* live = dynamic_cast<helperkit::StatusBar*>(
        Manager().AddUIElement(templ.get(), helperkit::UILifeTime::CurrentScene, false, pftest::kUiDefault));
    live->Create(Manager().GetCanvas(), &m_target->GetTransform(), {0, 50}, {200, 20},
                 engine::Color(0, 1, 0, 1), value, maxValue);
    return *live;
  }
  static std::vector<float> Fills(const helperkit::StatusBar& bar) {
    std::vector<float> fills;
    for (const auto& heart : bar.Hearts()) {
      fills.push_back(heart->m_foregroundImage->GetFillAmount());
    }
    return fills;
  }
  std::shared_ptr<engine::Template> m_heart;
  std::vector<std::shared_ptr<engine::Template>> m_templates;
  engine::GameObject* m_target = nullptr;
};

TEST_F(StatusBarTest, HeartsHoldTheirPointsAndFollowTheMaximum) {
  struct Case {
    float maxValue;
    float value;
    std::vector<float> fills;
  };
  // A heart stands for 2 points, and the count is the maximum halved and rounded down. For 3 of 6
  // the three hearts take 2, 1 and 0 points, hence 1, 0.5 and 0. A maximum of 5 gives two hearts,
  // which 4.5 points fill; 1 gives none. Values outside the range end at all full or all empty.
  for (const Case& c : {Case{6, 3, {1, 0.5f, 0}}, Case{6, 6, {1, 1, 1}}, Case{6, 9, {1, 1, 1}},
                        Case{6, -2, {0, 0, 0}}, Case{5, 4.5f, {1, 1}}, Case{0, 3, {}}, Case{1, 1, {}}}) {
    SCOPED_TRACE(std::to_string(c.maxValue) + " / " + std::to_string(c.value));
    helperkit::StatusBar& bar = Make(true, c.value, c.maxValue);
    EXPECT_EQ(Fills(bar), c.fills);
    EXPECT_GE(bar.Value(), 0.0f);
  }
  helperkit::StatusBar& bar = Make(true, 6, 6);
  // The new maximum leaves 4 / 2 = 2 hearts and also pulls the value down from 6 to 4.
  bar.SetMaxValue(4);
  RunFrames(1);
  EXPECT_EQ(bar.Hearts().size(), 2u) << "lowering the maximum takes the last heart";
  EXPECT_EQ(bar.Value(), 4.0f);
}

TEST_F(StatusBarTest, TheBarShowsValueOfMaximumAndItsDamageTrailsBehind) {
  helperkit::StatusBar& bar = Make(false, 5, 10);
  RunFrames(1);
  EXPECT_FLOAT_EQ(bar.m_imageForegroundBar->GetFillAmount(), 0.5f);
  EXPECT_EQ(bar.m_textValue->GetText(), "5");
  bar.SetValue(2.5f);
  RunFrames(3);
  // The foreground is already at 2.5 / 10 = 0.25 while the damage bar is still on its way down
  // after three frames; the 120 frames further on let it arrive, to within 0.01.
  const float trailing = bar.DamageBarFillAmount();
  EXPECT_FLOAT_EQ(bar.m_imageForegroundBar->GetFillAmount(), 0.25f);
  EXPECT_GT(trailing, 0.25f);
  EXPECT_LT(trailing, 1.0f);
  EXPECT_EQ(bar.m_textValue->GetText(), "2.5");
  RunFrames(120);
  EXPECT_NEAR(bar.DamageBarFillAmount(), 0.25f, 0.01f);
  // A maximum of 0 shows an empty bar instead of dividing by it.
  bar.SetMaxValue(0);
  RunFrames(1);
  EXPECT_EQ(bar.m_imageForegroundBar->GetFillAmount(), 0.0f);
  EXPECT_EQ(bar.Value(), 0.0f);
}

}  // namespace
