// Collider shapes and their component life cycle.
#include <cmath>

#include "platform/core/drawing.h"
#include "platform/physics/physics_system.h"

namespace pf {

namespace {
// Built on first use, so the source can be set even while other static objects are being
// initialised. It starts empty, which awake() checks for.
SpriteBoundsSource& spriteSource() {
  static SpriteBoundsSource s;
  return s;
}

// Positive when b lies counter-clockwise from a: (1, 0) and (0, 1) give 1. The winding and corner
// tests below rest on this sign.
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

float signedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += cross(p[i], p[(i + 1) % p.size()]);
  return a / 2;
}

// Walks the corners and compares the direction of each turn; one turn against the others means a
// dent. Either winding passes, and nearly straight corners are skipped since their sign is only
// rounding noise.
bool isConvex(const std::vector<Vec2>& p) {
  int sign = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    float c = cross(p[(i + 1) % p.size()] - p[i], p[(i + 2) % p.size()] - p[(i + 1) % p.size()]);
    if (std::fabs(c) < 1e-9f) continue;
    int s = c > 0 ? 1 : -1;
    if (sign && s != sign) return false;
    sign = s;
  }
  return true;
}

// Expects a counter-clockwise triangle. Points exactly on an edge count as inside, so a vertex
// touching an ear's edge stops that ear from being cut.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return cross(b - a, p - a) >= 0 && cross(c - b, p - b) >= 0 && cross(a - c, p - c) >= 0;
}

// Ear clipping of a simple polygon (counter-clockwise) into triangles.
std::vector<std::vector<Vec2>> triangulate(std::vector<Vec2> p) {
  std::vector<std::vector<Vec2>> out;
  // The corner and inside tests below assume counter-clockwise order, so clockwise input is turned
  // round first.
  if (signedArea(p) < 0) std::reverse(p.begin(), p.end());
  size_t guard = 0;
  // Each pass cuts one ear, a convex corner with no other vertex in its triangle, and removes its
  // tip. Five points thus give two ears plus the remaining triangle, three in all.
  while (p.size() > 3 && guard++ < 10000) {
    bool clipped = false;
    for (size_t i = 0; i < p.size(); ++i) {
      Vec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
      if (cross(b - a, c - b) <= 0) continue;  // reflex or flat corner
      bool empty = true;
      for (size_t j = 0; j < p.size() && empty; ++j) {
        // Compares positions, not indices, so a repeated point lying on one of the ear's own
        // corners does not block it.
        if (p[j] == a || p[j] == b || p[j] == c) continue;
        if (insideTriangle(p[j], a, b, c)) empty = false;
      }
      if (!empty) continue;
      out.push_back({a, b, c});
      p.erase(p.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not simple: keep what was found
  }
  // The last three points form the final triangle, and a three-point input arrives here directly.
  // After an early stop more than three remain, and they are left out.
  if (p.size() == 3) out.push_back(p);
  return out;
}

Collider2D::Piece polygonPiece(std::vector<Vec2> pts) {
  Collider2D::Piece pc;
  pc.kind = Collider2D::Piece::Kind::Polygon;
  pc.points = std::move(pts);
  return pc;
}

Collider2D::Piece circlePiece(Vec2 c, float r) {
  Collider2D::Piece pc;
  pc.kind = Collider2D::Piece::Kind::Circle;
  pc.center = c;
  pc.radius = r;
  return pc;
}

// Takes half sizes and returns the corners counter-clockwise from the lower left.
std::vector<Vec2> boxPoints(Vec2 center, Vec2 half) {
  return {{center.x - half.x, center.y - half.y},
          {center.x + half.x, center.y - half.y},
          {center.x + half.x, center.y + half.y},
          {center.x - half.x, center.y + half.y}};
}
}  // namespace

// Affects colliders that wake from now on; those already awake are not fitted again.
void setSpriteBoundsSource(SpriteBoundsSource source) { spriteSource() = std::move(source); }

// ---- Collider2D ----------------------------------------------------------------------------

Collider2D::Collider2D(const Collider2D& o)
    : Component(o),
      explicitSize_(o.explicitSize_),
      offset_(o.offset_),
      isTrigger_(o.isTrigger_),
      friction_(o.friction_),
      bounciness_(o.bounciness_),
      fitted_(o.fitted_) {}

Collider2D::~Collider2D() {
  if (system_) system_->removeCollider(this);
}

// Only marks the shape, so several changes in a row share one rebuild of the fixtures.
void Collider2D::shapeChanged() { dirty_ = true; }

void Collider2D::setOffset(Vec2 o) {
  offset_ = o;
  shapeChanged();
}
void Collider2D::setTrigger(bool on) {
  if (on == isTrigger_) return;
  isTrigger_ = on;
  shapeChanged();
}
// Friction and bounciness can be changed on existing fixtures, so unlike size or offset they need
// no rebuild.
void Collider2D::setFriction(float f) {
  friction_ = f;
  for (b2Fixture* fx : fixtures_) fx->SetFriction(f);
}
void Collider2D::setBounciness(float b) {
  bounciness_ = b;
  for (b2Fixture* fx : fixtures_) fx->SetRestitution(b);
}

int Collider2D::layer() const { return object().layer(); }

// Searches from this object upward. A rigid body without a live Box2D body, such as one switched
// off, is passed over and the search goes on to its parents.
Rigidbody2D* Collider2D::attachedRigidbody() const {
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* rb = t->object().get<Rigidbody2D>(); rb && rb->body_) return rb;
  return nullptr;
}

// Fits the collider to its sprite at most once, and never over a size the user chose. fitted_ is
// set before the other checks, so a missing source or sprite also uses up the try; copies inherit
// the flag and keep the original's size.
void Collider2D::awake() {
  if (fitted_ || explicitSize_) return;
  fitted_ = true;
  auto& src = spriteSource();
  if (!src) return;
  bool hasSprite = false;
  for (auto& c : object().components())
    if (dynamic_cast<const SpriteDisplay*>(c.get())) hasSprite = true;
  if (!hasSprite) return;
  if (auto r = src(object())) {
    fitToSprite(*r);
    // The fit goes through the public setters, which mark the size as the user's own; this takes
    // the mark back.
    explicitSize_ = false;
  }
}

void Collider2D::onEnable() { Physics2DSystem::get().addCollider(this); }
void Collider2D::onDisable() {
  if (system_) system_->removeCollider(this);
}
void Collider2D::onDestroy() {
  if (system_) system_->removeCollider(this);
}

// Computed from the pieces and the current transform, not from Box2D, so it needs no sync and
// leaves out Box2D's skin.
Bounds Collider2D::bounds() const {
  if (!system_) return {};
  std::vector<Piece> pieces;
  buildPieces(pieces);
  const Mat4& m = transform().localToWorld();
  // Applies the 2D part of the column-major matrix: elements 0 and 1 are the x axis, 4 and 5 the y
  // axis, 12 and 13 the translation. The lengths of the two axes give the scale.
  auto map = [&](Vec2 p) { return Vec2{m.m[0] * p.x + m.m[4] * p.y + m.m[12], m.m[1] * p.x + m.m[5] * p.y + m.m[13]}; };
  float sx = std::hypot(m.m[0], m.m[1]), sy = std::hypot(m.m[4], m.m[5]);
  bool any = false;
  Vec2 lo, hi;
  auto take = [&](Vec2 p) {
    if (!any) lo = hi = p;
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    any = true;
  };
  for (auto& pc : pieces) {
    if (pc.kind == Piece::Kind::Circle) {
      Vec2 c = map(pc.center);
      // A circle stays a circle under uneven scale and takes the larger factor: radius 0.5 at
      // scale (2, 3) becomes 1.5.
      float r = pc.radius * std::max(sx, sy);
      take(c - Vec2{r, r});
      take(c + Vec2{r, r});
    } else {
      for (Vec2 p : pc.points) take(map(p));
    }
  }
  if (!any) return {};
  Bounds b;
  // Extents are half sizes: corners (0, 0) and (4, 2) give centre (2, 1) and extents (2, 1).
  Vec2 c = (lo + hi) / 2, e = (hi - lo) / 2;
  b.center = Vec3(c.x, c.y, transform().position().z);
  b.extents = Vec3(e.x, e.y, 0);
  return b;
}

bool Collider2D::overlapPoint(Vec2 p) const {
  if (!system_) return false;
  // The sync may rebuild the fixtures, so the list must be read after it. Box2D edges and chains
  // have no inside, so an EdgeCollider2D contains no point.
  system_->sync();
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint({p.x, p.y})) return true;
  return false;
}

// ---- shapes ------------------------------------------------------------------------------

void BoxCollider2D::setSize(Vec2 s) {
  size_ = {std::fabs(s.x), std::fabs(s.y)};
  // Tells awake() to leave this size alone.
  explicitSize_ = true;
  shapeChanged();
}
void BoxCollider2D::buildPieces(std::vector<Piece>& out) const {
  out.push_back(polygonPiece(boxPoints(offset(), size_ / 2)));
}
void BoxCollider2D::fitToSprite(const Rect& r) {
  setSize({r.width, r.height});
  // The sprite's rectangle need not be centred on the object's origin, so its centre becomes the
  // offset.
  setOffset(r.center());
}

void CircleCollider2D::setRadius(float r) {
  radius_ = std::fabs(r);
  explicitSize_ = true;
  shapeChanged();
}
void CircleCollider2D::buildPieces(std::vector<Piece>& out) const { out.push_back(circlePiece(offset(), radius_)); }
void CircleCollider2D::fitToSprite(const Rect& r) {
  // Half the longer side, so the circle spans it: a 2 by 1 sprite gives radius 1.
  setRadius(std::max(r.width, r.height) / 2);
  setOffset(r.center());
}

void CapsuleCollider2D::setSize(Vec2 s) {
  size_ = {std::fabs(s.x), std::fabs(s.y)};
  explicitSize_ = true;
  shapeChanged();
}
// Does not count as choosing a size, so a later awake() may still fit the capsule and pick the
// direction itself.
void CapsuleCollider2D::setDirection(CapsuleDirection2D d) {
  direction_ = d;
  shapeChanged();
}
void CapsuleCollider2D::buildPieces(std::vector<Piece>& out) const {
  bool vertical = direction_ == CapsuleDirection2D::Vertical;
  float width = vertical ? size_.x : size_.y, length = vertical ? size_.y : size_.x;
  float r = width / 2;
  // With no straight part left, half below would be zero or negative, so a single circle stands
  // in.
  if (length <= width) {
    out.push_back(circlePiece(offset(), r));
    return;
  }
  float half = length / 2 - r;  // centre to the centre of a round end
  Vec2 axis = vertical ? Vec2{0, 1} : Vec2{1, 0};
  // A middle box plus a circle at each end. The default 0.5 by 1 upright capsule has r = 0.25 and
  // half = 0.25: a 0.5 square with circles 0.25 above and below its centre, 1 high in total.
  out.push_back(polygonPiece(boxPoints(offset(), vertical ? Vec2{r, half} : Vec2{half, r})));
  out.push_back(circlePiece(offset() + axis * half, r));
  out.push_back(circlePiece(offset() - axis * half, r));
}
void CapsuleCollider2D::fitToSprite(const Rect& r) {
  setSize({r.width, r.height});
  setDirection(r.height >= r.width ? CapsuleDirection2D::Vertical : CapsuleDirection2D::Horizontal);
  setOffset(r.center());
}

void PolygonCollider2D::setPoints(std::vector<Vec2> pts) {
  points_ = std::move(pts);
  explicitSize_ = true;
  shapeChanged();
}
void PolygonCollider2D::buildPieces(std::vector<Piece>& out) const {
  if (points_.size() < 3) return;
  std::vector<Vec2> p;
  for (Vec2 v : points_) p.push_back(v + offset());
  // Eight is Box2D's usual limit of vertices per polygon. Larger or dented outlines are cut into
  // triangles, so a convex outline of ten points becomes eight pieces.
  if (p.size() <= 8 && isConvex(p)) {
    out.push_back(polygonPiece(std::move(p)));
    return;
  }
  for (auto& tri : triangulate(std::move(p))) out.push_back(polygonPiece(std::move(tri)));
}
void PolygonCollider2D::fitToSprite(const Rect& r) {
  // The rectangle's centre goes into the points themselves; the offset is left as it was and still
  // adds to them.
  setPoints(boxPoints(r.center(), {r.width / 2, r.height / 2}));
}

void EdgeCollider2D::setPoints(std::vector<Vec2> pts) {
  points_ = std::move(pts);
  explicitSize_ = true;
  shapeChanged();
}
void EdgeCollider2D::buildPieces(std::vector<Piece>& out) const {
  if (points_.size() < 2) return;
  Piece pc;
  // Box2D has separate shapes for a single edge and a longer line. The last point is not joined to
  // the first, and fewer than two points give no piece at all.
  pc.kind = points_.size() == 2 ? Piece::Kind::Segment : Piece::Kind::Chain;
  for (Vec2 v : points_) pc.points.push_back(v + offset());
  out.push_back(std::move(pc));
}

}  // namespace pf
