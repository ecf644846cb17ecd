// Rigid bodies, wheel joints, message records and the static query functions.
#include <cmath>

#include "platform/physics/physics_system.h"

namespace pf {

namespace {
// An unlisted value falls through to dynamic, the same type a new Rigidbody2D starts with.
b2BodyType toB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}
}  // namespace

// ---- Rigidbody2D ---------------------------------------------------------------------------

Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Behaviour(o),
      type_(o.type_),
      mass_(o.mass_),
      inertia_(o.inertia_),
      gravityScale_(o.gravityScale_),
      linearDrag_(o.linearDrag_),
      angularDrag_(o.angularDrag_),
      constraints_(o.constraints_),
      velocity_(o.velocity()),
      angularVelocity_(o.angularVelocity()) {}

// system_ is null unless a physics system has taken this body in, so a component that was never
// enabled has nothing to take out.
Rigidbody2D::~Rigidbody2D() {
  if (system_) system_->removeBody(this);
}

void Rigidbody2D::onEnable() { Physics2DSystem::get().addBody(this); }
void Rigidbody2D::onDisable() {
  if (!system_) return;
  // Both reads must come before removeBody, because the getters ask the live Box2D body for its
  // current speed. The fields then hold the last speeds, which the getters return while there is
  // no body and which applySettings writes into a new one.
  velocity_ = velocity();
  angularVelocity_ = angularVelocity();
  system_->removeBody(this);
}
void Rigidbody2D::onDestroy() {
  if (system_) system_->removeBody(this);
}

// Copies the stored settings onto the Box2D body. Velocities are written after the type and the
// fixed-rotation flag, since changing to a static type zeroes both speeds and changing the flag
// zeroes the spin. Mass comes last because both of those calls also make Box2D recompute it from
// the fixtures.
void Rigidbody2D::applySettings() {
  if (!body_) return;
  body_->SetType(toB2(type_));
  body_->SetGravityScale(gravityScale_);
  body_->SetLinearDamping(linearDrag_);
  body_->SetAngularDamping(angularDrag_);
  body_->SetFixedRotation(freezeRotation());
  body_->SetLinearVelocity({velocity_.x, velocity_.y});
  body_->SetAngularVelocity(angularVelocity_ * kDeg2Rad);
  applyMass();
}

// Gives the body exactly mass_, whatever its fixtures weigh, while keeping the centre of mass and
// the spread of mass their shapes imply. Only dynamic bodies have mass in Box2D. It must run again
// after any call that resets mass data, such as SetType or SetFixedRotation.
void Rigidbody2D::applyMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  body_->ResetMassData();
  b2MassData md;
  body_->GetMassData(&md);
  float autoMass = md.mass;
  // Box2D reports inertia about the body's origin. Taking off mass times squared centre distance
  // gives it about the centre of mass: I = 5, mass 2 and a centre 1 away leave 3.
  float ic = md.I - md.mass * b2Dot(md.center, md.center);
  // Without fixtures, or with fixtures of no mass, there is no shape to derive anything from: the
  // centre goes to the origin and the derived inertia is 0, so the body does not turn unless
  // setInertia gave a value.
  if (body_->GetFixtureList() == nullptr || autoMass <= 0) ic = 0, md.center.SetZero();
  // Inertia grows in proportion to mass for the same shape: fixtures weighing 2 with inertia 3 and
  // a mass_ of 4 give 6. A value from setInertia replaces this result and is not scaled.
  ic *= autoMass > 0 ? mass_ / autoMass : 0;
  if (inertia_) ic = *inertia_;
  b2MassData out;
  out.mass = mass_;
  out.center = md.center;
  // SetMassData expects inertia about the origin again, so the centre offset is added back, now
  // with the new mass. Zero is passed on as plain 0, which Box2D takes as a body that cannot
  // rotate; adding the offset term would turn it into a real inertia.
  out.I = ic > 0 ? ic + mass_ * b2Dot(md.center, md.center) : 0;
  body_->SetMassData(&out);
}

// Before a body exists only the type is remembered. On a live one SetType recomputes mass from the
// fixtures, so applyMass has to follow to bring back mass_ and any set inertia.
void Rigidbody2D::setBodyType(RigidbodyType2D t) {
  type_ = t;
  if (!body_) return;
  body_->SetType(toB2(t));
  applyMass();
  body_->SetAwake(true);
}
void Rigidbody2D::setMass(float m) {
  // Keeps the mass above zero, as Box2D would replace a mass of 0 with 1. setMass(0) stores
  // 0.0001.
  mass_ = m > 1e-4f ? m : 1e-4f;
  applyMass();
}
// Undoes the origin offset that GetInertia includes, so the result matches what setInertia takes.
// Without a dynamic body it returns the value set by hand, or 0 when the inertia is left to the
// shapes.
float Rigidbody2D::inertia() const {
  if (body_ && body_->GetType() == b2_dynamicBody) return body_->GetInertia() - body_->GetMass() * b2Dot(body_->GetLocalCenter(), body_->GetLocalCenter());
  return inertia_.value_or(0);
}
void Rigidbody2D::setInertia(float i) {
  inertia_ = i < 0 ? 0 : i;
  applyMass();
}
void Rigidbody2D::setGravityScale(float g) {
  gravityScale_ = g;
  if (body_) body_->SetGravityScale(g);
}
void Rigidbody2D::setLinearDrag(float d) {
  linearDrag_ = d < 0 ? 0 : d;
  if (body_) body_->SetLinearDamping(linearDrag_);
}
void Rigidbody2D::setAngularDrag(float d) {
  angularDrag_ = d < 0 ? 0 : d;
  if (body_) body_->SetAngularDamping(angularDrag_);
}
// Drops bits outside the three known flags: 12 becomes 4, rotation only. Box2D itself can freeze
// rotation but not position, so the current position is recorded in frozenPos_. Changing the
// rotation flag resets mass data, hence applyMass.
void Rigidbody2D::setConstraints(int c) {
  constraints_ = c & RigidbodyConstraints2D::FreezeAll;
  if (!body_) return;
  body_->SetFixedRotation(freezeRotation());
  applyMass();
  frozenPos_ = position();
}
void Rigidbody2D::setFreezeRotation(bool on) {
  setConstraints(on ? constraints_ | RigidbodyConstraints2D::FreezeRotation
                    : constraints_ & ~RigidbodyConstraints2D::FreezeRotation);
}

Vec2 Rigidbody2D::velocity() const {
  if (!body_) return velocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}
// Writes both copies: the field serves while there is no body, the Box2D body while there is one.
// The field is not updated as the body moves, so read through velocity().
void Rigidbody2D::setVelocity(Vec2 v) {
  velocity_ = v;
  if (body_) body_->SetLinearVelocity({v.x, v.y});
}
// Box2D works in radians per second, this class in degrees: a body turning at pi reads 180.
float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_; }
void Rigidbody2D::setAngularVelocity(float w) {
  angularVelocity_ = w;
  if (body_) body_->SetAngularVelocity(w * kDeg2Rad);
}

// Syncs first, so a transform moved earlier in the frame already counts. Without a body the
// transform itself is the answer.
Vec2 Rigidbody2D::position() const {
  if (system_) system_->sync();
  if (!body_) return transform().position().xy();
  b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}
float Rigidbody2D::rotation() const {
  if (system_) system_->sync();
  if (!body_) return transform().eulerAngles().z;
  // Box2D does not wrap its angle, so a body that has kept turning can read above 360 or below
  // -360.
  return body_->GetAngle() * kRad2Deg;
}
// Only records the target; nothing moves here, and a second call before the target is used
// replaces the first.
void Rigidbody2D::movePosition(Vec2 p) { movePos_ = p; }
void Rigidbody2D::moveRotation(float degrees) { moveRot_ = degrees; }

// Without a body the push is dropped, not kept for later. An impulse changes velocity at once (6
// on mass 2 adds 3), while a force is gathered and acts over the next step. The final true wakes a
// sleeping body, which would otherwise ignore the push.
void Rigidbody2D::addForce(Vec2 f, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter({f.x, f.y}, true);
  else body_->ApplyForceToCenter({f.x, f.y}, true);
}
void Rigidbody2D::addForceAtPosition(Vec2 f, Vec2 p, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulse({f.x, f.y}, {p.x, p.y}, true);
  else body_->ApplyForce({f.x, f.y}, {p.x, p.y}, true);
}
void Rigidbody2D::addTorque(float t, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Impulse) body_->ApplyAngularImpulse(t, true);
  else body_->ApplyTorque(t, true);
}
bool Rigidbody2D::isSleeping() const { return body_ && !body_->IsAwake(); }
void Rigidbody2D::wakeUp() {
  if (body_) body_->SetAwake(true);
}

// ---- WheelJoint2D --------------------------------------------------------------------------

WheelJoint2D::WheelJoint2D(const WheelJoint2D& o)
    : Behaviour(o),
      connected_(o.connected_),
      anchor_(o.anchor_),
      connectedAnchor_(o.connectedAnchor_),
      autoConnected_(o.autoConnected_),
      suspension_(o.suspension_),
      enableCollision_(o.enableCollision_),
      useMotor_(o.useMotor_),
      motor_(o.motor_) {}

WheelJoint2D::~WheelJoint2D() {
  if (system_) system_->removeJoint(this);
}
void WheelJoint2D::onEnable() { Physics2DSystem::get().addJoint(this); }
void WheelJoint2D::onDisable() {
  if (system_) system_->removeJoint(this);
}
void WheelJoint2D::onDestroy() {
  if (system_) system_->removeJoint(this);
}

// Like the other setters that mark dirty_, this leaves the live joint untouched; the flag records
// that it no longer matches the settings.
void WheelJoint2D::setConnectedBody(Rigidbody2D* rb) {
  connected_ = rb;
  dirty_ = true;
}
void WheelJoint2D::setAnchor(Vec2 a) {
  anchor_ = a;
  dirty_ = true;
}
void WheelJoint2D::setConnectedAnchor(Vec2 a) {
  connectedAnchor_ = a;
  // A hand-set anchor ends automatic placement, which would otherwise put its own value in place
  // of this one.
  autoConnected_ = false;
  dirty_ = true;
}
void WheelJoint2D::setAutoConfigureConnectedAnchor(bool on) {
  autoConnected_ = on;
  dirty_ = true;
}
void WheelJoint2D::setSuspension(const JointSuspension2D& s) {
  suspension_ = s;
  dirty_ = true;
}
void WheelJoint2D::setEnableCollision(bool on) {
  enableCollision_ = on;
  dirty_ = true;
}
void WheelJoint2D::setUseMotor(bool on) {
  useMotor_ = on;
  applyMotor();
}
void WheelJoint2D::setMotor(const JointMotor2D& m) {
  motor_ = m;
  useMotor_ = true;
  applyMotor();
}
// Motor changes go straight to the live joint, without marking it dirty, so driving a wheel every
// frame does not call for a new joint. With no joint the values just stay in the fields. Both
// bodies are woken so that a resting vehicle responds.
void WheelJoint2D::applyMotor() {
  if (!joint_) return;
  auto* w = static_cast<b2WheelJoint*>(joint_);
  w->EnableMotor(useMotor_);
  w->SetMotorSpeed(motor_.motorSpeed * kDeg2Rad);
  w->SetMaxMotorTorque(motor_.maxMotorTorque);
  w->GetBodyA()->SetAwake(true);
  w->GetBodyB()->SetAwake(true);
}
float WheelJoint2D::jointSpeed() const {
  return joint_ ? static_cast<b2WheelJoint*>(joint_)->GetJointAngularSpeed() * kRad2Deg : 0;
}

// ---- records -------------------------------------------------------------------------------

Object& Collision2D::gameObject() const { return collider->object(); }
// Needs a collider, as gameObject() does; a default-made record has none. The RaycastHit2D
// versions below return null instead, because a ray that misses gives a hit without a collider.
Transform& Collision2D::transform() const { return collider->transform(); }
Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit2D::transform() const { return collider ? &collider->transform() : nullptr; }

// ---- Physics2D -----------------------------------------------------------------------------

namespace {
Physics2DSystem& sys() { return Physics2DSystem::get(); }

// Placement for a query shape: the shapes below are built around their own origin, and this moves
// and turns them into the world.
b2Transform at(Vec2 p, float angleDeg = 0) {
  b2Transform xf;
  xf.Set({p.x, p.y}, angleDeg * kDeg2Rad);
  return xf;
}
b2CircleShape circle(float r) {
  b2CircleShape s;
  s.m_radius = std::fabs(r);
  return s;
}
b2PolygonShape box(Vec2 size) {
  b2PolygonShape s;
  // SetAsBox takes half sizes. The lower limit keeps a flat box a valid polygon: size (0, 2)
  // becomes halves 0.0001 and 1.
  s.SetAsBox(std::max(std::fabs(size.x) / 2, 1e-4f), std::max(std::fabs(size.y) / 2, 1e-4f));
  return s;
}
// Turns a sorted result list into a single answer. An empty list gives a null pointer, or a hit
// that tests false.
template <class T>
T first(const std::vector<T>& v) {
  return v.empty() ? T{} : v.front();
}
}  // namespace

Vec2 Physics2D::gravity() {
  b2Vec2 g = sys().world().GetGravity();
  return {g.x, g.y};
}
// Box2D skips sleeping bodies when it applies gravity, so setting the value alone would leave them
// hanging. Static and kinematic bodies do not react to gravity and are left as they are.
void Physics2D::setGravity(Vec2 g) {
  b2World& w = sys().world();
  w.SetGravity({g.x, g.y});
  // resting bodies feel the change too
  for (b2Body* b = w.GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

RaycastHit2D Physics2D::raycast(Vec2 o, Vec2 d, float dist, uint32_t mask) {
  return first(sys().raycast(o, d, dist, mask, false));
}
std::vector<RaycastHit2D> Physics2D::raycastAll(Vec2 o, Vec2 d, float dist, uint32_t mask) {
  return sys().raycast(o, d, dist, mask);
}
Collider2D* Physics2D::overlapPoint(Vec2 p, uint32_t mask) { return sys().overlapPointFirst(p, mask); }
std::vector<Collider2D*> Physics2D::overlapPointAll(Vec2 p, uint32_t mask) { return sys().overlapPoint(p, mask); }
std::vector<Collider2D*> Physics2D::overlapPointUnsorted(Vec2 p, uint32_t mask) {
  return sys().overlapPoint(p, mask, false);
}
// Goes through the list version, so the single result is the front of the same ordered list; the
// box and cast versions do likewise.
Collider2D* Physics2D::overlapCircle(Vec2 c, float r, uint32_t mask) { return first(overlapCircleAll(c, r, mask)); }
std::vector<Collider2D*> Physics2D::overlapCircleAll(Vec2 c, float r, uint32_t mask) {
  return sys().overlapShape(circle(r), at(c), mask);
}
Collider2D* Physics2D::overlapBox(Vec2 c, Vec2 size, float angle, uint32_t mask) {
  return first(overlapBoxAll(c, size, angle, mask));
}
std::vector<Collider2D*> Physics2D::overlapBoxAll(Vec2 c, Vec2 size, float angle, uint32_t mask) {
  return sys().overlapShape(box(size), at(c, angle), mask);
}
RaycastHit2D Physics2D::circleCast(Vec2 o, float r, Vec2 d, float dist, uint32_t mask) {
  return first(circleCastAll(o, r, d, dist, mask));
}
std::vector<RaycastHit2D> Physics2D::circleCastAll(Vec2 o, float r, Vec2 d, float dist, uint32_t mask) {
  return sys().shapeCast(circle(r), at(o), d, dist, mask);
}
RaycastHit2D Physics2D::boxCast(Vec2 o, Vec2 size, float angle, Vec2 d, float dist, uint32_t mask) {
  return first(boxCastAll(o, size, angle, d, dist, mask));
}
std::vector<RaycastHit2D> Physics2D::boxCastAll(Vec2 o, Vec2 size, float angle, Vec2 d, float dist, uint32_t mask) {
  return sys().shapeCast(box(size), at(o, angle), d, dist, mask);
}
void Physics2D::syncTransforms() { sys().sync(); }

}  // namespace pf
