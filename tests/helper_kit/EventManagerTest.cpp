/*
 * Tests an event bus that is static and therefore shared by the whole process, which is why it is
 * reset before and after each test. Recorders subscribe to it and append to one global trace, and
 * the tests compare that trace to learn who was called, in what order and in which pass. Events
 * are either delivered at once or queued, and the queued ones sit in two queues that successive
 * passes take in turn. Time comes from a clock moved by hand, so a delivery uses up budget only
 * when a listener advances that clock.
 */
#include "helper_kit/EventManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "helper_kit/events/CameraTransitionDoneEvent.h"
#include "helper_kit/events/Event_ABTestVariablesApplied.h"
#include "helper_kit/events/Event_ReviewPrompt.h"
#include "helper_kit/events/LoadingScenePrefabEvent.h"
#include "helper_kit/events/MessageBoxEvent.h"
#include "helper_kit/events/SkinEquippedEvent.h"
#include "helper_kit/events/SkinUnlockedEvent.h"
#include "helper_kit/events/UIMessageBoxClickedEvent.h"
#include "helper_kit/events/UIWindowStateEvent.h"
#include "tests/support/ManualClockEngineTest.h"

namespace {

// One trace for all listeners, so that the order between them can be checked and not just the
// calls to each. SetUp empties it.
std::vector<std::string> g_busTrace;

/// Records "<name>:<skin index>" for every SkinEquippedEvent (and "<name>:<id>" for others), then
/// runs its optional action.
class BusRecorder : public helperkit::IEventListener {
 public:
  explicit BusRecorder(std::string name) : m_name(std::move(name)) {}
  void OnEvent(const helperkit::BaseEvent& baseEvent) override {
    // The id decides the concrete class, so the cast below is made only after it has matched.
    if (baseEvent.id == helperkit::SkinEquippedEvent::ID) {
      g_busTrace.push_back(
          m_name + ":" +
          std::to_string(static_cast<const helperkit::SkinEquippedEvent&>(baseEvent).skinIndex));
    } else {
      g_busTrace.push_back(m_name + ":" + std::to_string(baseEvent.id));
    }
    // The action runs after the entry is written, so whatever it delivers or throws shows up
    // behind this listener's own entry. An empty std::function would throw if called, hence the
    // check.
    if (action) {
      action(baseEvent);
    }
  }
  std::function<void(const helperkit::BaseEvent&)> action;

 private:
  std::string m_name;
};

/// A component that listens on the bus, as the game's screens do.
class BusListenerProbe : public engine::Component, public helperkit::IEventListener {
  PF_COMPONENT(BusListenerProbe, engine::Component)

 public:
  void OnEvent(const helperkit::BaseEvent&) override { g_busTrace.push_back("component"); }
};

PF_DEFINE_COMPONENT(BusListenerProbe) {}

// A queued event outlives the call that queues it, so the queue is handed an owning pointer.
// Immediate delivery gets by with a temporary passed by reference.
std::unique_ptr<helperkit::SkinEquippedEvent> Equip(int skin) {
  return std::make_unique<helperkit::SkinEquippedEvent>(skin);
}

constexpr uint32_t kEquip = helperkit::SkinEquippedEvent::ID;
constexpr uint32_t kUnlock = helperkit::SkinUnlockedEvent::ID;

/// A clean bus and an engine on a hand-set clock (the bus's budget reads real time live).
class EventManagerTest : public pftest::ManualClockEngineTest {
 protected:
  void SetUp() override {
    pftest::ManualClockEngineTest::SetUp();
    helperkit::EventManager::Reset();
    g_busTrace.clear();
  }
  void TearDown() override {
    helperkit::EventManager::Reset();
    pftest::ManualClockEngineTest::TearDown();
  }
  // The budget is in seconds, and the clock stands still unless a listener moves it, so a pass
  // made this way does not run out of time.
  static void Pass() { helperkit::EventManager::Process(1000.0f); }
};

using Trace = std::vector<std::string>;

// Compares the static ID of a class with the id its default constructor stores, which is the one
// the bus sees. A mismatch would send an event to the wrong list.
TEST_F(EventManagerTest, EveryEventClassCarriesItsOwnDistinctIdentifier) {
  const std::vector<std::pair<uint32_t, uint32_t>> idsAndDefaults = {
      {helperkit::LoadingScenePrefabEvent::ID, helperkit::LoadingScenePrefabEvent().id},
      {helperkit::UIWindowStateEvent::ID, helperkit::UIWindowStateEvent().id},
      {helperkit::MessageBoxEvent::ID, helperkit::MessageBoxEvent().id},
      {helperkit::UIMessageBoxClickedEvent::ID, helperkit::UIMessageBoxClickedEvent().id},
      {helperkit::SkinUnlockedEvent::ID, helperkit::SkinUnlockedEvent().id},
      {helperkit::SkinEquippedEvent::ID, helperkit::SkinEquippedEvent().id},
      {helperkit::CameraTransitionDoneEvent::ID, helperkit::CameraTransitionDoneEvent().id},
      {helperkit::Event_ReviewPrompt::ID, helperkit::Event_ReviewPrompt().id},
      {helperkit::Event_ABTestVariablesApplied::ID, helperkit::Event_ABTestVariablesApplied().id},
  };
  // A set refuses a value it already holds, so the insert below fails as soon as two classes share
  // an id.
  std::set<uint32_t> seen;
  for (const auto& [id, constructed] : idsAndDefaults) {
    EXPECT_NE(id, 0u);
    EXPECT_EQ(constructed, id);
    EXPECT_TRUE(seen.insert(id).second) << id;
  }
  // Saved and logged by id across versions: the values are fixed.
  EXPECT_EQ(helperkit::LoadingScenePrefabEvent::ID, 3675822483u);
  EXPECT_EQ(helperkit::Event_ReviewPrompt::ID, 812260066u);
}

TEST_F(EventManagerTest, AnIdentifierNobodyEverSubscribedToIsDropped) {
  // With no list for the id, both ways of sending return false and the event is not kept.
  EXPECT_FALSE(helperkit::EventManager::QueueEvent(Equip(1)));
  EXPECT_FALSE(helperkit::EventManager::ProcessEventNow(helperkit::SkinEquippedEvent(1)));
  EXPECT_EQ(helperkit::EventManager::QueuedCount(), 0u);

  // Once a list exists it stays, even empty: events are queued and then skipped.
  BusRecorder a("A");
  helperkit::EventManager::AddListener(&a, kEquip);
  helperkit::EventManager::RemoveListener(&a, kEquip);
  EXPECT_TRUE(helperkit::EventManager::HasListenerList(kEquip));
  EXPECT_TRUE(helperkit::EventManager::QueueEvent(Equip(2)));
  // True means that a list exists for the id, not that somebody was called: this list is empty.
  EXPECT_TRUE(helperkit::EventManager::ProcessEventNow(helperkit::SkinEquippedEvent(3)));
  // Only event 2 is counted, because immediate delivery does not go through the queue.
  EXPECT_EQ(helperkit::EventManager::QueuedCount(), 1u);
  Pass();
  EXPECT_EQ(helperkit::EventManager::QueuedCount(), 0u);
  EXPECT_TRUE(g_busTrace.empty());
}

TEST_F(EventManagerTest, QueuedEventsArriveInTheNextPassInQueueOrder) {
  BusRecorder a("A");
  helperkit::EventManager::AddListener(&a, kEquip);
  helperkit::EventManager::AddListener(&a, kUnlock);
  helperkit::EventManager::QueueEvent(Equip(1));
  // A different event class between two of the same kind shows that the order holds across ids and
  // not merely within one.
  helperkit::EventManager::QueueEvent(std::make_unique<helperkit::SkinUnlockedEvent>(7, "shop"));
  helperkit::EventManager::QueueEvent(Equip(2));
  EXPECT_TRUE(g_busTrace.empty());
  Pass();
  EXPECT_EQ(g_busTrace, (Trace{"A:1", "A:" + std::to_string(kUnlock), "A:2"}));
}

// The listener queues event 2 while event 1 is being delivered. It goes into the queue that this
// pass is not reading, so a listener that keeps queuing events cannot keep one pass going for
// ever.
TEST_F(EventManagerTest, AnEventQueuedDuringAPassWaitsForTheNextPass) {
  BusRecorder a("A");
  a.action = [](const helperkit::BaseEvent& e) {
    if (static_cast<const helperkit::SkinEquippedEvent&>(e).skinIndex == 1) {
      helperkit::EventManager::QueueEvent(Equip(2));
    }
  };
  helperkit::EventManager::AddListener(&a, kEquip);
  helperkit::EventManager::QueueEvent(Equip(1));
  Pass();
  EXPECT_EQ(g_busTrace, (Trace{"A:1"}));
  Pass();
  EXPECT_EQ(g_busTrace, (Trace{"A:1", "A:2"}));
}

TEST_F(EventManagerTest, DeliveryRunsFromTheLatestSubscriptionToTheEarliest) {
  BusRecorder a("A");
  BusRecorder b("B");
  BusRecorder c("C");
  for (BusRecorder* r : {&a, &b, &c}) {
    helperkit::EventManager::AddListener(r, kEquip);
  }
  // The subscriptions now stand as A, B, C, A. Read from the end they give A, C, B, A, and without
  // the last one C, B, A.
  helperkit::EventManager::AddListener(&a, kEquip);  // twice: called twice
  helperkit::EventManager::ProcessEventNow(helperkit::SkinEquippedEvent(1));
  EXPECT_EQ(g_busTrace, (Trace{"A:1", "C:1", "B:1", "A:1"}));

  // RemoveListener takes the most recent subscription.
  g_busTrace.clear();
  helperkit::EventManager::RemoveListener(&a, kEquip);
  helperkit::EventManager::ProcessEventNow(helperkit::SkinEquippedEvent(2));
  EXPECT_EQ(g_busTrace, (Trace{"C:2", "B:2", "A:2"}));
}

TEST_F(EventManagerTest, ListenersMayChangeTheListWhileBeingCalled) {
  BusRecorder a("A");
  BusRecorder b("B");
  BusRecorder c("C");
  BusRecorder late("late");
  // C gives up its own place and adds a new listener in the middle of the walk. Delivery goes from
  // the end towards the start, so B and A must still be called once each, and the newcomer, added
  // at the end, is not reached until the next event.
  c.action = [&](const helperkit::BaseEvent&) {
    helperkit::EventManager::RemoveListener(&c, kEquip);
    helperkit::EventManager::AddListener(&late, kEquip);  // not called for this event
  };
  for (BusRecorder* r : {&a, &b, &c}) {
    helperkit::EventManager::AddListener(r, kEquip);
  }
  helperkit::EventManager::QueueEvent(Equip(1));
  Pass();
  EXPECT_EQ(g_busTrace, (Trace{"C:1", "B:1", "A:1"}));
  g_busTrace.clear();
  // The list is now A, B, late, which confirms that both changes made during the delivery took
  // hold.
  helperkit::EventManager::ProcessEventNow(helperkit::SkinEquippedEvent(2));
  EXPECT_EQ(g_busTrace, (Trace{"late:2", "B:2", "A:2"}));
}

TEST_F(EventManagerTest, TheBudgetStopsAPassAfterTheDeliveryThatExceedsIt) {
  BusRecorder slow("slow");
  // Each delivery to this listener takes 1 ms on the test's clock, which is enough to exceed a
  // budget of 0.
  slow.action = [&](const helperkit::BaseEvent&) { Clock().Advance(0.001); };
  helperkit::EventManager::AddListener(&slow, kEquip);
  // Subscribing and unsubscribing leaves an empty list behind. Without a list, the two events
  // below would be refused and would not stand in the queue at all.
  BusRecorder gone("gone");
  helperkit::EventManager::AddListener(&gone, kUnlock);
  helperkit::EventManager::RemoveListener(&gone, kUnlock);

  // Empty-list events ahead of the first real one cost nothing and are passed over.
  helperkit::EventManager::QueueEvent(std::make_unique<helperkit::SkinUnlockedEvent>(0, "x"));
  helperkit::EventManager::QueueEvent(std::make_unique<helperkit::SkinUnlockedEvent>(0, "y"));
  helperkit::EventManager::QueueEvent(Equip(1));
  helperkit::EventManager::QueueEvent(Equip(2));
  // The two events without listeners take no time. Event 1 is delivered because the budget is
  // checked after a delivery, so even a budget of 0 makes progress, and event 2 stays behind in
  // the first queue.
  helperkit::EventManager::Process(0.0f);
  EXPECT_EQ(g_busTrace, (Trace{"slow:1"}));

  // The leftover waits at the head of its queue, which comes round again two passes later, so an
  // event queued after the first pass overtakes it.
  helperkit::EventManager::QueueEvent(Equip(3));
  helperkit::EventManager::Process(0.0f);
  EXPECT_EQ(g_busTrace, (Trace{"slow:1", "slow:3"}));
  // Event 4 joins the first queue behind event 2, so the next pass delivers 2 and leaves 4 for the
  // pass after the empty one.
  helperkit::EventManager::QueueEvent(Equip(4));
  helperkit::EventManager::Process(0.0f);
  EXPECT_EQ(g_busTrace, (Trace{"slow:1", "slow:3", "slow:2"}));
  helperkit::EventManager::Process(0.0f);  // the other queue is empty
  helperkit::EventManager::Process(0.0f);
  EXPECT_EQ(g_busTrace, (Trace{"slow:1", "slow:3", "slow:2", "slow:4"}));

  // A budget that is not used up delivers everything pending.
  for (int i = 5; i < 8; ++i) {
    helperkit::EventManager::QueueEvent(Equip(i));
  }
  // Three deliveries take 0.003 s of the 0.1 s allowed, so one pass brings the trace from four
  // entries to seven.
  helperkit::EventManager::Process(0.1f);
  EXPECT_EQ(g_busTrace.size(), 7u);
}

TEST_F(EventManagerTest, ImmediateDeliveryInsideAPassIsNestedInIt) {
  BusRecorder a("A");
  a.action = [](const helperkit::BaseEvent& e) {
    // This listener hears two kinds of event, so the id is tested before the cast.
    if (e.id == kEquip && static_cast<const helperkit::SkinEquippedEvent&>(e).skinIndex == 1) {
      helperkit::EventManager::ProcessEventNow(helperkit::Event_ReviewPrompt(5));
    }
  };
  helperkit::EventManager::AddListener(&a, kEquip);
  helperkit::EventManager::AddListener(&a, helperkit::Event_ReviewPrompt::ID);
  helperkit::EventManager::QueueEvent(Equip(1));
  helperkit::EventManager::QueueEvent(Equip(2));
  Pass();
  // The review event comes between 1 and 2 because it is delivered in full inside the call for
  // event 1, before the pass moves on.
  EXPECT_EQ(g_busTrace, (Trace{"A:1", "A:" + std::to_string(helperkit::Event_ReviewPrompt::ID), "A:2"}));
}

TEST_F(EventManagerTest, ADestroyedComponentIsNeverCalledAndItsSubscriptionIsDropped) {
  BusRecorder a("A");
  BusRecorder c("C");
  helperkit::EventManager::AddListener(&a, kEquip);
  engine::GameObject* object = engine::GameObject::Create("Listener");
  auto* probe = object->AddComponent<BusListenerProbe>();
  helperkit::EventManager::AddListener(probe, kEquip);
  helperkit::EventManager::AddListener(&c, kEquip);

  engine::Destroy(object);
  // Destroy is deferred: until the end of the frame the component still listens.
  helperkit::EventManager::ProcessEventNow(helperkit::SkinEquippedEvent(1));
  EXPECT_EQ(g_busTrace, (Trace{"C:1", "component", "A:1"}));
  RunFrames(1);
  // The component is gone but its subscription is still counted. It is dropped when a delivery
  // comes across it, which takes the count to 2 below.
  EXPECT_EQ(helperkit::EventManager::ListenerCount(kEquip), 3u);

  g_busTrace.clear();
  helperkit::EventManager::QueueEvent(Equip(2));
  Pass();
  EXPECT_EQ(g_busTrace, (Trace{"C:2", "A:2"}));
  EXPECT_EQ(helperkit::EventManager::ListenerCount(kEquip), 2u);
}

TEST_F(EventManagerTest, DroppingAnExpiredListenerKeepsAnEnclosingDeliveryInStep) {
  BusRecorder a("A");
  BusRecorder c("C");
  // Lets C send the event again just once. Without it, C would call itself through the bus without
  // end.
  bool nested = false;
  // C delivers the same event again from inside its call; the inner delivery meets the expired
  // component below C, while the outer one is still walking the same list.
  c.action = [&](const helperkit::BaseEvent&) {
    if (!nested) {
      nested = true;
      helperkit::EventManager::ProcessEventNow(helperkit::SkinEquippedEvent(9));
    }
  };
  helperkit::EventManager::AddListener(&a, kEquip);
  engine::GameObject* object = engine::GameObject::Create("Listener");
  helperkit::EventManager::AddListener(object->AddComponent<BusListenerProbe>(), kEquip);
  helperkit::EventManager::AddListener(&c, kEquip);
  // Removes the component at once, so its subscription has already expired when the first delivery
  // starts.
  engine::DestroyImmediate(object);

  helperkit::EventManager::ProcessEventNow(helperkit::SkinEquippedEvent(1));
  // The list is A, component, C. The inner delivery drops the middle entry, which moves C down
  // from position 1 + 1 to 1. The outer walk was about to visit position 1, so without an
  // adjustment it would call C a second time. Instead it goes straight on to A.
  EXPECT_EQ(g_busTrace, (Trace{"C:1", "C:9", "A:9", "A:1"}));
  EXPECT_EQ(helperkit::EventManager::ListenerCount(kEquip), 2u);
}

TEST_F(EventManagerTest, AListenerErrorEndsThePassAndLeavesTheRestQueued) {
  BusRecorder a("A");
  a.action = [](const helperkit::BaseEvent& e) {
    if (static_cast<const helperkit::SkinEquippedEvent&>(e).skinIndex == 1) {
      throw std::runtime_error("listener failed");
    }
  };
  helperkit::EventManager::AddListener(&a, kEquip);
  helperkit::EventManager::QueueEvent(Equip(1));
  helperkit::EventManager::QueueEvent(Equip(2));
  // Event 1 has left the queue by the time its listener throws, so it is not delivered again.
  // Event 2 has not been touched.
  EXPECT_THROW(Pass(), std::runtime_error);
  EXPECT_EQ(helperkit::EventManager::QueuedCount(), 1u);

  // The lock was released: another thread can queue.
  std::thread other([] { helperkit::EventManager::QueueEvent(Equip(3)); });
  // If the failed pass still held the bus's lock, the other thread would block and this join would
  // not return.
  other.join();
  Pass();  // the other queue: event 3
  Pass();  // back to the leftover
  EXPECT_EQ(g_busTrace, (Trace{"A:1", "A:3", "A:2"}));

  // The bus is not left thinking a delivery still runs.
  helperkit::EventManager::Reset();
  // Reset has to work normally after the error, removing the lists and logging no warning.
  EXPECT_FALSE(helperkit::EventManager::HasListenerList(kEquip));
  EXPECT_EQ(GetLog().Count(engine::LogLevel::Warning), 0u);
}

}  // namespace
