#pragma once
// The engine: owns the world, clock, random source, log, routines and the subsystems, and runs
// one frame at a time. Frame order:
//   clock, starts, fixed steps (fixedUpdate, then systems' fixedStep), input (systems' input),
//   update, routines, delayed calls, systems' afterUpdate (tweens, animators, audio),
//   lateUpdate, systems' render, end-of-frame routines, destruction and scene switch.
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "clock.h"
#include "log.h"
#include "prefs.h"
#include "random.h"
#include "routine.h"
#include "world.h"

namespace pf {

struct EngineConfig {
  bool headless = true;
  double fixedFrameDelta = 1.0 / 60.0;  // headless frame length
  uint64_t seed = 1;
  std::string persistentDataPath;  // empty: a fresh folder under /tmp for this process
  std::string readOnlyDataPath;    // installed assets
  bool echoLog = false;
  // Setting overrides from the command line, applied by the settings module.
  std::vector<std::pair<std::string, std::string>> settingOverrides;
};

// A subsystem plugged into the frame loop. Lower order runs first within each phase.
class System {
 public:
  virtual ~System() = default;
  virtual int order() const { return 0; }
  virtual void fixedStep() {}
  virtual void input() {}
  virtual void afterUpdate() {}
  virtual void render() {}
  virtual void endFrame() {}
  virtual void sceneUnloading() {}
  virtual void sceneLoaded() {}
  virtual void applicationPause(bool) {}
  // Writes what the screen shows to a PNG; false when this system cannot.
  virtual bool screenshot(const std::string& /*path*/) { return false; }
};

class Engine {
 public:
  explicit Engine(EngineConfig cfg = {});
  ~Engine();
  Engine(const Engine&) = delete;

  // The engine whose frame is running (the most recently made one).
  static Engine& current();
  static bool exists();

  const EngineConfig& config() const { return cfg_; }
  World& world() { return world_; }
  Clock& clock() { return clock_; }
  Random& random() { return random_; }
  Log& log() { return log_; }
  RoutineScheduler& routines() { return routines_; }
  Prefs& prefs() { return prefs_; }
  const std::string& persistentDataPath() const { return persistentPath_; }
  const std::string& readOnlyDataPath() const { return cfg_.readOnlyDataPath; }

  // One frame of `realDelta` seconds (headless: the configured fixed delta when < 0).
  void step(double realDelta = -1);
  void stepFrames(int n);
  void stepSeconds(double s);

  // App pause and focus, delivered to every component and system.
  void setPaused(bool paused);
  void setFocused(bool focused);
  bool paused() const { return paused_; }

  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Subsystems by type; ensure<T>() makes one on first use.
  template <class T> T* system() const {
    auto it = systemsByType_.find(std::type_index(typeid(T)));
    return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
  }
  template <class T, class... A> T& ensure(A&&... args) {
    if (T* s = system<T>()) return *s;
    auto p = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *p;
    addSystem(std::type_index(typeid(T)), std::move(p));
    return ref;
  }
  bool screenshot(const std::string& path);

 private:
  void addSystem(std::type_index t, std::unique_ptr<System> s);
  template <class F> void eachSystem(F&& f);

  EngineConfig cfg_;
  std::string persistentPath_;
  Engine* previous_ = nullptr;
  Log log_;
  Clock clock_;
  Random random_;
  RoutineScheduler routines_;
  Prefs prefs_;
  World world_;
  std::vector<std::unique_ptr<System>> systems_;
  std::unordered_map<std::type_index, System*> systemsByType_;
  bool ownsPersistentPath_ = false;
  bool paused_ = false;
  bool quitRequested_ = false;
};

// Shortcuts for app code.
namespace app {
inline Engine& engine() { return Engine::current(); }
inline World& world() { return Engine::current().world(); }
}  // namespace app
namespace time {
double time();
float deltaTime();
double unscaledTime();
float unscaledDeltaTime();
long long frameCount();
}  // namespace time

}  // namespace pf
