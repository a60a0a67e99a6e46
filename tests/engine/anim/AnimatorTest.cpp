/*
 * Builds animator controllers in code or from JSON content, steps engine::Animator through them by
 * hand, and checks the state it reports, the values it writes to components, the events it sends
 * and the warnings it logs. The fixture makes a Window with a Panel child, and a controller's
 * clips reach them by path. In most tests a parameter is set, Advance is given seconds, and the
 * results are read back. The Advance that starts a transition leaves the new state at its
 * beginning, which is why many tests take a short step before the one they measure. Events land in
 * a global list that SetUp empties.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/TypeBuilder.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

namespace {

// Global because the tests never hold a pointer to the probe component that fills it. SetUp clears
// it, or events from one test would show up in the next.
std::vector<std::string> g_animatorEvents;

/// Writes down every animation event it hears.
class AnimatorEventProbe : public engine::Component, public engine::IAnimationEventReceiver {
  PF_COMPONENT(AnimatorEventProbe, engine::Component)

 public:
  // An event becomes one string, such as "Opened(window,7)", so a test can compare names,
  // parameters and order in a single check. The float parameter is not recorded.
  void OnAnimationEvent(const engine::AnimationEvent& e) override {
    g_animatorEvents.push_back(e.functionName + "(" + e.stringParameter + "," +
                               std::to_string(e.intParameter) + ")");
  }
};
PF_DEFINE_COMPONENT(AnimatorEventProbe) {}

// Makes a clip with one curve. The path is relative to the animator's object, and an empty path
// means that object itself. If the clip refuses the type or property the test is marked failed,
// but the clip is still returned without the curve.
std::shared_ptr<engine::AnimationClip> AnimatorClip(const std::string& name, const std::string& path,
                                                    const std::string& type, const std::string& property,
                                                    engine::AnimationCurve curve, bool loop = false) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->SetName(name);
  clip->SetLoop(loop);
  EXPECT_TRUE(clip->AddCurve(path, type, property, std::move(curve)));
  return clip;
}

engine::AnimatorCondition AnimatorIf(const std::string& parameter,
                                     engine::AnimatorConditionMode mode = engine::AnimatorConditionMode::If) {
  engine::AnimatorCondition c;
  c.parameter = parameter;
  c.mode = mode;
  return c;
}

// Sets only the ends and the conditions. Callers that need an exit time, a blend duration or no
// self transition change the returned value before they add it to a controller.
engine::AnimatorStateTransition AnimatorGo(const std::string& from, const std::string& to,
                                           std::vector<engine::AnimatorCondition> conditions) {
  engine::AnimatorStateTransition t;
  t.from = from;
  t.to = to;
  t.conditions = std::move(conditions);
  return t;
}

// A window's animator: Idle (no clip) -> Open (scale 0 to 1 in 0.5 s, events at both ends)
// while IsOpen; Open -> Close (1 to 0 in 0.25 s) when not; Close -> Idle at its end. A Hit
// trigger flashes (alpha, looping 0.2 s) from any state for two loops.
class AnimatorTest : public pftest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_animatorEvents.clear();
    m_window = engine::GameObject::Create("Window");
    m_window->AddComponent<engine::CanvasGroup>();
    m_window->AddComponent<AnimatorEventProbe>();
    m_panel = engine::GameObject::Create("Panel");
    // The clips find this object by the path "Panel", so it has to be a child of the window before
    // a controller is set.
    m_panel->GetTransform().SetParent(&m_window->GetTransform(), false);
  }
  // Each call builds a new controller with new clips, so two animators in one test share nothing.
  // The flag changes Idle only; the other states write defaults in both forms.
  std::shared_ptr<engine::AnimatorController> WindowController(bool idleWritesDefaults = true) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddParameter({"IsOpen", engine::AnimatorControllerParameterType::Bool, 0, 0, false});
    c->AddParameter({"Hit", engine::AnimatorControllerParameterType::Trigger, 0, 0, false});
    auto open = AnimatorClip("Open", "Panel", "Transform", "localScale.x",
                             engine::AnimationCurve::Linear(0, 0, 0.5f, 1));
    open->AddEvent({0.0f, "OpenStarted", "", 0.0f, 0});
    open->AddEvent({0.5f, "Opened", "window", 0.0f, 7});
    auto close = AnimatorClip("Close", "Panel", "Transform", "localScale.x",
                              engine::AnimationCurve::Linear(0, 1, 0.25f, 0));
    auto flash = AnimatorClip("Flash", "", "CanvasGroup", "alpha",
                              engine::AnimationCurve::Linear(0, 1, 0.2f, 0), true);
    // Idle is added first and no default state is named; the tests find a new animator in Idle.
    c->AddState({"Idle", nullptr, 1.0f, idleWritesDefaults, ""});
    c->AddState({"Open", open, 1.0f, true, ""});
    c->AddState({"Close", close, 1.0f, true, ""});
    c->AddState({"Flash", flash, 1.0f, true, ""});
    c->AddTransition(AnimatorGo("Idle", "Open", {AnimatorIf("IsOpen")}));
    c->AddTransition(
        AnimatorGo("Open", "Close", {AnimatorIf("IsOpen", engine::AnimatorConditionMode::IfNot)}));
    // With no conditions the exit time alone decides. It is in normalised time, so 1.0 is the end
    // of the 0.25 s clip.
    auto closed = AnimatorGo("Close", "Idle", {});
    closed.hasExitTime = true;
    closed.exitTime = 1.0f;
    c->AddTransition(closed);
    auto flashing = AnimatorGo(engine::AnimatorStateTransition::kAnyState, "Flash", {AnimatorIf("Hit")});
    // Without this, a Hit set during a flash would enter Flash again and start it over instead of
    // waiting.
    flashing.canTransitionToSelf = false;
    c->AddTransition(flashing);
    auto flashed = AnimatorGo("Flash", "Idle", {});
    flashed.hasExitTime = true;
    // Normalised time counts loops, so 2.0 is two passes of the 0.2 s clip, or 0.4 s.
    flashed.exitTime = 2.0f;
    c->AddTransition(flashed);
    // Stops a typing mistake in a state or parameter name here, before it appears as odd behaviour
    // in a test.
    EXPECT_TRUE(c->Validate().empty());
    return c;
  }
  // Setting the controller binds the curves and notes the starting values, so a test must arrange
  // its objects and their values before it calls this.
  engine::Animator* MakeAnimator(std::shared_ptr<engine::AnimatorController> controller) {
    auto* animator = m_window->AddComponent<engine::Animator>();
    animator->SetController(std::move(controller));
    return animator;
  }
  // The state info is matched by name through IsName, so this tries each name the tests ask for. A
  // state that is not in the list gives "?", so a new one must be added here first.
  std::string StateName(const engine::Animator& a) const {
    const engine::AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(0);
    for (const char* name : {"Idle", "Open", "Close", "Flash", "A", "B"}) {
      if (info.IsName(name)) {
        return name;
      }
    }
    return "?";
  }
  float PanelScale() const { return m_panel->GetTransform().GetLocalScale().x; }

  engine::GameObject* m_window = nullptr;
  engine::GameObject* m_panel = nullptr;
};

// Walks the window through its whole cycle: Idle, Open, Close and back to Idle.
TEST_F(AnimatorTest, ABoolOpensAndClosesAndExitTimeReturnsToIdle) {
  engine::Animator* a = MakeAnimator(WindowController());
  const engine::AnimatorStateInfo idle = a->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(idle.IsName("Idle"));
  EXPECT_TRUE(idle.IsName("Base Layer.Idle"));
  EXPECT_FALSE(idle.IsName("Open"));
  EXPECT_EQ(idle.fullPathHash, engine::Animator::StringToHash("Base Layer.Idle"));
  // A fixed number is needed here: the check above uses StringToHash on one side and would not
  // notice a different hash function.
  EXPECT_EQ(engine::Animator::StringToHash("Idle"), static_cast<int32_t>(0x7C161A2Bu))
      << "CRC-32 of the name";
  EXPECT_FLOAT_EQ(idle.length, 1.0f) << "a state without a clip counts as a second long";

  a->Advance(0.3f);
  EXPECT_EQ(StateName(*a), "Idle");
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-6f);

  a->SetBool("IsOpen", true);
  // This step takes the transition, and none of its 0.1 s is spent in Open, so the scale is still
  // 0.
  a->Advance(0.1f);
  EXPECT_EQ(StateName(*a), "Open");
  EXPECT_FLOAT_EQ(PanelScale(), 0.0f) << "the new state starts at its beginning";
  a->Advance(0.25f);
  EXPECT_NEAR(PanelScale(), 0.5f, 1e-5f);
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).length, 0.5f);
  // Open has now run 0.25 + 0.3 = 0.55 s of a 0.5 s clip, which gives 1.1. The step also crosses
  // the event at 0.5 s.
  a->Advance(0.3f);
  EXPECT_FLOAT_EQ(PanelScale(), 1.0f) << "a clip that does not loop holds its end";
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.1f, 1e-5f) << "normalised time runs on";
  EXPECT_EQ(g_animatorEvents, (std::vector<std::string>{"OpenStarted(,0)", "Opened(window,7)"}));

  a->SetBool("IsOpen", false);
  // A short step that only enters Close. The next one reaches 0.2 / 0.25 = 0.8, still before the
  // exit time, and the last reaches 0.3 / 0.25 = 1.2, which is past it.
  a->Advance(0.01f);
  EXPECT_EQ(StateName(*a), "Close");
  a->Advance(0.2f);
  EXPECT_EQ(StateName(*a), "Close");
  a->Advance(0.1f);
  EXPECT_EQ(StateName(*a), "Idle") << "past its exit time";
  EXPECT_FALSE(a->IsInTransition(0));
}

// Follows a trigger through use, waiting and reset. GetBool also reads triggers, so it shows
// whether one is still set.
TEST_F(AnimatorTest, ATriggerIsUsedOnceAndLoopsCountTowardsExitTime) {
  engine::Animator* a = MakeAnimator(WindowController());
  a->SetTrigger("Hit");
  a->Advance(0.05f);
  EXPECT_EQ(StateName(*a), "Flash");
  EXPECT_FALSE(a->GetBool("Hit")) << "the transition used the trigger";
  // 0.1 s into the 0.2 s fall from 1 to 0, so alpha is 0.5. The step before only entered Flash.
  a->Advance(0.1f);
  EXPECT_NEAR(m_window->GetComponent<engine::CanvasGroup>()->GetAlpha(), 0.5f, 1e-5f);
  // 0.25 s wraps to 0.05 s in the second loop, a quarter of the way down, so alpha is 0.75.
  a->Advance(0.15f);  // 0.25 s: past the first loop
  EXPECT_NEAR(m_window->GetComponent<engine::CanvasGroup>()->GetAlpha(), 0.75f, 1e-5f) << "the clip loops";
  EXPECT_EQ(StateName(*a), "Flash");

  // Set again while flashing: "Any" does not re-enter the state, so the trigger waits.
  a->SetTrigger("Hit");
  // 0.35 s / 0.2 s = 1.75. A restart would have put this back near 0.
  a->Advance(0.1f);
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.75f, 1e-4f) << "not restarted";
  EXPECT_TRUE(a->GetBool("Hit"));
  a->Advance(0.1f);  // normalised 2.25: the exit to Idle
  EXPECT_EQ(StateName(*a), "Idle");
  // Idle is not Flash, so the any-state transition may run again and takes the trigger left from
  // the flash.
  a->Advance(0.01f);
  EXPECT_EQ(StateName(*a), "Flash") << "the waiting trigger is used now";
  EXPECT_FALSE(a->GetBool("Hit"));
  // The first reset meets a trigger that is already used. The pair after it shows that a reset
  // before the next Advance cancels a set.
  a->ResetTrigger("Hit");
  a->SetTrigger("Hit");
  a->ResetTrigger("Hit");
  EXPECT_FALSE(a->GetBool("Hit"));
}

// Both clips hold one value, 0 in A and 10 in B, so the position is ten times the weight of B and
// shows the progress of the blend directly.
TEST_F(AnimatorTest, ATransitionWithADurationBlendsIntoTheNextState) {
  auto c = std::make_shared<engine::AnimatorController>();
  c->AddParameter({"Go", engine::AnimatorControllerParameterType::Bool, 0, 0, false});
  c->AddState(
      {"A", AnimatorClip("A", "", "Transform", "localPosition.x", engine::AnimationCurve::Linear(0, 0, 1, 0)),
       1.0f, true, ""});
  c->AddState(
      {"B",
       AnimatorClip("B", "", "Transform", "localPosition.x", engine::AnimationCurve::Linear(0, 10, 1, 10)),
       1.0f, true, ""});
  auto go = AnimatorGo("A", "B", {AnimatorIf("Go")});
  go.duration = 0.5f;
  c->AddTransition(go);
  engine::Animator* a = MakeAnimator(c);
  a->SetBool("Go", true);
  // Starts the blend at weight 0. Until it ends, A remains the current state and B is reported as
  // the next one.
  a->Advance(0.1f);
  EXPECT_TRUE(a->IsInTransition(0));
  EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("B"));
  EXPECT_EQ(StateName(*a), "A");
  // 0.25 s of the 0.5 s blend gives a weight of 0.5 and a position of 5. The same step again
  // completes it.
  a->Advance(0.25f);
  EXPECT_NEAR(m_window->GetTransform().GetLocalPosition().x, 5.0f, 1e-4f) << "half way through the blend";
  a->Advance(0.25f);
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_EQ(StateName(*a), "B");
  EXPECT_FLOAT_EQ(m_window->GetTransform().GetLocalPosition().x, 10.0f);
  EXPECT_FALSE(a->GetNextAnimatorStateInfo(0).IsName("B")) << "no next state outside a transition";
}

TEST_F(AnimatorTest, StatesPutBackWhatOnlyOthersAnimateUnlessTheyKeepIt) {
  // Must come before the controller is set, since 2 is the value that Idle is expected to put
  // back.
  m_panel->GetTransform().SetLocalScale({2, 2, 2});
  engine::Animator* a = MakeAnimator(WindowController());
  a->SetBool("IsOpen", true);
  a->Advance(0.01f);
  a->Advance(0.6f);
  EXPECT_FLOAT_EQ(PanelScale(), 1.0f);
  // Cleared before Play, or Idle's transition to Open would be taken on the next step.
  a->SetBool("IsOpen", false);
  a->Play("Idle");
  a->Advance(0.01f);
  EXPECT_FLOAT_EQ(PanelScale(), 2.0f) << "Idle writes the value the panel had when bound";

  a->SetController(WindowController(false));
  // Starts Open at its end, where the scale is 1. IsOpen is false in the new controller, but Close
  // also begins at 1, so the panel is at 1 whichever of the two is current after the step.
  a->Play("Open", 0, 1.0f);
  a->Advance(0.01f);
  a->Play("Idle");
  a->Advance(0.01f);
  EXPECT_FLOAT_EQ(PanelScale(), 1.0f) << "a state that keeps values leaves them";
}

TEST_F(AnimatorTest, DisablingReturnsToTheDefaultsButKeepsWhatIsSetAfterwards) {
  engine::Animator* a = MakeAnimator(WindowController());
  a->SetBool("IsOpen", true);
  a->Advance(0.1f);
  ASSERT_EQ(StateName(*a), "Open");
  // Deactivating the object takes the animator back to Idle and the parameters to their defaults
  // at once, without an Advance.
  m_window->SetActive(false);
  EXPECT_EQ(StateName(*a), "Idle");
  EXPECT_FALSE(a->GetBool("IsOpen"));
  a->SetBool("IsOpen", true);  // a window opening again sets it while still inactive
  // Activation must not reset the parameters a second time, or the value set just above would be
  // lost and the window would stay closed.
  m_window->SetActive(true);
  EXPECT_TRUE(a->GetBool("IsOpen"));
  RunFrames(1);
  EXPECT_EQ(StateName(*a), "Open") << "the engine advances enabled animators each frame";
}

// Both animators stay in Idle, which counts as one second long, so normalised time equals the
// seconds each has received. With the time scale at 0, 31 frames of 1/60 s reach only the unscaled
// one.
TEST_F(AnimatorTest, UpdateModePicksTheClock) {
  engine::Animator* scaled = MakeAnimator(WindowController());
  engine::GameObject* other = engine::GameObject::Create("Other");
  auto* unscaled = other->AddComponent<engine::Animator>();
  unscaled->SetController(WindowController());
  unscaled->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
  engine::Time::SetTimeScale(0.0f);
  RunFrames(31);
  EXPECT_FLOAT_EQ(scaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  EXPECT_NEAR(unscaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 31.0f / 60.0f, 1e-4f);
}

struct AnimatedPropertyCase {
  const char* name;
  const char* type;
  const char* property;
  float value;
  // Reads the value back from the component itself, so a case checks what was written to the
  // object and not what the animator believes.
  std::function<float(engine::GameObject&)> read;
};

TEST_F(AnimatorTest, ClipsDriveEveryKindOfProperty) {
  // A RectTransform root lets one object serve every case in the table, including those that name
  // a base type: Transform for the rect transform and Graphic for the image.
  engine::GameObject* root = engine::GameObject::Create("Root", engine::RectTransform::StaticType());
  root->AddComponent<engine::Image>();
  root->AddComponent<engine::CanvasGroup>();
  engine::GameObject* child =
      engine::GameObject::Create("Child", engine::Transform::StaticType(), &root->GetTransform());
  const std::vector<AnimatedPropertyCase> cases = {
      {"anchored position", "RectTransform", "anchoredPosition.y", 42.0f,
       [](engine::GameObject& o) {
         return static_cast<engine::RectTransform&>(o.GetTransform()).GetAnchoredPosition().y;
       }},
      {"size", "RectTransform", "sizeDelta.x", 33.0f,
       [](engine::GameObject& o) {
         return static_cast<engine::RectTransform&>(o.GetTransform()).GetSizeDelta().x;
       }},
      {"position through the base type", "Transform", "localPosition.z", 3.0f,
       [](engine::GameObject& o) { return o.GetTransform().GetLocalPosition().z; }},
      {"euler angle", "Transform", "localEulerAngles.z", 30.0f,
       [](engine::GameObject& o) { return o.GetTransform().GetLocalEulerAngles().z; }},
      {"image colour", "Image", "color.g", 0.25f,
       [](engine::GameObject& o) { return o.GetComponent<engine::Image>()->GetColor().g; }},
      {"graphic alpha", "Graphic", "color.a", 0.5f,
       [](engine::GameObject& o) { return o.GetComponent<engine::Image>()->GetColor().a; }},
      {"group alpha", "CanvasGroup", "alpha", 0.75f,
       [](engine::GameObject& o) { return o.GetComponent<engine::CanvasGroup>()->GetAlpha(); }},
  };
  for (const AnimatedPropertyCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto controller = std::make_shared<engine::AnimatorController>();
    // The curve has the same value at both ends, so the result does not depend on where in the
    // clip the step lands.
    controller->AddState(
        {"S",
         AnimatorClip("S", "", c.type, c.property, engine::AnimationCurve::Linear(0, c.value, 1, c.value)),
         1.0f, true, ""});
    auto* a = root->AddComponent<engine::Animator>();
    a->SetController(controller);
    a->Advance(0.1f);
    EXPECT_NEAR(c.read(*root), c.value, 1e-4f);
    // Removed at once, so that only one animator drives the root when the next case adds its own.
    engine::DestroyImmediate(a);
  }
  auto controller = std::make_shared<engine::AnimatorController>();
  // A bool property is driven by a number, and 0 switches the child off.
  controller->AddState(
      {"Hide",
       AnimatorClip("Hide", "Child", "GameObject", "active", engine::AnimationCurve::Linear(0, 0, 1, 0)),
       1.0f, true, ""});
  auto* a = root->AddComponent<engine::Animator>();
  a->SetController(controller);
  a->Advance(0.1f);
  EXPECT_FALSE(child->IsActiveSelf());

  engine::AnimationClip clip;
  // A property must belong to the named type. CanvasGroup has no scale, and anchoredPosition is on
  // RectTransform, not on plain Transform.
  EXPECT_FALSE(clip.AddCurve("", "CanvasGroup", "localScale.x", engine::AnimationCurve()));
  EXPECT_FALSE(clip.AddCurve("", "Transform", "anchoredPosition.x", engine::AnimationCurve()));
}

TEST_F(AnimatorTest, MistakesAreReportedAndHarmless) {
  engine::Animator* a = MakeAnimator(WindowController());
  // Drops what the setup logged, so the checks below see only messages from the calls they follow.
  GetLog().Clear();
  a->SetBool("Nope", true);
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Warning, "Parameter 'Nope' does not exist."));
  a->SetFloat("IsOpen", 1.0f);
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Warning, "Parameter 'IsOpen' does not exist.")) << "wrong kind";
  a->Play("Nowhere");
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Warning, "Animator.GotoState: State could not be found"));
  // The animator has only layer 0. Another index gives an empty info and a warning.
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(1).fullPathHash, 0);
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Warning, "Invalid Layer Index '1'"));
  EXPECT_TRUE(a->HasState(0, engine::Animator::StringToHash("Base Layer.Close")));
  EXPECT_FALSE(a->HasState("Nowhere"));

  // Curves whose objects are missing warn; so does, once, a clip event nobody receives.
  auto* bare = engine::GameObject::Create("Bare")->AddComponent<engine::Animator>();
  auto controller = WindowController();
  bare->SetController(controller);
  EXPECT_TRUE(GetLog().Has(
      engine::LogLevel::Warning,
      "Animator on 'Bare': clip 'Open' animates Transform.localScale.x at 'Panel', which is not there"));
  engine::GameObject::Create("Panel")->GetTransform().SetParent(&bare->GetTransform(), false);
  // The Panel arrived after SetController had looked for it, so the animator has to bind again.
  bare->Rebind();
  bare->SetBool("IsOpen", true);
  bare->Advance(0.01f);
  // Passes 0.5 s, so both OpenStarted and Opened have now been sent with nobody to hear them.
  bare->Advance(0.6f);
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Warning,
                           "AnimationEvent 'OpenStarted' on animation 'Open' has no receiver"));
  bare->Play("Open");
  bare->Advance(0.1f);
  size_t noReceiver = 0;
  for (const engine::Log::Line& line : GetLog().Lines()) {
    noReceiver += line.text.find("has no receiver") != std::string::npos ? 1 : 0;
  }
  // One line each for OpenStarted and Opened; playing Open again adds none.
  EXPECT_EQ(noReceiver, 2u) << "one line per event name, not per firing";

  // An animator without a controller must answer with zeros and accept Advance.
  auto* empty = engine::GameObject::Create("Empty")->AddComponent<engine::Animator>();
  const engine::AnimatorStateInfo nothing = empty->GetCurrentAnimatorStateInfo(0);
  EXPECT_EQ(nothing.nameHash, 0);
  EXPECT_EQ(nothing.length, 0.0f);
  empty->Advance(1.0f);
}

// First loads a good controller and runs it, then loads two faulty files and compares the full
// list of errors.
TEST_F(AnimatorTest, ControllersAndClipsLoadFromContentWithTheirMistakesNamed) {
  pftest::TempDir dir;
  dir.Write("content/anim/open.json", R"({"type": "AnimationClip", "m_length": 0.5,
    "m_curves": [{"path": "Panel", "type": "Transform", "property": "localScale.x", "curve": {"keys": [[0, 0], [0.5, 1]]}}],
    "m_events": [{"time": 0.5, "functionName": "Opened"}]})");
  dir.Write("content/anim/window.json", R"({"type": "AnimatorController",
    "m_parameters": [{"name": "IsOpen", "type": "Bool"}],
    "m_states": [{"name": "Idle"}, {"name": "Open", "clip": {"asset": "anim/open"}}],
    "m_defaultState": "Idle",
    "m_transitions": [{"from": "Idle", "to": "Open", "conditions": [{"mode": "If", "parameter": "IsOpen"}]}]})");
  dir.Write("content/anim/bad_clip.json", R"({"type": "AnimationClip",
    "m_curves": [{"type": "CanvasGroup", "property": "scale", "curve": {"keys": [[0, 0]]}}]})");
  dir.Write("content/anim/bad.json", R"({"type": "AnimatorController",
    "m_parameters": [{"name": "Speed", "type": "Float"}],
    "m_states": [{"name": "Idle"}],
    "m_defaultState": "Start",
    "m_transitions": [{"from": "Idle", "to": "Run", "conditions": [{"mode": "If", "parameter": "Speed"},
                                                                  {"mode": "Greater", "parameter": "Missing"}]}]})");
  engine::AssetDatabase db(dir.Path() + "/content");
  // Loading the controller also loads the clip it names as "anim/open". Asset names are relative
  // to the content directory and have no extension.
  auto controller = db.Load<engine::AnimatorController>("anim/window");
  ASSERT_NE(controller, nullptr);
  // Must be empty before the faulty files are loaded, because the final comparison covers the
  // whole list.
  EXPECT_TRUE(db.Errors().empty()) << pftest::JoinLines(db.Errors());
  engine::Animator* a = MakeAnimator(controller);
  a->SetBool("IsOpen", true);
  a->Advance(0.01f);
  a->Advance(0.25f);
  EXPECT_NEAR(PanelScale(), 0.5f, 1e-5f);

  db.Load("anim/bad_clip");
  db.Load("anim/bad");
  // Order counts in this comparison. Each entry gives the file, the JSON path of the mistake and
  // the reason, and a single load of bad.json reports all four of its mistakes.
  const std::vector<std::string> expected = {
      "content/anim/bad_clip.json: /m_curves/0/property: \"CanvasGroup\" has no animatable property "
      "\"scale\"",
      "content/anim/bad.json: /m_defaultState: unknown state \"Start\"",
      "content/anim/bad.json: /m_transitions/0/to: unknown state \"Run\"",
      "content/anim/bad.json: /m_transitions/0/conditions/0/mode: \"If\" does not test a Float parameter",
      "content/anim/bad.json: /m_transitions/0/conditions/1/parameter: unknown parameter \"Missing\"",
  };
  EXPECT_EQ(db.Errors(), expected);
}

}  // namespace
