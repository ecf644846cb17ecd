/*
 * Drives the race from course layout to restart. The manager lays out a whole course, then moves
 * helicopter and camera each frame, while the helicopter's contact handlers stop and resume that
 * movement through the manager's cameraNotMove. Hitting the wall sets endGameTapOff and starts a
 * chain of tweens and routines that ends in RepeatGame; update then glides the camera into place,
 * lays the next course and accepts taps again.
 */
#include "vehicle/SkyRace.h"

#include "platform/anim/tween.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "vehicle/VehicleCommon.h"

using vehicle::playSfx;

namespace {
// candyList must hold the three candies first and the obstacles from index 3 on, as the random
// draws split the list there.
constexpr int kCandyKinds = 3;
constexpr float kGlideEnd = 3.1f;
// Distance per update call, not per second: from x = 0 the camera passes 3.1 after 26 steps, at
// 3.12.
constexpr float kGlideStep = 0.12f;
const pf::Vec3 kHandAt{3, 0, 0};

SkyRaceManager* manager() { return SkyRaceManager::instance.get(); }
pf::World& world() { return pf::Engine::current().world(); }

void moveX(pf::Transform& t, float x) {
  pf::Vec3 p = t.position();
  t.setPosition({x, p.y, p.z});
}
}  // namespace

// ---- SkyRaceManager ------------------------------------------------------------------------

void SkyRaceManager::awake() { instance = this; }

void SkyRaceManager::onDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void SkyRaceManager::start() { startRoutine(SceneStart()); }

float SkyRaceManager::laneY(int lane) const {
  if (lane < 0 || lane >= static_cast<int>(layerList.size()) || !layerList[static_cast<size_t>(lane)]) return 0;
  return layerList[static_cast<size_t>(lane)]->position().y;
}

void SkyRaceManager::showHand() {
  if (!hand) return;
  tempHand = object().world().instantiate(*hand, kHandAt, pf::Quat::identity());
  ++handMankeCount;
}

pf::Routine SkyRaceManager::SceneStart() {
  vehicle::playTrack(vehicle::kVehicleTrack);
  co_await pf::WaitForSecondsRealtime(2);
  // Taps are off while the helicopter flies to its lane; the next tap after that clears
  // cameraNotMove in update and so starts the run.
  endGameTapOff = true;
  if (helicopter) {
    pf::Ref<SkyRaceManager> self(this);
    pf::tween::moveY(helicopter->transform(), laneY(pf::rnd::range(0, 2)), 2)
        .setTarget(&helicopter->transform())
        .onComplete([self] {
          if (!self) return;
          self->showHand();
          self->endGameTapOff = false;
        });
  }
  playSfx(helicopterAudio, true, false, 0);
  GenarateCandy();
  vehicle::logSceneView();
}

pf::Object* SkyRaceManager::make(int entry, pf::Vec3 at) {
  if (entry < 0 || entry >= static_cast<int>(candyList.size()) || !candyList[static_cast<size_t>(entry)])
    return nullptr;
  pf::Object* o = object().world().instantiate(*candyList[static_cast<size_t>(entry)], at, pf::Quat::identity());
  tempCandyList.emplace_back(o);
  return o;
}

// Lays a whole course at once. With an interval of 20, steps 7 and 14 put one obstacle on lane 0,
// steps 10 and 20 one on lane 1, and the other 16 a candy on both, 36 objects in all. An interval
// of zero skips the loop, and with it the modulo by zero.
void SkyRaceManager::GenarateCandy() {
  candyCreateCount = 1;
  if (layerList.size() < 2 || !layerList[0] || !layerList[1]) return;
  candyPos1 = layerList[0]->position();
  candyPos2 = layerList[1]->position();
  const int count = static_cast<int>(candyList.size());
  for (; candyCreateCount <= candyInterval; ++candyCreateCount) {
    const int n = candyCreateCount;
    // True at the last step alone, so a course gets one wall. candyPos2 has not moved on yet, so
    // the wall stands 3 past the place of step 19.
    if (n % candyInterval == 0 && helicopterStopWall)
      object().world().instantiate(*helicopterStopWall, candyPos2 + pf::Vec3{3, 0, 0}, pf::Quat::identity());
    // The lanes advance by separate draws, 10 to 19 and 15 to 19, on obstacle steps too, which
    // leaves a gap in the lane without the obstacle.
    candyPos1.x += static_cast<float>(pf::rnd::range(10, 20));
    candyPos2.x += static_cast<float>(pf::rnd::range(15, 20));
    if (n % 7 == 0) {
      if (count > kCandyKinds) make(pf::rnd::range(kCandyKinds, count), candyPos1);
    } else if (n % 10 == 0) {
      if (count > kCandyKinds) make(pf::rnd::range(kCandyKinds, count), candyPos2);
    } else {
      make(pf::rnd::range(0, kCandyKinds), candyPos1);
      make(pf::rnd::range(0, kCandyKinds), candyPos2);
    }
  }
}

void SkyRaceManager::DestroyAllCandy() {
  for (auto& c : tempCandyList)
    if (c) object().world().destroy(c.get());
}

// Puts helicopter and camera back at x = 0, then sets onlyCameraMove so that update glides the
// camera ahead. cameraNotMove must still be true from HitWall, since update glides only in that
// case.
void SkyRaceManager::RepeatGame() {
  tempCandyList.clear();
  candyPointCount = 0;
  if (helicopter) moveX(helicopter->transform(), 0);
  if (mainCamera) moveX(mainCamera->transform(), 0);
  if (!helicopter) return;
  pf::Ref<SkyRaceManager> self(this);
  pf::tween::moveY(helicopter->transform(), laneY(pf::rnd::range(0, 2)), 2)
      .setTarget(&helicopter->transform())
      .onComplete([self] {
        if (!self) return;
        self->candyCreateCount = 0;
        self->onlyCameraMove = true;
      });
}

void SkyRaceManager::update() {
  // While the menu is open this method moves nothing and ignores taps; tweens and routines are not
  // held by this return.
  if (allgamepop && allgamepop->activeInHierarchy()) return;
  if (!cameraNotMove) {
    if (helicopter) moveX(helicopter->transform(), helicopter->transform().position().x + helicopterSpeed);
    if (mainCamera) moveX(mainCamera->transform(), mainCamera->transform().position().x + helicopterSpeed);
  } else if (onlyCameraMove && mainCamera) {
    const float x = mainCamera->transform().position().x;
    if (x < kGlideEnd) {
      moveX(mainCamera->transform(), x + kGlideStep);
    } else {
      // SceneStart gives the first hand, so with a limit of 2 the second run gets one and the
      // third none.
      if (handMankeCount < howManyWantHand) showHand();
      GenarateCandy();
      onlyCameraMove = false;
      endGameTapOff = false;
    }
  }
  if (endGameTapOff || !pf::Input::getMouseButtonDown(0)) return;
  if (handMankeCount <= howManyWantHand && tempHand) object().world().destroy(tempHand.get());
  cameraNotMove = false;
  if (!helicopter) return;
  // bgTap tells which lane comes next: false leads to lane 1, true to lane 0.
  const float y = laneY(bgTap ? 0 : 1);
  bgTap = !bgTap;
  pf::tween::moveY(helicopter->transform(), y, 1).setTarget(&helicopter->transform());
}

// ---- SkyRaceHelicopter ---------------------------------------------------------------------

void SkyRaceHelicopter::start() {
  if (scoreBoard) scoreBoard->setActive(false);
}

void SkyRaceHelicopter::onTriggerEnter2D(pf::Collider2D& other) {
  SkyRaceManager* m = manager();
  if (!m) return;
  // Flight stops for the contact; the candy branch lets it go on at once, the bubble branch when
  // the bubble's one-second rise ends.
  m->cameraNotMove = true;
  pf::Object& o = other.object();
  if (o.compareTag("food")) {
    playSfx(m->helicopterDoorOpen);
    playSfx(m->candyEating, false, false, 0.6f);
    // Off at once, so the same candy cannot be counted twice.
    other.setEnabled(false);
    // Ends the self-renewing swing, which would otherwise go on turning the candy after its
    // rotation is reset.
    pf::tween::kill(o.transform());
    o.transform().setParent(&transform(), true);
    o.transform().setLocalEulerAngles({0, 0, 0});
    if (helicopterAnime) helicopterAnime->play("helicopter eating");
    if (m->partical) world().instantiate(*m->partical, o.transform().position(), pf::Quat::identity(), &o.transform());
    pf::Ref<pf::Object> candy(&o);
    pf::tween::localMoveX(o.transform(), -0.5f, 0.2f).setTarget(&o.transform());
    pf::tween::scale(o.transform(), 0.5f, 0.5f).setTarget(&o.transform()).onComplete([candy] {
      if (candy) world().destroy(candy.get());
    });
    ++m->candyPointCount;
    m->cameraNotMove = false;
    if (pointTxt) pointTxt->text = std::to_string(m->candyPointCount);
  } else if (o.compareTag("bubble")) {
    playSfx(m->thunderAudio);
    other.setEnabled(false);
    if (helicopterAnime) helicopterAnime->play("helicopter current");
    pf::Ref<pf::Object> bubble(&o);
    pf::tween::moveY(o.transform(), 10, 1).setTarget(&o.transform()).onComplete([bubble] {
      if (SkyRaceManager* mm = manager()) mm->cameraNotMove = false;
      if (bubble) world().destroy(bubble.get());
    });
  }
  playSfx(m->helicopterAudio, true, false, 0);
}

// Bird and wall arrive here because their colliders are not triggers. Whatever lacks the animal
// tag is treated as the wall and ends the run.
void SkyRaceHelicopter::onCollisionEnter2D(const pf::Collision2D& collision) {
  pf::Ref<pf::Object> other(&collision.gameObject());
  if (collision.gameObject().compareTag("animal")) {
    // The bird's collider goes off at once below, which ends the contact before the bird itself
    // may have heard of it: tell it here.
    if (auto* bird = collision.gameObject().get<SkyRaceBird>()) bird->onCollisionEnter2D(collision);
    startRoutine(HitBird(other));
  }
  else
    startRoutine(HitWall(other));
}

pf::Routine SkyRaceHelicopter::HitBird(pf::Ref<pf::Object> bird) {
  SkyRaceManager* m = manager();
  if (!m || !bird) co_return;
  playSfx(m->birdShake);
  // Lets the helicopter fly on through the bird after the shake, with no second hit.
  if (auto* c = bird->get<pf::Collider2D>()) c->setEnabled(false);
  m->cameraNotMove = true;
  if (helicopterAnime) helicopterAnime->play("helicopter shake");
  co_await pf::WaitForSecondsRealtime(0.7f);
  m = manager();
  if (!m) co_return;
  m->cameraNotMove = false;
  if (bird) {
    pf::tween::moveY(bird->transform(), -10, 2).setTarget(&bird->transform());
    world().destroy(bird.get(), 2);
  }
  playSfx(m->helicopterAudio, true, false, 0);
}

pf::Routine SkyRaceHelicopter::HitWall(pf::Ref<pf::Object> wall) {
  SkyRaceManager* m = manager();
  if (!m) co_return;
  m->cameraNotMove = true;
  m->endGameTapOff = true;
  if (wall) world().destroy(wall.get());
  // Stays off until RepeatGame has been called, or the candies dropped at this very spot would
  // count as eaten.
  if (auto* c = getComponent<pf::Collider2D>()) c->setEnabled(false);
  pf::Vec3 p{};
  if (m->mainCamera) p = m->mainCamera->viewportToWorldPoint({0.5f, 0.7f, 0});
  p.z = 0;
  m->DestroyAllCandy();
  startRoutine(Board(p));
  pf::Ref<SkyRaceHelicopter> self(this);
  pf::tween::move(transform(), p, 2).setTarget(&transform()).onComplete([self, p] {
    SkyRaceManager* mm = manager();
    if (!self || !mm || !mm->characterParent) return;
    pf::Transform& group = mm->characterParent->transform();
    group.setPosition({p.x, -20, 0});
    pf::tween::moveY(group, p.y - 7, 1).setTarget(&group).onComplete([self, p] {
      SkyRaceManager* m3 = manager();
      if (!self || !m3) return;
      playSfx(m3->happy);
      self->startRoutine(self->FallingCandies(p));
    });
  });
}

pf::Routine SkyRaceHelicopter::FallingCandies(pf::Vec3 p) {
  for (int i = 0;; ++i) {
    SkyRaceManager* m = manager();
    // The count is read anew each turn, so the reset to 0 in RepeatGame also ends the shower.
    if (!m || i >= m->candyPointCount) break;
    const int entry = pf::rnd::range(0, kCandyKinds);
    if (entry >= static_cast<int>(m->candyList.size()) || !m->candyList[static_cast<size_t>(entry)]) break;
    pf::Ref<pf::Object> candy = world().instantiate(*m->candyList[static_cast<size_t>(entry)], p, pf::Quat::identity());
    co_await pf::WaitForSecondsRealtime(0.2f);
    if (!candy) continue;
    pf::Vec3 to{pf::rnd::range(p.x - 12, p.x + 12), p.y - 15, 0};
    pf::tween::jump(candy->transform(), to, 12, 1, 2).setTarget(&candy->transform());
    world().destroy(candy.get(), 3);
  }
}

pf::Routine SkyRaceHelicopter::Board(pf::Vec3 p) {
  co_await pf::WaitForSecondsRealtime(5);
  if (!scoreBoard) co_return;
  scoreBoard->setActive(true);
  pf::tween::localMoveY(scoreBoard->transform(), -1.2f, 1.5f).setTarget(&scoreBoard->transform());
  co_await pf::WaitForSecondsRealtime(3);
  if (!scoreBoard) co_return;
  pf::Ref<SkyRaceHelicopter> self(this);
  pf::tween::localMoveY(scoreBoard->transform(), 1, 1.5f).setTarget(&scoreBoard->transform()).onComplete([self, p] {
    if (!self) return;
    if (self->scoreBoard) self->scoreBoard->setActive(false);
    SkyRaceManager* m = manager();
    if (!m) return;
    // Shared by both endings below: called at once without characters, otherwise after they have
    // sunk. The collider comes back on after RepeatGame has put the helicopter at x = 0.
    auto done = [self] {
      SkyRaceManager* mm = manager();
      if (!self || !mm) return;
      mm->RepeatGame();
      if (auto* c = self->getComponent<pf::Collider2D>()) c->setEnabled(true);
    };
    if (!m->characterParent) {
      done();
      return;
    }
    pf::Transform& group = m->characterParent->transform();
    pf::tween::moveY(group, p.y - 15, 3).setTarget(&group).onComplete(done);
  });
}

// ---- SkyRaceBird and SkyRaceCandy ----------------------------------------------------------

void SkyRaceBird::start() {
  if (starSpin) starSpin->setActive(false);
}

void SkyRaceBird::onCollisionEnter2D(const pf::Collision2D&) {
  if (starSpin) starSpin->setActive(true);
}

void SkyRaceCandy::start() { swing(); }

// Swings out to 20 to 24 degrees and back in 4 s, then calls itself for a new angle, until the
// candy is gone or its tweens are killed.
void SkyRaceCandy::swing() {
  pf::Ref<SkyRaceCandy> self(this);
  const float angle = static_cast<float>(pf::rnd::range(20, 25));
  pf::tween::sequence()
      .append(pf::tween::rotate(transform(), {0, 0, angle}, 2))
      .append(pf::tween::rotate(transform(), {0, 0, 0}, 2))
      .setTarget(&transform())
      .onComplete([self] {
        if (self) self->swing();
      });
}
