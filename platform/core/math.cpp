/*
 * Implements the larger operations of the vector, quaternion, matrix, colour and bounds types.
 * Angles are taken and returned in degrees and turned into radians only around the trigonometric
 * calls. Rotations are built by angleAxis() and combined by the quaternion product, where the
 * right-hand factor acts first; matrices follow the same order. Many functions test for tiny
 * lengths or clamp a cosine first, because rounding could otherwise lead to a division by zero or
 * a NaN.
 */
#include "math.h"

#include <cctype>
#include <cstring>
#include <string>

namespace pf {

Vec3 Vec3::moveTowards(Vec3 from, Vec3 to, float maxStep) {
  Vec3 d = to - from;
  float len = d.length();
  // The second test matters when maxStep is negative: it prevents a division by zero for points
  // that coincide.
  if (len <= maxStep || len < 1e-12f) return to;
  return from + d / len * maxStep;
}

// Turns a's direction toward b's within their common plane and blends the lengths separately. From
// (1, 0, 0) to (0, 3, 0) at t = 0.5 the turn is 45 degrees and the length 2, giving about (1.41,
// 1.41, 0).
Vec3 Vec3::slerp(Vec3 a, Vec3 b, float t) {
  t = math::clamp01(t);
  float la = a.length(), lb = b.length();
  // A zero vector has no direction to turn, so this falls back to a straight blend.
  if (la < 1e-6f || lb < 1e-6f) return lerp(a, b, t);
  Vec3 na = a / la, nb = b / lb;
  float d = math::clamp(dot(na, nb), -1.f, 1.f);
  float theta = std::acos(d) * t;
  // The part of nb perpendicular to na; with na it spans the plane of the turn.
  Vec3 rel = nb - na * d;
  if (rel.length() < 1e-6f) {
    // Opposite or equal directions: any perpendicular axis will do.
    rel = std::fabs(na.x) < 0.9f ? cross(na, {1, 0, 0}) : cross(na, {0, 1, 0});
    // Equal directions need only the length blend; opposite ones go on to sweep a half circle
    // through the chosen perpendicular.
    if (d > 0) return na * math::lerpUnclamped(la, lb, t);
  }
  rel = rel.normalized();
  Vec3 dir = na * std::cos(theta) + rel * std::sin(theta);
  return dir * math::lerpUnclamped(la, lb, t);
}

Quat Quat::euler(Vec3 e) {
  // Applied z, then x, then y: q = qy * qx * qz.
  Quat qx = angleAxis(e.x, {1, 0, 0});
  Quat qy = angleAxis(e.y, {0, 1, 0});
  Quat qz = angleAxis(e.z, {0, 0, 1});
  return qy * qx * qz;
}

Quat Quat::angleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.normalized();
  // A quaternion stores half the angle, because rotating a vector applies it twice, once on each
  // side.
  float h = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

// fmod keeps the sign, so -90 becomes 270. Values within 1e-4 of 360 become 0, so a tiny negative
// rounding error does not read as a full turn.
static float wrap360(float a) {
  a = std::fmod(a, 360.f);
  if (a < 0) a += 360.f;
  if (a >= 360.f - 1e-4f) a = 0;
  return a;
}

Vec3 Quat::eulerAngles() const {
  // Inverse of euler(): rotation matrix R = Ry * Rx * Rz.
  Quat q = normalized();
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  // m12 = 2(yz - wx) is -sin(x).
  float m12 = 2 * (yz - wx);
  float sx = math::clamp(-m12, -1.f, 1.f);
  float x = std::asin(sx);
  float y, z;
  // Away from the poles cos(x) is positive and cancels inside each atan2, leaving y and z.
  if (std::fabs(sx) < 0.99999f) {
    float m02 = 2 * (xz + wy), m22 = 1 - 2 * (xx + yy);
    float m10 = 2 * (xy + wz), m11 = 1 - 2 * (xx + zz);
    y = std::atan2(m02, m22);
    z = std::atan2(m10, m11);
  } else {
    // With x at 90 or -90 degrees, y and z turn about the same axis, so z is set to 0 and y
    // carries the whole turn.
    float m01 = 2 * (xy - wz), m00 = 1 - 2 * (yy + zz);
    y = std::atan2(-(2 * (xz - wy)), m00);
    (void)m01;
    z = 0;
  }
  return {wrap360(x * kRad2Deg), wrap360(y * kRad2Deg), wrap360(z * kRad2Deg)};
}

// The result applies o first, then this rotation, so the order of the factors matters.
Quat Quat::operator*(const Quat& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Expands q * v * inverse(q) into two cross products; this holds only for a unit quaternion.
Vec3 Quat::operator*(Vec3 v) const {
  Vec3 u{x, y, z};
  Vec3 t = Vec3::cross(u, v) * 2.f;
  return v + t * w + Vec3::cross(u, t);
}

Quat Quat::normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  // A quaternion too short to normalize becomes the identity.
  if (l < 1e-12f) return {};
  return {x / l, y / l, z / l, w / l};
}

float Quat::angle(const Quat& a, const Quat& b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped. For a 90 degree
  // difference d is about 0.707, and twice its arc cosine gives 90.
  float d = std::fabs(dot(a.normalized(), b.normalized()));
  return d > 0.9999999f ? 0.f : 2.f * std::acos(math::clamp(d, 0.f, 1.f)) * kRad2Deg;
}

Quat Quat::slerp(const Quat& a, const Quat& b0, float t) {
  t = math::clamp01(t);
  Quat b = b0;
  float d = dot(a, b);
  // Negating b keeps its rotation but makes the blend take the shorter way round.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // For nearly equal rotations sin(th) is close to zero, so a normalized straight blend replaces
  // the division.
  if (d > 0.9995f) {
    Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return r.normalized();
  }
  float th = std::acos(d), s = std::sin(th);
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

Quat Quat::rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  float ang = angle(from, to);
  if (ang < 1e-5f) return to;
  // With 90 degrees between them and a limit of 30, t is 1/3; the cap at 1 prevents overshooting.
  return slerp(from, to, std::min(1.f, maxDegrees / ang));
}

// Scaling multiplies the columns of the rotation, so a point is scaled first, then rotated, then
// moved. q must have unit length.
Mat4 Mat4::trs(Vec3 t, const Quat& q, Vec3 s) {
  Mat4 r;
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  float m[3][3] = {{1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy)},
                   {2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx)},
                   {2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy)}};
  float sc[3] = {s.x, s.y, s.z};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) r.at(row, col) = m[row][col] * sc[col];
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  r.at(3, 0) = r.at(3, 1) = r.at(3, 2) = 0;
  r.at(3, 3) = 1;
  return r;
}

// Maps the box to -1..1 on each axis. With l = 0 and r = 800, x = 0 gives -1 and x = 800 gives 1;
// z = -n gives -1 and z = -f gives 1.
Mat4 Mat4::ortho(float l, float r, float b, float t, float n, float f) {
  Mat4 m;
  m.at(0, 0) = 2 / (r - l);
  m.at(1, 1) = 2 / (t - b);
  m.at(2, 2) = -2 / (f - n);
  m.at(0, 3) = -(r + l) / (r - l);
  m.at(1, 3) = -(t + b) / (t - b);
  m.at(2, 3) = -(f + n) / (f - n);
  return m;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, col);
      r.at(row, col) = s;
    }
  return r;
}

// Ignores the bottom row and does no perspective divide, so it suits affine matrices such as those
// from trs() and ortho().
Vec3 Mat4::transformPoint(Vec3 p) const {
  return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
          at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
          at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// Leaves out the translation column, as directions and offsets do not move with the origin.
Vec3 Mat4::transformVector(Vec3 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Color::Color(const Color32& c) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}

// The tolerance is far below one 8-bit step: a difference of 1/255 in one channel squares to about
// 1.5e-5, which is unequal.
bool Color::operator==(const Color& o) const {
  float dr = r - o.r, dg = g - o.g, db = b - o.b, da = a - o.a;
  return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

Color Color::lerp(const Color& x, const Color& y, float t) {
  t = math::clamp01(t);
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

static uint8_t toByte(float v) {
  // Halves go to the even neighbour (the FPU's default rounding mode).
  float s = math::clamp01(v) * 255.f;
  return static_cast<uint8_t>(std::nearbyint(s));
}

Color32::Color32(const Color& c) : r(toByte(c.r)), g(toByte(c.g)), b(toByte(c.b)), a(toByte(c.a)) {}

namespace {
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool parseHtmlColor(const char* text, Color& out) {
  if (!text) return false;
  std::string s(text);
  if (!s.empty() && s[0] == '#') {
    std::string h = s.substr(1);
    for (char c : h)
      if (hexDigit(c) < 0) return false;
    // Alpha stays 255 when the text gives no alpha digits.
    uint8_t ch[4] = {0, 0, 0, 255};
    if (h.size() == 3 || h.size() == 4) {
      // Multiplying by 17 doubles the digit: "#f80" gives 255, 136, 0, the same as "#ff8800".
      for (size_t i = 0; i < h.size(); ++i) ch[i] = static_cast<uint8_t>(hexDigit(h[i]) * 17);
    } else if (h.size() == 6 || h.size() == 8) {
      for (size_t i = 0; i < h.size() / 2; ++i)
        ch[i] = static_cast<uint8_t>(hexDigit(h[2 * i]) * 16 + hexDigit(h[2 * i + 1]));
    } else {
      return false;
    }
    out = Color(Color32{ch[0], ch[1], ch[2], ch[3]});
    return true;
  }
  struct Named {
    const char* name;
    Color32 c;
  };
  static const Named kNames[] = {
      {"red", {255, 0, 0}},       {"cyan", {0, 255, 255}},     {"blue", {0, 0, 255}},
      {"darkblue", {0, 0, 160}},  {"lightblue", {173, 216, 230}}, {"purple", {128, 0, 128}},
      {"yellow", {255, 255, 0}},  {"lime", {0, 255, 0}},       {"fuchsia", {255, 0, 255}},
      {"magenta", {255, 0, 255}}, {"white", {255, 255, 255}},  {"silver", {192, 192, 192}},
      {"grey", {128, 128, 128}},  {"gray", {128, 128, 128}},   {"black", {0, 0, 0}},
      {"orange", {255, 165, 0}},  {"brown", {165, 42, 42}},    {"maroon", {128, 0, 0}},
      {"green", {0, 128, 0}},     {"olive", {128, 128, 0}},    {"navy", {0, 0, 128}},
      {"teal", {0, 128, 128}},    {"aqua", {0, 255, 255}},     {"pink", {255, 192, 203}},
      {"clear", {0, 0, 0, 0}},
  };
  std::string lower;
  // The cast is needed because tolower is undefined for negative char values other than EOF.
  for (char c : s) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (auto& n : kNames)
    if (lower == n.name) {
      out = Color(n.c);
      return true;
    }
  return false;
}

// Grows the existing box, so a default one keeps the origin inside. Centre 0 and extents 1 with
// the point (3, 0, 0) give x from -1 to 3: centre 1, extent 2.
void Bounds::encapsulate(Vec3 p) {
  Vec3 lo = min(), hi = max();
  lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
  hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  center = (lo + hi) * 0.5f;
  extents = (hi - lo) * 0.5f;
}

namespace math {
float deltaAngle(float a, float b) {
  // From 10 to 350, repeat() gives 340 and the wrap makes it -20; from 350 to 10 it gives 20.
  float d = repeat(b - a, 360.f);
  if (d > 180.f) d -= 360.f;
  return d;
}
float angleBetween(Vec2 a, Vec2 b) {
  float den = std::sqrt(a.sqrLength() * b.sqrLength());
  // A vector of near-zero length has no angle, so the result is 0.
  if (den < 1e-15f) return 0;
  return std::acos(clamp(Vec2::dot(a, b) / den, -1.f, 1.f)) * kRad2Deg;
}
}  // namespace math

}  // namespace pf
