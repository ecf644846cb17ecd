#pragma once
// Scene objects, their transforms and their components.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "math.h"
#include "ref.h"
#include "routine.h"

namespace pf {

class Object;
class Transform;
class World;
class Collider2D;
class Sorted;
struct Collision2D;
struct PointerEventData;

// Base of every component. Life cycle, in order: awake (when its object first becomes active;
// at once for an active object), onEnable, start (once, before its first frame), then every
// frame update / lateUpdate, every physics step fixedUpdate; onDisable, onDestroy.
// A callback that throws is logged as an error and the frame goes on.
class Component : public Lifetime {
 public:
  Component() = default;
  Component(const Component& o) : Lifetime(o), enabled_(o.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override;

  Object& object() const { return *object_; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;

  template <class T> T* getComponent() const;
  template <class T> T* getComponentInChildren(bool includeInactive = false) const;
  template <class T> T* getComponentInParent() const;

  // Routines. The component owns them: they stop when it is destroyed or its object is
  // deactivated. Starting a stopped routine again goes on at once from where it stopped;
  // starting one that is already running does nothing.
  Routine startRoutine(Routine r);
  void stopRoutine(const Routine& r);
  void stopAllRoutines();

  // Delayed calls of a member function; they keep running while the object is inactive and
  // end when this component is destroyed.
  template <class C> void invoke(void (C::*m)(), float delay);
  template <class C> void invokeRepeating(void (C::*m)(), float delay, float rate);
  template <class C> void cancelInvoke(void (C::*m)());
  void cancelInvoke();
  template <class C> bool isInvoking(void (C::*m)()) const;
  bool isInvoking() const;

  // Life cycle hooks.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void fixedUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onApplicationPause(bool /*paused*/) {}
  virtual void onApplicationFocus(bool /*focused*/) {}

  // Pointer messages on this object's 2D colliders (sent to every component, enabled or not).
  virtual void onMouseDown() {}
  virtual void onMouseDrag() {}
  virtual void onMouseUp() {}
  virtual void onMouseUpAsButton() {}
  virtual void onMouseEnter() {}
  virtual void onMouseOver() {}
  virtual void onMouseExit() {}

  // Contact messages from 2D physics.
  virtual void onCollisionEnter2D(const Collision2D&) {}
  virtual void onCollisionStay2D(const Collision2D&) {}
  virtual void onCollisionExit2D(const Collision2D&) {}
  virtual void onTriggerEnter2D(Collider2D&) {}
  virtual void onTriggerStay2D(Collider2D&) {}
  virtual void onTriggerExit2D(Collider2D&) {}

  // UI event-system pointer events on this object.
  virtual void onPointerDown(const PointerEventData&) {}
  virtual void onPointerUp(const PointerEventData&) {}
  virtual void onPointerClick(const PointerEventData&) {}
  virtual void onPointerEnter(const PointerEventData&) {}
  virtual void onPointerExit(const PointerEventData&) {}

  // A copy of this component (fields copied, not yet attached). Behaviour<T> provides it.
  virtual std::unique_ptr<Component> cloneComponent() const = 0;

  // Whether this component wants update/lateUpdate/fixedUpdate calls; off by default for
  // pure data components so large scenes stay cheap.
  virtual bool wantsFrameCalls() const { return true; }

  // The frame calls this component's class overrides (FrameCall bits); the world lists each
  // component under those only. Behaviour<T> answers from T; asked once, when attached.
  enum FrameCall : unsigned { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kEveryFrameCall = 7 };
  virtual unsigned frameCalls() const { return kEveryFrameCall; }

  // This component as a pf::Sorted (drawn with a sorting key), or null; looked up once.
  const Sorted* sorted() const;

  // Whether this component overrides any contact or trigger message; physics does not look for
  // touches between objects none of whose components hear them. Behaviour<T> answers from T.
  virtual bool hearsContacts() const { return true; }

 protected:
  // Called on the copy after a template copy, once all handles point into the new tree.
  virtual void onCloned() {}

 private:
  friend class Object;
  friend class World;
  void addInvoke(const void* key, size_t keyLen, std::function<void()> fn, float delay, float rate);
  void removeInvoke(const void* key, size_t keyLen);
  bool hasInvoke(const void* key, size_t keyLen) const;

  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // onEnable delivered without a matching onDisable
  mutable bool sortedKnown_ = false;
  mutable const Sorted* sorted_ = nullptr;
  uint64_t order_ = 0;          // creation order, for stable iteration
};

namespace detail {
// True when D (or a class between it and Component) declares the handler: the member pointer then
// names that class. A handler D's base cannot see (private, protected) counts as declared.
#define PF_KEEPS_BASE_HANDLER(fn, Arg) \
  requires { requires std::is_same_v<decltype(&D::fn), void (Component::*)(Arg)>; }
template <class D>
constexpr bool declaresContactHandler =
    !(PF_KEEPS_BASE_HANDLER(onCollisionEnter2D, const Collision2D&) &&
      PF_KEEPS_BASE_HANDLER(onCollisionStay2D, const Collision2D&) &&
      PF_KEEPS_BASE_HANDLER(onCollisionExit2D, const Collision2D&) &&
      PF_KEEPS_BASE_HANDLER(onTriggerEnter2D, Collider2D&) && PF_KEEPS_BASE_HANDLER(onTriggerStay2D, Collider2D&) &&
      PF_KEEPS_BASE_HANDLER(onTriggerExit2D, Collider2D&));
#undef PF_KEEPS_BASE_HANDLER

#define PF_KEEPS_BASE_CALL(fn) requires { requires std::is_same_v<decltype(&D::fn), void (Component::*)()>; }
template <class D>
constexpr unsigned declaredFrameCalls = (PF_KEEPS_BASE_CALL(fixedUpdate) ? 0u : Component::kFixedUpdate) |
                                        (PF_KEEPS_BASE_CALL(update) ? 0u : Component::kUpdate) |
                                        (PF_KEEPS_BASE_CALL(lateUpdate) ? 0u : Component::kLateUpdate);
#undef PF_KEEPS_BASE_CALL
}  // namespace detail

// CRTP helper that gives a component its copy operation.
template <class Derived, class Base = Component>
class Behaviour : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> cloneComponent() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  bool hearsContacts() const override {
    // A class below Derived that skipped Behaviour may add handlers unseen here.
    return detail::declaresContactHandler<Derived> || typeid(*this) != typeid(Derived);
  }
  unsigned frameCalls() const override {
    return typeid(*this) == typeid(Derived) ? detail::declaredFrameCalls<Derived> : Component::kEveryFrameCall;
  }
};

enum class Space { World, Self };

// Position, rotation and scale, local to the parent. Always the first component of an object.
class Transform final : public Behaviour<Transform> {
 public:
  Transform() = default;
  Transform(const Transform& o);
  bool wantsFrameCalls() const override { return false; }

  Transform* parent() const { return parent_; }
  // Keeps the world placement by default, like a drag in an editor.
  void setParent(Transform* p, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int i) const { return children_.at(static_cast<size_t>(i)); }
  const std::vector<Transform*>& children() const { return children_; }
  int siblingIndex() const;
  void setSiblingIndex(int i);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling();
  // First child with that name (direct children only), or a path "a/b/c".
  Transform* find(const std::string& nameOrPath) const;
  Transform* root();
  bool isChildOf(const Transform* p) const;

  Vec3 localPosition() const { return localPos_; }
  void setLocalPosition(Vec3 p);
  Quat localRotation() const { return localRot_; }
  void setLocalRotation(const Quat& q);
  Vec3 localEulerAngles() const;
  void setLocalEulerAngles(Vec3 e);
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s);

  Vec3 position() const;
  void setPosition(Vec3 p);
  Quat rotation() const;
  void setRotation(const Quat& q);
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }
  // World scale, ignoring skew.
  Vec3 lossyScale() const;

  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }
  Vec3 forward() const { return rotation() * Vec3::forward(); }

  void translate(Vec3 d, Space space = Space::Self);
  void rotate(Vec3 eulerDegrees, Space space = Space::Self);

  const Mat4& localToWorld() const;
  // Safe with zero scales: a zero axis maps to zero rather than to infinity.
  Vec3 inverseTransformPoint(Vec3 worldPoint) const;
  Vec3 transformPoint(Vec3 localPoint) const { return localToWorld().transformPoint(localPoint); }
  Vec3 transformDirection(Vec3 d) const { return rotation() * d; }

  // Bumped whenever this transform or a parent moves; lets caches notice change.
  uint64_t version() const;

 private:
  friend class Object;
  friend class World;
  void markDirty();
  void detachFromParent();

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPos_;
  Quat localRot_;
  Vec3 localScale_ = Vec3::one();
  mutable Mat4 world_;
  mutable bool dirty_ = true;
  uint64_t version_ = 1;
};

// A node of the scene graph: a named, tagged, layered object with components.
class Object final : public Lifetime {
 public:
  std::string name;
  std::string tag = "Untagged";

  Object(World& world, std::string name);
  ~Object() override;
  Object(const Object&) = delete;

  World& world() const { return *world_; }
  Transform& transform() const { return *transform_; }

  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }
  const std::string& layerName() const;
  void setLayer(const std::string& layerName);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool on);

  // Adds a component. Its awake and onEnable run at once when the object is active
  // (after the whole tree when a scene or a template copy is being built).
  template <class T, class... A> T* add(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }
  template <class T> T* get() const;
  template <class T> std::vector<T*> getAll() const;
  template <class T> T* getInChildren(bool includeInactive = false) const;
  // Every T on this object and below, parent before children.
  template <class T> std::vector<T*> getAllInChildren(bool includeInactive = false) const;
  template <class T> T* getInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool compareTag(const std::string& t) const { return tag == t; }
  bool persistent() const { return persistent_; }
  bool isTemplate() const { return isTemplate_; }
  uint64_t creationOrder() const { return order_; }

  // Calls fn on every component of this object (destroyed ones skipped).
  void forEachComponent(const std::function<void(Component&)>& fn);

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  void attach(std::unique_ptr<Component> c);
  void refreshActive(bool parentActive);

  World* world_;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool persistent_ = false;
  bool isTemplate_ = false;
  uint64_t order_ = 0;
};

// ---- templates -------------------------------------------------------------------------

namespace detail {
// The most-derived class of c, as a number. (Written out of the template below: g++ 12 takes
// typeid of *c there for the static type.)
inline uintptr_t classKey(const Component* c) {
  const std::type_info& t = typeid(*c);
  return reinterpret_cast<uintptr_t>(&t);
}

// dynamic_cast<T*>(c), remembered per class of *c: for one most-derived class the cast always
// moves the pointer by the same offset, or always fails. Lookups by kind walk many components a
// frame, and a failing dynamic_cast compares class names all the way up the hierarchy.
template <class T> struct ComponentCast {
  // A few classes per T, each slot one word: the class's type_info address above, the offset below.
  static constexpr int kSlotBits = 4;
  static constexpr int64_t kFails = -32768;
  inline static std::atomic<uint64_t> slots[1 << kSlotBits];

  static T* from(Component* c) {
    const uintptr_t key = classKey(c);
    auto& slot = slots[(key * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits)];
    const uint64_t seen = slot.load(std::memory_order_relaxed);
    if (seen >> 16 == key) {
      const int64_t offset = static_cast<int16_t>(seen & 0xffff);
      return offset == kFails ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
    }
    T* t = dynamic_cast<T*>(c);
    const int64_t offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kFails;
    if (key >> 48 == 0 && (!t || (offset > kFails && offset < 32768)))
      slot.store((static_cast<uint64_t>(key) << 16) | (static_cast<uint64_t>(offset) & 0xffff), std::memory_order_relaxed);
    return t;
  }
};
}  // namespace detail

template <class T> T* Object::get() const {
  for (auto& c : components_)
    if (auto* t = detail::ComponentCast<T>::from(c.get()); t && !c->isDestroying()) return t;
  return nullptr;
}
template <class T> std::vector<T*> Object::getAll() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = detail::ComponentCast<T>::from(c.get()); t && !c->isDestroying()) out.push_back(t);
  return out;
}
template <class T> std::vector<T*> Object::getAllInChildren(bool includeInactive) const {
  std::vector<T*> out;
  std::function<void(const Object&)> walk = [&](const Object& o) {
    if (!includeInactive && !o.activeInHierarchy()) return;
    for (auto* t : o.getAll<T>()) out.push_back(t);
    for (Transform* ch : o.transform().children()) walk(ch->object());
  };
  walk(*this);
  return out;
}
template <class T> T* Object::getInChildren(bool includeInactive) const {
  auto all = getAllInChildren<T>(includeInactive);
  return all.empty() ? nullptr : all.front();
}
template <class T> T* Object::getInParent() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (T* c = t->object().get<T>()) return c;
  return nullptr;
}

template <class T> T* Component::getComponent() const { return object_->get<T>(); }
template <class T> T* Component::getComponentInChildren(bool inc) const { return object_->getInChildren<T>(inc); }
template <class T> T* Component::getComponentInParent() const { return object_->getInParent<T>(); }

template <class C> void Component::invoke(void (C::*m)(), float delay) {
  C* self = static_cast<C*>(this);
  addInvoke(&m, sizeof(m), [self, m] { (self->*m)(); }, delay, -1.f);
}
template <class C> void Component::invokeRepeating(void (C::*m)(), float delay, float rate) {
  C* self = static_cast<C*>(this);
  addInvoke(&m, sizeof(m), [self, m] { (self->*m)(); }, delay, rate);
}
template <class C> void Component::cancelInvoke(void (C::*m)()) { removeInvoke(&m, sizeof(m)); }
template <class C> bool Component::isInvoking(void (C::*m)()) const { return hasInvoke(&m, sizeof(m)); }

}  // namespace pf
