#pragma once

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace ads {

/// Hands work from any thread to the main thread: Post queues a call, Drain (main thread, once
/// per frame) runs everything queued before it began, in order. Calls posted while a drain runs
/// wait for the next one, so a result is never delivered inside the call that caused it.
class MainThreadDispatcher {
 public:
  /// The thread that constructs the dispatcher is its main thread.
  MainThreadDispatcher();

  /// Queues `work`; safe from any thread.
  void Post(std::function<void()> work);
  /// Runs the queued calls. Main thread only.
  void Drain();
  /// Drops every queued call without running it.
  void Clear();
  /// Calls waiting for the next drain.
  size_t PendingCount() const;
  /// Whether the calling thread is the main thread.
  bool IsMainThread() const { return std::this_thread::get_id() == m_mainThread; }

 private:
  mutable std::mutex m_mutex;
  std::vector<std::function<void()>> m_queue;
  std::thread::id m_mainThread;
};

}  // namespace ads
