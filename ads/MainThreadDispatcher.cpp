#include "ads/MainThreadDispatcher.h"

namespace ads {

MainThreadDispatcher::MainThreadDispatcher() : m_mainThread(std::this_thread::get_id()) {}

void MainThreadDispatcher::Post(std::function<void()> work) {
  if (!work) {
    return;
  }
  std::lock_guard<std::mutex> lock(m_mutex);
  m_queue.push_back(std::move(work));
}

void MainThreadDispatcher::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    batch.swap(m_queue);
  }
  // Run outside the lock: a call may post more work (it runs at the next drain).
  for (std::function<void()>& work : batch) {
    work();
  }
}

void MainThreadDispatcher::Clear() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_queue.clear();
}

size_t MainThreadDispatcher::PendingCount() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_queue.size();
}

}  // namespace ads
