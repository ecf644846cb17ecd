// Box2D world upkeep: transform sync, stepping, write-back, contact bookkeeping and queries.
#include "platform/physics/physics_system.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/core/drawing.h"

namespace pf {

namespace {

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

// The pointer is the one rebuild() stores in fd.userData, so each fixture leads back to its
// collider. The const_cast is needed because GetUserData() is not a const method.
Collider2D* colliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// Position and angle (radians) a transform gives a body.
b2Transform poseOf(const Transform& t) {
  // The angle comes from the world right axis, so its length does not matter: a right axis of (0,
  // 2) still gives pi/2. z is left out because Box2D has no depth.
  Vec3 p = t.position();
  Vec3 r = t.right();
  b2Transform xf;
  xf.Set({p.x, p.y}, std::atan2(r.y, r.x));
  return xf;
}

// Affine map from the collider's local space into the body's frame: x' = M x + t.
void shapeMap(const Transform& t, const b2Transform& body, float out[6]) {
  // A Box2D body holds only position and rotation, so scale and shear must go into the shape's
  // points, and this map carries them. Elements 0-1 and 4-5 are the world images of local x and y,
  // and 12-13 the translation. With a body turned 90 degrees (c = 0, s = 1) and a collider scaled
  // by 2 on the same object, the x column (0, 2) becomes (2, 0): the turn is gone and the scale is
  // left.
  const Mat4& m = t.localToWorld();
  float c = body.q.c, s = body.q.s;
  // inverse rotation applied to the world columns
  auto inv = [&](float x, float y, float& ox, float& oy) {
    ox = c * x + s * y;
    oy = -s * x + c * y;
  };
  inv(m.m[0], m.m[1], out[0], out[1]);
  inv(m.m[4], m.m[5], out[2], out[3]);
  inv(m.m[12] - body.p.x, m.m[13] - body.p.y, out[4], out[5]);
}

// The tolerance absorbs rounding from multiplying matrices. With an exact test, a child collider
// that merely rides along with its body would be rebuilt again and again.
bool sameMap(const float a[6], const float b[6]) {
  for (int i = 0; i < 6; ++i)
    if (std::fabs(a[i] - b[i]) > 1e-5f) return false;
  return true;
}

Vec2 applyMap(const float m[6], Vec2 p) { return {m[0] * p.x + m[2] * p.y + m[4], m[1] * p.x + m[3] * p.y + m[5]}; }

// Welds near points and tells whether a convex outline still has area.
bool usablePolygon(std::vector<b2Vec2>& pts) {
  // Box2D asserts on outlines with too few or too many points, so they are refused here first.
  // Each point is compared with all those kept so far, and one closer than half a linear slop is
  // dropped. pts is rewritten only on success.
  std::vector<b2Vec2> w;
  for (auto& p : pts) {
    bool dup = false;
    for (auto& q : w)
      if (b2DistanceSquared(p, q) < 0.5f * b2_linearSlop * 0.5f * b2_linearSlop) dup = true;
    if (!dup) w.push_back(p);
  }
  if (w.size() < 3 || w.size() > b2_maxPolygonVertices) return false;
  // Twice the signed area, summed from cross products around the outline. For (0,0), (1,0), (0,1)
  // the terms are 0, 1 and 0, so the area is 0.5. The absolute value accepts either winding.
  float area = 0;
  for (size_t i = 0; i < w.size(); ++i) area += b2Cross(w[i], w[(i + 1) % w.size()]);
  if (std::fabs(area) / 2 < 1e-5f) return false;
  pts = w;
  return true;
}

std::vector<b2Vec2> dedupeLine(const std::vector<b2Vec2>& pts) {
  // Only the last kept point is compared, so a line may come back to an earlier point and still
  // keep it. The gap of two linear slops stays above the least spacing that CreateChain asserts.
  std::vector<b2Vec2> w;
  for (auto& p : pts)
    if (w.empty() || b2DistanceSquared(p, w.back()) > 4 * b2_linearSlop * b2_linearSlop) w.push_back(p);
  return w;
}

bool isDynamic(const b2Body* b) { return b && b->GetType() == b2_dynamicBody; }

SortKey sortKeyOf(const Object& o) {
  // The first component that offers a Sorted and is not being destroyed decides. An object without
  // one gets the default key.
  for (auto& c : o.components())
    if (const Sorted* s = c->sorted(); s && !c->isDestroying()) return s->sortKey();
  return {};
}

// Adapter for the broad phase, which calls QueryCallback with a proxy id for each box it meets.
// Returning true keeps the search going.
struct ProxyQuery {
  const b2BroadPhase* bp;
  std::function<void(b2FixtureProxy*)> fn;
  bool QueryCallback(int32 id) {
    fn(static_cast<b2FixtureProxy*>(bp->GetUserData(id)));
    return true;
  }
};

// Calls fn for each fixture child whose broad-phase box meets the given box. Those boxes are
// fattened, so a candidate may not really touch, and a fixture with several children can come more
// than once. Callers therefore do their own exact test and drop duplicates.
template <class F>
void queryProxies(const b2World& w, const b2AABB& box, F&& fn) {
  ProxyQuery q{&w.GetContactManager().m_broadPhase, std::forward<F>(fn)};
  q.bp->Query(&q, box);
}

// Box2D gives polygons, edges and chains a thin skin as their radius. Zeroing it makes queries use
// the true outline, so two boxes 0.004 apart do not count as overlapping. A circle keeps its
// radius, since without it only its centre would be left.
void setProxy(b2DistanceProxy& p, const b2Shape* s, int index) {
  p.Set(s, index);
  if (s->GetType() != b2Shape::e_circle) p.m_radius = 0;
}

}  // namespace

// ---- life ----------------------------------------------------------------------------------

Physics2DSystem::Physics2DSystem() : world_(b2Vec2(0, -9.81f)) {}

Physics2DSystem::~Physics2DSystem() {
  // Bodies, fixtures and joints go away with world_, while the components may live on. Their
  // pointers are cut here so that none dangles, and quiet_ stops deliver() from sending messages
  // meanwhile.
  quiet_ = true;
  for (auto* c : colliders_)
    if (c) {
      c->system_ = nullptr;
      c->body_ = nullptr;
      c->ownBody_ = false;
      c->fixtures_.clear();
    }
  for (auto* rb : bodies_)
    if (rb) {
      rb->system_ = nullptr;
      rb->body_ = nullptr;
    }
  for (auto* j : joints_)
    if (j) {
      j->system_ = nullptr;
      j->joint_ = nullptr;
    }
}

Physics2DSystem& Physics2DSystem::get() { return Engine::current().ensure<Physics2DSystem>(); }

// A list may hold null entries until compact() erases them, so its size is not the count.
size_t Physics2DSystem::colliderCount() const {
  size_t n = 0;
  for (auto* c : colliders_) n += c ? 1 : 0;
  return n;
}

void Physics2DSystem::compact() {
  // Erasing shifts the entries, which would break the loops in sync() and step() that walk these
  // lists. While stepping_ is above zero the nulls stay, and needCompact_ remains set for a later
  // call.
  if (!needCompact_ || stepping_) return;
  std::erase(colliders_, nullptr);
  std::erase(bodies_, nullptr);
  std::erase(joints_, nullptr);
  needCompact_ = false;
}

// ---- registration --------------------------------------------------------------------------

void Physics2DSystem::addCollider(Collider2D* c) {
  // Adding twice does nothing. No fixture is made yet: dirty_ leaves that to the next sync(), when
  // the bodies are up to date.
  if (c->system_) return;
  c->system_ = this;
  c->dirty_ = true;
  colliders_.push_back(c);
}

void Physics2DSystem::removeCollider(Collider2D* c) {
  if (c->system_ != this) return;
  // The fixtures go while the collider still knows its body. Clearing system_ afterwards makes the
  // queries and collectParts() pass it over.
  destroyFixtures(c);
  c->system_ = nullptr;
  unlist(colliders_, c);
  // Contacts through this collider end now, unless another collider keeps the objects in touch.
  for (auto& part : parts_)
    if (part.x == c || part.y == c) part.x = part.y = nullptr;
  // A pair covers the run [first, last) of parts_. If an object touches the floor with two
  // colliders and the first is removed, its part is now null, the search finds the second, and the
  // pair lives on with that one. Only when no part is left does the pair end.
  for (auto& p : pairs_) {
    if (p.ended || (p.a != c && p.b != c)) continue;
    Collider2D *na = nullptr, *nb = nullptr;
    for (uint32_t i = p.first; i < p.last && !na; ++i)
      if (parts_[i].x) na = parts_[i].x, nb = parts_[i].y;
    if (na) p.a = na, p.b = nb;
    else endPair(p);
  }
  // Exits still waiting for delivery go out now, while the collider pointer is valid. endPair()
  // marks them ended, so step() does not send them again.
  for (auto& p : exits_)
    if (!p.ended && (p.a == c || p.b == c)) endPair(p);
  compact();
}

void Physics2DSystem::addBody(Rigidbody2D* rb) {
  // Unlike a collider, the body is made at once. attachDirty_ makes the next sync() check again
  // which body each collider belongs to, as some may have to leave their own static body for this
  // one.
  if (rb->system_) return;
  rb->system_ = this;
  bodies_.push_back(rb);
  createBody(rb);
  attachDirty_ = true;
}

void Physics2DSystem::removeBody(Rigidbody2D* rb) {
  if (rb->system_ != this) return;
  // destroyBody() marks the colliders and joints that used this body dirty, so the next sync()
  // finds them a new home or tries to connect them again.
  destroyBody(rb);
  rb->system_ = nullptr;
  unlist(bodies_, rb);
  attachDirty_ = true;
  compact();
}

void Physics2DSystem::addJoint(WheelJoint2D* j) {
  if (j->system_) return;
  j->system_ = this;
  // The joint needs both of its bodies, so it is built in sync() and not here.
  j->dirty_ = true;
  joints_.push_back(j);
}

void Physics2DSystem::removeJoint(WheelJoint2D* j) {
  if (j->system_ != this) return;
  destroyJoint(j);
  j->system_ = nullptr;
  unlist(joints_, j);
  compact();
}

// ---- bodies, fixtures, joints --------------------------------------------------------------

void Physics2DSystem::createBody(Rigidbody2D* rb) {
  b2BodyDef def;
  b2Transform xf = poseOf(rb->transform());
  def.position = xf.p;
  def.angle = xf.q.GetAngle();
  // This pointer leads from a Box2D body back to its Rigidbody2D. The static bodies made in
  // rebuild() leave it empty, which is how destroyFixtures() tells them apart.
  def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
  rb->body_ = world_.CreateBody(&def);
  // The body already stands where the transform is. Noting the version keeps the next sync() from
  // treating that pose as a teleport.
  rb->seenVersion_ = rb->transform().version();
  rb->applySettings();
}

void Physics2DSystem::destroyBody(Rigidbody2D* rb) {
  if (!rb->body_) return;
  // DestroyBody() also frees the joints and fixtures on the body, which would leave joint_ and
  // fixtures_ dangling. They are taken off first and marked dirty for a rebuild.
  for (auto* j : joints_)
    if (j && j->joint_ && (j->joint_->GetBodyA() == rb->body_ || j->joint_->GetBodyB() == rb->body_)) {
      destroyJoint(j);
      j->dirty_ = true;
    }
  for (auto* c : colliders_)
    if (c && c->body_ == rb->body_) {
      destroyFixtures(c);
      c->dirty_ = true;
    }
  world_.DestroyBody(rb->body_);
  rb->body_ = nullptr;
}

void Physics2DSystem::destroyFixtures(Collider2D* c) {
  if (!c->body_) return;
  // changes_ counts anything that can alter the extent of the world. worldReach() compares it to
  // know when its cached box is stale.
  ++changes_;
  // A static body made for this collider alone is destroyed whole, fixtures included. On a
  // rigidbody's body only this collider's fixtures go, as other colliders may share it. Box2D
  // recomputes the mass when a fixture with density is removed, so applyMass() has to run after
  // that.
  if (c->ownBody_) {
    world_.DestroyBody(c->body_);
  } else {
    for (b2Fixture* f : c->fixtures_) c->body_->DestroyFixture(f);
    if (auto* rb = reinterpret_cast<Rigidbody2D*>(c->body_->GetUserData().pointer)) rb->applyMass();
  }
  c->fixtures_.clear();
  c->body_ = nullptr;
  c->ownBody_ = false;
  c->rb_ = nullptr;
  c->followsBody_ = false;
}

void Physics2DSystem::rebuild(Collider2D* c) {
  c->dirty_ = false;
  ++changes_;
  Rigidbody2D* rb = c->attachedRigidbody();
  b2Body* target = rb ? rb->body_ : nullptr;
  // A body of the collider's own, or one that is no longer the target, is let go completely. If
  // the rigidbody is unchanged, only the fixtures are replaced and the body keeps its motion.
  if (c->body_ && (c->body_ != target || !rb)) destroyFixtures(c);
  else if (c->body_) {
    for (b2Fixture* f : c->fixtures_) c->body_->DestroyFixture(f);
    c->fixtures_.clear();
  }
  if (!target) {
    if (!c->body_) {
      b2BodyDef def;
      b2Transform xf = poseOf(c->transform());
      def.type = b2_staticBody;
      def.position = xf.p;
      def.angle = xf.q.GetAngle();
      c->body_ = world_.CreateBody(&def);
      c->ownBody_ = true;
    }
    target = c->body_;
  }
  c->body_ = target;
  c->rb_ = rb;
  // True when the collider sits on the rigidbody's own object. sync() can then rely on the body's
  // moved_ flag and skip the version check.
  c->followsBody_ = rb && &rb->transform() == &c->transform();
  c->seenVersion_ = c->transform().version();
  // Kept as the baseline that sync() compares with to see whether the shape has changed relative
  // to its body. It must be current before the points below are mapped.
  shapeMap(c->transform(), target->GetTransform(), c->shapeM_);

  std::vector<Collider2D::Piece> pieces;
  c->buildPieces(pieces);
  // The lengths of the two mapped axes are the scales. Box2D has no ellipse, so a circle takes the
  // larger one: radius 0.5 at scale (2, 3) becomes 1.5.
  float sx = std::hypot(c->shapeM_[0], c->shapeM_[1]), sy = std::hypot(c->shapeM_[2], c->shapeM_[3]);
  b2FixtureDef fd;
  fd.density = 1;
  fd.friction = c->friction_;
  fd.restitution = c->bounciness_;
  fd.isSensor = c->isTrigger_;
  fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
  // CreateFixture() clones the shape, so the local shapes below may go out of scope once added.
  auto add = [&](const b2Shape& s) {
    fd.shape = &s;
    c->fixtures_.push_back(target->CreateFixture(&fd));
  };
  for (auto& pc : pieces) {
    using K = Collider2D::Piece::Kind;
    if (pc.kind == K::Circle) {
      float r = pc.radius * std::max(sx, sy);
      if (r < 1e-4f) continue;
      b2CircleShape s;
      s.m_p = toB2(applyMap(c->shapeM_, pc.center));
      s.m_radius = r;
      add(s);
      continue;
    }
    std::vector<b2Vec2> pts;
    for (Vec2 p : pc.points) pts.push_back(toB2(applyMap(c->shapeM_, p)));
    if (pc.kind == K::Polygon) {
      // An outline that collapses, for instance under zero scale, gives no fixture. The collider
      // still keeps its body_, so sync() does not try to rebuild it on each call.
      if (!usablePolygon(pts)) continue;
      b2PolygonShape s;
      s.Set(pts.data(), static_cast<int32>(pts.size()));
      add(s);
    } else {
      pts = dedupeLine(pts);
      if (pts.size() < 2) continue;
      // A single segment can be a two-sided edge, which needs one fixture where a chain needs two.
      if (pts.size() == 2) {
        b2EdgeShape s;
        s.SetTwoSided(pts[0], pts[1]);
        add(s);
        continue;
      }
      // A Box2D chain is solid on one side; a second one running back makes it two-sided.
      for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) std::reverse(pts.begin(), pts.end());
        // The ghost points extend the end segments in a straight line, so the ends behave as if
        // the line went on. With pts (0,0), (1,0), ... prev is (-1,0). They are worked out in each
        // pass because the reversal swaps the ends.
        b2Vec2 prev = pts[0] + (pts[0] - pts[1]);
        b2Vec2 next = pts.back() + (pts.back() - pts[pts.size() - 2]);
        b2ChainShape s;
        s.CreateChain(pts.data(), static_cast<int32>(pts.size()), prev, next);
        add(s);
      }
    }
  }
  // Adding fixtures makes Box2D recompute the mass, so the rigidbody's own mass is applied once
  // all of them exist.
  if (rb) rb->applyMass();
  // Sleeping bodies do not notice that something beside them changed, and would hang in the air or
  // stay inside the new shape.
  wakeAround(target);
}

void Physics2DSystem::wakeAround(b2Body* body) {
  // Goes through the box of each fixture child at the body's present pose, so the body must be in
  // place before the call. Only the dynamic bodies around it are woken, not the body itself.
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i)
      queryProxies(world_, f->GetAABB(i), [&](b2FixtureProxy* p) {
        b2Body* other = p->fixture->GetBody();
        if (other != body && isDynamic(other)) other->SetAwake(true);
      });
}

void Physics2DSystem::createJoint(WheelJoint2D* j) {
  // Cleared even if the joint can't be made yet. joint_ then stays null, and sync() tries again on
  // each call until both bodies exist and differ.
  j->dirty_ = false;
  auto* self = j->object().get<Rigidbody2D>();
  Rigidbody2D* other = j->connected_.get();
  if (!self || !self->body_ || !other || !other->body_ || self == other) return;
  b2WheelJointDef def;
  def.bodyA = self->body_;
  def.bodyB = other->body_;
  def.localAnchorA = toB2(j->anchor_);
  b2Vec2 worldAnchor = self->body_->GetWorldPoint(def.localAnchorA);
  // The other side's anchor is taken from where the two bodies stand now, so both anchors meet at
  // one world point and the joint starts without a jerk. The result is stored back in the
  // component.
  if (j->autoConnected_) j->connectedAnchor_ = fromB2(other->body_->GetLocalPoint(worldAnchor));
  def.localAnchorB = toB2(j->connectedAnchor_);
  // The axis lies in this body's local space: 90 degrees gives (0, 1), a spring that moves up and
  // down.
  float a = j->suspension_.angle * kDeg2Rad;
  def.localAxisA = {std::cos(a), std::sin(a)};
  def.collideConnected = j->enableCollision_;
  // Box2D wants stiffness and damping, which depend on the masses. Two bodies of mass 1 count as
  // 0.5 together, so a frequency of 1 gives 0.5 * (2 pi)^2, about 19.7. The masses must be settled
  // by now, which is why sync() builds colliders before joints.
  b2LinearStiffness(def.stiffness, def.damping, j->suspension_.frequency, j->suspension_.dampingRatio, def.bodyA,
                    def.bodyB);
  def.userData.pointer = reinterpret_cast<uintptr_t>(j);
  j->joint_ = world_.CreateJoint(&def);
  j->applyMotor();
}

void Physics2DSystem::destroyJoint(WheelJoint2D* j) {
  if (!j->joint_) return;
  world_.DestroyJoint(j->joint_);
  j->joint_ = nullptr;
}

// ---- sync ----------------------------------------------------------------------------------

void Physics2DSystem::sync() {
  // Runs before each step and query, so both see the current transforms. The order matters:
  // attachments mark colliders dirty, bodies take their pose, colliders are placed relative to
  // those bodies, and joints come last because they need poses and masses. The counter keeps
  // compact() from erasing entries during the loops.
  ++stepping_;
  if (attachDirty_) {
    attachDirty_ = false;
    for (auto* c : colliders_) {
      if (!c) continue;
      Rigidbody2D* rb = c->attachedRigidbody();
      // A collider on its own static body counts as having no rigidbody body, so both sides are
      // null when nothing changed. Otherwise the collider must move to another body.
      if ((rb ? rb->body_ : nullptr) != (c->ownBody_ ? nullptr : c->body_)) c->dirty_ = true;
    }
  }
  // Bodies moved by their transforms (teleports; kinematic bodies follow this way).
  for (auto* rb : bodies_) {
    if (!rb || !rb->body_) continue;
    uint64_t v = rb->transform().version();
    // The collider loop below reads moved_, so it is set for each live body before that loop
    // starts.
    rb->moved_ = v != rb->seenVersion_;
    if (!rb->moved_) continue;
    rb->seenVersion_ = v;
    b2Transform xf = poseOf(rb->transform());
    b2Transform cur = rb->body_->GetTransform();
    // The version can change without a change in this pose, for instance when only z moves.
    // Comparing sine and cosine instead of angles avoids the wrap: pi and -pi describe the same
    // rotation and do not count as a move.
    if (b2DistanceSquared(xf.p, cur.p) > 1e-12f || std::fabs(xf.q.s - cur.q.s) + std::fabs(xf.q.c - cur.q.c) > 1e-6f) {
      rb->body_->SetTransform(xf.p, xf.q.GetAngle());
      rb->body_->SetAwake(true);
      wakeAround(rb->body_);
      ++changes_;
      rb->frozenPos_ = fromB2(xf.p);
    }
  }
  // Indexing stays valid if the list grows during a rebuild, where an iterator would not.
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider2D* c = colliders_[i];
    if (!c) continue;
    if (c->dirty_ || !c->body_) {
      rebuild(c);
      continue;
    }
    // A collider on its body's own object changes only when that transform does.
    if (c->followsBody_ && !c->rb_->moved_) continue;
    uint64_t v = c->transform().version();
    if (v == c->seenVersion_) continue;
    c->seenVersion_ = v;
    if (c->ownBody_) {
      // The map is taken against the transform's own new pose, so it holds only scale and shear. A
      // plain move or turn leaves it unchanged and just shifts the static body, while a new scale
      // means new fixtures.
      b2Transform xf = poseOf(c->transform());
      float m[6];
      shapeMap(c->transform(), xf, m);
      if (!sameMap(m, c->shapeM_)) {
        destroyFixtures(c);
        rebuild(c);
        continue;
      }
      b2Transform cur = c->body_->GetTransform();
      if (b2DistanceSquared(xf.p, cur.p) > 0 || xf.q.s != cur.q.s || xf.q.c != cur.q.c) {
        c->body_->SetTransform(xf.p, xf.q.GetAngle());
        wakeAround(c->body_);
        ++changes_;
      }
    } else {
      // Here the map is relative to the rigidbody. If the body goes from x = 0 to 10 and the child
      // from 1 to 11, the offset is 1 both times and the fixtures stay. Only a move relative to
      // the body rebuilds them.
      float m[6];
      shapeMap(c->transform(), c->body_->GetTransform(), m);
      if (!sameMap(m, c->shapeM_)) rebuild(c);
    }
  }
  for (auto* j : joints_)
    if (j && (j->dirty_ || !j->joint_)) {
      if (j->joint_) destroyJoint(j);
      createJoint(j);
    }
  --stepping_;
  // Must follow the decrement, because compact() does nothing while stepping_ is above zero.
  compact();
}

// ---- step ----------------------------------------------------------------------------------

void Physics2DSystem::fixedStep() { step(static_cast<float>(Engine::current().clock().fixedDeltaTime())); }

void Physics2DSystem::step(float dt) {
  // dt must be above zero, since requested moves are divided by it. The step runs in a fixed
  // order: take in the transforms, simulate, correct the moved and frozen bodies, write the poses
  // back, then compare contacts and tell the components.
  sync();
  ++stepping_;
  // Moves asked for by movePosition / moveRotation become velocities for this step.
  struct Saved {
    Rigidbody2D* rb;
    b2Vec2 v;
    float w;
  };
  std::vector<Saved> saved;
  for (auto* rb : bodies_) {
    if (!rb || !rb->body_) continue;
    b2Body* b = rb->body_;
    if (rb->movePos_ || rb->moveRot_) {
      // The velocities are kept because a requested move should not change the body's own motion
      // afterwards. At x = 2 with a target of 3 and dt = 0.02, the body travels at 50 for this one
      // step and so pushes whatever is in its way.
      saved.push_back({rb, b->GetLinearVelocity(), b->GetAngularVelocity()});
      if (rb->movePos_) b->SetLinearVelocity((1 / dt) * (toB2(*rb->movePos_) - b->GetPosition()));
      if (rb->moveRot_) b->SetAngularVelocity((*rb->moveRot_ * kDeg2Rad - b->GetAngle()) / dt);
      b->SetAwake(true);
    }
    // Remembers where the body stands before the simulation, so that frozen axes can be put back
    // there after it.
    if (rb->constraints_ & RigidbodyConstraints2D::FreezePosition) rb->frozenPos_ = fromB2(b->GetPosition());
  }
  world_.Step(dt, 8, 3);
  ++changes_;
  for (auto& s : saved) {
    b2Body* b = s.rb->body_;
    if (!b) continue;
    // The body lands exactly on its target even if a collision held it back. A part that was not
    // requested, position or angle, keeps what the simulation gave.
    b2Vec2 p = s.rb->movePos_ ? toB2(*s.rb->movePos_) : b->GetPosition();
    float a = s.rb->moveRot_ ? *s.rb->moveRot_ * kDeg2Rad : b->GetAngle();
    b->SetTransform(p, a);
    b->SetLinearVelocity(s.v);
    b->SetAngularVelocity(s.w);
    s.rb->movePos_.reset();
    s.rb->moveRot_.reset();
  }
  for (auto* rb : bodies_) {
    if (!rb || !rb->body_ || !(rb->constraints_ & RigidbodyConstraints2D::FreezePosition)) continue;
    b2Body* b = rb->body_;
    // Box2D can lock rotation but no single position axis, so that is done by hand. With X frozen
    // at 4, a result of (4.1, 2.9) becomes (4, 2.9), and the x velocity is cleared so that it does
    // not build up.
    b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
    if (rb->constraints_ & RigidbodyConstraints2D::FreezePositionX) p.x = rb->frozenPos_.x, v.x = 0;
    if (rb->constraints_ & RigidbodyConstraints2D::FreezePositionY) p.y = rb->frozenPos_.y, v.y = 0;
    b->SetTransform(p, b->GetAngle());
    b->SetLinearVelocity(v);
  }
  // Done before any message goes out, so handlers find transforms that match the simulation.
  writeBack();
  --stepping_;

  // The contact pointers in parts_ are read only until buildPairs() returns. The handlers called
  // after that may remove or rebuild colliders, which destroys Box2D contacts.
  collectParts();
  buildPairs();
  // Deliver: first the pairs that parted, then new and continuing ones. Handlers may switch
  // colliders off, which ends pairs at once (see removeCollider).
  for (size_t i = 0; i < exits_.size(); ++i) {
    Pair& p = exits_[i];
    if (p.ended) continue;
    // Set before delivery, so a handler that removes one of these colliders does not cause a
    // second Exit.
    p.ended = true;
    if (p.delivered) deliver(Msg::Exit, p);
  }
  exits_.clear();
  for (size_t i = 0; i < pairs_.size(); ++i) {
    Pair& p = pairs_[i];
    if (p.ended) continue;
    // buildPairs() carries delivered over from the last step, so a pair gets Enter once and Stay
    // from then on.
    Msg m = p.delivered ? Msg::Stay : Msg::Enter;
    p.delivered = true;
    if (m == Msg::Stay) {
      deliver(m, p);
      continue;
    }
    // Both sides hear of a new contact even when the first one's handler ends it.
    p.entering = true;
    deliver(m, p);
    p.entering = false;
    // If a handler ended the pair while Enter was going out, endPair() only left a note. The Exit
    // follows here, after both sides have had their Enter.
    if (p.exitAfterEnter) deliver(Msg::Exit, p);
  }
  compact();
}

void Physics2DSystem::writeBack() {
  std::vector<std::pair<int, Rigidbody2D*>> moving;
  for (auto* rb : bodies_) {
    // Static and sleeping bodies were not moved by the step, so their transforms are left alone.
    if (!rb || !rb->body_ || rb->body_->GetType() == b2_staticBody || !rb->body_->IsAwake()) continue;
    int depth = 0;
    for (Transform* t = rb->transform().parent(); t; t = t->parent()) ++depth;
    moving.push_back({depth, rb});
  }
  // Parents come before children. Setting a parent's world pose carries its children along, so a
  // child written first would be pushed off its place again.
  std::stable_sort(moving.begin(), moving.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [depth, rb] : moving) {
    Transform& t = rb->transform();
    b2Vec2 p = rb->body_->GetPosition();
    Vec3 old = t.position();
    // z belongs to the transform and is kept. Writing only real differences avoids needless
    // transform changes.
    if (old.x != p.x || old.y != p.y) t.setPosition({p.x, p.y, old.z});
    Vec3 r = t.right();
    float delta = rb->body_->GetAngle() - std::atan2(r.y, r.x);
    // A body's angle keeps counting full turns while the transform's angle does not. A body at 6.3
    // against a transform at 0 is off by about 0.017, not 6.3. Only that difference is turned
    // about the z axis, so tilt about other axes survives.
    delta = std::remainder(delta, 2 * kPi);
    if (std::fabs(delta) > 1e-6f) t.setRotation(Quat::angleAxis(delta * kRad2Deg, Vec3::forward()) * t.rotation());
  }
  // Noted after all the writes, so the next sync() does not take the simulation's own results for
  // teleports.
  for (auto* rb : bodies_)
    if (rb && rb->body_) rb->seenVersion_ = rb->transform().version();
}

// ---- contacts ------------------------------------------------------------------------------

namespace {
Rigidbody2D* rigidbodyOf(b2Body* body, bool own) {
  return body && !own ? reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer) : nullptr;
}
}  // namespace

bool Physics2DSystem::heardBy(const Object& o) {
  for (auto& c : o.components())
    if (c->hearsContacts()) return true;
  return false;
}

void Physics2DSystem::addPart(Collider2D* x, Collider2D* y, const b2Contact* contact) {
  // Colliders on one object form no pair. Otherwise the earlier-made object comes first, so the
  // key does not depend on the order in which Box2D lists the fixtures: creation orders 7 and 3
  // give (3, 7). The trigger flag is part of the key, so two objects can have a solid and a
  // trigger pair side by side.
  if (&x->object() == &y->object()) return;
  if (x->object().creationOrder() > y->object().creationOrder()) std::swap(x, y);
  parts_.push_back({{x->object().creationOrder(), y->object().creationOrder(), x->isTrigger_ || y->isTrigger_},
                    x, y, contact});
}

void Physics2DSystem::collectParts() {
  std::swap(parts_, prevParts_);
  parts_.clear();
  for (const b2Contact* c = world_.GetContactList(); c; c = c->GetNext()) {
    // Box2D keeps a contact as soon as two fattened boxes meet, so being in the list does not yet
    // mean touching.
    if (!c->IsTouching() || !c->IsEnabled()) continue;
    Collider2D* x = colliderOf(c->GetFixtureA());
    Collider2D* y = colliderOf(c->GetFixtureB());
    if (x && y && x->system_ && y->system_) addPart(x, y, c);
  }
  // Box2D makes no contact unless a body is dynamic: find the other overlaps here, looking only
  // around colliders whose object hears contacts (a pair nobody hears sends nothing).
  for (Collider2D* c : colliders_)
    if (c) c->heard_ = heardBy(c->object());
  std::vector<Collider2D*> found;
  for (Collider2D* c : colliders_) {
    if (!c || !c->body_ || isDynamic(c->body_) || !c->heard_) continue;
    found.clear();
    // With creation orders 3 and 8 and both objects hearing contacts, the pair is added on the
    // turn of 3 and skipped on the turn of 8. If only one of them hears contacts, it is added on
    // that one's turn.
    uint64_t order = c->object().creationOrder();
    for (b2Fixture* f : c->fixtures_) {
      for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
        queryProxies(world_, f->GetAABB(i), [&](b2FixtureProxy* p) {
          Collider2D* d = colliderOf(p->fixture);
          if (!d || d == c || !d->system_ || isDynamic(d->body_) || d->body_ == c->body_) return;
          // each pair once: from the side on the earlier-made object when both hear it
          if (d->heard_ && d->object().creationOrder() <= order) return;
          if (std::find(found.begin(), found.end(), d) != found.end()) return;
          // A cheap test with the tight boxes comes before the costlier distance computation.
          if (!b2TestOverlap(f->GetAABB(i), p->aabb)) return;
          if (!exactOverlap(f->GetShape(), i, c->body_->GetTransform(), p->fixture->GetShape(), p->childIndex,
                            d->body_->GetTransform()))
            return;
          found.push_back(d);
          // There is no Box2D contact behind this part, so buildPairs() finds no contact points
          // for it.
          addPart(c, d, nullptr);
        });
      }
    }
  }
}

void Physics2DSystem::buildPairs() {
  std::swap(pairs_, prevPairs_);
  pairs_.clear();
  // Sorting puts parts with equal keys next to each other. Keys K1, K1, K2 become two pairs with
  // the ranges [0, 2) and [2, 3). The order is also what the comparison with the last step relies
  // on.
  std::sort(parts_.begin(), parts_.end(), [](const Part& p, const Part& q) { return p.key < q.key; });
  for (uint32_t i = 0; i < parts_.size();) {
    Pair p;
    p.key = parts_[i].key;
    p.first = i;
    while (i < parts_.size() && parts_[i].key == p.key) ++i;
    p.last = i;
    p.a = parts_[p.first].x;
    p.b = parts_[p.first].y;
    // Velocity of b as seen from a, taken after the simulation. deliver() flips it for the other
    // receiver.
    p.relVel = fromB2(p.b->body_->GetLinearVelocity() - p.a->body_->GetLinearVelocity());
    // Triggers carry no points. For solid pairs the first part with contact points supplies them,
    // at most two, and the search stops there.
    if (!p.key.trigger)
      for (uint32_t k = p.first; k < p.last && !p.pointCount; ++k) {
        const b2Contact* contact = parts_[k].contact;
        if (!contact) continue;
        // addPart() may have swapped the two colliders, so the normal is turned where needed to
        // run from x to y, and thus from a to b.
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        // Box2D's normal runs from fixture A to fixture B.
        float sign = colliderOf(contact->GetFixtureA()) == parts_[k].x ? 1.f : -1.f;
        for (int n = 0; n < contact->GetManifold()->pointCount && n < 2; ++n)
          p.points[p.pointCount++] = {fromB2(wm.points[n]), fromB2(wm.normal) * sign, wm.separations[n]};
      }
    pairs_.push_back(p);
  }
  // What went on from the last step, and what stopped.
  size_t j = 0;
  // Walks both sorted lists in one pass, with j only moving forward. If the last step had A and B
  // and this one has B and C, A goes to exits_, B inherits delivered and gets Stay, and C gets
  // Enter. An old pair that already ended is passed over, so if it touches again it starts with a
  // new Enter.
  for (const Pair& old : prevPairs_) {
    if (old.ended) continue;
    while (j < pairs_.size() && pairs_[j].key < old.key) ++j;
    if (j < pairs_.size() && pairs_[j].key == old.key) pairs_[j].delivered = old.delivered;
    else exits_.push_back(old);
  }
}

void Physics2DSystem::endPair(Pair& p) {
  // Can be called more than once for a pair. During Enter the Exit is put off for step() to send;
  // otherwise it goes out at once, and only if Enter was ever delivered.
  if (p.ended) return;
  p.ended = true;
  if (p.entering) p.exitAfterEnter = true;
  else if (p.delivered) deliver(Msg::Exit, p);
}

void Physics2DSystem::deliver(Msg m, Pair& p) {
  if (quiet_) return;
  // Copied because a handler may remove a collider, and removeCollider() can then put others in
  // p.a and p.b. Both receivers should hear about the same two.
  Collider2D* a = p.a;
  Collider2D* b = p.b;
  if (!a || !b) return;
  auto send = [&](Collider2D* self, Collider2D* other, bool selfIsA) {
    Object& o = self->object();
    if (o.isDestroying() || !o.activeInHierarchy()) return;
    auto& comps = o.components();
    if (p.key.trigger) {
      const char* what = m == Msg::Enter ? "onTriggerEnter2D" : m == Msg::Stay ? "onTriggerStay2D" : "onTriggerExit2D";
      void (Component::*fn)(Collider2D&) = m == Msg::Enter  ? &Component::onTriggerEnter2D
                                           : m == Msg::Stay ? &Component::onTriggerStay2D
                                                            : &Component::onTriggerExit2D;
      // The size is read again on each turn, and the component pointer is taken out of the list,
      // because a handler may add components and make the list reallocate.
      for (size_t i = 0; i < comps.size(); ++i) {
        struct Call {
          Component* c;
          void (Component::*fn)(Collider2D&);
          Collider2D* other;
        } call{comps[i].get(), fn, other};
        if (!call.c->isDestroying()) World::guarded(what, call.c, [&call] { (call.c->*call.fn)(*call.other); });
      }
      return;
    }
    Collision2D col;
    col.collider = other;
    col.otherCollider = self;
    col.rigidbody = rigidbodyOf(other->body_, other->ownBody_);
    col.otherRigidbody = rigidbodyOf(self->body_, self->ownBody_);
    // The receiver gets the other's velocity minus its own. relVel is b minus a, so it fits a as
    // it is and is negated for b.
    col.relativeVelocity = selfIsA ? p.relVel : -p.relVel;
    if (m != Msg::Exit)
      for (int i = 0; i < p.pointCount; ++i) {
        // stored normal runs from a toward b; the receiver's runs from the other toward it
        col.contacts[static_cast<size_t>(i)] = p.points[static_cast<size_t>(i)];
        if (selfIsA) col.contacts[static_cast<size_t>(i)].normal = -col.contacts[static_cast<size_t>(i)].normal;
      }
    col.contactCount = m != Msg::Exit ? p.pointCount : 0;
    const char* what = m == Msg::Enter ? "onCollisionEnter2D" : m == Msg::Stay ? "onCollisionStay2D" : "onCollisionExit2D";
    void (Component::*fn)(const Collision2D&) = m == Msg::Enter  ? &Component::onCollisionEnter2D
                                                : m == Msg::Stay ? &Component::onCollisionStay2D
                                                                 : &Component::onCollisionExit2D;
    for (size_t i = 0; i < comps.size(); ++i) {
      struct Call {
        Component* c;
        void (Component::*fn)(const Collision2D&);
        const Collision2D* col;
      } call{comps[i].get(), fn, &col};
      if (!call.c->isDestroying()) World::guarded(what, call.c, [&call] { (call.c->*call.fn)(*call.col); });
    }
  };
  send(a, b, true);
  // Enter and Exit reach both sides in any case. A Stay is dropped for b if the handler on a's
  // side has just ended the pair.
  if (m != Msg::Stay || !p.ended) send(b, a, false);
}

// ---- queries -------------------------------------------------------------------------------

bool Physics2DSystem::exactOverlap(const b2Shape* a, int ia, const b2Transform& xa, const b2Shape* b, int ib,
                                   const b2Transform& xb) {
  // Measures the distance between the two shapes and counts them as overlapping when it is
  // practically zero, so mere touching is enough. The cache starts empty because there is no
  // earlier result to continue from.
  b2DistanceInput in;
  setProxy(in.proxyA, a, ia);
  setProxy(in.proxyB, b, ib);
  in.transformA = xa;
  in.transformB = xb;
  in.useRadii = true;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  return out.distance < 10.0f * b2_epsilon;
}

namespace {
// Query order of a collider as one comparable value: lower z, higher sort key, later object.
struct OrderKey {
  // The fields compare in the order they are declared, smallest first. Layer and order are negated
  // and the creation order is inverted so that larger values come first: of the orders 5 and 9, ~9
  // is smaller, so 9 leads.
  float z;
  int negLayer, negOrder;
  uint64_t negCreation;
  auto operator<=>(const OrderKey&) const = default;
};
OrderKey orderKey(const Collider2D* c) {
  SortKey k = sortKeyOf(c->object());
  return {c->transform().position().z, -k.layerIndex, -k.order, ~c->object().creationOrder()};
}
bool inMask(const Collider2D* c, uint32_t mask) {
  int l = c->layer();
  // Layer 3 tests the bit of value 8. The range check comes first because shifting by a negative
  // number or by 32 and more is undefined.
  return l >= 0 && l < 32 && (mask & (1u << l));
}
b2AABB pointBox(Vec2 p) {
  // Only preselects candidates in the broad phase. TestPoint() with the exact point decides.
  b2AABB box;
  box.lowerBound = {p.x - 1e-4f, p.y - 1e-4f};
  box.upperBound = {p.x + 1e-4f, p.y + 1e-4f};
  return box;
}
void sortColliders(std::vector<Collider2D*>& v) {
  if (v.size() < 2) return;
  // The keys are worked out once per collider, as each one searches components and should not be
  // repeated for every comparison.
  std::vector<std::pair<OrderKey, Collider2D*>> keyed;
  for (Collider2D* c : v) keyed.push_back({orderKey(c), c});
  std::sort(keyed.begin(), keyed.end(), [](auto& x, auto& y) { return x.first < y.first; });
  for (size_t i = 0; i < v.size(); ++i) v[i] = keyed[i].second;
}
void sortHits(std::vector<RaycastHit2D>& hits) {
  if (hits.size() < 2) return;
  std::vector<std::pair<OrderKey, RaycastHit2D>> keyed;
  for (auto& h : hits) keyed.push_back({orderKey(h.collider), h});
  // Distance comes first. The query order only breaks ties, such as between several colliders that
  // contain the origin.
  std::sort(keyed.begin(), keyed.end(), [](auto& x, auto& y) {
    if (x.second.distance != y.second.distance) return x.second.distance < y.second.distance;
    return x.first < y.first;
  });
  for (size_t i = 0; i < hits.size(); ++i) hits[i] = keyed[i].second;
}
}  // namespace

bool Physics2DSystem::queryOrderBefore(const Collider2D* a, const Collider2D* b) { return orderKey(a) < orderKey(b); }

float Physics2DSystem::worldReach(Vec2 origin) {
  // Box around every fixture, refreshed after anything moved or changed.
  if (reachAt_ != changes_) {
    reachAt_ = changes_;
    bool any = false;
    for (const Collider2D* c : colliders_) {
      if (!c) continue;
      for (const b2Fixture* f : c->fixtures_)
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
          if (!any) reachBox_ = f->GetAABB(i);
          else reachBox_.Combine(f->GetAABB(i));
          any = true;
        }
    }
    // Without fixtures the box shrinks to the world origin, so the result is still finite.
    if (!any) reachBox_.lowerBound = reachBox_.upperBound = b2Vec2_zero;
  }
  // Distance to the farthest corner of the box, plus a margin of 1. From (0, 0) with a box from
  // (-2, -1) to (4, 3) that is hypot(4, 3) + 1 = 6. A ray of this length passes every fixture, so
  // it can stand in for an endless one.
  float dx = std::max(std::fabs(reachBox_.lowerBound.x - origin.x), std::fabs(reachBox_.upperBound.x - origin.x));
  float dy = std::max(std::fabs(reachBox_.lowerBound.y - origin.y), std::fabs(reachBox_.upperBound.y - origin.y));
  return std::hypot(dx, dy) + 1;
}

std::vector<Collider2D*> Physics2DSystem::overlapPoint(Vec2 p, uint32_t mask, bool sorted) {
  sync();
  std::vector<Collider2D*> out;
  const uint64_t query = ++queries_;  // marks a collider found once, for its other fixtures
  queryProxies(world_, pointBox(p), [&](b2FixtureProxy* pr) {
    Collider2D* c = colliderOf(pr->fixture);
    if (!c || !c->system_ || c->foundIn_ == query || !inMask(c, mask)) return;
    if (!pr->fixture->TestPoint({p.x, p.y})) return;
    // Marked only after the point test has passed. If one fixture misses the point, another one of
    // the same collider may still contain it. Edges and chains have no inside in Box2D and are not
    // found this way.
    c->foundIn_ = query;
    out.push_back(c);
  });
  if (sorted) sortColliders(out);
  return out;
}

std::vector<Collider2D*> Physics2DSystem::overlapShape(const b2Shape& shape, const b2Transform& xf, uint32_t mask) {
  sync();
  std::vector<Collider2D*> out;
  b2AABB box;
  // Only child 0 of the query shape is used, here and in the exact test, so the shape must be one
  // with a single child.
  shape.ComputeAABB(&box, xf, 0);
  queryProxies(world_, box, [&](b2FixtureProxy* pr) {
    Collider2D* c = colliderOf(pr->fixture);
    if (!c || !c->system_ || !inMask(c, mask)) return;
    if (std::find(out.begin(), out.end(), c) != out.end()) return;
    if (exactOverlap(&shape, 0, xf, pr->fixture->GetShape(), pr->childIndex, pr->fixture->GetBody()->GetTransform()))
      out.push_back(c);
  });
  sortColliders(out);
  return out;
}

Collider2D* Physics2DSystem::overlapPointFirst(Vec2 p, uint32_t mask) {
  sync();
  // The nearest z first; the full order only between colliders at that z.
  std::vector<Collider2D*>& near = pointScratch_;
  near.clear();
  float nearZ = 0;
  b2AABB box = pointBox(p);
  queryProxies(world_, box, [&](b2FixtureProxy* pr) {
    Collider2D* c = colliderOf(pr->fixture);
    if (!c || !c->system_ || !inMask(c, mask)) return;
    // Colliders behind the nearest z so far are dropped before the point test. Hits at z = 5, 2
    // and 2 leave the last two in the list: the second clears it, and the third joins.
    float z = c->transform().position().z;
    if (!near.empty() && z > nearZ) return;
    if (!pr->fixture->TestPoint({p.x, p.y})) return;
    if (near.empty() || z < nearZ) near.clear(), nearZ = z;
    near.push_back(c);  // a collider twice (two fixtures) does not change the pick
  });
  if (near.empty()) return nullptr;
  Collider2D* best = near.front();
  // All that remain share one z, so this settles the choice by sort key and creation order without
  // sorting the list.
  for (Collider2D* c : near)
    if (queryOrderBefore(c, best)) best = c;
  return best;
}

std::vector<RaycastHit2D> Physics2DSystem::raycast(Vec2 origin, Vec2 dir, float distance, uint32_t mask, bool all) {
  std::vector<RaycastHit2D> hits;
  Vec2 d = dir.normalized();
  // Colliders containing the origin are hit at once; for the nearest hit only the first of them.
  auto startHit = [&](Collider2D* c) {
    RaycastHit2D h;
    h.collider = c;
    h.point = origin;
    h.normal = -d;
    hits.push_back(h);
  };
  if (all) {
    for (Collider2D* c : overlapPoint(origin, mask)) startHit(c);
  } else if (Collider2D* c = overlapPointFirst(origin, mask)) {
    startHit(c);
    return hits;
  }
  // Without a direction, or with a distance that is zero, negative or NaN, nothing is cast, but
  // colliders at the origin still count.
  if (d.sqrLength() == 0 || !(distance > 0)) return hits;
  // Box2D needs an end point, so an infinite distance is cut to one beyond all fixtures.
  float length = std::isfinite(distance) ? distance : worldReach(origin);
  struct Cb : b2RayCastCallback {
    std::vector<RaycastHit2D>* hits;
    uint32_t mask;
    float length;
    bool all;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      Collider2D* c = colliderOf(f);
      // Box2D acts on the returned value: -1 ignores this fixture, a fraction clips the ray there,
      // and 1 goes on at full length.
      if (!c || !c->system_ || !inMask(c, mask)) return -1;
      for (auto& h : *hits)
        if (h.collider == c) {
          // Another fixture of a collider already hit: the nearer point wins, so each collider
          // appears once. A hit at distance 0, where the ray starts inside, is not replaced.
          if (h.distance > 0 && fraction * length < h.distance) {
            h.point = fromB2(point), h.normal = fromB2(normal), h.distance = fraction * length, h.fraction = fraction;
          }
          return 1;
        }
      RaycastHit2D h;
      h.collider = c;
      h.point = fromB2(point);
      h.normal = fromB2(normal);
      h.fraction = fraction;
      h.distance = fraction * length;
      hits->push_back(h);
      return all ? 1 : fraction;  // nearest only: clip the ray here (equal distances still come)
    }
  } cb;
  cb.all = all;
  cb.hits = &hits;
  cb.mask = mask;
  cb.length = length;
  world_.RayCast(&cb, toB2(origin), toB2(origin + d * length));
  // Box2D reports fixtures in no set order, so even a nearest-only cast may have noted farther
  // hits before the ray was clipped. After sorting, the first entry is the nearest.
  sortHits(hits);
  return hits;
}

std::vector<RaycastHit2D> Physics2DSystem::shapeCast(const b2Shape& shape, const b2Transform& xf, Vec2 dir,
                                                     float distance, uint32_t mask) {
  std::vector<RaycastHit2D> hits;
  Vec2 d = dir.normalized();
  Vec2 origin = fromB2(xf.p);
  // Colliders that the shape already overlaps are hits at the start, with a normal against the
  // direction of travel.
  for (Collider2D* c : overlapShape(shape, xf, mask)) {
    RaycastHit2D h;
    h.collider = c;
    h.point = origin;
    h.normal = -d;
    hits.push_back(h);
  }
  if (d.sqrLength() == 0 || !(distance > 0)) return hits;
  float length = std::isfinite(distance) ? distance : worldReach(origin);
  b2Vec2 travel = toB2(d * length);
  b2AABB a0, a1;
  // The boxes at the start and the end are merged into one that covers the whole path. On a
  // diagonal path it also takes in corners the shape never passes; the cast below sorts those out.
  shape.ComputeAABB(&a0, xf, 0);
  b2Transform end = xf;
  end.p += travel;
  shape.ComputeAABB(&a1, end, 0);
  a0.Combine(a1);
  // Entries before this index are the overlaps at the start. Other fixtures of those colliders are
  // skipped, so the early hit stands.
  size_t started = hits.size();
  queryProxies(world_, a0, [&](b2FixtureProxy* pr) {
    Collider2D* c = colliderOf(pr->fixture);
    if (!c || !c->system_ || !inMask(c, mask)) return;
    for (size_t i = 0; i < started; ++i)
      if (hits[i].collider == c) return;
    // The fixture stands still as A and the query shape moves as B. lambda is the part of the path
    // covered before they meet: 0.4 of a length of 5 gives a distance of 2.
    b2ShapeCastInput in;
    setProxy(in.proxyA, pr->fixture->GetShape(), pr->childIndex);
    setProxy(in.proxyB, &shape, 0);
    in.transformA = pr->fixture->GetBody()->GetTransform();
    in.transformB = xf;
    in.translationB = travel;
    b2ShapeCastOutput out;
    if (!b2ShapeCast(&out, &in)) return;
    float dist = out.lambda * length;
    Vec2 n = fromB2(out.normal);
    // Makes the normal point against the movement, whichever way round the cast returns it.
    if (Vec2::dot(n, d) > 0) n = -n;
    for (size_t i = started; i < hits.size(); ++i)
      if (hits[i].collider == c) {
        // A collider with several fixtures keeps only its nearest hit, and all four values change
        // together so that they describe the same contact.
        if (dist < hits[i].distance) hits[i].distance = dist, hits[i].fraction = out.lambda, hits[i].point = fromB2(out.point), hits[i].normal = n;
        return;
      }
    RaycastHit2D h;
    h.collider = c;
    h.point = fromB2(out.point);
    h.normal = n;
    h.distance = dist;
    h.fraction = out.lambda;
    hits.push_back(h);
  });
  sortHits(hits);
  return hits;
}

}  // namespace pf
