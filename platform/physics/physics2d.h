#pragma once
// 2D physics on Box2D: colliders, rigid bodies, wheel joints, contact and trigger messages,
// and world queries (ray, point, overlap and shape casts).
//
// Bodies step on the platform clock's fixed step (Clock::fixedDeltaTime, 0.02 s unless set).
// Colliders follow their transforms: anything moved by a transform, a tween or IK is synced
// into Box2D before each step and before each query, so colliders stay where they are drawn.
//
// Contact and trigger messages go to every component of both objects (enabled or not), once
// per pair of objects (a solid and a trigger touch count apart): enter, then stay every step,
// then exit when they part. Colliders of which neither is on a dynamic body meet too (moved
// ones, static ones, kinematic bodies). Switching a collider off ends its contacts at once
// (exit); switching it on while overlapping gives an enter at the next step. Touches between
// objects none of whose components overrides a contact or trigger handler are not looked for (see
// Component::hearsContacts): a component added to such an object hears them begin at the next step.
//
// Order of query results (and of hits at equal distance): nearest the camera first (lower
// world z), then the higher sorting key of the object's renderer (pf::Sorted on any of its
// components; none counts as layer 0, order 0), then the later-created object.
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"

class b2Body;
class b2Fixture;
class b2Joint;

namespace pf {

class Rigidbody2D;
class Physics2DSystem;

// ---- colliders ---------------------------------------------------------------------------

class Collider2D : public Component {
 public:
  Collider2D() = default;
  Collider2D(const Collider2D& o);
  ~Collider2D() override;
  bool wantsFrameCalls() const override { return false; }

  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 o);
  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool on);
  float friction() const { return friction_; }
  void setFriction(float f);
  float bounciness() const { return bounciness_; }
  void setBounciness(float b);
  // The object's layer.
  int layer() const;

  // The rigid body this collider moves with (on its object or the nearest parent), or null.
  Rigidbody2D* attachedRigidbody() const;
  // World-space box around the exact shape (no collision skin). Empty when switched off.
  Bounds bounds() const;
  // Whether the world point lies inside the shape.
  bool overlapPoint(Vec2 worldPoint) const;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  // ---- used by the physics system ----
  struct Piece;  // one convex part in the collider's local (offset-applied, unscaled) space
  virtual void buildPieces(std::vector<Piece>& out) const = 0;

 protected:
  void shapeChanged();
  // Sizes the collider to the object's sprite when the user did not size it (run-time add).
  virtual void fitToSprite(const Rect& /*spriteLocalRect*/) {}
  bool explicitSize_ = false;

 private:
  friend class Physics2DSystem;
  Vec2 offset_;
  bool isTrigger_ = false;
  float friction_ = 0.4f;
  float bounciness_ = 0;
  bool fitted_ = false;

  // Runtime state (not copied).
  Physics2DSystem* system_ = nullptr;
  b2Body* body_ = nullptr;       // the body the fixtures hang on
  bool ownBody_ = false;         // body_ belongs to this collider (no rigid body)
  Rigidbody2D* rb_ = nullptr;    // the rigid body owning body_, if any
  bool followsBody_ = false;     // on the rigid body's own object
  std::vector<b2Fixture*> fixtures_;
  bool dirty_ = true;
  uint64_t seenVersion_ = 0;     // transform version at the last sync
  float shapeM_[6] = {};         // collider-local -> body-local affine map at the last build
  bool heard_ = false;           // some component of the object hears contacts (this step)
  uint64_t foundIn_ = 0;         // the last point query that found it
};

struct Collider2D::Piece {
  enum class Kind { Polygon, Circle, Chain, Segment } kind = Kind::Polygon;
  std::vector<Vec2> points;  // polygon (convex), chain or segment points
  Vec2 center;               // circle
  float radius = 0;          // circle
};

class BoxCollider2D : public Behaviour<BoxCollider2D, Collider2D> {
 public:
  Vec2 size() const { return size_; }
  void setSize(Vec2 s);
  void buildPieces(std::vector<Piece>& out) const override;

 protected:
  void fitToSprite(const Rect& r) override;

 private:
  Vec2 size_{1, 1};
};

class CircleCollider2D : public Behaviour<CircleCollider2D, Collider2D> {
 public:
  float radius() const { return radius_; }
  void setRadius(float r);
  void buildPieces(std::vector<Piece>& out) const override;

 protected:
  void fitToSprite(const Rect& r) override;

 private:
  float radius_ = 0.5f;
};

enum class CapsuleDirection2D { Vertical, Horizontal };

// A box with round ends; when its length is not above its width it is a circle.
class CapsuleCollider2D : public Behaviour<CapsuleCollider2D, Collider2D> {
 public:
  Vec2 size() const { return size_; }
  void setSize(Vec2 s);
  CapsuleDirection2D direction() const { return direction_; }
  void setDirection(CapsuleDirection2D d);
  void buildPieces(std::vector<Piece>& out) const override;

 protected:
  void fitToSprite(const Rect& r) override;

 private:
  Vec2 size_{0.5f, 1};
  CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

// Any simple polygon (concave ones are split into triangles).
class PolygonCollider2D : public Behaviour<PolygonCollider2D, Collider2D> {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void setPoints(std::vector<Vec2> pts);
  void buildPieces(std::vector<Piece>& out) const override;

 protected:
  void fitToSprite(const Rect& r) override;

 private:
  std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

// An open line through two or more points (an edge or a chain), solid from both sides.
class EdgeCollider2D : public Behaviour<EdgeCollider2D, Collider2D> {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void setPoints(std::vector<Vec2> pts);
  void buildPieces(std::vector<Piece>& out) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

// Where an object's sprite lies in its local space; the renderer provides it. Colliders
// added at run time without an explicit size take that size.
using SpriteBoundsSource = std::function<std::optional<Rect>(const Object&)>;
void setSpriteBoundsSource(SpriteBoundsSource source);

// ---- rigid bodies ------------------------------------------------------------------------

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };
namespace RigidbodyConstraints2D {
constexpr int None = 0;
constexpr int FreezePositionX = 1;
constexpr int FreezePositionY = 2;
constexpr int FreezeRotation = 4;
constexpr int FreezePosition = 3;
constexpr int FreezeAll = 7;
}  // namespace RigidbodyConstraints2D

class Rigidbody2D final : public Behaviour<Rigidbody2D> {
 public:
  Rigidbody2D() = default;
  Rigidbody2D(const Rigidbody2D& o);
  ~Rigidbody2D() override;
  bool wantsFrameCalls() const override { return false; }

  RigidbodyType2D bodyType() const { return type_; }
  void setBodyType(RigidbodyType2D t);
  bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }

  float mass() const { return mass_; }
  void setMass(float m);
  // Rotational inertia about the centre of mass; 0 means the body does not turn.
  float inertia() const;
  void setInertia(float i);
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float g);
  float linearDrag() const { return linearDrag_; }
  void setLinearDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float d);
  int constraints() const { return constraints_; }
  void setConstraints(int c);
  bool freezeRotation() const { return (constraints_ & RigidbodyConstraints2D::FreezeRotation) != 0; }
  void setFreezeRotation(bool on);

  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  // Degrees per second, counter-clockwise positive.
  float angularVelocity() const;
  void setAngularVelocity(float degPerSec);

  Vec2 position() const;
  float rotation() const;  // degrees
  // Kinematic bodies reach the target during the next step, pushing what they meet.
  void movePosition(Vec2 p);
  void moveRotation(float degrees);

  void addForce(Vec2 f, ForceMode2D mode = ForceMode2D::Force);
  void addForceAtPosition(Vec2 f, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  // Box2D units (newton-metres about the centre of mass).
  void addTorque(float t, ForceMode2D mode = ForceMode2D::Force);

  bool isSleeping() const;
  void wakeUp();

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class Physics2DSystem;
  friend class WheelJoint2D;
  friend class Collider2D;
  void applySettings();
  void applyMass();

  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  float mass_ = 1;
  std::optional<float> inertia_;
  float gravityScale_ = 1;
  float linearDrag_ = 0;
  float angularDrag_ = 0.05f;
  int constraints_ = 0;
  Vec2 velocity_;
  float angularVelocity_ = 0;

  // Runtime state (not copied).
  Physics2DSystem* system_ = nullptr;
  b2Body* body_ = nullptr;
  uint64_t seenVersion_ = 0;
  bool moved_ = false;  // its transform changed since the last sync
  std::optional<Vec2> movePos_;
  std::optional<float> moveRot_;
  Vec2 frozenPos_;
};

// ---- joints ------------------------------------------------------------------------------

struct JointMotor2D {
  float motorSpeed = 0;       // degrees per second; negative turns a wheel clockwise
  float maxMotorTorque = 10000;
};

struct JointSuspension2D {
  float dampingRatio = 0.7f;
  float frequency = 2;  // Hz
  float angle = 90;     // degrees, the axis along which the wheel travels (in this body)
};

// Holds the connected body (a wheel) on a sprung axis of this object's body; its motor turns
// the wheel. A negative motor speed turns the wheel clockwise and so drives toward +x.
class WheelJoint2D final : public Behaviour<WheelJoint2D> {
 public:
  WheelJoint2D() = default;
  WheelJoint2D(const WheelJoint2D& o);
  ~WheelJoint2D() override;
  bool wantsFrameCalls() const override { return false; }

  Rigidbody2D* connectedBody() const { return connected_.get(); }
  void setConnectedBody(Rigidbody2D* rb);
  // Anchor on this body (local), and on the connected body (its local space). With automatic
  // configuration the connected anchor is where the anchor lies when the joint is made.
  Vec2 anchor() const { return anchor_; }
  void setAnchor(Vec2 a);
  Vec2 connectedAnchor() const { return connectedAnchor_; }
  void setConnectedAnchor(Vec2 a);
  bool autoConfigureConnectedAnchor() const { return autoConnected_; }
  void setAutoConfigureConnectedAnchor(bool on);
  JointSuspension2D suspension() const { return suspension_; }
  void setSuspension(const JointSuspension2D& s);
  bool enableCollision() const { return enableCollision_; }
  void setEnableCollision(bool on);

  bool useMotor() const { return useMotor_; }
  void setUseMotor(bool on);
  JointMotor2D motor() const { return motor_; }
  // Also switches the motor on.
  void setMotor(const JointMotor2D& m);
  // Wheel turn speed relative to this body, degrees per second.
  float jointSpeed() const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class Physics2DSystem;
  void applyMotor();

  Ref<Rigidbody2D> connected_;
  Vec2 anchor_;
  Vec2 connectedAnchor_;
  bool autoConnected_ = true;
  JointSuspension2D suspension_;
  bool enableCollision_ = false;
  bool useMotor_ = false;
  JointMotor2D motor_;

  Physics2DSystem* system_ = nullptr;
  b2Joint* joint_ = nullptr;
  bool dirty_ = true;
};

// ---- messages ----------------------------------------------------------------------------

struct ContactPoint2D {
  Vec2 point;
  Vec2 normal;  // from the other collider toward the receiving one
  float separation = 0;
};

// What a contact message tells the receiving object: `collider` is the other one.
struct Collision2D {
  Collider2D* collider = nullptr;
  Collider2D* otherCollider = nullptr;  // the receiver's own collider
  Rigidbody2D* rigidbody = nullptr;     // the other collider's body, if any
  Rigidbody2D* otherRigidbody = nullptr;
  // Points of the first touching part (none in exit messages).
  std::array<ContactPoint2D, 2> contacts{};
  int contactCount = 0;
  Vec2 relativeVelocity;  // the other's velocity minus the receiver's
  Object& gameObject() const;
  Transform& transform() const;
};

// ---- queries -----------------------------------------------------------------------------

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;
  Vec2 normal;
  float distance = 0;
  float fraction = 0;
  explicit operator bool() const { return collider != nullptr; }
  Rigidbody2D* rigidbody() const;
  Transform* transform() const;
};

class Physics2D {
 public:
  static constexpr uint32_t kAllLayers = 0xffffffffu;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static Vec2 gravity();
  static void setGravity(Vec2 g);

  // A ray from origin along direction. Colliders that contain the origin are hit at distance
  // 0; a zero-length ray (distance 0 or zero direction) finds every collider at the point.
  static RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                              uint32_t layerMask = kAllLayers);
  static std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                              uint32_t layerMask = kAllLayers);

  static Collider2D* overlapPoint(Vec2 point, uint32_t layerMask = kAllLayers);
  static std::vector<Collider2D*> overlapPointAll(Vec2 point, uint32_t layerMask = kAllLayers);
  // The same colliders in no given order, for callers that rank them by a rule of their own.
  static std::vector<Collider2D*> overlapPointUnsorted(Vec2 point, uint32_t layerMask = kAllLayers);
  static Collider2D* overlapCircle(Vec2 center, float radius, uint32_t layerMask = kAllLayers);
  static std::vector<Collider2D*> overlapCircleAll(Vec2 center, float radius, uint32_t layerMask = kAllLayers);
  // size: full width and height; angle in degrees.
  static Collider2D* overlapBox(Vec2 center, Vec2 size, float angle, uint32_t layerMask = kAllLayers);
  static std::vector<Collider2D*> overlapBoxAll(Vec2 center, Vec2 size, float angle, uint32_t layerMask = kAllLayers);

  // Shape casts. Shapes that overlap a collider at the start hit it at distance 0; with zero
  // length or zero direction the result is every collider overlapping the shape there.
  static RaycastHit2D circleCast(Vec2 origin, float radius, Vec2 direction, float distance = kInfinity,
                                 uint32_t layerMask = kAllLayers);
  static std::vector<RaycastHit2D> circleCastAll(Vec2 origin, float radius, Vec2 direction,
                                                 float distance = kInfinity, uint32_t layerMask = kAllLayers);
  static RaycastHit2D boxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance = kInfinity,
                              uint32_t layerMask = kAllLayers);
  static std::vector<RaycastHit2D> boxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction,
                                              float distance = kInfinity, uint32_t layerMask = kAllLayers);

  // Brings Box2D up to date with every transform, size and switch changed so far.
  static void syncTransforms();
};

}  // namespace pf
