/*
 * Owns the scene's objects and takes them through awake, start, the frame calls and destruction. A
 * new component is awoken at once, or when the outermost build bracket closes, then queued for
 * start; the frame calls walk ordered lists of components. destroy and loadScene only record what
 * is wanted, and endOfFrame carries it out, destroys first and the scene switch last. Components
 * leave the queues and lists before they are freed.
 */
#include "world.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <typeinfo>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine.h"

namespace pf {

CloneContext* CloneContext::current = nullptr;

// A reference from one copied thing to another is moved to the copy; one that points outside the
// copied tree, or at nothing, is not in the map and keeps its target. The map must be complete
// first.
void CloneContext::remapAll() {
  for (RefBase* r : refs) {
    Lifetime* target = r->rawLifetime();
    auto it = map.find(target);
    if (it != map.end()) r->rebind(it->second);
  }
}

// ---- layers ----------------------------------------------------------------------------

namespace {
// A scene switch hands freed memory back to the system again at the end of the next frame.
bool g_trimAfterFrame = false;

std::array<std::string, 32>& layerNames() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}

std::string lower(const std::string& s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Keeps a throw in one callback from ending the walk that made the call: it is logged and the
// caller goes on. c may be null, as for a scene build, and the message then names no component.
template <class F>
void guardedCall(const char* what, Component* c, F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    std::string who = c ? std::string(" of ") + typeid(*c).name() + " on \"" + c->object().name + "\"" : "";
    Engine::current().log().error(std::string("Exception in ") + what + who + ": " + e.what());
  } catch (...) {
    Engine::current().log().error(std::string("Unknown exception in ") + what);
  }
}
}  // namespace

// The match is exact, case included. Looking up an unknown name has a lasting effect: it takes the
// first free slot from 8, so the first new name gets 8 and the next 9, until those 24 slots are
// used up.
int Layers::nameToLayer(const std::string& name) {
  auto& n = layerNames();
  for (int i = 0; i < 32; ++i)
    if (n[static_cast<size_t>(i)] == name) return i;
  for (int i = 8; i < 32; ++i)
    if (n[static_cast<size_t>(i)].empty()) {
      n[static_cast<size_t>(i)] = name;
      return i;
    }
  return -1;
}

const std::string& Layers::layerToName(int layer) {
  static const std::string empty;
  if (layer < 0 || layer >= 32) return empty;
  return layerNames()[static_cast<size_t>(layer)];
}

// mask({"Default", "UI"}) gives 1 | 32 = 33. New names are registered on the way, and a name that
// gets no slot adds no bit.
uint32_t Layers::mask(std::initializer_list<const char*> names) {
  uint32_t m = 0;
  for (const char* n : names) {
    int l = nameToLayer(n);
    if (l >= 0) m |= 1u << l;
  }
  return m;
}

// ---- world -----------------------------------------------------------------------------

World::World() = default;

World::~World() {
  // The engine tears the scene down before it goes; anything left is freed silently.
  CloneContext::current = nullptr;
}

void World::guarded(const char* what, Component* c, const std::function<void()>& fn) { guardedCall(what, c, fn); }

void World::registerObject(Object* o) { o->order_ = nextOrder_++; }

Object* World::create(const std::string& name, Transform* parent) {
  auto owned = std::make_unique<Object>(*this, name);
  Object* o = owned.get();
  registerObject(o);
  objects_.push_back(std::move(owned));
  if (parent) {
    o->isTemplate_ = parent->object().isTemplate();
    o->activeInHierarchy_ = !o->isTemplate_ && parent->object().activeInHierarchy();
  }
  o->attach(std::make_unique<Transform>());
  if (parent) {
    o->transform_->parent_ = parent;
    parent->children_.push_back(o->transform_);
    o->transform_->markDirty();
  }
  return o;
}

Object* World::createTemplate(const std::string& name, bool persistent) {
  auto owned = std::make_unique<Object>(*this, name);
  Object* o = owned.get();
  registerObject(o);
  o->isTemplate_ = true;
  o->activeInHierarchy_ = false;
  o->persistent_ = persistent;
  objects_.push_back(std::move(owned));
  o->attach(std::make_unique<Transform>());
  return o;
}

Object* World::cloneTree(const Object& src, Transform* parent, std::unordered_map<const Lifetime*, Lifetime*>& map) {
  Object* o = create(src.name, parent);
  o->tag = src.tag;
  o->layer_ = src.layer_;
  o->activeSelf_ = src.activeSelf_;
  // Worked out afresh from the copy's own parent, so the copy of an inactive template root is live
  // in the scene if its activeSelf_ is set.
  o->activeInHierarchy_ = o->activeSelf_ && (parent ? parent->object().activeInHierarchy() : true);
  map[&src] = o;
  Transform& t = *o->transform_;
  t.localPos_ = src.transform_->localPos_;
  t.localRot_ = src.transform_->localRot_;
  t.localScale_ = src.transform_->localScale_;
  t.markDirty();
  map[src.transform_] = o->transform_;
  for (auto& c : src.components_) {
    if (c.get() == src.transform_ || c->isDestroying()) continue;
    auto copy = c->cloneComponent();
    map[c.get()] = copy.get();
    o->attach(std::move(copy));
  }
  for (Transform* ch : src.transform_->children_)
    if (!ch->object().isDestroying()) cloneTree(ch->object(), o->transform_, map);
  return o;
}

namespace {
void collectComponents(Object& o, std::vector<Component*>& out) {
  for (auto& c : o.components()) out.push_back(c.get());
  for (Transform* ch : o.transform().children()) collectComponents(ch->object(), out);
}
}  // namespace

// Clones the tree, redirects its references, places it, calls onCloned and only then lets awake
// run. The raised building_ count holds the awakes back, so the first of them already sees the
// finished copy.
Object* World::instantiate(const Object& original, Transform* parent, bool worldPositionStays) {
  ++building_;
  CloneContext ctx;
  CloneContext* outer = CloneContext::current;
  CloneContext::current = &ctx;
  Object* copy = nullptr;
  try {
    copy = cloneTree(original, parent, ctx.map);
  } catch (...) {
    CloneContext::current = outer;
    --building_;
    throw;
  }
  CloneContext::current = outer;
  ctx.remapAll();
  if (!parent || worldPositionStays) {
    // Without a parent the copy keeps the original's world placement.
    Transform& src = original.transform();
    Transform& t = copy->transform();
    if (parent) {
      t.setPosition(src.position());
      t.setRotation(src.rotation());
    } else {
      t.localPos_ = src.position();
      t.localRot_ = src.rotation();
      // A template's own scale is taken as it is; a scene object may sit under scaled parents, and
      // the parentless copy has to carry their effect itself.
      t.localScale_ = original.isTemplate() ? src.localScale_ : src.lossyScale();
      t.markDirty();
    }
  }
  std::vector<Component*> comps;
  collectComponents(*copy, comps);
  for (Component* c : comps)
    if (c != &copy->transform()) guardedCall("onCloned", c, [c] { c->onCloned(); });
  endBuilding();
  return copy;
}

Object* World::instantiate(const Object& original, Vec3 position, const Quat& rotation, Transform* parent) {
  // A second bracket around the inner call: the count goes 1, 2, 1, 0, so awake waits until the
  // position and rotation below are set.
  ++building_;
  Object* o = instantiate(original, parent, false);
  o->transform().setPosition(position);
  o->transform().setRotation(rotation);
  endBuilding();
  return o;
}

void World::endBuilding() {
  if (--building_ > 0) return;
  // Moved out first because an awake may create things. The count is 0 by now, so those awake at
  // once unless they open a bracket of their own.
  auto pending = std::move(pendingAwake_);
  pendingAwake_.clear();
  for (Component* c : pending) awakeNow(c);
}

void World::queueAwake(Component* c) {
  if (building_ > 0)
    pendingAwake_.push_back(c);
  else
    awakeNow(c);
}

// May be called many times for one component: awoken_ lets awake run once, and enabledCalled_
// stops a second onEnable until onDisable has run. A component on an inactive object is left as it
// is; onBecameActive sends it here again.
void World::awakeNow(Component* c) {
  Object& o = c->object();
  if (c->isDestroying() || o.isTemplate() || !o.activeInHierarchy()) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    guardedCall("awake", c, [c] { c->awake(); });
    // awake may have switched the object off or destroyed it.
    if (c->isDestroying() || !o.activeInHierarchy()) return;
  }
  if (c->enabled_ && !c->enabledCalled_) {
    c->enabledCalled_ = true;
    guardedCall("onEnable", c, [c] { c->onEnable(); });
    // A component switched off and on again before its first start is queued twice;
    // runPendingStarts drops the second entry by started_.
    if (!c->started_) pendingStart_.push_back(c);
  }
}

void World::onBecameActive(Object* o) {
  for (size_t i = 0; i < o->components_.size(); ++i) queueAwake(o->components_[i].get());
}

void World::onBecameInactive(Object* o) {
  auto& rs = Engine::current().routines();
  for (size_t i = 0; i < o->components_.size(); ++i) {
    Component* c = o->components_[i].get();
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      guardedCall("onDisable", c, [c] { c->onDisable(); });
    }
    rs.stopOwner(c);
  }
}

// Starts queued by a start call wait for the next run, as the list is moved out first. An entry
// that is inactive now is dropped unstarted; activating its object queues it again through
// awakeNow.
void World::runPendingStarts() {
  auto list = std::move(pendingStart_);
  pendingStart_.clear();
  for (Component* c : list) {
    if (c->started_ || c->isDestroying() || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    guardedCall("start", c, [c] { c->start(); });
  }
}

namespace {
size_t frameListIndex(void (Component::*fn)()) {
  return fn == &Component::fixedUpdate ? 0 : fn == &Component::update ? 1 : 2;
}
// Same order as frameListIndex: fixedUpdate, update, lateUpdate. The two must change together.
constexpr unsigned kFrameCallOfList[3] = {Component::kFixedUpdate, Component::kUpdate, Component::kLateUpdate};
}  // namespace

void World::joinFrameLists(Component* c) {
  if (!c->wantsFrameCalls() || !(c->frameCalls() & Component::kEveryFrameCall)) return;
  if (walkingFrameList_ > 0)
    frameJoiners_.push_back(c);
  else
    insertInFrameLists(c);
}

void World::insertInFrameLists(Component* c) {
  // Objects in creation order, then each object's components in attach order.
  auto callsBefore = [](const Component* a, const Component* b) {
    const uint64_t oa = a->object_->order_, ob = b->object_->order_;
    return oa != ob ? oa < ob : a->order_ < b->order_;
  };
  const unsigned calls = c->frameCalls();
  for (size_t k = 0; k < frameLists_.size(); ++k) {
    if (!(calls & kFrameCallOfList[k])) continue;
    auto& list = frameLists_[k];
    // With objects 3 and 5 listed, a component added to object 4 goes between them. The comparison
    // reads through the entries, so holes must be erased before this runs.
    if (list.empty() || callsBefore(list.back(), c))
      list.push_back(c);  // the usual case: a component of the newest object
    else
      list.insert(std::upper_bound(list.begin(), list.end(), c, callsBefore), c);
  }
}

// Reads the flags of each component and its object, so it has to run before either is freed.
// During a walk an entry is nulled instead of erased, which keeps the walk's indexes and length
// valid.
void World::leaveFrameLists() {
  auto gone = [](const Component* c) { return c && (c->destroying_ || c->object_->destroying_); };
  auto dropFrom = [&](std::vector<Component*>& v) {
    if (walkingFrameList_ > 0) {
      for (Component*& c : v)
        if (gone(c)) c = nullptr, frameListHoles_ = true;
    } else {
      std::erase_if(v, gone);
    }
  };
  for (auto& list : frameLists_) dropFrom(list);
  dropFrom(frameJoiners_);
}

void World::settleFrameLists() {
  if (frameListHoles_) {
    for (auto& list : frameLists_) std::erase(list, nullptr);
    std::erase(frameJoiners_, nullptr);
    frameListHoles_ = false;
  }
  auto joiners = std::move(frameJoiners_);
  frameJoiners_.clear();
  for (Component* c : joiners) insertInFrameLists(c);
}

void World::forEachFrameComponent(void (Component::*fn)()) {
  const char* what = fn == &Component::update ? "update" : fn == &Component::lateUpdate ? "lateUpdate" : "fixedUpdate";
  if (walkingFrameList_ == 0) settleFrameLists();
  const auto& list = frameLists_[frameListIndex(fn)];
  // Counts nested walks. guardedCall swallows what a component throws, so the matching decrement
  // is reached, and only the outermost walk erases holes and lets the joiners in.
  ++walkingFrameList_;
  // Components attached meanwhile wait in frameJoiners_, so the list only gets holes while walked.
  const size_t n = list.size();
  const Object* current = nullptr;
  bool skipObject = false;
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c) continue;
    Object* o = c->object_;
    if (o != current) {  // the object's state is looked at before its first component, as a walk would
      current = o;
      skipObject = !o->activeInHierarchy_ || o->isTemplate_ || o->destroying_;
    }
    if (skipObject || !c->enabled_ || !c->started_ || c->destroying_) continue;
    if (!o->activeInHierarchy_) {  // switched off by one of its own components this frame
      skipObject = true;
      continue;
    }
    guardedCall(what, c, [c, fn] { (c->*fn)(); });
  }
  --walkingFrameList_;
  if (walkingFrameList_ == 0) settleFrameLists();
}

void World::broadcast(const std::function<void(Component&)>& fn) {
  size_t n = objects_.size();
  for (size_t i = 0; i < n; ++i) {
    Object* o = objects_[i].get();
    if (!o->activeInHierarchy_ || o->isTemplate_ || o->destroying_) continue;
    for (size_t k = 0; k < o->components_.size(); ++k) {
      Component* c = o->components_[k].get();
      if (c->destroying_ || !c->awoken_) continue;
      guardedCall("message", c, [&] { fn(*c); });
    }
  }
}

// Collects indexes first, then calls in order of due time and, for equal times, of seq. A
// repeating call runs at most once per pass: with due 1.0, rate 0.1 and now 1.35 it runs once,
// moves to 1.1 and runs again on the next pass.
void World::runInvokes(double now) {
  std::vector<size_t> due;
  for (size_t i = 0; i < invokes_.size(); ++i) {
    Invoke& inv = invokes_[i];
    if (inv.owner && !inv.token.expired() && inv.due <= now + 1e-6) due.push_back(i);
  }
  std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
    return invokes_[a].due != invokes_[b].due ? invokes_[a].due < invokes_[b].due : invokes_[a].seq < invokes_[b].seq;
  });
  for (size_t i : due) {
    // An earlier call in this pass may have cancelled this one or destroyed its owner.
    if (!invokes_[i].owner || invokes_[i].token.expired()) continue;
    Component* owner = invokes_[i].owner;
    auto fn = invokes_[i].fn;
    if (invokes_[i].rate < 0)
      invokes_[i].owner = nullptr;
    else
      invokes_[i].due += std::max(invokes_[i].rate, 1e-3);
    guardedCall("invoke", owner, fn);
  }
  std::erase_if(invokes_, [](const Invoke& inv) { return !inv.owner || inv.token.expired(); });
}

// ---- destruction -----------------------------------------------------------------------

void World::destroy(Object* o, float delay) {
  if (!o || o->destroying_) return;
  if (delay > 0) {
    timedDestroys_.push_back({Engine::current().clock().time() + delay, RefBase(o), true});
    return;
  }
  // The whole tree is marked at once, so lookups and frame calls skip it for the rest of the
  // frame. Only the top is queued, as destroyNow goes down to the children itself.
  std::function<void(Object*)> mark = [&](Object* x) {
    x->destroying_ = true;
    for (Transform* ch : x->transform().children()) mark(&ch->object());
  };
  mark(o);
  pendingDestroy_.push_back(o);
}

void World::destroy(Component* c, float delay) {
  if (!c || c->destroying_) return;
  if (dynamic_cast<Transform*>(c)) {
    Engine::current().log().error("A Transform cannot be destroyed; destroy its object instead");
    return;
  }
  if (delay > 0) {
    timedDestroys_.push_back({Engine::current().clock().time() + delay, RefBase(c), false});
    return;
  }
  c->destroying_ = true;
  pendingComponentDestroy_.push_back(c);
}

void World::dontDestroyOnLoad(Object* o) {
  if (!o) return;
  // applySceneSwitch looks at roots only, so the mark goes on the root and the whole tree stays.
  o->transform().root()->object().persistent_ = true;
}

// onDisable runs only if onEnable did, and onDestroy only if awake did. Handles expire last, so
// references to the component still resolve inside both callbacks.
void World::destroyComponentNow(Component* c) {
  auto& rs = Engine::current().routines();
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    guardedCall("onDisable", c, [c] { c->onDisable(); });
  }
  if (c->awoken_) guardedCall("onDestroy", c, [c] { c->onDestroy(); });
  rs.stopOwner(c);
  // Marked so that the start and awake queues drop it before it is freed.
  c->destroying_ = true;
  c->expireHandles();
}

// Walks a copy of the child list because each child detaches itself from its parent on the way.
// Nothing is freed here; garbage_ leaves that to collectGarbage, so the object can still be read
// until then.
void World::destroyNow(Object* o) {
  // Children first out of the hierarchy callbacks, then this object's components.
  for (Transform* ch : std::vector<Transform*>(o->transform().children())) destroyNow(&ch->object());
  o->destroying_ = true;
  for (size_t i = 0; i < o->components_.size(); ++i) destroyComponentNow(o->components_[i].get());
  o->transform_->detachFromParent();
  o->expireHandles();
  garbage_ = true;
}

void World::collectGarbage() {
  if (!garbage_) return;
  garbage_ = false;
  leaveFrameLists();
  std::vector<std::unique_ptr<Object>> dead;
  // The stable partition keeps the rest in creation order. An object that is marked but still has
  // its token has not been through destroyNow yet, so it stays until its turn.
  auto mid = std::stable_partition(objects_.begin(), objects_.end(), [](auto& o) { return !o->destroying_ || o->lifetimeToken(); });
  for (auto it = mid; it != objects_.end(); ++it) dead.push_back(std::move(*it));
  objects_.erase(mid, objects_.end());
  auto drop = [](std::vector<Component*>& v) {
    std::erase_if(v, [](Component* c) { return c->destroying_; });
  };
  drop(pendingStart_);
  drop(pendingAwake_);
  dead.clear();
}

void World::endOfFrame() {
  double now = Engine::current().clock().time();
  for (size_t i = 0; i < timedDestroys_.size(); ++i) {
    if (timedDestroys_[i].due > now + 1e-6) continue;
    Lifetime* t = timedDestroys_[i].target.rawLifetime();
    bool isObj = timedDestroys_[i].isObject;
    timedDestroys_[i].due = -1;
    if (!t) continue;
    if (isObj)
      destroy(static_cast<Object*>(t));
    else
      destroy(static_cast<Component*>(t));
  }
  std::erase_if(timedDestroys_, [](const TimedDestroy& d) { return d.due < 0 || !d.target.rawLifetime(); });

  // onDestroy may destroy more; run until nothing is left.
  while (!pendingComponentDestroy_.empty() || !pendingDestroy_.empty()) {
    auto comps = std::move(pendingComponentDestroy_);
    pendingComponentDestroy_.clear();
    std::vector<std::unique_ptr<Component>> gone;
    for (Component* c : comps) {
      destroyComponentNow(c);
      Object& o = c->object();
      auto& v = o.components_;
      auto it = std::find_if(v.begin(), v.end(), [c](auto& p) { return p.get() == c; });
      if (it != v.end()) {
        // Ownership moves to gone, so the component stays allocated until the queues and frame
        // lists have let go of it.
        gone.push_back(std::move(*it));
        v.erase(it);
        std::erase(pendingStart_, c);
        std::erase(pendingAwake_, c);
      }
    }
    if (!gone.empty()) leaveFrameLists();
    gone.clear();
    auto objs = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    // An object queued on its own may already have gone with its parent; its empty token shows
    // that.
    for (Object* o : objs)
      if (o->lifetimeToken()) destroyNow(o);
  }
  collectGarbage();
#ifdef __GLIBC__
  // The first frame of a new scene: what the GL driver still held of the old one for its last
  // frame, and the new one's set-up, is freed by now.
  if (g_trimAfterFrame) malloc_trim(0);
#endif
  g_trimAfterFrame = false;

  if (!request_) return;
  if (request_->async) {
    Request& r = *request_;
    --r.framesLeft;
    // With 3 frames p is 0.3, 0.6 and 0.9, and the last tenth comes with the switch. The max keeps
    // an overtaken load from falling back: one at 0.6 stays there when a new countdown begins at
    // 0.3.
    float p = 0.9f * static_cast<float>(asyncFrames_ - r.framesLeft) / static_cast<float>(asyncFrames_);
    for (auto& op : asyncLoads_) op->progress_ = std::max(op->progress_, std::min(0.9f, p));
    if (r.framesLeft > 0) return;
  }
  // The request is cleared before the switch, so a loadScene called while the new scene is built
  // stays pending for the end of the next frame.
  std::string name = request_->name;
  request_.reset();
  applySceneSwitch(name);
  for (auto& op : asyncLoads_) {
    op->progress_ = 1;
    op->done_ = true;
  }
  asyncLoads_.clear();
}

// ---- scenes ----------------------------------------------------------------------------

void World::addToBuild(SceneDef def) {
  for (auto& d : build_)
    if (lower(d.name) == lower(def.name)) {
      d = std::move(def);
      return;
    }
  build_.push_back(std::move(def));
}

std::string World::scenePathByBuildIndex(int i) const {
  if (i < 0 || i >= sceneCountInBuild()) return {};
  return build_[static_cast<size_t>(i)].path;
}

void World::addExtraScene(SceneDef def) {
  removeExtraScene(def.name);
  extra_.push_back(std::move(def));
}

void World::removeExtraScene(const std::string& name) {
  std::erase_if(extra_, [&](const SceneDef& d) { return lower(d.name) == lower(name); });
}

// The build list wins over an extra scene of the same name. The pointer leads into one of the
// vectors, so it holds only until that list changes.
const SceneDef* World::findScene(const std::string& name) const {
  std::string key = lower(name);
  for (auto& d : build_)
    if (lower(d.name) == key) return &d;
  for (auto& d : extra_)
    if (lower(d.name) == key) return &d;
  return nullptr;
}

namespace {
std::string notFound(const std::string& name) {
  return "Scene '" + name + "' couldn't be loaded: it is not in the build list nor in a loaded content bundle";
}
}  // namespace

bool World::loadScene(const std::string& name) {
  const SceneDef* d = findScene(name);
  if (!d) {
    Engine::current().log().error(notFound(name));
    return false;
  }
  // There is a single request slot, so the latest call wins. The stored spelling goes in: loading
  // "MAINMENU" makes the active name "MainMenu".
  request_ = Request{d->name, false, 0};
  for (auto& op : asyncLoads_) op->superseded_ = true;
  return true;
}

std::shared_ptr<AsyncLoad> World::loadSceneAsync(const std::string& name) {
  const SceneDef* d = findScene(name);
  if (!d) {
    Engine::current().log().error(notFound(name));
    return nullptr;
  }
  for (auto& op : asyncLoads_) op->superseded_ = true;
  auto op = std::make_shared<AsyncLoad>();
  op->name_ = d->name;
  asyncLoads_.push_back(op);
  request_ = Request{d->name, true, asyncFrames_};
  return op;
}

void World::loadSceneNow(const std::string& name) {
  const SceneDef* d = findScene(name);
  if (!d) {
    Engine::current().log().error(notFound(name));
    return;
  }
  request_.reset();
  applySceneSwitch(d->name);
}

// onSceneUnloading is called with the old scene still in place; then its objects are destroyed and
// freed, and the new scene is built inside a bracket. Awakes run after the build returns, and
// onSceneLoaded follows them, before the new components start.
void World::applySceneSwitch(const std::string& name) {
  const SceneDef* d = findScene(name);
  if (!d) return;
  SceneDef def = *d;  // the build may change the lists
  if (onSceneUnloading) onSceneUnloading(activeScene_);
  std::vector<Object*> doomed;
  for (auto& o : objects_) {
    if (o->destroying_) continue;
    bool root = o->isTemplate_ ? o->transform_->parent_ == nullptr : o->transform_->parent_ == nullptr;
    if (root && !o->persistent_) doomed.push_back(o.get());
  }
  for (Object* o : doomed)
    if (o->lifetimeToken()) destroyNow(o);
  collectGarbage();
#ifdef __GLIBC__
  malloc_trim(0);  // the old scene's pictures and sounds go back to the system, not just the heap
#endif
  g_trimAfterFrame = true;

  activeScene_ = def.name;
  ++building_;
  // A build that throws is logged; the objects it had made stay and are awoken.
  guardedCall("scene build", nullptr, [&] { def.build(*this); });
  endBuilding();
  if (onSceneLoaded) onSceneLoaded(activeScene_);
}

// Unlike a scene switch, this takes persistent objects and templates too. Delayed calls and timed
// destroys are cleared, as nothing is left for them to act on.
void World::destroyAll() {
  for (auto& o : objects_)
    if (!o->transform_->parent_ && o->lifetimeToken()) destroyNow(o.get());
  collectGarbage();
  invokes_.clear();
  timedDestroys_.clear();
}

// ---- lookups ---------------------------------------------------------------------------

std::vector<Object*> World::objectsInOrder() const {
  std::vector<Object*> out;
  out.reserve(objects_.size());
  for (auto& o : objects_)
    if (!o->isTemplate_ && !o->destroying_) out.push_back(o.get());
  return out;
}

std::vector<Object*> World::roots() const {
  std::vector<Object*> out;
  for (auto& o : objects_)
    if (!o->isTemplate_ && !o->destroying_ && !o->transform_->parent_) out.push_back(o.get());
  return out;
}

Object* World::find(const std::string& nameOrPath) const {
  // For "Menu/Panel/Ok" the root must be named Menu, and "Panel/Ok" is looked up below it. Both
  // the root and the result must be active; if one fails, the next root of that name is tried.
  size_t slash = nameOrPath.find('/');
  if (slash != std::string::npos) {
    std::string first = nameOrPath.substr(0, slash);
    for (Object* r : roots())
      if (r->name == first && r->activeInHierarchy())
        if (Transform* t = r->transform().find(nameOrPath.substr(slash + 1)); t && t->object().activeInHierarchy())
          return &t->object();
    return nullptr;
  }
  for (auto& o : objects_)
    if (!o->isTemplate_ && !o->destroying_ && o->activeInHierarchy_ && o->name == nameOrPath) return o.get();
  return nullptr;
}

Object* World::findWithTag(const std::string& tag) const {
  for (auto& o : objects_)
    if (!o->isTemplate_ && !o->destroying_ && o->activeInHierarchy_ && o->tag == tag) return o.get();
  return nullptr;
}

std::vector<Object*> World::findAllWithTag(const std::string& tag) const {
  std::vector<Object*> out;
  for (auto& o : objects_)
    if (!o->isTemplate_ && !o->destroying_ && o->activeInHierarchy_ && o->tag == tag) out.push_back(o.get());
  return out;
}

}  // namespace pf
