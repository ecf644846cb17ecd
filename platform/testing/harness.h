#pragma once
// Boots an engine for a test, builds scenes from lambdas, steps frames and reads the log.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/engine.h"

namespace pf::test {

class Harness {
 public:
  explicit Harness(uint64_t seed = 1, EngineConfig cfg = {});
  ~Harness();

  Engine& engine() { return *engine_; }
  World& world() { return engine_->world(); }
  Clock& clock() { return engine_->clock(); }
  Log& log() { return engine_->log(); }

  // Adds a scene to the build list (path "tests/<name>.scene").
  void addScene(const std::string& name, std::function<void(World&)> build);
  // Adds a scene and makes it the active one at once.
  void boot(const std::string& name, std::function<void(World&)> build);
  void load(const std::string& name) { world().loadSceneNow(name); }

  void step(int frames = 1) { engine_->stepFrames(frames); }
  void seconds(double s) { engine_->stepSeconds(s); }
  // Steps until `cond` holds or `maxFrames` pass; true when it held.
  bool stepUntil(const std::function<bool()>& cond, int maxFrames = 10000);
  long long frame() const { return engine_->clock().frameCount(); }

  Object* find(const std::string& name) const { return engine_->world().find(name); }
  template <class T> T* findObjectOfType(bool includeInactive = false) const {
    return engine_->world().findObjectOfType<T>(includeInactive);
  }
  bool logged(const std::string& needle) const { return engine_->log().contains(needle); }
  // Every log line as "frame level text", one per line.
  std::string logText() const;
  size_t errorCount() const { return engine_->log().count(LogLevel::Error); }

 private:
  std::unique_ptr<Engine> engine_;
};

// Steps frames with a short real pause between them until `done` holds or `seconds` of real time
// pass: for waits on work done off the main thread (web requests, downloads).
bool pumpUntil(Harness& h, const std::function<bool()>& done, double seconds = 10);

}  // namespace pf::test
