/*
 * Wraps one Engine for tests: scenes are registered through its World, frames are stepped on it
 * and its log is read back as text. Two waits share that stepping, stepUntil bounded by a frame
 * count and pumpUntil by real time.
 */
#include "harness.h"

#include <chrono>
#include <sstream>
#include <thread>

namespace pf::test {

Harness::Harness(uint64_t seed, EngineConfig cfg) {
  // Overwrites any seed already set in cfg.
  cfg.seed = seed;
  engine_ = std::make_unique<Engine>(std::move(cfg));
}

Harness::~Harness() = default;

void Harness::addScene(const std::string& name, std::function<void(World&)> build) {
  world().addToBuild({name, "tests/" + name + ".scene", std::move(build)});
}

void Harness::boot(const std::string& name, std::function<void(World&)> build) {
  addScene(name, std::move(build));
  load(name);
}

bool Harness::stepUntil(const std::function<bool()>& cond, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (cond()) return true;
    step();
  }
  // Tests once more after the last step, so maxFrames = 0 still checks the condition once.
  return cond();
}

std::string Harness::logText() const {
  std::ostringstream out;
  for (auto& e : engine_->log().entries()) out << e.frame << ' ' << toString(e.level) << ' ' << e.text << '\n';
  return out.str();
}

bool pumpUntil(Harness& h, const std::function<bool()>& done, double seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    // Checked between steps only, so one long step can overrun the limit.
    if (std::chrono::steady_clock::now() > end) return false;
    h.step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace pf::test
