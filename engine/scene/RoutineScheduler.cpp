/*
 * Runs coroutines across frames, each as an entry whose stack holds the started routine at the
 * bottom and the nested ones being awaited above it. Start runs a routine up to its first wait;
 * Resume is then called with a phase and the current times, and passes the entries that IsDue
 * accepts to Advance. Stopping marks an entry and destroys its frames, unless it is running, in
 * which case Advance does so once control returns. Stopped entries stay in the list until Compact
 * runs outside any Start or Resume pass.
 */
#include "engine/scene/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/ObjectRegistry.h"
#include "engine/scene/Component.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
  StopAll();
}

// Destroys the innermost frame first, so a nested routine's locals go before those of the routine
// awaiting it.
void RoutineScheduler::DestroyFrames(Entry& entry) {
  for (auto it = entry.stack.rbegin(); it != entry.stack.rend(); ++it) {
    it->destroy();
  }
  entry.stack.clear();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) {
    return {};
  }
  Entry entry;
  entry.id = ++m_nextId;
  // The counter can wrap round to 0, which stands for no routine, so that value is passed over.
  if (entry.id == 0) {
    entry.id = ++m_nextId;
  }
  entry.owner = owner.GetInstanceId();
  entry.object = owner.GetGameObject().GetInstanceId();
  entry.stack.push_back(handle);
  m_entries.push_back(std::move(entry));
  uint32_t id = m_entries.back().id;
  ++m_depth;
  // The vector may grow while the routine runs (it can start others), so look it up by index.
  size_t index = m_entries.size() - 1;
  // A routine that finishes or is stopped before its first wait gives an empty handle, as nothing
  // is left to stop.
  bool alive = Advance(m_entries[index], m_frame, m_gameTime, m_realTime);
  --m_depth;
  if (!alive) {
    Compact();
    return {};
  }
  Compact();
  return RoutineHandle{id};
}

bool RoutineScheduler::Advance(Entry& entryRef, int64_t frame, double gameTime, double realTime) {
  // Entries may move while a routine runs; keep the id and look the entry up again after.
  const uint32_t id = entryRef.id;
  auto find = [this, id]() -> Entry* {
    for (Entry& e : m_entries) {
      if (e.id == id) {
        return &e;
      }
    }
    return nullptr;
  };
  Entry* entry = &entryRef;
  while (true) {
    if (entry->stopped || entry->stack.empty()) {
      DestroyFrames(*entry);
      entry->stopped = true;
      return false;
    }
    Routine::Handle top = entry->stack.back();
    top.promise().wait = RoutineWait::None;
    entry->running = true;
    top.resume();
    entry = find();
    if (entry == nullptr) {
      return false;  // cannot happen: entries are only erased when no routine runs
    }
    entry->running = false;
    // The routine may have been stopped while it ran; its frames were left alone then, because a
    // coroutine may only be destroyed while suspended.
    if (entry->stopped) {
      DestroyFrames(*entry);
      return false;
    }
    if (top.done()) {
      // The final suspend keeps a finished frame alive, so it is destroyed by hand before the
      // awaiting routine below it resumes.
      top.destroy();
      entry->stack.pop_back();
      continue;  // the routine that awaited it carries on at once
    }
    auto& promise = top.promise();
    if (promise.wait == RoutineWait::Child) {
      Routine::Handle child = std::exchange(promise.child, nullptr);
      entry->stack.push_back(child);
      continue;  // a nested routine starts at once
    }
    entry->wait = promise.wait;
    entry->waitFrame = frame;
    // A wait of 0.5 s begun at game time 2.0 is due from 2.5.
    if (promise.wait == RoutineWait::Seconds) {
      entry->until = gameTime + promise.seconds;
    } else if (promise.wait == RoutineWait::RealSeconds) {
      entry->until = realTime + promise.seconds;
    }
    return true;
  }
}

bool RoutineScheduler::IsDue(Entry& entry, RoutinePhase phase, int64_t frame, double gameTime,
                             double realTime) {
  switch (entry.wait) {
    // This wait and the next check the phase alone, so they can end in the frame in which they
    // began; the others need a later frame.
    case RoutineWait::FixedUpdate:
      return phase == RoutinePhase::AfterFixedStep;
    case RoutineWait::EndOfFrame:
      return phase == RoutinePhase::EndOfFrame;
    case RoutineWait::NextFrame:
      return phase == RoutinePhase::AfterUpdate && frame > entry.waitFrame;
    // A small tolerance keeps sums of frame lengths (0.1 s as six 1/60 s frames) from
    // missing their frame by a rounding error.
    case RoutineWait::Seconds:
      return phase == RoutinePhase::AfterUpdate && frame > entry.waitFrame && gameTime + 1e-7 >= entry.until;
    case RoutineWait::RealSeconds:
      return phase == RoutinePhase::AfterUpdate && frame > entry.waitFrame && realTime + 1e-7 >= entry.until;
    case RoutineWait::Until:
    case RoutineWait::While: {
      if (phase != RoutinePhase::AfterUpdate || frame <= entry.waitFrame) {
        return false;
      }
      auto& condition = entry.stack.back().promise().condition;
      // A missing condition counts as true, which ends a WaitUntil and keeps a WaitWhile waiting.
      bool value = condition ? condition() : true;
      return entry.wait == RoutineWait::Until ? value : !value;
    }
    case RoutineWait::None:
    case RoutineWait::Child:
      return false;
  }
  return false;
}

void RoutineScheduler::Resume(RoutinePhase phase, int64_t frame, double gameTime, double realTime) {
  SetNow(frame, gameTime, realTime);
  ++m_depth;
  // Only routines that existed when the phase began; ones started meanwhile already ran.
  std::vector<uint32_t> due;
  for (Entry& e : m_entries) {
    if (!e.stopped) {
      due.push_back(e.id);
    }
  }
  for (uint32_t id : due) {
    Entry* entry = nullptr;
    for (Entry& e : m_entries) {
      if (e.id == id) {
        entry = &e;
        break;
      }
    }
    if (entry == nullptr || entry->stopped) {
      continue;
    }
    // A routine whose owner no longer resolves is ended here without running again.
    if (ObjectRegistry::Resolve(entry->owner) == nullptr) {
      entry->stopped = true;
      DestroyFrames(*entry);
      continue;
    }
    if (IsDue(*entry, phase, frame, gameTime, realTime)) {
      Advance(*entry, frame, gameTime, realTime);
    }
  }
  --m_depth;
  Compact();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (Entry& e : m_entries) {
    if (e.id == handle.id && !e.stopped) {
      e.stopped = true;
      if (!e.running) {
        DestroyFrames(e);
      }
    }
  }
  Compact();
}

void RoutineScheduler::StopAllOf(const Component& owner) {
  for (Entry& e : m_entries) {
    if (e.owner == owner.GetInstanceId() && !e.stopped) {
      e.stopped = true;
      if (!e.running) {
        DestroyFrames(e);
      }
    }
  }
  Compact();
}

void RoutineScheduler::StopAllOnObject(ObjectId objectId) {
  for (Entry& e : m_entries) {
    if (e.object == objectId && !e.stopped) {
      e.stopped = true;
      if (!e.running) {
        DestroyFrames(e);
      }
    }
  }
  Compact();
}

void RoutineScheduler::StopAll() {
  for (Entry& e : m_entries) {
    e.stopped = true;
    if (!e.running) {
      DestroyFrames(e);
    }
  }
  Compact();
}

// Stopped entries may linger while routines run, so they are left out of the count.
size_t RoutineScheduler::Count() const {
  return static_cast<size_t>(
      std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.stopped; }));
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return std::any_of(m_entries.begin(), m_entries.end(),
                     [&](const Entry& e) { return e.id == handle.id && !e.stopped; });
}

void RoutineScheduler::Compact() {
  // Callers further up may hold indexes or pointers into the list, so erasing waits for the
  // outermost call.
  if (m_depth > 0) {
    return;
  }
  std::erase_if(m_entries, [](const Entry& e) { return e.stopped && !e.running && e.stack.empty(); });
}

}  // namespace engine
