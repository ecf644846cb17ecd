/*
 * Runs the frame: step advances the clock, runs the fixed steps that are due, then takes
 * components, routines and systems through their phases in a set order. Systems run sorted by
 * order(), and a standard exception from one is logged without stopping the others. A global
 * pointer names the current engine, which is how the free time functions find their clock.
 */
#include "engine.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace pf {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine(EngineConfig cfg) : cfg_(std::move(cfg)), random_(cfg_.seed) {
  // Kept so that destroying this engine can make the earlier one current again.
  previous_ = g_current;
  g_current = this;
  persistentPath_ = cfg_.persistentDataPath;
  if (persistentPath_.empty()) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "playroom-XXXXXX").string();
    // mkdtemp fills in the X's in place, so it needs a writable buffer. If it fails, the path
    // stays empty and the destructor deletes nothing.
    if (char* made = ::mkdtemp(tmpl.data())) {
      persistentPath_ = made;
      ownsPersistentPath_ = true;
    }
  } else {
    std::error_code ec;
    std::filesystem::create_directories(persistentPath_, ec);
  }
  log_.setEcho(cfg_.echoLog);
  // The clock counts -1 before its first frame; the log shows that as 0.
  log_.setFrameSource([this] { return clock_.frameCount() < 0 ? 0 : clock_.frameCount(); });
  prefs_.open(persistentPath_);
  world_.onSceneUnloading = [this](const std::string&) { eachSystem([](System& s) { s.sceneUnloading(); }); };
  world_.onSceneLoaded = [this](const std::string&) { eachSystem([](System& s) { s.sceneLoaded(); }); };
}

Engine::~Engine() {
  Engine* saved = g_current;
  g_current = this;
  // Components go before the systems, so they can still reach them while being destroyed. Systems
  // then go from the back of the order.
  world_.destroyAll();
  routines_.clear();
  while (!systems_.empty()) systems_.pop_back();
  systemsByType_.clear();
  g_current = saved == this ? previous_ : saved;
  if (ownsPersistentPath_) {
    std::error_code ec;
    std::filesystem::remove_all(persistentPath_, ec);
  }
}

Engine& Engine::current() {
  if (!g_current) throw std::logic_error("no engine is running");
  return *g_current;
}

bool Engine::exists() { return g_current != nullptr; }

void Engine::addSystem(std::type_index t, std::unique_ptr<System> s) {
  systemsByType_[t] = s.get();
  systems_.push_back(std::move(s));
  // A stable sort keeps systems of equal order in the sequence they were added.
  std::stable_sort(systems_.begin(), systems_.end(), [](auto& a, auto& b) { return a->order() < b->order(); });
}

template <class F> void Engine::eachSystem(F&& f) {
  // Systems may be added while a phase runs; those join from the next phase on.
  size_t n = systems_.size();
  // Walks a copy, because adding a system during a phase can reallocate and reorder systems_.
  std::vector<System*> list;
  list.reserve(n);
  for (auto& s : systems_) list.push_back(s.get());
  for (System* s : list) {
    try {
      f(*s);
    } catch (const std::exception& e) {
      log_.error(std::string("Exception in a platform system: ") + e.what());
    }
  }
}

void Engine::step(double realDelta) {
  Engine* saved = g_current;
  g_current = this;
  // Only a negative delta selects the configured one; 0 is taken as a frame of no length.
  double dt = realDelta < 0 ? cfg_.fixedFrameDelta : realDelta;
  clock_.beginFrame(dt);
  world_.runPendingStarts();
  // At normal time scale, a first 0.125 s delta takes 6 steps of 0.02 s and carries 0.005 s over.
  int fixed = clock_.fixedStepsDue();
  for (int i = 0; i < fixed; ++i) {
    clock_.beginFixedStep();
    world_.forEachFrameComponent(&Component::fixedUpdate);
    eachSystem([](System& s) { s.fixedStep(); });
    clock_.endFixedStep();
  }
  eachSystem([](System& s) { s.input(); });
  world_.forEachFrameComponent(&Component::update);
  routines_.tick(false);
  world_.runInvokes(clock_.time());
  eachSystem([](System& s) { s.afterUpdate(); });
  world_.forEachFrameComponent(&Component::lateUpdate);
  eachSystem([](System& s) { s.render(); });
  routines_.tick(true);
  eachSystem([](System& s) { s.endFrame(); });
  world_.endOfFrame();
  g_current = saved;
}

void Engine::stepFrames(int n) {
  for (int i = 0; i < n && !quitRequested_; ++i) step();
}

void Engine::stepSeconds(double s) {
  // Rounds to the nearest frame: 0.3 / 0.1 comes out just under 3 and would otherwise be cut to 2.
  int n = static_cast<int>(s / cfg_.fixedFrameDelta + 0.5);
  stepFrames(n);
}

void Engine::setPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  eachSystem([paused](System& s) { s.applicationPause(paused); });
  world_.broadcast([paused](Component& c) { c.onApplicationPause(paused); });
}

void Engine::setFocused(bool focused) {
  world_.broadcast([focused](Component& c) { c.onApplicationFocus(focused); });
}

bool Engine::screenshot(const std::string& path) {
  for (auto& s : systems_)
    if (s->screenshot(path)) return true;
  log_.warning("No renderer: screenshot \"" + path + "\" not written");
  return false;
}

namespace time {
double time() { return Engine::current().clock().time(); }
float deltaTime() { return Engine::current().clock().deltaTime(); }
double unscaledTime() { return Engine::current().clock().unscaledTime(); }
float unscaledDeltaTime() { return Engine::current().clock().unscaledDeltaTime(); }
long long frameCount() { return Engine::current().clock().frameCount(); }
}  // namespace time

}  // namespace pf
