/*
 * Runs four independent kinds of scenery. The balloon shower spawns on a repeating timer, gives
 * each copy a random picture, face and path, and hands the burst and bird prefabs to the copy's
 * BalloonTouch. The placed balloon polls the pointer itself and pops once. Falling pictures and
 * running animals come from routines that wait between copies. The shower relies on child order in
 * its prefab: the balloon is the copy's first child, and the face is the balloon's first child.
 */
#include "fun/Decorations.h"

#include <algorithm>

#include "fun/BalloonGame.h"
#include "platform/anim/animator.h"
#include "platform/audio/source.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/render/renderer.h"
#include "shell/Movers.h"
#include "shell/TouchBehaviours.h"

// ---- BalloonGameDefault ----

void BalloonGameDefault::start() {
  // The counter is static, so it is shared by the showers and outlives them; each start puts it
  // back to 1.
  layerOrder = 1;
  allAudio = object().getAll<pf::AudioSource>();
  invokeRepeating(&BalloonGameDefault::GenerateRandomBalloon, 0.01f, repeatRate);
  if (selfStopTimer > 0) startRoutine(SelfStop());
}

pf::Routine BalloonGameDefault::SelfStop() {
  co_await pf::WaitForSeconds(selfStopTimer);
  // Ends the repeating spawn; balloons already out keep going until their own timed destroy.
  cancelInvoke();
}

void BalloonGameDefault::GenerateRandomBalloon() {
  if (!balloonPrefab || balloonSprites.empty()) return;
  pf::World& w = object().world();
  float x = pf::rnd::range(-7.5f, 7.6f);
  pf::Object* copy = w.instantiate(*balloonPrefab, {x, -7.5f, 0}, pf::Quat::identity(), &transform());
  copy->transform().setLocalScale(balloonSize);
  if (copy->transform().childCount() == 0) return;
  balloon = &copy->transform().child(0)->object();
  const int count = static_cast<int>(balloonSprites.size());
  int a = pf::rnd::range(0, count);
  if (auto* body = balloon->get<pf::SpriteRenderer>()) {
    body->sprite = balloonSprites[static_cast<size_t>(a)];
    body->setSortingOrder(layerOrder);
  }
  // The face is drawn one order above its body, so a balloon takes two orders. Bodies get 1, 3, 5,
  // 7, 9, 11 and faces 2, 4, 6, 8, 10, 12; once a face has had 12, the count returns to 1.
  layerOrder += 1;
  if (auto* anim = balloon->get<pf::Animator>()) anim->setInteger("index", pf::rnd::range(0, 4));
  if (auto* mover = balloon->get<MoveObject>()) {
    mover->newPosition = pf::Vec3{pf::rnd::range(-6.f, 6.1f), 9, 0};
    mover->speed = pf::rnd::range(1.4f, 3.5f);
  }
  int b = pf::rnd::range(0, 3);
  // Has to come after the step of layerOrder, which it uses for the face, and before charName is
  // copied to the touch handler below, since it sets that name.
  CreateFaceBalloon();
  if (layerOrder >= 12)
    layerOrder = 1;
  else
    layerOrder += 1;
  if (auto* touch = balloon->get<BalloonTouch>()) {
    touch->charName = charName;
    // The last blast is kept for the last balloon picture; the others draw from the rest. With
    // four blasts the draw is from 0 to 2, and with a single blast the max keeps the range valid,
    // so index 0 serves them all.
    const int blasts = static_cast<int>(blastPrefabs.size());
    if (blasts > 0)
      touch->blastPrefab = a == count - 1 ? blastPrefabs.back()
                                          : blastPrefabs[static_cast<size_t>(pf::rnd::range(0, std::max(1, blasts - 1)))];
    const int birds = static_cast<int>(birdPrefabs.size());
    touch->otherPrefab = nullptr;
    // Picture 10 gets the last bird. Another picture gets one of the other birds when b is 0 and
    // the second draw is 1, a chance of 1/3 times 1/2, or one in six; otherwise otherPrefab stays
    // null.
    if (birds > 0) {
      if (a == 10)
        touch->otherPrefab = birdPrefabs.back();
      else if (b == 0 && pf::rnd::range(0, 2) == 1)
        touch->otherPrefab = birdPrefabs[static_cast<size_t>(pf::rnd::range(0, std::max(1, birds - 1)))];
    }
  }
  w.destroy(copy, destroyTime);
}

void BalloonGameDefault::CreateFaceBalloon() {
  charName = "00";
  if (!balloon || balloonFaces.empty() || balloon->transform().childCount() == 0) return;
  auto* face = balloon->transform().child(0)->object().get<pf::SpriteRenderer>();
  if (!face) return;
  face->sprite = balloonFaces[static_cast<size_t>(pf::rnd::range(0, static_cast<int>(balloonFaces.size())))];
  face->setSortingOrder(layerOrder);
  // About half the faces are turned round the upright axis, which shows them mirrored.
  if (pf::rnd::range(0, 2) == 0) face->transform().setLocalEulerAngles({0, 180, 0});
}

float BalloonGameDefault::GetSize() {
  balloonSize = {1, 1, 1};
  return 1.1f;
}

// ---- TouchBalloon ----

TouchBalloon::TouchBalloon() {
  // Copies the first ten shared colours, so blastColors() must hold at least ten.
  const auto& all = fun::blastColors();
  blastColor.assign(all.begin(), all.begin() + 10);
}

void TouchBalloon::start() { platform = pf::app::platform(); }

void TouchBalloon::update() {
  if (blasted) return;
  if (platform == pf::RuntimePlatform::Android || platform == pf::RuntimePlatform::IPhonePlayer) {
    const auto& touches = pf::Input::touches();
    // A finger counts in the frame it lands, and just the first one is read; a held or dragged
    // finger does not pop the balloon.
    if (!touches.empty() && touches[0].phase == pf::TouchPhase::Began) checkTouch(touches[0].position);
  } else if (platform == pf::RuntimePlatform::WindowsEditor) {
    if (pf::Input::getMouseButtonDown(0)) checkTouch(pf::Input::mousePosition());
  }
}

void TouchBalloon::checkTouch(pf::Vec2 screenPoint) {
  pf::Vec3 p = pf::Input::screenToWorld(screenPoint);
  pf::Collider2D* found = pf::Physics2D::overlapPoint({p.x, p.y});
  // The collider found at the point must sit on this very object; a hit on another object, even a
  // child, leaves the balloon whole.
  if (!found || &found->object() != &object()) return;
  pf::log::debug("on touch works");
  blasted = true;
  PlayAudio();
  RemoveBalloon();
  if (balloonBlastPrefab) {
    pf::Object* blast = object().world().instantiate(*balloonBlastPrefab, {p.x, p.y, 0}, pf::Quat::identity());
    // An index outside the palette takes the nearest end: with ten colours, 12 becomes 9 and -1
    // becomes 0.
    int i = std::clamp(balloonIndex, 0, static_cast<int>(blastColor.size()) - 1);
    fun::tintBlast(*blast, blastColor[static_cast<size_t>(i)]);
  }
}

void TouchBalloon::PlayAudio() {
  if (auto* a = object().get<pf::AudioSource>()) a->play();
}

// Hides the balloon instead of destroying it, so the object stays active and its audio source can
// finish the pop.
void TouchBalloon::RemoveBalloon() {
  if (transform().childCount() > 0) transform().child(0)->object().setActive(false);
  if (auto* r = object().get<pf::SpriteRenderer>()) r->setEnabled(false);
}

// ---- FallingObjects ----

void FallingObjects::start() {
  // With a time of zero or less nothing falls until LetStart is called.
  if (selfStopTime > 0) startRoutine(SelfStartAndStop());
}

void FallingObjects::LetStart() {
  keepFalling = true;
  startFalling();
}

void FallingObjects::StopFalling() { keepFalling = false; }

void FallingObjects::startFalling() {
  if (falling_) return;
  falling_ = true;
  startRoutine(StartFalling());
}

pf::Routine FallingObjects::SelfStartAndStop() {
  keepFalling = true;
  startFalling();
  co_await pf::WaitForSeconds(selfStopTime);
  keepFalling = false;
}

// Each turn spawns, waits and then counts. With the default delay of 0.5 s and a count from zero,
// the twentieth picture appears at 9.5 s and the routine ends at 10 s. A turn without a prefab
// still waits and counts, so the loop ends either way.
pf::Routine FallingObjects::StartFalling() {
  wantFallingObectsNo = 20;
  pf::World& w = object().world();
  while (fallingObectsNo < wantFallingObectsNo) {
    if (objectPrefab) {
      pf::Object* copy = w.instantiate(*objectPrefab, {pf::rnd::range(maxLeft, maxRight), startPositionY, 0},
                                       pf::Quat::identity(), &transform());
      if (auto* r = copy->getInChildren<pf::SpriteRenderer>(true)) {
        if (!allSprites.empty())
          r->sprite = allSprites[static_cast<size_t>(pf::rnd::range(0, static_cast<int>(allSprites.size())))];
        r->setSortingOrder(layerIndex);
      }
      if (auto* mover = copy->get<MoveObject>()) {
        mover->newPosition = pf::Vec3{pf::rnd::range(maxLeft, maxRight), endPositionY, 0};
        mover->speed = pf::rnd::range(2.f, 4.5f);
      }
      if (auto* turn = copy->get<RotateObject>()) turn->speed = pf::rnd::range(0.7f, 2.5f);
    }
    co_await pf::WaitForSeconds(delaySpeed);
    fallingObectsNo += 1;
  }
  falling_ = false;
}

// ---- RunningAnimals ----

void RunningAnimals::start() { startRoutine(GenerateAnimals()); }

pf::Routine RunningAnimals::GenerateAnimals() {
  for (;;) {
    // The wait stands before the check for an empty list, so the continue below cannot spin
    // without giving up the frame.
    co_await pf::WaitForSeconds(14.f);
    if (animalPrefabs.empty()) continue;
    auto& t = animalPrefabs[static_cast<size_t>(pf::rnd::range(0, static_cast<int>(animalPrefabs.size())))];
    if (t) object().world().instantiate(*t, &transform());
  }
}
