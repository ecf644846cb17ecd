/*
 * Runs whack-a-mole from two behaviours. The manager brings up the worms one by one, flies the
 * chicken in and shows the hint; each worm then ducks and rises on its own endless routine. A tap
 * reaches the worm, which goes back through the manager's instence for the shared chicken, sounds
 * and hint hand.
 */
#include "fun/WhackMoleGame.h"

#include "fun/FunKit.h"
#include "platform/anim/tween.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "shell/FirebaseManager.h"
#include "shell/GameManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SceneKit.h"
#include "shell/SoundManager.h"

namespace {
constexpr int kTrack = 7;
pf::Animator* firstChildAnimator(pf::Object& o) {
  return o.transform().childCount() > 0 ? o.transform().child(0)->object().get<pf::Animator>() : nullptr;
}
}  // namespace

// ---- WhackAMoleManager ----

void WhackAMoleManager::awake() {
  if (!instence) instence = this;
}

void WhackAMoleManager::start() {
  if (FirebaseManager::instance) FirebaseManager::instance->LogEventSceneName();
  if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(kTrack);
  // Shuffled before the routine starts, because WormMoveDelay pairs worms and holes by index.
  kit::shuffleByKeys(wormList);
  startRoutine(WormMoveDelay());
  ChickenSpawn();
  startRoutine(ShowTapHans());
}

pf::Routine WhackAMoleManager::WormMoveDelay() {
  for (size_t i = 0; i < wormList.size(); ++i) {
    if (i >= holeList.size()) break;
    if (wormList[i] && holeList[i]) {
      pf::Vec3 hole = holeList[i]->position();
      pf::Object* worm = object().world().instantiate(*wormList[i], hole + pf::Vec3{0, kRiseFrom, 0},
                                                      pf::Quat::identity());
      live_.push_back(worm);
      pf::tween::move(worm->transform(), hole + pf::Vec3{0, kRiseTo, 0}, kRise);
      fun::sfx(wormUpSound, true);
    }
    // Outside the check, so a missing worm or hole still takes its second and the later worms keep
    // their times.
    co_await pf::WaitForSeconds(kRise);
  }
}

void WhackAMoleManager::ChickenSpawn() {
  if (!chicken) return;
  chicObj = object().world().instantiate(*chicken);
  pf::tween::moveX(chicObj->transform(), pf::rnd::range(kChickenMinX, kChickenMaxX), kChickenFly)
      .setDelay(kChickenDelay);
  chicAnim = firstChildAnimator(*chicObj);
}

pf::Routine WhackAMoleManager::ShowTapHans() {
  co_await pf::WaitForSeconds(kHintDelay);
  fun::setActive(TapHand, true);
}

// ---- MoleMoving ----

void MoleMoving::start() { startRoutine(MoveDelay()); }

pf::Routine MoleMoving::MoveDelay() {
  // The 3 seconds outlast the 1 second rise, so the first duck starts from the worm's resting
  // height.
  co_await pf::WaitForSeconds(kFirstWait);
  while (true) {
    WormMoveDown();
    co_await pf::WaitForSeconds(pf::rnd::range(kDownMin, kDownMax));
    WormMoveUp();
    co_await pf::WaitForSeconds(pf::rnd::range(kUpMin, kUpMax));
  }
}

void MoleMoving::WormMoveDown() {
  // The target is relative to the current height, so the previous move must have ended. It has:
  // the waits are at least 1 second and a move takes 0.5.
  pf::tween::moveY(transform(), transform().position().y - movementDistence, kDuck);
  // Set as the move begins, so a worm still sinking can no longer be hit.
  isDown = true;
}

void MoleMoving::WormMoveUp() {
  pf::tween::moveY(transform(), transform().position().y + movementDistence, kDuck);
  isDown = false;
  if (WhackAMoleManager* game = WhackAMoleManager::instence.get()) fun::sfx(game->wormUpSound, true);
}

void MoleMoving::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  if (GameManager::instance && GameManager::instance->disableClickOnScreen) return;
  WhackAMoleManager* game = WhackAMoleManager::instence.get();
  if (!game) return;
  fun::setActive(game->TapHand, false);
  if (isDown) return;
  if (pf::Object* chick = game->chicObj.get()) {
    // Drops any flight still running, which would otherwise pull the chicken away from this worm.
    pf::tween::kill(chick->transform());
    if (game->chicAnim) game->chicAnim->play("hit", 0, true);
    fun::sfx(game->wormSmackSound, true);
    pf::Transform* t = &chick->transform();
    pf::tween::move(*t, transform().position(), kPeck).onComplete([t] {
      pf::tween::move(*t, {pf::rnd::range(kFlyMinX, kFlyMaxX), kFlyY, 0}, kFlyOff);
    });
  }
  if (pf::Animator* a = firstChildAnimator(object())) a->play("worm_hit", 0, true);
  // Blocks a second hit on the same worm until WormMoveUp clears the flag; the ducking routine
  // itself runs on.
  isDown = true;
}
