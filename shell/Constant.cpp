/*
 * Fetches the store links from the settings and decides whether a tap counts, from the game
 * manager's gate and the pointer's place across the screen.
 */
#include "shell/Constant.h"

#include "platform/input/input.h"
#include "platform/io/settings.h"
#include "platform/render/camera.h"
#include "shell/GameManager.h"

bool Constant::CheckValidTapAt(float viewportX, bool inputGated) {
  if (inputGated) return false;
  return viewportX > 0.15f && viewportX < 0.85f;
}

void Constant::LoadLinks() {
  RATEUSANDROID = pf::settings().get("links.rateUsAndroid");
  RATEUSIOS = pf::settings().get("links.rateUsIos");
  MOREAPPS = pf::settings().get("links.moreApps");
}

bool Constant::CheckValidTap() {
  // Without a game manager nothing is gated; without a main camera no tap is valid.
  bool gated = GameManager::instance && GameManager::instance->disableClickOnScreen;
  pf::Camera* cam = pf::Camera::main();
  if (!cam) return false;
  pf::Vec2 p = pf::Input::mousePosition();
  return CheckValidTapAt(cam->screenToViewportPoint({p.x, p.y, 0}).x, gated);
}
