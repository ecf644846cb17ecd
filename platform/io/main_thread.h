#pragma once
// Calls queued for the main thread, run at the start of the next frame's input phase.
#include <functional>
#include <mutex>
#include <vector>

#include "platform/core/engine.h"

namespace pf {

class MainThread : public System {
 public:
  // The running engine's queue (made on first use).
  static MainThread& get();
  int order() const override { return -1000; }
  void input() override { runQueued(); }

  // Safe from any thread. Calls posted while the queue runs wait for the next frame.
  void post(std::function<void()> fn);
  void runQueued();
  size_t pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
};

}  // namespace pf
