#pragma once
// The physics subsystem: owns the Box2D world, keeps it in step with the scene, and sends the
// contact and trigger messages. Included by the physics sources and by tools that need Box2D.
#include <box2d/box2d.h>

#include <array>
#include <tuple>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/physics2d.h"

namespace pf {

class Physics2DSystem final : public System {
 public:
  Physics2DSystem();
  ~Physics2DSystem() override;
  int order() const override { return -100; }
  void fixedStep() override;
  void sceneUnloading() override { quiet_ = true; }
  void sceneLoaded() override { quiet_ = false; }

  // The running engine's physics (made on first use).
  static Physics2DSystem& get();

  b2World& world() { return world_; }
  // Applies pending transform, shape, switch and joint changes to Box2D.
  void sync();
  // One Box2D step of `dt` seconds with transform write-back and messages (fixedStep uses the
  // clock's fixed step).
  void step(float dt);

  void addCollider(Collider2D* c);
  void removeCollider(Collider2D* c);
  void addBody(Rigidbody2D* rb);
  void removeBody(Rigidbody2D* rb);
  void addJoint(WheelJoint2D* j);
  void removeJoint(WheelJoint2D* j);
  void attachmentsChanged() { attachDirty_ = true; }

  // ---- queries (results sorted: distance, then the documented order) ----
  std::vector<RaycastHit2D> raycast(Vec2 origin, Vec2 dir, float distance, uint32_t mask, bool all = true);
  std::vector<Collider2D*> overlapPoint(Vec2 p, uint32_t mask, bool sorted = true);
  // The first of overlapPoint's results, without sorting them all.
  Collider2D* overlapPointFirst(Vec2 p, uint32_t mask);
  std::vector<Collider2D*> overlapShape(const b2Shape& shape, const b2Transform& xf, uint32_t mask);
  std::vector<RaycastHit2D> shapeCast(const b2Shape& shape, const b2Transform& xf, Vec2 dir, float distance,
                                      uint32_t mask);

  // Shape test without collision skins.
  static bool exactOverlap(const b2Shape* a, int ia, const b2Transform& xa, const b2Shape* b, int ib,
                           const b2Transform& xb);
  // True when a comes before b in query order (z, renderer sort key, later creation).
  static bool queryOrderBefore(const Collider2D* a, const Collider2D* b);

  size_t colliderCount() const;

 private:
  struct PairKey {
    uint64_t a, b;  // object creation orders, a < b
    bool trigger;
    auto operator<=>(const PairKey&) const = default;
  };
  // One fixture pair touching this step.
  struct Part {
    PairKey key;
    Collider2D* x;  // on the object of key.a
    Collider2D* y;
    const b2Contact* contact;
  };
  // Objects in touch; a and b are live colliders (one of the live parts) until `ended`.
  struct Pair {
    PairKey key;
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    uint32_t first = 0, last = 0;  // its parts
    std::array<ContactPoint2D, 2> points{};  // normal from a toward b
    int pointCount = 0;
    Vec2 relVel;  // b's velocity minus a's
    bool delivered = false;
    bool ended = false;
    bool entering = false;        // its enter is being delivered
    bool exitAfterEnter = false;  // ended meanwhile: the exit follows the other side's enter
  };
  enum class Msg { Enter, Stay, Exit };

  void rebuild(Collider2D* c);
  void destroyFixtures(Collider2D* c);
  void createBody(Rigidbody2D* rb);
  void destroyBody(Rigidbody2D* rb);
  void createJoint(WheelJoint2D* j);
  void destroyJoint(WheelJoint2D* j);
  void wakeAround(b2Body* body);
  void writeBack();
  // Whether any component of the object hears contact or trigger messages.
  static bool heardBy(const Object& o);
  void addPart(Collider2D* x, Collider2D* y, const b2Contact* contact);
  void collectParts();
  void buildPairs();
  void deliver(Msg m, Pair& p);
  void endPair(Pair& p);
  void compact();
  // Registries are nulled in place while they may be walked, and compacted later.
  template <class T> void unlist(std::vector<T*>& v, T* x) {
    for (auto& p : v)
      if (p == x) p = nullptr;
    needCompact_ = true;
  }
  float worldReach(Vec2 origin);

  b2World world_;
  std::vector<Collider2D*> colliders_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<WheelJoint2D*> joints_;
  std::vector<Part> parts_, prevParts_;
  std::vector<Pair> pairs_, prevPairs_;
  std::vector<Pair> exits_;
  std::vector<Collider2D*> pointScratch_;  // pairs that stopped touching this step, until delivered
  bool attachDirty_ = false;
  bool needCompact_ = false;
  bool quiet_ = false;
  int stepping_ = 0;
  uint64_t changes_ = 0, reachAt_ = ~0ull;
  uint64_t queries_ = 0;
  b2AABB reachBox_{};
};

}  // namespace pf
