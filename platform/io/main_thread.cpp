/*
 * Takes calls from any thread under a lock and runs them in posting order on the thread that calls
 * runQueued.
 */
#include "main_thread.h"

namespace pf {

MainThread& MainThread::get() { return Engine::current().ensure<MainThread>(); }

void MainThread::post(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(mutex_);
  queue_.push_back(std::move(fn));
}

void MainThread::runQueued() {
  std::vector<std::function<void()>> now;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The swap empties the queue and lets the lock go before any call runs. A call may therefore
    // post again without deadlocking, and its new entry waits for the next run.
    now.swap(queue_);
  }
  for (auto& fn : now) World::guarded("main-thread call", nullptr, fn);
}

size_t MainThread::pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_.size();
}

}  // namespace pf
