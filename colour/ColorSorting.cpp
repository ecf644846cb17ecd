/*
 * Runs a sorting game in which hens lay coloured eggs, the eggs hatch into walking chicks, and the
 * player drags chicks into a crate of the same colour. The manager's StartGame leads to
 * DuplicateColorCheck, which picks a colour, and CrateDownMove, which lowers the crate and starts
 * the laying. Each egg falls and replaces itself with a chick; a matching drop calls
 * MatchEggCrate, and the third match lifts the crate and starts the next cycle. One colour index
 * serves crateColor, normalEgg and crackEgg, so those lists must keep the same order.
 */
#include "colour/ColorSorting.h"

#include "colour/ColourPlay.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"
#include "shell/AdManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SceneKit.h"

namespace {

constexpr int kColourTrack = 3;
constexpr float kCrateDown = 1, kCrateUp = 8;
// Added while a chick is held and taken off after it returns. A shell at order 2 goes to 510 and
// its legs, at 1, to 508, so the shell stays in front.
constexpr int kShellLift = 508, kLegLift = 507;
constexpr int kEggOrder = 509;

pf::Animator* henAnimator(pf::Object& hen) {
  // The animator is looked up on the hen's first child, so the child order matters; a hen without
  // children gives null.
  return hen.transform().childCount() > 0 ? hen.transform().child(0)->object().get<pf::Animator>() : nullptr;
}

}  // namespace

// ---- the controller ------------------------------------------------------------------------

void ColorSortingManager::awake() {
  if (!instance) instance = this;
}

void ColorSortingManager::onDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void ColorSortingManager::start() { startRoutine(StartGame()); }

pf::Routine ColorSortingManager::StartGame() {
  colour::playTrack(kColourTrack);
  for (size_t i = 0; i < hens.size(); ++i) {
    if (!hens[i]) continue;
    // Hens sit one unit above their nests, and EggGenarator lays one unit below the hen, so an egg
    // appears at nest height. A hen without a nest entry keeps its place.
    if (i < henNests.size()) hens[i]->transform().setPosition(henNests[i] + pf::Vec3{0, 1, 0});
    hens[i]->setActive(false);
    if (pf::Animator* a = henAnimator(*hens[i])) a->setEnabled(false);
  }
  co_await pf::WaitForSeconds(2);
  // The hens appear one by one, half a second apart, and the first crate comes 3 s after the last
  // of these waits.
  for (const auto& hen : hens) {
    if (hen) {
      hen->setActive(true);
      if (pf::Animator* a = henAnimator(*hen)) a->setEnabled(true);
    }
    colour::sfx(henAudio, false, true);
    co_await pf::WaitForSeconds(0.5f);
  }
  co_await pf::WaitForSeconds(3);
  DuplicateColorCheck();
  colour::logSceneView();
  if (AdManager::instance) AdManager::instance->ShowBanner();
}

void ColorSortingManager::DuplicateColorCheck() {
  const int n = static_cast<int>(crateColor.size());
  // One colour alone can never differ from the last crate's.
  if (n < 2) {
    randomColorNo = 0;
  } else {
    // Draws again until the colour differs from the last crate's: if that was 2, another 2 is
    // thrown away. With fewer than two colours this loop might never end, hence the branch above.
    do randomColorNo = pf::rnd::range(0, n);
    while (randomColorNo == storeRandomColor);
  }
  CrateDownMove();
}

void ColorSortingManager::CrateDownMove() {
  colour::sfx(crateDownAudio);
  // Both counts restart with each crate. Clearing matchEggCount also lets onMouseUp accept chicks
  // again, as it refuses them at 3.
  matchEggCount = 0;
  eggCounter = 0;
  if (static_cast<size_t>(randomColorNo) < crateColor.size()) {
    const pf::Color tint = crateColor[static_cast<size_t>(randomColorNo)];
    if (crate) crate->color = tint;
    if (crateBack) crateBack->color = tint;
  }
  if (crate) {
    pf::Ref<ColorSortingManager> self = this;
    pf::tween::moveY(crate->transform(), kCrateDown, 1).onComplete([self] {
      // Laying begins only once the crate has landed. The handle is kept because MatchEggCrate
      // stops the laying through it.
      if (self) self->eggCreateCoroutine = self->startRoutine(self->EggGenarator());
    });
  }
  // Remembered for the next draw in DuplicateColorCheck.
  storeRandomColor = randomColorNo;
}

pf::Routine ColorSortingManager::EggGenarator() {
  pf::World& w = object().world();
  // The third match usually ends this loop from outside by stopping the routine. One turn lasts
  // 1.5 + 0.3 s plus half the interval, so eggs come about 2.3 to 2.55 s apart.
  while (matchEggCount < static_cast<int>(normalEgg.size())) {
    co_await pf::WaitForSeconds(1.5f);
    interval = pf::rnd::range(1.f, 1.5f);
    co_await pf::WaitForSeconds(0.3f);
    colour::sfx(eggSpawnAudio, false, false, 0.2f);
    if (circleObject && !hens.empty()) {
      pf::Object* egg = w.instantiate(*circleObject, pf::Vec3{}, pf::Quat::identity());
      const auto& hen = hens[static_cast<size_t>(pf::rnd::range(0, static_cast<int>(hens.size())))];
      if (hen) {
        if (pf::Animator* a = henAnimator(*hen)) a->play("Lay_Egg", 0, true);
        egg->transform().setPosition(hen->transform().position() - pf::Vec3{0, 1, 0});
      }
    }
    co_await pf::WaitForSeconds(interval * 0.5f);
  }
}

void ColorSortingManager::MatchEggCrate() {
  if (matchEggCount < static_cast<int>(crateEggPos.size())) {
    startRoutine(DelayForPartical());
    // matchEggCount still holds the number of earlier matches here, so the first chick fills place
    // 0.
    if (const auto& place = crateEggPos[static_cast<size_t>(matchEggCount)]) {
      if (static_cast<size_t>(randomColorNo) < crackEgg.size()) place->sprite = crackEgg[static_cast<size_t>(randomColorNo)];
      place->object().setActive(true);
    }
  }
  // A count of 2 before the increment means the third match. It then stays at 3 through the 1 s
  // delay and the 2 s rise, so no chick can be dropped in meanwhile.
  if (matchEggCount == 2) {
    stopRoutine(eggCreateCoroutine);
    colour::sfx(crateUpAudio, false, false, 1);
    if (crate) {
      pf::Ref<ColorSortingManager> self = this;
      pf::tween::moveY(crate->transform(), kCrateUp, 2).setDelay(1).onComplete([self] {
        if (!self) return;
        // The places are emptied at the top of the rise, before the next colour is drawn and the
        // crate comes down again.
        for (const auto& place : self->crateEggPos)
          if (place) place->object().setActive(false);
        self->DuplicateColorCheck();
      });
    }
  }
  ++matchEggCount;
}

pf::Routine ColorSortingManager::DelayForPartical() {
  if (!particalEffect || matchEggCount >= static_cast<int>(crateEggPos.size()) ||
      !crateEggPos[static_cast<size_t>(matchEggCount)])
    co_return;
  particalEffect->transform().setPosition(crateEggPos[static_cast<size_t>(matchEggCount)]->transform().position());
  if (static_cast<size_t>(randomColorNo) < crateColor.size())
    particalEffect->startColor = crateColor[static_cast<size_t>(randomColorNo)];
  particalEffect->object().setActive(true);
  particalEffect->play();
  co_await pf::WaitForSecondsRealtime(1);
  // Checked again because the effect may have been destroyed during the wait.
  if (particalEffect) particalEffect->object().setActive(false);
}

// ---- an egg --------------------------------------------------------------------------------

void ColorSortingEgg::start() {
  ColorSortingManager* m = ColorSortingManager::instance.get();
  if (!m) return;
  const int n = static_cast<int>(m->normalEgg.size());
  // Eggs 0, 3 and 6 of a crate take its colour, so at least every third egg fits; the others are
  // random and may fit too. With no egg sprites the range falls back to 1, which keeps it from
  // being empty.
  crackEggIndex = m->eggCounter % 3 == 0 ? m->randomColorNo : pf::rnd::range(0, n > 0 ? n : 1);
  auto* r = getComponent<pf::SpriteRenderer>();
  if (r && static_cast<size_t>(crackEggIndex) < m->normalEgg.size())
    r->sprite = m->normalEgg[static_cast<size_t>(crackEggIndex)];
  ++m->eggCounter;
  // One number sets both how far the egg falls and the chick's drawing order: -2 means local y -2
  // and order 2, so chicks lower on the screen get higher orders.
  const int randNo = -pf::rnd::range(1, 4);
  // The callbacks hold a Ref and test it, since the egg may be gone before the growth of 0.7 s and
  // the fall of 1 s are over.
  pf::Ref<ColorSortingEgg> self = this;
  sq = pf::tween::sequence();
  sq.append(pf::tween::scale(transform(), 1.5f, 0.7f))
      .appendCallback([self] {
        if (!self) return;
        if (auto* sr = self->getComponent<pf::SpriteRenderer>()) sr->setSortingOrder(kEggOrder);
      })
      .append(pf::tween::localMoveY(transform(), static_cast<float>(randNo), 1).setEase(pf::Ease::InQuad))
      .appendCallback([self, randNo] {
        if (!self) return;
        if (ColorSortingManager* mg = ColorSortingManager::instance.get()) colour::sfx(mg->eggboingAudio);
        self->DoAction(randNo);
      });
  sq.setTarget(this);
}

void ColorSortingEgg::DoAction(int randNo) {
  ColorSortingManager* m = ColorSortingManager::instance.get();
  if (runEgg) {
    pf::Object* chick = object().world().instantiate(*runEgg, transform().parent());
    if (auto* d = chick->get<ColorSortingDrag>()) {
      // The chick carries its colour only as this sprite; onMouseDown later finds the index by
      // looking the sprite up in crackEgg.
      if (m && d->eggSprite && static_cast<size_t>(crackEggIndex) < m->crackEgg.size())
        d->eggSprite->sprite = m->crackEgg[static_cast<size_t>(crackEggIndex)];
      d->sortingOrder = -randNo;
    }
    // The chick shares the egg's parent, so the local position carries over unchanged.
    chick->transform().setLocalPosition(transform().localPosition());
  }
  object().world().destroy(&object());
}

// ---- a chick -------------------------------------------------------------------------------

void ColorSortingDrag::start() { startRoutine(Hatch()); }

// An empty layer name keeps the present layer and changes only the orders. Missing renderers are
// skipped.
void ColorSortingDrag::setSorting(const std::string& layer, int shell, int legs) {
  if (eggSprite) {
    if (!layer.empty()) eggSprite->setSortingLayerName(layer);
    eggSprite->setSortingOrder(shell);
  }
  for (const auto& leg : {leftLeg, rightLeg})
    if (leg) {
      if (!layer.empty()) leg->setSortingLayerName(layer);
      leg->setSortingOrder(legs);
    }
}

// The shell shakes alone first, with two punches 0.1 s apart, then the legs appear and the walk
// begins. The shell is ordered one above the legs.
pf::Routine ColorSortingDrag::Hatch() {
  crackEggColl = getComponent<pf::Collider2D>();
  for (const auto& leg : {leftLeg, rightLeg})
    if (leg) leg->object().setActive(false);
  setSorting("", sortingOrder, sortingOrder - 1);
  pf::tween::punchRotation(transform(), {0, 0, 20}, 0.2f, 10, 1);
  co_await pf::WaitForSeconds(0.1f);
  pf::tween::punchPosition(transform(), {0, 0.5f, 0}, 0.2f, 10, 1);
  co_await pf::WaitForSeconds(0.1f);
  for (const auto& leg : {leftLeg, rightLeg})
    if (leg) leg->object().setActive(true);
  ColorSortingManager* m = ColorSortingManager::instance.get();
  // createHint lives on the manager, so only one chick shows the dragging hand; createTutorial
  // marks that chick, whose first tap hides it.
  if (m && !m->createHint && m->hintHand) {
    tutorial = object().world().instantiate(*m->hintHand, transform().position(), pf::Quat::identity());
    if (m->crate) colour::loopHand(*tutorial, m->crate->transform().position(), 2);
    m->createHint = true;
    createTutorial = true;
  }
  MoveEgg();
}

// Walks to one side, back across, then off to x 25 or -25, where the chick is destroyed. The path
// takes 40 s and keeps the current height. A chick being held doesn't start walking, and the old
// sequence is killed so that two never drive one transform.
void ColorSortingDrag::MoveEgg() {
  if (isTapEgg) return;
  sequence.kill();
  const int side = pf::rnd::range(0, 2);
  const float a = static_cast<float>(pf::rnd::range(4, 6)), c = static_cast<float>(pf::rnd::range(4, 6));
  const float y = transform().localPosition().y;
  std::vector<pf::Vec3> points = side == 1 ? std::vector<pf::Vec3>{{a, y, 0}, {-c, y, 0}, {25, y, 0}}
                                           : std::vector<pf::Vec3>{{-a, y, 0}, {c, y, 0}, {-25, y, 0}};
  pf::Ref<ColorSortingDrag> self = this;
  sequence = pf::tween::sequence();
  sequence.append(pf::tween::localPath(transform(), std::move(points), 40)).appendCallback([self] {
    if (self) self->object().world().destroy(&self->object());
  });
  sequence.setTarget(this);
}

void ColorSortingDrag::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  ColorSortingManager* m = ColorSortingManager::instance.get();
  isTap = true;
  if (m) colour::sfx(m->tapEgg, false, true);
  if (createTutorial) {
    if (tutorial) tutorial->setActive(false);
    createTutorial = false;
  }
  // -1 stands for no colour found and can't equal the crate's index, so such a chick is never
  // accepted.
  tapEggIndex = -1;
  if (m && eggSprite)
    for (size_t i = 0; i < m->crackEgg.size(); ++i)
      if (m->crackEgg[i] == eggSprite->sprite) {
        tapEggIndex = static_cast<int>(i);
        break;
      }
  isTapEgg = true;
  setSorting("UI", (eggSprite ? eggSprite->sortingOrder() : 0) + kShellLift,
             (leftLeg ? leftLeg->sortingOrder() : 0) + kLegLift);
  defPos = transform().position();
  // Switched off so that the lookup in onMouseUp can find the crate instead of the chick itself,
  // and so that it can't be picked up again while sliding back.
  if (crackEggColl) crackEggColl->setEnabled(false);
  mousePos = kit::pointerWorld();
  offSet = transform().position() - mousePos;
  // Without this the walk would keep pulling the chick away from the pointer.
  sequence.kill();
}

void ColorSortingDrag::onMouseDrag() {
  transform().setPosition(colour::dragPoint(mousePos, offSet));
}

void ColorSortingDrag::onMouseUp() {
  if (!isTap) return;
  ColorSortingManager* m = ColorSortingManager::instance.get();
  // Tested at the chick's own position, not the pointer's, so the chick itself must lie over the
  // crate.
  pf::Collider2D* hit = colour::colliderAt(transform().position());
  if (m && hit && hit->object().compareTag("crate") && tapEggIndex == m->randomColorNo && m->matchEggCount != 3) {
    colour::sfx(m->rightAudio, false, true);
    m->MatchEggCrate();
    object().world().destroy(&object());
    return;
  }
  // A tap that leaves the chick where it was isn't a wrong answer and makes no wrong sound.
  if (m && !colour::samePlace(transform().position(), defPos)) colour::sfx(m->wrongAudio, false, true);
  pf::Ref<ColorSortingDrag> self = this;
  pf::tween::move(transform(), defPos, 1).onComplete([self] {
    if (!self) return;
    // Undoes the lift from onMouseDown: shell order 510 goes back to 2 and leg order 508 to 1.
    self->setSorting("Default", (self->eggSprite ? self->eggSprite->sortingOrder() : 0) - kShellLift,
                     (self->leftLeg ? self->leftLeg->sortingOrder() : 0) - kLegLift);
    if (self->crackEggColl) self->crackEggColl->setEnabled(true);
    // Must be cleared before MoveEgg, which returns at once while it is set.
    self->isTapEgg = false;
    self->MoveEgg();
  });
}
