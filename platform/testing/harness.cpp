#include "harness.h"

#include <sstream>

namespace pf::test {

Harness::Harness(uint64_t seed, EngineConfig cfg) {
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
  return cond();
}

std::string Harness::logText() const {
  std::ostringstream out;
  for (auto& e : engine_->log().entries()) out << e.frame << ' ' << toString(e.level) << ' ' << e.text << '\n';
  return out.str();
}

}  // namespace pf::test
