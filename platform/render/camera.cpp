/*
 * Keeps the logical screen size and safe area in file-wide state, and turns a camera's transform
 * and orthographic settings into matrices, point conversions and culling planes. Points pass from
 * world to viewport to screen and back the same way, with pixel sizes taken from the target
 * texture or else from Screen. Cameras join RenderSystem's list while enabled, and the lookups at
 * the end walk that list and skip inactive ones.
 */
#include "platform/render/camera.h"

#include <optional>

#include "platform/render/render_system.h"

namespace pf {

namespace {
int g_width = 1280, g_height = 720;
std::optional<Rect> g_safeArea;

Mat4 rotationMatrix(const Quat& q) { return Mat4::trs({}, q, Vec3::one()); }
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
void Screen::setResolution(int width, int height) {
  // Clamping to at least 1 keeps the divisions by pixel size in aspect() and
  // screenToViewportPoint() finite when a camera has no target.
  g_width = width < 1 ? 1 : width;
  g_height = height < 1 ? 1 : height;
}
Rect Screen::safeArea() {
  // With no override the area is computed on each call, so it follows later resolution changes; a
  // set area stays as it was given.
  return g_safeArea ? *g_safeArea : Rect{0, 0, static_cast<float>(g_width), static_cast<float>(g_height)};
}
void Screen::setSafeArea(Rect r) { g_safeArea = r; }
void Screen::resetSafeArea() { g_safeArea.reset(); }

void Camera::onEnable() { RenderSystem::get().add(this); }
void Camera::onDisable() {
  if (auto* s = Engine::current().system<RenderSystem>()) s->remove(this);
}

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width() : Screen::width(); }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height() : Screen::height(); }

float Camera::aspect() const {
  if (aspect_ > 0) return aspect_;
  return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

// Inverts the camera's placement directly: a point x maps to inv * (x - p), so the translation
// column is inv * (-p). The transform's scale is not used.
Mat4 Camera::worldToCameraMatrix() const {
  Quat inv = transform().rotation().inverse();
  Vec3 p = transform().position();
  Mat4 r = rotationMatrix(inv);
  Vec3 t = inv * (-p);
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  return r;
}

Mat4 Camera::projectionMatrix() const {
  Mat4 m;
  float size = orthographicSize != 0 ? orthographicSize : 1e-6f;
  float range = farClipPlane - nearClipPlane;
  if (range == 0) range = 1e-6f;
  m.at(0, 0) = 1.f / (size * aspect());
  m.at(1, 1) = 1.f / size;
  // Maps the near plane to -1 and the far plane to 1: with 0.3 and 1000, z = 0.3 gives (0.6 -
  // 1000.3) / 999.7 = -1.
  m.at(2, 2) = 2.f / range;
  m.at(2, 3) = -(farClipPlane + nearClipPlane) / range;
  return m;
}

Vec3 Camera::worldToViewportPoint(Vec3 p) const {
  Vec3 v = worldToCameraMatrix().transformPoint(p);
  float size = orthographicSize != 0 ? orthographicSize : 1e-6f;
  // With size 5 on a 720-pixel-high view, a point 2.5 above the camera's centre gets y = 0.75,
  // which is pixel 540.
  return {v.x / (size * aspect()) * 0.5f + 0.5f, v.y / size * 0.5f + 0.5f, v.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 p) const {
  Vec3 v{(p.x - 0.5f) * 2.f * orthographicSize * aspect(), (p.y - 0.5f) * 2.f * orthographicSize, p.z};
  return transform().position() + transform().rotation() * v;
}

Vec3 Camera::screenToViewportPoint(Vec3 p) const {
  return {p.x / static_cast<float>(pixelWidth()), p.y / static_cast<float>(pixelHeight()), p.z};
}

Vec3 Camera::viewportToScreenPoint(Vec3 p) const {
  return {p.x * static_cast<float>(pixelWidth()), p.y * static_cast<float>(pixelHeight()), p.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 p) const { return viewportToScreenPoint(worldToViewportPoint(p)); }
Vec3 Camera::screenToWorldPoint(Vec3 p) const { return viewportToWorldPoint(screenToViewportPoint(p)); }

Frustum Camera::frustum() const {
  Mat4 m = viewProjection();
  auto row = [&](int r) { return Vec4{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
  Vec4 w = row(3);
  Frustum f;
  for (int axis = 0; axis < 3; ++axis) {
    Vec4 r = row(axis);
    // Clip space keeps -w <= r <= w, so w + r and w - r are each non-negative inside. The planes
    // are not normalized; intersects() needs only the sign.
    f.planes[axis * 2] = {w.x + r.x, w.y + r.y, w.z + r.z, w.w + r.w};
    f.planes[axis * 2 + 1] = {w.x - r.x, w.y - r.y, w.z - r.z, w.w - r.w};
  }
  return f;
}

bool Frustum::intersects(const Bounds& b) const {
  Vec3 lo = b.min(), hi = b.max();
  for (const Vec4& p : planes) {
    // Picks the box corner furthest along the plane's normal; if even that one is behind, the
    // whole box is. A box outside near a frustum corner can still pass.
    Vec3 far{p.x >= 0 ? hi.x : lo.x, p.y >= 0 ? hi.y : lo.y, p.z >= 0 ? hi.z : lo.z};
    if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0) return false;
  }
  return true;
}

void Camera::render() { RenderSystem::get().renderCamera(*this); }

Camera* Camera::main() {
  if (!Engine::exists()) return nullptr;
  auto* s = Engine::current().system<RenderSystem>();
  if (!s) return nullptr;
  Camera* first = nullptr;
  for (Camera* c : s->cameras()) {
    if (!c->isActiveAndEnabled()) continue;
    // A tagged camera wins at once, even over an untagged one earlier in the list.
    if (c->object().compareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  if (!Engine::exists()) return out;
  if (auto* s = Engine::current().system<RenderSystem>())
    for (Camera* c : s->cameras())
      if (c->isActiveAndEnabled()) out.push_back(c);
  return out;
}

}  // namespace pf
