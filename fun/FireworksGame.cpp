/*
 * Launches a rocket every 1.5 s and lets a click burst it. GenerateRockets copies the prefab,
 * gives it a random path, picture and colour, and passes the matching blast to the copy's
 * RocketController. FireWorkBlast later hides the rocket and puts that blast in its place, under
 * the holder reached through the static instance. Rocket, glow and trail are found by child index,
 * so the prefab's child order matters.
 */
#include "fun/FireworksGame.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/render/renderer.h"
#include "shell/Movers.h"

namespace {
// The trail is the rocket's second child, after the glow; a rocket with fewer children simply has
// no trail to colour.
pf::ParticleSystem* trailOf(pf::Object& rocket) {
  if (rocket.transform().childCount() < 2) return nullptr;
  return rocket.transform().child(1)->object().get<pf::ParticleSystem>();
}
}  // namespace

void FireworksGame::awake() { instance = this; }

void FireworksGame::start() {
  layerOrder = 1;
  invokeRepeating(&FireworksGame::GenerateRockets, 0.25f, 1.5f);
}

void FireworksGame::GenerateRockets() {
  if (!rocketPrefab || rocketSprites.empty()) return;
  pf::World& w = object().world();
  float x = pf::rnd::range(-8.f, 7.9f);
  float tx = pf::rnd::range(-6.5f, 6.6f);
  const pf::Vec3 from{x, -7.5f, 0}, to{tx, 9, 0};
  pf::Object* copy = w.instantiate(*rocketPrefab, from, pf::Quat::identity(), &transform());
  // Its up axis points along the path.
  float degrees = std::atan2(to.y - from.y, to.x - from.x) * 180.f / 3.14159265f - 90.f;
  // atan2 measures from the x axis while the picture points up, hence the 90 degrees taken off. A
  // path straight up gives 0; one from x -8 to x 6.5 gives about -41, a lean to the right.
  copy->transform().setEulerAngles({0, 0, degrees});
  if (copy->transform().childCount() == 0) return;
  rocket = &copy->transform().child(0)->object();

  int a = pf::rnd::range(0, static_cast<int>(rocketSprites.size()));
  if (auto* r = rocket->get<pf::SpriteRenderer>()) {
    r->sprite = rocketSprites[static_cast<size_t>(a)];
    r->setSortingOrder(layerOrder);
  }
  // Glow, trail and body take three neighbouring orders, so the body covers its own fire: the
  // first rocket uses -1, 0 and 1, the next 0, 1 and 2.
  if (rocket->transform().childCount() > 0)
    if (auto* glow = rocket->transform().child(0)->object().get<pf::SpriteRenderer>())
      glow->setSortingOrder(layerOrder - 2);
  pf::ParticleSystem* trail = trailOf(*rocket);
  auto* controller = rocket->get<RocketController>();
  // The special rocket gets no blastColor, because its burst is tinted white through isSpecial.
  if (a == kSpecialRocket) {
    if (trail) trail->startColor = pf::ColorRange(gradient);
    rocket->transform().setLocalScale({1.7f, 1.7f, 1});
    if (trail) trail->transform().setLocalScale({0.9f, 0.9f, 0.6f});
    if (controller) {
      controller->blastPrefab = specialBlast;
      controller->isSpecial = true;
    }
  } else {
    pf::Color c;
    // A missing or unreadable colour entry leaves the prefab's trail colour and blastColor as they
    // were.
    if (static_cast<size_t>(a) < trailColors.size() && pf::parseHtmlColor(trailColors[static_cast<size_t>(a)].c_str(), c)) {
      if (trail) trail->startColor = pf::ColorRange(c);
      if (controller) controller->blastColor = c;
    }
    if (controller) {
      if (!fireworks.empty())
        controller->blastPrefab = fireworks[static_cast<size_t>(pf::rnd::range(0, static_cast<int>(fireworks.size())))];
      controller->isSpecial = false;
    }
  }
  if (trail) trail->setSortingOrder(layerOrder - 1);
  layerOrder += 1;
  if (auto* mover = rocket->get<MoveObject>()) {
    mover->newPosition = to;
    mover->speed = pf::rnd::range(1.4f, 3.5f);
    mover->StartAgain();
  }
  // The timer is on the root, so the rocket goes with its glow and trail, tapped or not.
  w.destroy(copy, destroyTime);
}

void RocketController::start() {
  stopAtYPoint = pf::rnd::range(-2.f, 3.f);
  moveObj = object().get<MoveObject>();
}

void RocketController::onPointerClick(const pf::PointerEventData&) { FireWorkBlast(); }

void RocketController::FireWorkBlast() {
  // The collider goes off at once, but a click already under way in this frame must not burst twice.
  if (burst_) return;
  burst_ = true;
  if (auto* r = object().get<pf::SpriteRenderer>()) r->setEnabled(false);
  if (auto* box = object().get<pf::BoxCollider2D>()) box->setEnabled(false);
  for (int i = 0; i < 2 && i < transform().childCount(); ++i) transform().child(i)->object().setActive(false);
  pf::World& w = object().world();
  if (blastPrefab) {
    pf::Transform* holder =
        FireworksGame::instance && FireworksGame::instance->fireworksHolder ? &FireworksGame::instance->fireworksHolder->transform()
                                                                            : nullptr;
    // The blast hangs under the holder or at the top level, never under the rocket, so the
    // rocket's timed destroy cannot cut it short.
    pf::Object* blast = w.instantiate(*blastPrefab, transform().position(), transform().rotation(), holder);
    if (auto* ps = blast->get<pf::ParticleSystem>()) ps->startColor = pf::ColorRange(isSpecial ? pf::Color::white() : blastColor);
    w.destroy(blast, 8);
  }
  // The rocket is hidden, not destroyed; this lets it travel on even if it was tapped while
  // paused.
  if (moveObj) moveObj->isMoving = true;
}

pf::Routine RocketController::PauseRocket() {
  // A moving rocket seldom stands exactly at the chosen height when checked, so a band counts: a
  // stop at 1 is met between 0.9 and 1.1.
  co_await pf::WaitUntil([this] {
    float y = transform().position().y;
    return y > stopAtYPoint - tolerance && y < stopAtYPoint + tolerance;
  });
  pf::log::debug("Rocket Paused");
  if (moveObj) moveObj->isMoving = false;
  co_await pf::WaitForSeconds(pf::rnd::range(1.f, 1.5f));
  if (moveObj) moveObj->isMoving = true;
}
