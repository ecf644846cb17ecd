#pragma once
// The physics subsystem: owns the Box2D world, keeps it in step with the scene, and sends the
// contact and trigger messages. Included by the physics sources and by tools that need Box2D.
#include <box2d/box2d.h>

#include <map>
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
  std::vector<RaycastHit2D> raycast(Vec2 origin, Vec2 dir, float distance, uint32_t mask);
  std::vector<Collider2D*> overlapPoint(Vec2 p, uint32_t mask);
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
  struct PairState {
    Ref<Collider2D> a, b;  // representatives on the two objects
    std::vector<std::pair<Collider2D*, Collider2D*>> parts;
    std::vector<ContactPoint2D> points;  // normal from a toward b
    Vec2 relVel;                         // b's velocity minus a's
    bool delivered = false;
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
  void collectPairs(std::map<PairKey, PairState>& out);
  void addPair(std::map<PairKey, PairState>& out, Collider2D* x, Collider2D* y, const b2Contact* contact);
  void deliver(Msg m, const PairKey& key, PairState& st);
  void compact();
  float worldReach(Vec2 origin) const;

  b2World world_;
  std::vector<Collider2D*> colliders_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<WheelJoint2D*> joints_;
  std::map<PairKey, PairState> pairs_;
  bool attachDirty_ = false;
  bool needCompact_ = false;
  bool quiet_ = false;
  int stepping_ = 0;
};

}  // namespace pf
