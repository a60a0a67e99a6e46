#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/core/ObjectId.h"
#include "helper_kit/BaseEvent.h"
#include "helper_kit/IEventListener.h"

namespace helperkit {

/// The process-wide publish/subscribe bus. Senders either queue an event for the next
/// processing pass (one pass per frame, double-buffered, limited by a real-time budget) or have
/// it delivered at once. Listeners subscribe per event identifier. The bus is static: it lives
/// from first use until the process ends and survives scene changes and engines.
///
/// Delivery to one identifier's list runs from the most recent subscription to the earliest, by
/// index, re-checking the list's length before each call, so listeners may subscribe, remove
/// themselves, queue or deliver from inside OnEvent. Listeners subscribed during a delivery are
/// not called for that event. A listener that is an engine object (a component) is recorded
/// with its object id: once the object has been deleted it is skipped and its subscription
/// dropped, so a destroyed component is never called.
///
/// Every operation holds one re-entrant lock; a pass holds it throughout, listener calls
/// included. The game uses the bus from the main thread only.
class EventManager {
 public:
  EventManager() = delete;

  /// Subscribes `listener` to `eventId` (non-zero), after its earlier subscriptions. No check
  /// for duplicates: a listener subscribed twice is called twice. A listener that is not an
  /// engine object must be removed before it is deleted. Null listeners are ignored.
  static void AddListener(IEventListener* listener, uint32_t eventId);
  /// Removes the most recent subscription of `listener` to `eventId`, if any. The identifier's
  /// list stays (possibly empty), so events for it are still queued.
  static void RemoveListener(IEventListener* listener, uint32_t eventId);
  /// Appends the event to the queue of the next pass and returns true, when anyone has ever
  /// subscribed to its identifier (even if the list is empty now); otherwise drops it and
  /// returns false. The bus owns the event from here on.
  static bool QueueEvent(std::unique_ptr<BaseEvent> baseEvent);
  /// Delivers the event at once to its identifier's list and returns true; false (and nothing
  /// happens) when nobody ever subscribed to it. Queued events are not touched.
  static bool ProcessEventNow(const BaseEvent& baseEvent);
  /// One processing pass over the events queued since the previous pass, within about
  /// `maxTime` seconds of real time: the budget is checked after each delivered event, so at
  /// least one pending event with listeners is delivered. Events left over wait at the head of
  /// their queue, which is processed again two passes later. Events queued during the pass wait
  /// for the next one. An exception from a listener ends the pass (the lock is released) and
  /// reaches the caller; the rest stays queued.
  static void Process(float maxTime);

  /// Forgets every subscription, list and queued event (tests share one process). Ignored, with
  /// a warning, while a delivery is running.
  static void Reset();
  /// Subscriptions held for `eventId` (those of deleted objects count until the next delivery to
  /// the list drops them).
  static size_t ListenerCount(uint32_t eventId);
  /// Whether anyone ever subscribed to `eventId` (so its events are queued).
  static bool HasListenerList(uint32_t eventId);
  /// Events waiting in both queues.
  static size_t QueuedCount();

 private:
  struct Subscription {
    IEventListener* listener;  // null once dropped during a delivery (removed afterwards)
    engine::ObjectId owner;    // the listener's object id when it is an engine object
  };
  struct ListenerList {
    std::vector<Subscription> subscriptions;
    bool hasDropped = false;
  };
  class DeliveryScope;

  static void Deliver(ListenerList& list, const BaseEvent& baseEvent);
  static double Now();

  static std::unordered_map<uint32_t, ListenerList> m_listenerMap;
  static std::array<std::deque<std::unique_ptr<BaseEvent>>, 2> m_eventQueues;
  static std::atomic<int> m_activeQueueIndex;
  static std::recursive_mutex m_lockObj;
  static int s_deliveryDepth;
};

}  // namespace helperkit
