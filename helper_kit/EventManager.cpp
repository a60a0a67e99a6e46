#include "helper_kit/EventManager.h"

#include <chrono>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/time/Time.h"
#include "helper_kit/KitAssert.h"

namespace helperkit {

std::unordered_map<uint32_t, EventManager::ListenerList> EventManager::m_listenerMap;
std::array<std::deque<std::unique_ptr<BaseEvent>>, 2> EventManager::m_eventQueues;
std::atomic<int> EventManager::m_activeQueueIndex{0};
std::recursive_mutex EventManager::m_lockObj;
int EventManager::s_deliveryDepth = 0;

/// Counts nested deliveries; when the outermost one ends (normally or by an exception) the
/// subscriptions dropped on the way are taken out of their list. Removing them earlier would
/// shift the positions an enclosing delivery is still walking.
class EventManager::DeliveryScope {
 public:
  explicit DeliveryScope(ListenerList& list) : m_list(list) { ++s_deliveryDepth; }
  ~DeliveryScope() {
    --s_deliveryDepth;
    if (s_deliveryDepth == 0 && m_list.hasDropped) {
      std::erase_if(m_list.subscriptions, [](const Subscription& s) { return s.listener == nullptr; });
      m_list.hasDropped = false;
    }
  }
  DeliveryScope(const DeliveryScope&) = delete;
  DeliveryScope& operator=(const DeliveryScope&) = delete;

 private:
  ListenerList& m_list;
};

void EventManager::AddListener(IEventListener* listener, uint32_t eventId) {
  KitAssert::Check(eventId != 0, "event id 0 is not valid");
  KitAssert::Check(listener != nullptr, "a listener is required");
  if (listener == nullptr) {
    return;
  }
  // A component (or any engine object) expires with its object; other listeners never do.
  const auto* object = dynamic_cast<const engine::Object*>(listener);
  const engine::ObjectId owner = object != nullptr ? object->GetInstanceId() : engine::ObjectId{};
  std::lock_guard<std::recursive_mutex> lock(m_lockObj);
  m_listenerMap[eventId].subscriptions.push_back(Subscription{listener, owner});
}

void EventManager::RemoveListener(IEventListener* listener, uint32_t eventId) {
  KitAssert::Check(eventId != 0, "event id 0 is not valid");
  std::lock_guard<std::recursive_mutex> lock(m_lockObj);
  auto it = m_listenerMap.find(eventId);
  if (it == m_listenerMap.end() || listener == nullptr) {
    return;
  }
  std::vector<Subscription>& subscriptions = it->second.subscriptions;
  for (size_t i = subscriptions.size(); i-- > 0;) {
    const Subscription& s = subscriptions[i];
    // An expired subscription's pointer may equal a new object's address: never match it.
    if (s.listener != listener ||
        (!s.owner.IsNull() && engine::ObjectRegistry::Resolve(s.owner) == nullptr)) {
      continue;
    }
    subscriptions.erase(subscriptions.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

bool EventManager::QueueEvent(std::unique_ptr<BaseEvent> baseEvent) {
  KitAssert::Check(baseEvent != nullptr, "an event is required");
  if (baseEvent == nullptr) {
    return false;
  }
  KitAssert::Check(baseEvent->id != 0, "event id 0 is not valid");
  std::lock_guard<std::recursive_mutex> lock(m_lockObj);
  if (!m_listenerMap.contains(baseEvent->id)) {
    return false;
  }
  m_eventQueues[static_cast<size_t>(m_activeQueueIndex.load())].push_back(std::move(baseEvent));
  return true;
}

bool EventManager::ProcessEventNow(const BaseEvent& baseEvent) {
  KitAssert::Check(baseEvent.id != 0, "event id 0 is not valid");
  std::lock_guard<std::recursive_mutex> lock(m_lockObj);
  auto it = m_listenerMap.find(baseEvent.id);
  if (it == m_listenerMap.end()) {
    return false;
  }
  Deliver(it->second, baseEvent);
  return true;
}

void EventManager::Process(float maxTime) {
  const double started = Now();
  // The switch comes before the lock: from here on every new event, including those queued by
  // listeners during this pass, waits for the next pass.
  const int q = m_activeQueueIndex.fetch_xor(1);
  std::lock_guard<std::recursive_mutex> lock(m_lockObj);
  std::deque<std::unique_ptr<BaseEvent>>& queue = m_eventQueues[static_cast<size_t>(q)];
  while (!queue.empty()) {
    std::unique_ptr<BaseEvent> baseEvent = std::move(queue.front());
    queue.pop_front();
    auto it = m_listenerMap.find(baseEvent->id);
    if (it == m_listenerMap.end()) {
      continue;
    }
    Deliver(it->second, *baseEvent);
    if (Now() - started > static_cast<double>(maxTime)) {
      break;
    }
  }
}

void EventManager::Reset() {
  std::lock_guard<std::recursive_mutex> lock(m_lockObj);
  if (s_deliveryDepth > 0) {
    engine::Log::Warning("event bus reset during a delivery ignored");
    return;
  }
  m_listenerMap.clear();
  m_eventQueues[0].clear();
  m_eventQueues[1].clear();
  m_activeQueueIndex = 0;
}

size_t EventManager::ListenerCount(uint32_t eventId) {
  std::lock_guard<std::recursive_mutex> lock(m_lockObj);
  auto it = m_listenerMap.find(eventId);
  if (it == m_listenerMap.end()) {
    return 0;
  }
  size_t count = 0;
  for (const Subscription& s : it->second.subscriptions) {
    count += s.listener != nullptr ? 1 : 0;
  }
  return count;
}

bool EventManager::HasListenerList(uint32_t eventId) {
  std::lock_guard<std::recursive_mutex> lock(m_lockObj);
  return m_listenerMap.contains(eventId);
}

size_t EventManager::QueuedCount() {
  std::lock_guard<std::recursive_mutex> lock(m_lockObj);
  return m_eventQueues[0].size() + m_eventQueues[1].size();
}

void EventManager::Deliver(ListenerList& list, const BaseEvent& baseEvent) {
  DeliveryScope scope(list);
  // Map entries never move and lists are never removed (outside Reset, which waits for
  // deliveries), so `list` is the identifier's list throughout; its length is read again
  // before every call because listeners may change it.
  const size_t n = list.subscriptions.size();
  for (size_t i = n; i-- > 0;) {
    if (i >= list.subscriptions.size()) {
      continue;
    }
    Subscription& s = list.subscriptions[i];
    if (s.listener == nullptr) {
      continue;
    }
    if (!s.owner.IsNull() && engine::ObjectRegistry::Resolve(s.owner) == nullptr) {
      s.listener = nullptr;
      list.hasDropped = true;
      continue;
    }
    // Copy the pointer: the call may grow the list and move its storage.
    IEventListener* listener = s.listener;
    listener->OnEvent(baseEvent);
  }
}

double EventManager::Now() {
  if (engine::Engine::TryGet() != nullptr) {
    return engine::Time::RealtimeSinceStartupAsDouble();
  }
  // Without an engine (tools) the bus still keeps its budget, on the machine's steady clock.
  using Seconds = std::chrono::duration<double>;
  return std::chrono::duration_cast<Seconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace helperkit
