/*
 * Gives components, transforms and scene objects their run-time behaviour: enabling, delayed
 * calls, placement in the tree and activation. Attaching a component enters it in the world's
 * frame lists and, on an active object, its awake queue. Transforms store only local values as
 * truth and derive world values on demand, while each change marks the whole subtree below as
 * stale. Activation runs down the same tree, and the world is told of each object whose state
 * flips.
 */
#include "object.h"

#include <algorithm>
#include <cstring>

#include "drawing.h"
#include "engine.h"
#include "world.h"

namespace pf {

// ---- Component -------------------------------------------------------------------------

Component::~Component() = default;

const Sorted* Component::sorted() const {
  // Null is a valid answer, so a separate flag records that the cast was made. The first call must
  // come after construction: inside a base constructor the cast would miss the derived class and
  // the null would stick.
  if (!sortedKnown_) {
    sorted_ = dynamic_cast<const Sorted*>(this);
    sortedKnown_ = true;
  }
  return sorted_;
}

Transform& Component::transform() const { return object_->transform(); }
const std::string& Component::name() const { return object_->name; }

bool Component::isActiveAndEnabled() const {
  return object_ && enabled_ && object_->activeInHierarchy() && !isDestroying();
}

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The flag is stored in any case, but hooks run only for an awoken component on an active,
  // non-template object.
  if (!object_ || object_->isTemplate() || !object_->activeInHierarchy() || !awoken_) return;
  World& w = object_->world();
  if (on && !enabledCalled_) {
    // Set before the hook runs, so an onEnable that calls setEnabled(false) finds it true and
    // delivers the matching onDisable.
    enabledCalled_ = true;
    World::guarded("onEnable", this, [this] { onEnable(); });
    if (!started_) w.pendingStart_.push_back(this);
  } else if (!on && enabledCalled_) {
    enabledCalled_ = false;
    World::guarded("onDisable", this, [this] { onDisable(); });
  }
}

Routine Component::startRoutine(Routine r) {
  // enabled_ is not consulted: a disabled component on an active object can still start routines.
  if (!object_ || !object_->activeInHierarchy() || isDestroying()) {
    Engine::current().log().error("Routine cannot be started on inactive object \"" + name() + "\"");
    return r;
  }
  Engine::current().routines().start(this, r);
  return r;
}

void Component::stopRoutine(const Routine& r) { Engine::current().routines().stop(r); }
void Component::stopAllRoutines() { Engine::current().routines().stopOwner(this); }

// The key holds the raw bytes of a member pointer, which is how a later cancel or query finds the
// entry. A negative delay counts as zero: at time 10 a delay of -2 falls due at 10.
void Component::addInvoke(const void* key, size_t keyLen, std::function<void()> fn, float delay, float rate) {
  World& w = object_->world();
  w.invokes_.push_back({this, lifetimeToken(), std::string(static_cast<const char*>(key), keyLen), std::move(fn),
                        Engine::current().clock().time() + std::max(0.f, delay), rate, ++w.invokeSeq_});
}

void Component::removeInvoke(const void* key, size_t keyLen) {
  std::string k(static_cast<const char*>(key), keyLen);
  // Entries are disowned, not erased, so the list keeps its size and references into it stay valid
  // when a call is cancelled.
  for (auto& inv : object_->world().invokes_)
    if (inv.owner == this && inv.key == k) inv.owner = nullptr;
}

void Component::cancelInvoke() {
  for (auto& inv : object_->world().invokes_)
    if (inv.owner == this) inv.owner = nullptr;
}

bool Component::hasInvoke(const void* key, size_t keyLen) const {
  std::string k(static_cast<const char*>(key), keyLen);
  for (auto& inv : object_->world().invokes_)
    if (inv.owner == this && inv.key == k) return true;
  return false;
}

bool Component::isInvoking() const {
  for (auto& inv : object_->world().invokes_)
    if (inv.owner == this) return true;
  return false;
}

// ---- Transform -------------------------------------------------------------------------

Transform::Transform(const Transform& o)
    : Behaviour<Transform>(o), localPos_(o.localPos_), localRot_(o.localRot_), localScale_(o.localScale_) {}

void Transform::markDirty() {
  dirty_ = true;
  ++version_;
  for (Transform* c : children_) c->markDirty();
}

const Mat4& Transform::localToWorld() const {
  if (dirty_) {
    Mat4 local = Mat4::trs(localPos_, localRot_, localScale_);
    // The parent is brought up to date first by recursion, so one read cleans the whole chain up
    // to the root.
    world_ = parent_ ? parent_->localToWorld() * local : local;
    dirty_ = false;
  }
  return world_;
}

// Sums the counters up to the root. With parent and child both at 1 the child reports 2; moving
// the parent bumps both, giving 4. The counters only grow, so the sum rises on each move while the
// chain of parents stays the same.
uint64_t Transform::version() const {
  uint64_t v = version_;
  for (Transform* p = parent_; p; p = p->parent_) v += p->version_;
  return v;
}

void Transform::setLocalPosition(Vec3 p) {
  localPos_ = p;
  markDirty();
}
void Transform::setLocalRotation(const Quat& q) {
  localRot_ = q.normalized();
  markDirty();
}
Vec3 Transform::localEulerAngles() const { return localRot_.eulerAngles(); }
void Transform::setLocalEulerAngles(Vec3 e) { setLocalRotation(Quat::euler(e)); }
void Transform::setLocalScale(Vec3 s) {
  localScale_ = s;
  markDirty();
}

Vec3 Transform::position() const {
  const Mat4& m = localToWorld();
  return {m.at(0, 3), m.at(1, 3), m.at(2, 3)};
}

Quat Transform::rotation() const {
  Quat q = localRot_;
  for (Transform* p = parent_; p; p = p->parent_) q = p->localRot_ * q;
  return q;
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (Transform* p = parent_; p; p = p->parent_) s = Vec3::scale(s, p->localScale_);
  return s;
}

namespace {
float safeDiv(float a, float b) { return std::fabs(b) < 1e-12f ? 0.f : a / b; }
}  // namespace

Vec3 Transform::inverseTransformPoint(Vec3 wp) const {
  // Undo each level from the root down: translation, rotation, then scale.
  std::vector<const Transform*> chain;
  for (const Transform* t = this; t; t = t->parent_) chain.push_back(t);
  Vec3 p = wp;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Transform* t = *it;
    // Example without rotation: a parent at x = 10 with scale 2 turns world x = 16 into (16 - 10)
    // / 2 = 3.
    p = t->localRot_.inverse() * (p - t->localPos_);
    p = {safeDiv(p.x, t->localScale_.x), safeDiv(p.y, t->localScale_.y), safeDiv(p.z, t->localScale_.z)};
  }
  return p;
}

void Transform::setPosition(Vec3 p) {
  setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

void Transform::setRotation(const Quat& q) {
  setLocalRotation(parent_ ? parent_->rotation().inverse() * q : q);
}

void Transform::translate(Vec3 d, Space space) {
  // Only rotation is applied to the step, so scale does not stretch the distance travelled.
  if (space == Space::Self) d = rotation() * d;
  setPosition(position() + d);
}

void Transform::rotate(Vec3 e, Space space) {
  Quat q = Quat::euler(e);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self)
    setLocalRotation(localRot_ * q);
  else
    setRotation(q * rotation());
}

void Transform::detachFromParent() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  parent_ = nullptr;
}

bool Transform::isChildOf(const Transform* p) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == p) return true;
  return false;
}

void Transform::setParent(Transform* p, bool worldPositionStays) {
  if (p == parent_) return;
  // isChildOf counts the transform itself, so this also refuses making it its own parent.
  if (p && p->isChildOf(this)) return;  // would make a cycle
  // World placement must be read before detaching, because these getters walk parent_.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  detachFromParent();
  parent_ = p;
  if (p) p->children_.push_back(this);
  if (worldPositionStays) {
    localRot_ = p ? (p->rotation().inverse() * wr).normalized() : wr;
    if (p) {
      Vec3 ps = p->lossyScale();
      // A world scale of 6 under a parent scale of 2 becomes 3 locally; a parent axis of zero
      // gives 0.
      localScale_ = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
      localPos_ = p->inverseTransformPoint(wp);
    } else {
      localScale_ = ws;
      localPos_ = wp;
    }
  }
  // Needed even when the local values are kept, since the world matrix depends on the new parent.
  markDirty();
  Object& o = object();
  // Comes last, so activation changes find the tree and placement complete. A root counts as
  // having an active parent.
  if (!o.isTemplate()) o.refreshActive(p ? p->object().activeInHierarchy() : true);
}

int Transform::siblingIndex() const {
  if (!parent_) {
    auto roots = object().world().roots();
    auto it = std::find(roots.begin(), roots.end(), &object());
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
  }
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::setSiblingIndex(int i) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  // Clamped after removal: moving A to 2 in A, B, C leaves two siblings and gives B, C, A.
  // setAsLastSibling passes 3 here and lands on the same place.
  i = std::clamp(i, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + i, this);
}

void Transform::setAsLastSibling() {
  if (parent_) setSiblingIndex(static_cast<int>(parent_->children_.size()));
}

Transform* Transform::find(const std::string& path) const {
  const Transform* cur = this;
  size_t start = 0;
  while (cur) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    // The first match is final: if two children are named "a" and only the second holds "b", "a/b"
    // finds nothing. Inactive children are found too.
    for (Transform* c : cur->children_)
      if (c->object().name == part && !c->object().isDestroying()) {
        next = c;
        break;
      }
    if (!next || slash == std::string::npos) return const_cast<Transform*>(next);
    cur = next;
    start = slash + 1;
  }
  return nullptr;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// ---- Object ----------------------------------------------------------------------------

Object::Object(World& world, std::string n) : name(std::move(n)), world_(&world) {}

Object::~Object() = default;

const std::string& Object::layerName() const { return Layers::layerToName(layer_); }

void Object::setLayer(const std::string& layerName) {
  int l = Layers::nameToLayer(layerName);
  // A negative result leaves the current layer as it was.
  if (l >= 0) layer_ = l;
}

void Object::attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // Owner and order are set before the world receives the component.
  raw->object_ = this;
  raw->order_ = world_->nextOrder_++;
  components_.push_back(std::move(c));
  if (auto* t = dynamic_cast<Transform*>(raw); t && !transform_) transform_ = t;
  if (isTemplate_) return;  // a template never turns into a scene object, so it needs no frame calls
  world_->joinFrameLists(raw);
  if (activeInHierarchy_) world_->queueAwake(raw);
}

void Object::setActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  if (isTemplate_) return;
  Transform* p = transform_->parent();
  refreshActive(p ? p->object().activeInHierarchy() : true);
}

void Object::refreshActive(bool parentActive) {
  bool now = parentActive && activeSelf_ && !isDestroying();
  // Children depend on this object only through its combined state, so when that is unchanged the
  // whole subtree can be skipped.
  if (now == activeInHierarchy_) {
    return;
  }
  // Stored before the world is told, so code run from there reads the new state.
  activeInHierarchy_ = now;
  if (now)
    world_->onBecameActive(this);
  else
    world_->onBecameInactive(this);
  // Walks a copy, because a reaction to the change may reparent children and alter the list.
  for (Transform* c : std::vector<Transform*>(transform_->children())) c->object().refreshActive(now);
}

void Object::forEachComponent(const std::function<void(Component&)>& fn) {
  // Indexing with a fresh size check lets fn add components: growth cannot break the loop, and the
  // new ones are visited too.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->isDestroying()) fn(*c);
  }
}

}  // namespace pf
