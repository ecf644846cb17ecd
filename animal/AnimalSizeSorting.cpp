/*
 * Runs rounds in which a food is fed when its id equals the id of the animal under it. The manager
 * draws one animal and one food, makes three numbered copies of each, and a routine brings them in
 * before switching the food colliders on. From then on the drag behaviours drive the round through
 * the manager's static instance: a drop switches the colliders off, and the end of the eating or
 * of the slide back switches them on again. A fed food raises a shared count and starts the
 * closing routine, which goes on only at three and sets up the next round from the other side.
 */
#include "animal/AnimalSizeSorting.h"

#include <algorithm>

#include "animal/AnimalKit.h"
#include "animal/Shuffle.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/physics2d.h"
#include "platform/render/renderer.h"
#include "shell/FirebaseManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SceneKit.h"
#include "shell/SoundManager.h"

namespace {

constexpr int kAnimalTrack = 5;
// Factors on the template's own scale, whereas kFoodSizes replaces the food's scale. In both,
// index 0 belongs to id 1, so the smallest food goes with the smallest animal.
constexpr float kSizes[] = {3, 3.5f, 4};
constexpr float kFoodSizes[] = {0.8f, 1.05f, 1.3f};
constexpr float kEnterX = 13, kLeaveX = 20;

void destroyAfter(pf::Tween t, pf::Object& o) {
  // A checked reference, so an object already gone when its tween ends is left alone.
  pf::Ref<pf::Object> ref = &o;
  t.onComplete([ref] {
    if (ref) ref->world().destroy(ref.get());
  });
}

}  // namespace

// ---- the controller ------------------------------------------------------------------------

void AnimalSizeSortingManager::awake() {
  instance = this;
  pf::Input::setMultiTouchEnabled(false);
}

void AnimalSizeSortingManager::onDestroy() {
  // If another manager has registered itself meanwhile, its entry must stay.
  if (instance.get() == this) instance = nullptr;
}

void AnimalSizeSortingManager::start() {
  if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(kAnimalTrack);
  // The animals must exist before GenarateFood, which starts the routine that moves both lists.
  CheckAnimalDuplicate();
  GenarateFood();
  if (FirebaseManager::instance) FirebaseManager::instance->LogEventSceneName();
}

void AnimalSizeSortingManager::Sfx(const pf::AudioClipPtr& clip, bool canPlaySameAudio, float delay) {
  if (SoundManager::instance && clip) SoundManager::instance->PlaySfxSound(clip, false, canPlaySameAudio, delay);
}

void AnimalSizeSortingManager::FoodColliderOffOrOn(bool onOrOff) {
  for (const auto& f : tempFoodList)
    if (auto* d = f ? f->get<AnimalSizeSortingDrag>() : nullptr; d && d->foodCollider)
      d->foodCollider->setEnabled(onOrOff);
}

void AnimalSizeSortingManager::RemoveList(pf::Object* obj) {
  std::erase_if(tempFoodList, [obj](const pf::Ref<pf::Object>& f) { return f.get() == obj; });
}

void AnimalSizeSortingManager::EatTheFood() { startRoutine(RepeatGame()); }

// Redraws until the index differs from the last round's. The stored index starts at -1, so the
// first draw stands; after a 4, another 4 is thrown away and a 7 is kept.
void AnimalSizeSortingManager::CheckAnimalDuplicate() {
  const int n = static_cast<int>(animalList.size());
  if (n == 0) return;
  int r = pf::rnd::range(0, n);
  // With a single animal there is no other to draw.
  while (n > 1 && r == storePreviousAnimal) r = pf::rnd::range(0, n);
  storePreviousAnimal = r;
  GenarateAnimal(r);
}

void AnimalSizeSortingManager::GenarateAnimal(int r) {
  // Only the references go here; the old animals are destroyed by their walk-off tweens in
  // RepeatGame.
  tempAnimalList.clear();
  const pf::Ref<pf::Object>& pick = animalList[static_cast<size_t>(r)];
  if (!pick) return;
  for (int i = 1; i <= 3; ++i) {
    pf::Object* a = object().world().instantiate(*pick);
    if (auto* s = a->get<AnimalSizeSortingAnimal>()) s->id = i;
    a->transform().setLocalScale(pick->transform().localScale() * kSizes[i - 1]);
    tempAnimalList.push_back(a);
  }
}

void AnimalSizeSortingManager::GenarateFood() {
  tempFoodList.clear();
  if (!foodList.empty()) {
    const pf::Ref<pf::Object>& pick = foodList[static_cast<size_t>(pf::rnd::range(0, static_cast<int>(foodList.size())))];
    for (int i = 1; pick && i <= 3; ++i) {
      pf::Object* f = object().world().instantiate(*pick);
      if (auto* d = f->get<AnimalSizeSortingDrag>()) d->id = static_cast<float>(i);
      const float s = kFoodSizes[i - 1];
      f->transform().setLocalScale({s, s, 1});
      tempFoodList.push_back(f);
    }
  }
  // Runs even when no food was made, so the animals still walk in.
  startRoutine(MoveAnimalAndFood());
}

pf::Routine AnimalSizeSortingManager::MoveAnimalAndFood() {
  co_await pf::WaitForSecondsRealtime(kEntryWait);
  // Ids travel with the copies, so shuffling changes only which size stands at which stop point.
  // The separate shuffles keep a food's place from giving away its animal.
  kit::shuffleByKeys(tempAnimalList);
  kit::shuffleByKeys(tempFoodList);
  const int animals = static_cast<int>(std::min(tempAnimalList.size(), animalStopPos.size()));
  const int foods = static_cast<int>(std::min(tempFoodList.size(), foodStopPos.size()));
  // From the right the animals come first-to-last and the foods from the left last-to-first;
  // from the left the other way round, so the first to come goes farthest.
  const bool right = moveLeftOrRight;
  const float animalY = right ? 0.44f : 0.81f, foodY = right ? -0.44f : -0.81f;
  for (int k = 0; k < animals; ++k) {
    const auto i = static_cast<size_t>(right ? k : animals - 1 - k);
    if (pf::Object* a = tempAnimalList[i].get()) {
      Sfx(animalMoveAudio);
      a->transform().setPosition({right ? kEnterX : -kEnterX, animalY, 0});
      pf::tween::move(a->transform(), animalStopPos[i], kStepSeconds);
    }
    // As long as the tween, so one animal arrives before the next sets off.
    co_await pf::WaitForSecondsRealtime(kStepSeconds);
  }
  co_await pf::WaitForSecondsRealtime(kBetweenGroups);
  for (int k = 0; k < foods; ++k) {
    const auto i = static_cast<size_t>(right ? foods - 1 - k : k);
    if (pf::Object* f = tempFoodList[i].get()) {
      Sfx(foodMoveAudio);
      f->transform().setPosition({right ? -kEnterX : kEnterX, foodY, 0});
      pf::tween::move(f->transform(), foodStopPos[i], kStepSeconds);
    }
    co_await pf::WaitForSecondsRealtime(kStepSeconds);
  }
  // With three of each, foods can first be picked up after 1 + 3 × 0.8 + 1 + 3 × 0.8 = 6.8
  // seconds.
  FoodColliderOffOrOn(true);
}

pf::Routine AnimalSizeSortingManager::RepeatGame() {
  // Started after each fed food: counts 1 and 2 end here, and the third carries on.
  if (destroyFoodCount != 3) co_return;
  co_await pf::WaitForSecondsRealtime(kAllEatenWait);
  destroyFoodCount = 0;
  Sfx(AfterEatMoveSound);
  const bool right = moveLeftOrRight;
  const int n = static_cast<int>(tempAnimalList.size());
  for (int k = 0; k < n; ++k) {
    // The animal farthest along leaves first, in the direction it came. After an entry from the
    // right that is index 0 at the far left, so none walks through another.
    const auto i = static_cast<size_t>(right ? k : n - 1 - k);
    if (pf::Object* a = tempAnimalList[i].get())
      destroyAfter(pf::tween::move(a->transform(), {right ? -kLeaveX : kLeaveX, 0, 0}, kLeaveSeconds), *a);
    co_await pf::WaitForSecondsRealtime(kLeaveSeconds);
  }
  // Must flip before GenarateFood, whose routine reads it to choose the entry side.
  moveLeftOrRight = !right;
  co_await pf::WaitForSecondsRealtime(kNextRoundWait);
  CheckAnimalDuplicate();
  GenarateFood();
}

// ---- a food ----------------------------------------------------------------------------------

void AnimalSizeSortingDrag::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  if (AnimalSizeSortingManager* m = AnimalSizeSortingManager::instance.get())
    AnimalSizeSortingManager::Sfx(m->tapAudio, true);
  held_ = true;
  if (foodCollider) foodCollider->setEnabled(false);
  // Where SendBack returns the food after a wrong drop.
  foodDefPos = transform().position();
  animal::addSpriteOrder(object(), kHeldOrder);
  mousePos = kit::pointerWorld();
  // Keeps the grabbed point under the finger, so the food doesn't jump its centre there.
  offSet = transform().position() - mousePos;
}

// A finger whose press was not taken moves nothing and lets go of nothing.
void AnimalSizeSortingDrag::onMouseDrag() {
  if (!held_) return;
  mousePos = animal::followPointer(transform(), offSet);
}

void AnimalSizeSortingDrag::onMouseUp() {
  if (!held_) return;
  held_ = false;
  AnimalSizeSortingManager* m = AnimalSizeSortingManager::instance.get();
  if (!m) return;
  // The ray below has no length and tests just the food's centre, so foods must not be in its way.
  // This also blocks new pick-ups until Eat or SendBack finishes.
  m->FoodColliderOffOrOn(false);
  const pf::Vec3 p = transform().position();
  const pf::RaycastHit2D hit = pf::Physics2D::raycast({p.x, p.y}, {0, 0}, 0);
  auto* animal = hit ? hit.collider->object().get<AnimalSizeSortingAnimal>() : nullptr;
  if (animal && static_cast<float>(animal->id) == id)
    Eat(*animal);
  else
    SendBack();
}

void AnimalSizeSortingDrag::Eat(AnimalSizeSortingAnimal& animal) {
  AnimalSizeSortingManager* m = AnimalSizeSortingManager::instance.get();
  if (animal.transform().childCount() > 0)
    if (auto* anim = animal.transform().child(0)->object().get<pf::Animator>()) anim->play("eat", 0, true);
  // Counted at the drop, before RepeatGame starts and checks the number.
  ++m->destroyFoodCount;
  const pf::Vec3 mouth = animal.mouth ? animal.mouth->transform().position() : animal.transform().position();
  pf::Ref<AnimalSizeSortingDrag> self = this;
  pf::tween::scale(transform(), 0, 1).setDelay(0.1f);
  pf::tween::move(transform(), mouth, 1)
      .setDelay(0.1f)
      .onStart([] {
        if (auto* mg = AnimalSizeSortingManager::instance.get()) AnimalSizeSortingManager::Sfx(mg->eatingSound, false, 0.2f);
      })
      .onComplete([self] {
        AnimalSizeSortingManager* mg = AnimalSizeSortingManager::instance.get();
        if (!self || !mg) return;
        if (!mg->afterEatSound.empty())
          AnimalSizeSortingManager::Sfx(
              mg->afterEatSound[static_cast<size_t>(pf::rnd::range(0, static_cast<int>(mg->afterEatSound.size())))],
              false, 1);
        // Off the list before the colliders return, so the eaten food can't be picked up again.
        mg->RemoveList(&self->object());
        mg->FoodColliderOffOrOn(true);
        self->object().world().destroy(&self->object());
      });
  // Runs on the manager because the food is gone after about 1.1 seconds, while the routine waits
  // 4.
  m->startRoutine(m->RepeatGame());
}

void AnimalSizeSortingDrag::SendBack() {
  pf::Ref<AnimalSizeSortingDrag> self = this;
  pf::tween::shakePosition(transform(), 0.5f, pf::Vec3{0.5f, 0, 0}, 10, 90, true)
      .setEase(pf::Ease::Linear)
      .onComplete([self] {
        AnimalSizeSortingManager* mg = AnimalSizeSortingManager::instance.get();
        if (!self || !mg) return;
        AnimalSizeSortingManager::Sfx(mg->wrongSound);
        pf::tween::move(self->transform(), self->foodDefPos, 1).onComplete([self] {
          AnimalSizeSortingManager* mg2 = AnimalSizeSortingManager::instance.get();
          if (!self || !mg2) return;
          // Only once the food is home: a pick-up on the way would store a midway point as
          // foodDefPos.
          mg2->FoodColliderOffOrOn(true);
          // Takes back exactly what onMouseDown added, or the order would climb by 1000 with each
          // wrong drop.
          animal::addSpriteOrder(self->object(), -kHeldOrder);
        });
      });
}
