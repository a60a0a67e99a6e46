/*
 * Pins down the order in which the engine runs component hooks, system hooks, routines, deferred
 * destruction and scene loads. Probes append one line per hook to a single shared trace, and tests
 * compare it with an expected list. Flags on the probes make them spawn objects, destroy objects
 * or ask for a scene from inside a hook, while small systems and an input backend mark the points
 * between component hooks. Adding a component to a live object already records its waking, so many
 * tests clear the trace between building their objects and running frames. One test outside the
 * fixture builds its own engines to check how systems are looked up by type.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/content/TypeBuilder.h"
#include "engine/input/IInputBackend.h"
#include "engine/scene/EngineSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "tests/support/EngineTest.h"

namespace {

// Shared by the probes, the systems and the input backend, so lines from different sources keep
// their true relative order. Lists are compared whole, which means a line left over from an
// earlier step fails a test just as a wrong order does.
std::vector<std::string> g_trace;

void Trace(const std::string& line) {
  g_trace.push_back(line);
}

/// Records every hook as "<label>.<Hook>" and can be told to misbehave at chosen moments.
class LifecycleProbe : public engine::Component {
  PF_COMPONENT(LifecycleProbe, engine::Component)

 public:
  // The Awake line is recorded before either flag acts, so a count appears right after it.
  // AddComponent on a live object wakes the probe before the caller can set a flag; the two Awake
  // flags therefore only work when set on a prototype that is then instantiated.
  void Awake() override {
    Trace(m_label + ".Awake");
    if (m_countProbesInAwake) {
      std::vector<LifecycleProbe*> probes;
      // The search includes this object's own probe: with P on the parent and C1 and C2 on the
      // child it finds 3, or 1 when the child is switched off.
      GetGameObject().GetComponentsInChildren(probes);
      Trace(m_label + " sees " + std::to_string(probes.size()));
    }
    if (m_destroyObjectInAwake) {
      engine::Destroy(&GetGameObject());
    }
  }
  void OnEnable() override { Trace(m_label + ".OnEnable"); }
  void Start() override { Trace(m_label + ".Start"); }
  void FixedUpdate() override { Trace(m_label + ".FixedUpdate"); }
  void Update() override {
    Trace(m_label + ".Update");
    if (m_destroyObjectInUpdate) {
      // Cleared before acting so the request is made once. The object lives on until the end of
      // the frame and still receives its LateUpdate.
      m_destroyObjectInUpdate = false;
      engine::Destroy(&GetGameObject());
    }
    if (m_spawnInUpdate) {
      m_spawnInUpdate = false;
      engine::GameObject* spawned = engine::GameObject::Create("spawned");
      // Awake and OnEnable run inside this call, so they are traced under the default label
      // "probe". The label set on the next line shows from Start onwards.
      auto* probe = spawned->AddComponent<LifecycleProbe>();
      probe->m_label = "spawned";
    }
    if (!m_destroyOther.IsEmpty()) {
      engine::Destroy(m_destroyOther.Get());
      m_destroyOther.Reset();
    }
  }
  void LateUpdate() override { Trace(m_label + ".LateUpdate"); }
  void OnDisable() override { Trace(m_label + ".OnDisable"); }
  void OnDestroy() override {
    // Handles to the object itself still resolve inside its own destroy hook.
    engine::Ref<engine::GameObject> self(&GetGameObject());
    // If the handle stopped resolving too early, the suffix would change the traced line and fail
    // every list that expects a plain OnDestroy.
    Trace(m_label + ".OnDestroy" + (self.Get() != nullptr ? "" : "(gone)"));
  }

  // The default shows up in traces for hooks that run before a test has set its own label.
  std::string m_label = "probe";
  bool m_destroyObjectInAwake = false;
  bool m_countProbesInAwake = false;
  bool m_destroyObjectInUpdate = false;
  bool m_spawnInUpdate = false;
  engine::Ref<engine::GameObject> m_destroyOther;
};

// Registered fields are the ones Instantiate carries into a copy, so a label or Awake flag set on
// a prototype is in place before the copy wakes. Registering m_destroyOther also lets its
// reference be redirected into the copied tree. The two Update flags are not registered, so tests
// set them on the live probe.
PF_DEFINE_COMPONENT(LifecycleProbe) {
  type.Field("m_label", &LifecycleProbe::m_label);
  type.Field("m_destroyObjectInAwake", &LifecycleProbe::m_destroyObjectInAwake);
  type.Field("m_countProbesInAwake", &LifecycleProbe::m_countProbesInAwake);
  type.Field("m_destroyOther", &LifecycleProbe::m_destroyOther);
}

/// A system that marks where the physics step and rendering fall in the frame.
class TraceSystem final : public engine::EngineSystem {
 public:
  void OnPhysicsStep(float) override { Trace("physics"); }
  void OnBeforeUpdate() override { Trace("beforeUpdate"); }
  void OnAfterUpdate() override { Trace("afterUpdate"); }
  void OnRender() override { Trace("render"); }
  void OnEndOfFrame() override { Trace("endOfFrame"); }
};

/// A system that adds a labelled system from its OnAfterUpdate, once.
class SpawningSystem final : public engine::EngineSystem {
 public:
  void OnAfterUpdate() override {
    Trace("spawner.afterUpdate");
    if (!m_spawned) {
      m_spawned = true;
      // Adds to the engine's systems while the engine is still calling this same hook on them.
      // LabelledSystem is declared further down, which works because member function bodies are
      // compiled as if they stood after the whole class.
      engine::Engine::Get().AddSystem(std::make_unique<LabelledSystem>());
    }
  }

 private:
  class LabelledSystem final : public engine::EngineSystem {
   public:
    void OnAfterUpdate() override { Trace("spawned.afterUpdate"); }
    void OnRender() override { Trace("spawned.render"); }
  };
  // Keeps later frames from adding another system, which would repeat the "spawned" lines in the
  // second frame's trace.
  bool m_spawned = false;
};

/// Marks where the input is read, with the frame number the clocks show then.
class TraceInput final : public engine::IInputBackend {
 public:
  void Poll(engine::InputState&, engine::AppEvents&, double, int64_t) override {
    // The frame number shows on which side of the clock update the input is read: in the ordering
    // test this line says frame 1 while FixedUpdate of the same frame says 2.
    Trace("input at frame " + std::to_string(engine::Time::FrameCount()));
  }
};

/// Marks its frame hooks with the frame number the clocks show, waits in each of the routine
/// phases, and can ask for a scene load and destroy another object from its Update.
class FrameOrderProbe : public engine::Component {
  PF_COMPONENT(FrameOrderProbe, engine::Component)

 public:
  void FixedUpdate() override {
    Trace("F.FixedUpdate at frame " + std::to_string(engine::Time::FrameCount()));
  }
  void Update() override {
    Trace("F.Update");
    // Scene indices may start at 0, so -1 stands for no request. LoadScene only records the wish:
    // the rest of this frame still runs for the old scene. Resetting the field keeps a later
    // Update from asking again.
    if (m_sceneToLoad >= 0) {
      engine::SceneManager::Get().LoadScene(m_sceneToLoad);
      m_sceneToLoad = -1;
    }
    if (!m_destroyOther.IsEmpty()) {
      engine::Destroy(m_destroyOther.Get());
      m_destroyOther.Reset();
    }
  }
  void LateUpdate() override { Trace("F.LateUpdate"); }
  void OnDisable() override { Trace("F.OnDisable"); }
  void OnDestroy() override { Trace("F.OnDestroy"); }

  /// Starts one routine waiting in each phase, in the order the frame reaches them.
  void StartWaiting() {
    // Call this between frames, so that each wait is met during the next one. The middle three
    // routines all resume between Update and the systems' OnAfterUpdate, and the expected trace
    // lists them in the order started here.
    StartCoroutine(AfterPhysicsStep());
    StartCoroutine(AfterNextFrame());
    StartCoroutine(AfterSeconds());
    StartCoroutine(AfterCondition());
    StartCoroutine(AtEndOfFrame());
  }

  int m_sceneToLoad = -1;
  engine::Ref<engine::GameObject> m_destroyOther;

 private:
  engine::Routine AfterPhysicsStep() {
    co_await engine::WaitForFixedUpdate{};
    Trace("routine after the physics step");
  }
  engine::Routine AfterNextFrame() {
    co_await engine::NextFrame{};
    Trace("routine after the next frame");
  }
  engine::Routine AfterSeconds() {
    // Shorter than one test frame of about 0.0167 s, so the wait is over in the first frame after
    // the start.
    co_await engine::WaitForSeconds{0.001f};
    Trace("routine after seconds");
  }
  engine::Routine AfterCondition() {
    // The condition holds from the start, yet the routine must not continue inside StartCoroutine.
    // The test clears the trace after starting it, so an early resume would lose this line.
    co_await engine::WaitUntil{[] { return true; }};
    Trace("routine after a condition");
  }
  engine::Routine AtEndOfFrame() {
    // Resumes after rendering but before the systems' OnEndOfFrame and before deferred
    // destruction, so the routine's owner is still alive even when its scene is about to be
    // replaced.
    co_await engine::WaitForEndOfFrame{};
    Trace("routine at the end of the frame");
  }
};

// No fields are registered because this probe is only added to a live object and never copied from
// a template.
PF_DEFINE_COMPONENT(FrameOrderProbe) {}

class LifecycleTest : public pftest::EngineTest {
 protected:
  void SetUp() override {
    pftest::EngineTest::SetUp();
    // Cleared after the base set-up, so neither the previous test nor the set-up itself leaves
    // lines behind.
    g_trace.clear();
  }

  /// A template "Parent" with one probe, holding a child "Child" with two probes.
  std::shared_ptr<engine::Template> MakeFamily(bool childActive = true) {
    // Building prototypes wakes nothing: tests instantiate the result without clearing the trace
    // first, and their lists begin with the copy's P.Awake. The template owns both objects, so the
    // raw pointers here are only borrowed.
    auto templ = std::make_shared<engine::Template>();
    engine::GameObject* parent = templ->Own(engine::GameObject::CreatePrototype("Parent"));
    static_cast<LifecycleProbe*>(parent->AddComponent(LifecycleProbe::StaticType()))->m_label = "P";
    engine::GameObject* child = templ->Own(engine::GameObject::CreatePrototype("Child"));
    child->GetTransform().SetParent(&parent->GetTransform(), false);
    // Sets the child's own switch, which the copy inherits. With false, C1 and C2 stay asleep when
    // the family is instantiated.
    child->SetActive(childActive);
    static_cast<LifecycleProbe*>(child->AddComponent(LifecycleProbe::StaticType()))->m_label = "C1";
    static_cast<LifecycleProbe*>(child->AddComponent(LifecycleProbe::StaticType()))->m_label = "C2";
    return templ;
  }
};

TEST_F(LifecycleTest, InstantiateWakesParentsBeforeChildrenAndStartsBeforeFirstUpdate) {
  auto family = MakeFamily();
  engine::GameObject* root = engine::Instantiate(*family);
  EXPECT_EQ(root->GetName(), "Parent(Clone)");
  // Waking goes depth first, and each component gets its OnEnable straight after its own Awake,
  // before the next component wakes. Start is absent here because it waits for the first frame.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"P.Awake", "P.OnEnable", "C1.Awake", "C1.OnEnable", "C2.Awake",
                                               "C2.OnEnable"}));
  g_trace.clear();
  // A test frame lasts about 1/60 s, so a step of a whole second is not reached.
  GetEngine().Time().fixedDeltaTime = 1.0f;  // no physics step in this frame
  RunFrames(1);
  EXPECT_EQ(g_trace,
            (std::vector<std::string>{"P.Start", "C1.Start", "C2.Start", "P.Update", "C1.Update", "C2.Update",
                                      "P.LateUpdate", "C1.LateUpdate", "C2.LateUpdate"}));
}

TEST_F(LifecycleTest, AwakeFindsTheSwitchedOnChildrenThatWakeAfterIt) {
  for (bool childActive : {true, false}) {
    auto family = MakeFamily(childActive);
    // Set on the prototype's root probe, P, before instantiating, since the copy reads the flag
    // during its Awake.
    family->GetComponent<LifecycleProbe>()->m_countProbesInAwake = true;
    // The first round leaves waking and OnDisable lines behind, which would shift the index
    // checked below.
    g_trace.clear();
    engine::GameObject* root = engine::Instantiate(*family);
    ASSERT_GE(g_trace.size(), 2u);
    // Entry 0 is P.Awake and entry 1 the count. P already sees 3 probes although C1 and C2 have
    // not woken yet: what counts is whether they are switched on, not whether they are awake.
    EXPECT_EQ(g_trace[1], childActive ? "P sees 3" : "P sees 1");
    // Once the parent is switched off, its children count as inactive.
    root->SetActive(false);
    std::vector<LifecycleProbe*> probes;
    root->GetComponentsInChildren(probes);
    EXPECT_TRUE(probes.empty());
  }
}

TEST_F(LifecycleTest, InactiveChildWakesWhenFirstActivated) {
  auto family = MakeFamily(false);
  engine::GameObject* root = engine::Instantiate(*family);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"P.Awake", "P.OnEnable"}));
  engine::GameObject& child = root->GetTransform().GetChild(0)->GetGameObject();
  EXPECT_FALSE(child.IsActiveInHierarchy());
  g_trace.clear();
  child.SetActive(true);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"C1.Awake", "C1.OnEnable", "C2.Awake", "C2.OnEnable"}));
  g_trace.clear();
  root->SetActive(false);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"P.OnDisable", "C1.OnDisable", "C2.OnDisable"}));
  // Switching off the parent leaves the child's own switch on. That is why switching the parent
  // back on below enables C1 and C2 again without touching the child.
  EXPECT_FALSE(child.IsActiveInHierarchy());
  EXPECT_TRUE(child.IsActiveSelf());
  g_trace.clear();
  RunFrames(2);
  EXPECT_TRUE(g_trace.empty()) << "inactive objects get no per-frame hooks";
  root->SetActive(true);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"P.OnEnable", "C1.OnEnable", "C2.OnEnable"}))
      << "Awake runs once";
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  GetEngine().Time().fixedDeltaTime = 1.0f;
  engine::GameObject* a = engine::GameObject::Create("a");
  auto* probe = a->AddComponent<LifecycleProbe>();
  probe->m_label = "A";
  probe->m_destroyObjectInUpdate = true;
  // Handles are taken beforehand because the raw pointers must not be used once the frame has
  // destroyed the object; a handle can still be asked and then gives null.
  engine::Ref<engine::GameObject> handle(a);
  engine::Ref<LifecycleProbe> probeHandle(probe);
  g_trace.clear();
  RunFrames(1);
  // Destroyed during its Update: it still gets LateUpdate, then OnDisable and OnDestroy.
  EXPECT_EQ(g_trace,
            (std::vector<std::string>{"A.Start", "A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
  EXPECT_EQ(handle.Get(), nullptr);
  EXPECT_EQ(probeHandle.Get(), nullptr);
  EXPECT_FALSE(handle.IsEmpty()) << "a gone reference is not the same as an empty one";
}

TEST_F(LifecycleTest, ObjectsMadeOrDestroyedMidWalkDoNotBreakTheWalk) {
  GetEngine().Time().fixedDeltaTime = 1.0f;
  engine::GameObject* a = engine::GameObject::Create("a");
  auto* first = a->AddComponent<LifecycleProbe>();
  first->m_label = "A";
  first->m_spawnInUpdate = true;
  engine::GameObject* b = engine::GameObject::Create("b");
  b->AddComponent<LifecycleProbe>()->m_label = "B";
  // B comes after A in the walk, so it is destroyed before its own Update has been reached in that
  // frame.
  first->m_destroyOther = engine::Ref<engine::GameObject>(b);
  g_trace.clear();
  RunFrames(1);
  // "spawned" was made during A's Update: it wakes at once (before its label is set) but is not
  // updated in this walk. B was destroyed by A in the same walk and keeps its hooks until the
  // frame ends.
  EXPECT_EQ(g_trace,
            (std::vector<std::string>{"A.Start", "B.Start", "A.Update", "probe.Awake", "probe.OnEnable",
                                      "B.Update", "spawned.Start", "A.LateUpdate", "B.LateUpdate",
                                      "spawned.LateUpdate", "B.OnDisable", "B.OnDestroy"}));
  // The next frame shows the delayed effects: "spawned" had Start and LateUpdate in its first
  // frame but gets its first Update only now, and B leaves no more lines.
  g_trace.clear();
  RunFrames(1);
  EXPECT_EQ(g_trace,
            (std::vector<std::string>{"A.Update", "spawned.Update", "A.LateUpdate", "spawned.LateUpdate"}));
}

TEST_F(LifecycleTest, AnObjectThatDestroysItselfWhileWakingRunsNothingFurther) {
  auto templ = std::make_shared<engine::Template>();
  engine::GameObject* proto = templ->Own(engine::GameObject::CreatePrototype("Twin"));
  auto* killer = static_cast<LifecycleProbe*>(proto->AddComponent(LifecycleProbe::StaticType()));
  killer->m_label = "K";
  killer->m_destroyObjectInAwake = true;
  static_cast<LifecycleProbe*>(proto->AddComponent(LifecycleProbe::StaticType()))->m_label = "Other";
  engine::GameObject* child = templ->Own(engine::GameObject::CreatePrototype("Child"));
  child->GetTransform().SetParent(&proto->GetTransform(), false);
  static_cast<LifecycleProbe*>(child->AddComponent(LifecycleProbe::StaticType()))->m_label = "Kid";
  engine::Instantiate(*templ);
  RunFrames(2);
  // K gets no OnEnable, and so no OnDisable either. Other and Kid never woke, so they get no
  // OnDestroy. K, which did wake, still gets its own.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"K.Awake", "K.OnDestroy"}));
}

// The whole frame as docs/engine.md gives it: input before the clocks move, the physics step
// with the routines waiting for it, the update with the routines waiting for a frame, seconds or
// a condition, rendering, the routines waiting for the end of the frame, then deferred
// destruction and last the scene load asked for during the frame.
TEST_F(LifecycleTest, FrameRunsItsPhasesInOrder) {
  GetEngine().AddSystem(std::make_unique<TraceSystem>());
  GetEngine().SetInputBackend(std::make_unique<TraceInput>());
  // Equal to the length of a test frame, so the traced frame contains exactly one physics step.
  GetEngine().Time().fixedDeltaTime = 1.0f / 60.0f;
  auto next = std::make_shared<engine::Template>();
  // The root carries no probe, so the new scene adds only S's lines to the trace.
  engine::GameObject* nextRoot = next->Own(engine::GameObject::CreatePrototype("Next"));
  engine::GameObject* nextChild = next->Own(engine::GameObject::CreatePrototype("S"));
  nextChild->GetTransform().SetParent(&nextRoot->GetTransform(), false);
  static_cast<LifecycleProbe*>(nextChild->AddComponent(LifecycleProbe::StaticType()))->m_label = "S";
  const int nextScene = engine::SceneManager::Get().AddSceneTemplate(next);

  engine::GameObject* f = engine::GameObject::Create("f");
  auto* probe = f->AddComponent<FrameOrderProbe>();
  engine::GameObject* d = engine::GameObject::Create("d");
  d->AddComponent<LifecycleProbe>()->m_label = "D";
  // An untraced first frame gets D's waking and Start out of the way and leaves the clock at frame
  // 1. Waiting, scene load and destruction are all requested after it, so they fall into the one
  // traced frame.
  RunFrames(1);
  probe->StartWaiting();
  probe->m_sceneToLoad = nextScene;
  probe->m_destroyOther = d;
  g_trace.clear();
  RunFrames(1);
  // The clock moves from 1 to 2 between the first two entries. F asks for the scene load before it
  // destroys D, yet D goes first: deferred destruction comes before the load, which then removes F
  // with the old scene and finally wakes S.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"input at frame 1",
                                               "F.FixedUpdate at frame 2",
                                               "D.FixedUpdate",
                                               "physics",
                                               "routine after the physics step",
                                               "beforeUpdate",
                                               "F.Update",
                                               "D.Update",
                                               "routine after the next frame",
                                               "routine after seconds",
                                               "routine after a condition",
                                               "afterUpdate",
                                               "F.LateUpdate",
                                               "D.LateUpdate",
                                               "render",
                                               "routine at the end of the frame",
                                               "endOfFrame",
                                               "D.OnDisable",
                                               "D.OnDestroy",
                                               "F.OnDisable",
                                               "F.OnDestroy",
                                               "S.Awake",
                                               "S.OnEnable"}));
}

TEST_F(LifecycleTest, ASystemAddedDuringAHookIsFirstCalledAtTheNextHook) {
  GetEngine().AddSystem(std::make_unique<SpawningSystem>());
  RunFrames(1);
  // The new system misses the OnAfterUpdate that added it but is called for OnRender in the same
  // frame. From the second frame on it gets both.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"spawner.afterUpdate", "spawned.render"}));
  g_trace.clear();
  RunFrames(1);
  EXPECT_EQ(g_trace,
            (std::vector<std::string>{"spawner.afterUpdate", "spawned.afterUpdate", "spawned.render"}));
}

// Two distinct empty types, so a lookup for one can be checked while only the other has been
// added.
class FirstLookedUpSystem final : public engine::EngineSystem {};
class SecondLookedUpSystem final : public engine::EngineSystem {};

// Asks for the first system while the engine destroys its systems (the first goes before it).
class ClosingLookupSystem final : public engine::EngineSystem {
 public:
  // The flag belongs to the caller and is written by the destructor, so it must outlive the engine
  // that owns this system.
  explicit ClosingLookupSystem(bool* sawFirst) : m_sawFirst(sawFirst) {}
  ~ClosingLookupSystem() override {
    *m_sawFirst = engine::Engine::Get().GetSystem<FirstLookedUpSystem>() != nullptr;
  }

 private:
  bool* m_sawFirst;
};

// The lookup is remembered per type: it must follow added systems, never hand one engine's
// system to the next, and never a system already destroyed.
TEST(EngineSystemLookupTest, FollowsAddedSystemsAndNeverOutlivesThem) {
  // Starts as true, so the check for false at the end also proves that the destructor ran and
  // wrote its answer.
  bool sawFirst = true;
  // The second round only builds a fresh engine and checks that the system remembered from the
  // first one is not returned.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    engine::EngineConfig config;
    config.headless = true;
    // The variable has the same name as the namespace. Before "::" only namespaces, types and
    // templates are considered, so engine::Engine still names the class.
    auto engine = std::make_unique<engine::Engine>(std::move(config));
    EXPECT_EQ(engine->GetSystem<FirstLookedUpSystem>(), nullptr) << "none yet, nor the last engine's";
    if (round == 1) {
      continue;
    }
    auto& first = engine->AddSystem(std::make_unique<FirstLookedUpSystem>());
    EXPECT_EQ(engine->GetSystem<FirstLookedUpSystem>(), &first);
    // Asking before the type is added makes the lookup miss once. The check after the next
    // AddSystem then shows that a remembered miss does not hide the new system.
    EXPECT_EQ(engine->GetSystem<SecondLookedUpSystem>(), nullptr);
    auto& second = engine->AddSystem(std::make_unique<SecondLookedUpSystem>());
    EXPECT_EQ(engine->GetSystem<SecondLookedUpSystem>(), &second);
    engine->AddSystem(std::make_unique<FirstLookedUpSystem>());
    EXPECT_EQ(engine->GetSystem<FirstLookedUpSystem>(), &first) << "still the first of its type";
    engine->AddSystem(std::make_unique<ClosingLookupSystem>(&sawFirst));
    EXPECT_EQ(engine->GetSystem<FirstLookedUpSystem>(), &first);
    // Destroyed explicitly so that the asking destructor has run before its answer is checked.
    engine.reset();
    EXPECT_FALSE(sawFirst) << "a system destroyed before the asker is not handed out";
  }
}

TEST_F(LifecycleTest, DisabledComponentSkipsFrameHooksAndGetsStartWhenEnabled) {
  GetEngine().Time().fixedDeltaTime = 1.0f;
  engine::GameObject* a = engine::GameObject::Create("a");
  auto* probe = a->AddComponent<LifecycleProbe>();
  probe->m_label = "A";
  // OnDisable comes at once, not with the next frame. Start has not run yet and stays pending
  // through the frame spent disabled.
  probe->SetEnabled(false);
  RunFrames(1);
  // AddComponent wakes the component at once, before the test could label it.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"probe.Awake", "probe.OnEnable", "A.OnDisable"}));
  g_trace.clear();
  probe->SetEnabled(true);
  // OnEnable was already traced by SetEnabled. This frame delivers the pending Start, still ahead
  // of the first Update.
  RunFrames(1);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, InstantiateCopiesFieldsAndPointsInnerReferencesAtTheCopy) {
  engine::GameObject* original = engine::GameObject::Create("Original");
  engine::GameObject* inner = engine::GameObject::Create("Inner");
  inner->GetTransform().SetParent(&original->GetTransform());
  engine::GameObject* outside = engine::GameObject::Create("Outside");
  auto* probe = original->AddComponent<LifecycleProbe>();
  probe->m_label = "copied";
  // One reference points inside the tree to be copied, and the one set on the inner probe below
  // points outside it, so both rules for copying references are covered.
  probe->m_destroyOther = engine::Ref<engine::GameObject>(inner);
  auto* second = inner->AddComponent<LifecycleProbe>();
  second->m_destroyOther = engine::Ref<engine::GameObject>(outside);
  original->GetTransform().SetPosition(engine::Vector3(1, 2, 3));

  // Copies a live object rather than a template, so the original, its child and the outside object
  // all exist beside the copy for comparison.
  engine::GameObject* copy = engine::Instantiate(*original);
  EXPECT_EQ(copy->GetName(), "Original(Clone)");
  EXPECT_EQ(copy->GetTransform().GetPosition(), engine::Vector3(1, 2, 3));
  auto* copiedProbe = copy->GetComponent<LifecycleProbe>();
  ASSERT_NE(copiedProbe, nullptr);
  EXPECT_EQ(copiedProbe->m_label, "copied");
  engine::GameObject& copiedInner = copy->GetTransform().GetChild(0)->GetGameObject();
  EXPECT_EQ(copiedInner.GetName(), "Inner") << "only the copied root is renamed";
  EXPECT_EQ(copiedProbe->m_destroyOther.Get(), &copiedInner) << "references inside the tree follow the copy";
  EXPECT_EQ(copiedInner.GetComponent<LifecycleProbe>()->m_destroyOther.Get(), outside)
      << "references outside the tree stay";
  // Only the fields are copied: runtime state starts fresh in the copy.
  EXPECT_FALSE(copiedProbe->m_spawnInUpdate);
}

TEST_F(LifecycleTest, DeletedSlotsAreNotReachableThroughOldReferences) {
  engine::GameObject* a = engine::GameObject::Create("a");
  engine::Ref<engine::GameObject> old(a);
  // Does not wait for the end of the frame, so the handle must already be null on the next line
  // without running one.
  engine::DestroyImmediate(a);
  EXPECT_EQ(old.Get(), nullptr);
  // New objects may reuse the slot; the generation keeps the old reference from seeing them.
  for (int i = 0; i < 4; ++i) {
    engine::GameObject::Create("reuse");
  }
  EXPECT_EQ(old.Get(), nullptr);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysTheSubtreeAndDelayedDestroyWaitsGameTime) {
  auto family = MakeFamily();
  engine::GameObject* root = engine::Instantiate(*family);
  // Watches the child although only the root is destroyed, so the checks also prove that the
  // subtree goes with it.
  engine::Ref<engine::GameObject> child(&root->GetTransform().GetChild(0)->GetGameObject());
  engine::Destroy(root, 0.5f);
  RunFrames(29);  // 0.483 s of game time
  EXPECT_NE(child.Get(), nullptr);
  // Makes 31 frames, about 0.517 s. The check steps over frame 30, where the time is nominally 0.5
  // s and rounding could put it on either side of the delay.
  RunFrames(2);
  EXPECT_EQ(child.Get(), nullptr);
}

}  // namespace
