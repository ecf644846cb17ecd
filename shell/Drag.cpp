/*
 * Lets an object follow the pointer and glide home when it is let go. Pressing stores the camera
 * distance and the grab offset that dragging then uses; releasing plays a short shake, whose end
 * sets isMoving, and update does the moving. Once isDropped is set, the object no longer follows
 * the pointer or moves home.
 */
#include "shell/Drag.h"

#include <cmath>

#include "platform/anim/tween.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"

void Drag::awake() {
  // Margins in pixels: a screen 1200 wide keeps the pointer 216 from either side.
  clampWidth = static_cast<float>((pf::Screen::width() / 100) * 18);
  clampHeight = static_cast<float>((pf::Screen::height() / 100) * 10);
  defaultPosition = transform().position();
}

void Drag::setOwnColliderEnabled(bool on) {
  if (auto* box = getComponent<pf::BoxCollider2D>()) box->setEnabled(on);
}

void Drag::onMouseDown() {
  if (isDropped) return;
  isDragged = true;
  isMoving = false;
  pf::Camera* cam = pf::Camera::main();
  zDistanceToCamera = std::fabs(transform().position().z - (cam ? cam->transform().position().z : 0.f));
  pf::Vec2 m = pf::Input::mousePosition();
  pf::Vec3 pointer = cam ? cam->screenToWorldPoint({m.x, m.y, zDistanceToCamera}) : pf::Vec3{};
  // Keeps the grabbed point under the pointer, so the object does not jump to centre itself there.
  offsetToMouse = transform().position() - pointer;
  setOwnColliderEnabled(false);
}

void Drag::onMouseDrag() {
  if (isDropped) return;
  isDragged = true;
  transform().setPosition(ClampToWindow());
}

pf::Vec3 Drag::ClampToWindow() const {
  pf::Vec2 m = pf::Input::mousePosition();
  float w = static_cast<float>(pf::Screen::width());
  float h = static_cast<float>(pf::Screen::height());
  float x = m.x < clampWidth ? clampWidth : (m.x > w - clampWidth ? w - clampWidth : m.x);
  // The top margin is 1.2 times clampHeight: on a screen 1000 high that is 120, so y stops at 880.
  float yLo = clampHeight * yMinSetValue, yHi = h - 1.2f * clampHeight;
  float y = m.y < yLo ? yLo : (m.y > yHi ? yHi : m.y);
  pf::Camera* cam = pf::Camera::main();
  pf::Vec3 world = cam ? cam->screenToWorldPoint({x, y, zDistanceToCamera}) : pf::Vec3{};
  return world + offsetToMouse;
}

void Drag::onMouseUp() {
  isDragged = false;
  if (isDropped) return;
  offsetToMouse = pf::Vec3::zero();
  float x = transform().position().x;
  // The shake outlasts this call and the object may be gone when it ends, so the callback tests
  // the reference first.
  pf::Ref<Drag> self(this);
  pf::tween::moveX(transform(), x + 0.4f, 0.1f);
  pf::tween::moveX(transform(), x - 0.4f, 0.2f).setDelay(0.1f);
  pf::tween::moveX(transform(), x, 0.1f).setDelay(0.2f).onComplete([self] {
    if (self) self->isMoving = true;
  });
}

void Drag::update() {
  if (isDropped) {
    isMoving = false;
    return;
  }
  if (!isMoving) return;
  float dt = pf::Engine::current().clock().deltaTime();
  pf::Vec3 p = pf::Vec3::moveTowards(transform().position(), defaultPosition, speed * dt);
  transform().setPosition(p);
  // Squared length, so this means within 0.00001 units of home. Only here does the collider
  // switched off by the press come back on.
  if ((p - defaultPosition).sqrLength() < 1e-10f) {
    setOwnColliderEnabled(true);
    isMoving = false;
  }
}

void Drag::onApplicationPause(bool paused) {
  if (paused) {
    isGamePause = true;
  } else if (isGamePause) {
    isDragged = false;
  }
}
