/*
 * Runs a street of houses, each hiding a random animal behind its front. Tapping a front opens it
 * and starts the controller's UnlockNextAnimal, which plays the animal's sound, moves the camera
 * on and hides the front. numberOfAnimalUnlock is the current house and ties together the house
 * positions, the icons, allAnimalOnScreen and the holder's children, which must share one order.
 * isCompelte locks the icon buttons from the tap on a house until the camera has arrived.
 */
#include "animal/AnimalShadoMatching.h"

#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/ui/widgets.h"
#include "shell/FirebaseManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SoundManager.h"

namespace {

constexpr int kAnimalTrack = 5;
// UnlockNextAnimal hides the front a fixed 2 seconds after starting this move, just as the camera
// arrives; change the two together.
constexpr float kCameraSeconds = 2;

// Silent when there is no SoundManager or no clip, so callers need no checks.
void sfx(const pf::AudioClipPtr& clip) {
  if (SoundManager::instance && clip) SoundManager::instance->PlaySfxSound(clip, false, false, 0);
}

void setActive(const pf::Ref<pf::Object>& o, bool on) {
  if (o) o->setActive(on);
}

// Sets the trigger on the animator of the object's first child.
void triggerFirstChild(pf::Object& o, const std::string& trigger) {
  if (o.transform().childCount() == 0) return;
  if (auto* anim = o.transform().child(0)->object().get<pf::Animator>()) anim->setTrigger(trigger);
}

// An animal that has come out of its house stands in front of it, twice its size.
void comeOut(pf::Object* holder, int child) {
  if (!holder || child < 0 || child >= holder->transform().childCount()) return;
  pf::Transform& t = *holder->transform().child(child);
  // Doubles whatever scale the animal has now, so it must run once per animal: 0.5 becomes 1, and
  // a second call would make it 2.
  t.setLocalScale(t.localScale() * 2.f);
  t.setPosition(t.position() + pf::Vec3{0, 1, 0});
}

}  // namespace

// ---- the controller ------------------------------------------------------------------------

void AnimalShadoMatchingController::awake() {
  // The first controller keeps the place, and onDestroy clears it only for the one that holds it.
  if (!instence) instence = this;
}

void AnimalShadoMatchingController::onDestroy() {
  if (instence.get() == this) instence = nullptr;
}

void AnimalShadoMatchingController::start() {
  if (FirebaseManager::instance) FirebaseManager::instance->LogEventSceneName();
  if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(kAnimalTrack);
  // Refilled with 0 to kHouses - 1, from which CreateHouse draws.
  randomUniqueNumber.clear();
  for (int i = 0; i < kHouses; ++i) randomUniqueNumber.push_back(i);
  CreateHouse();
  setActive(tapHandShow1, true);
}

void AnimalShadoMatchingController::CreateHouse() {
  if (!house) return;
  pf::World& w = object().world();
  for (int i = 0; i < kHouses && !randomUniqueNumber.empty(); ++i) {
    const float x = static_cast<float>(offset * i);
    // Draws without putting back, so no animal appears twice: from {0, 1, 2}, k = 1 takes animal 1
    // and leaves {0, 2}. From here on i is the house's place in the street and a the animal living
    // there.
    const int k = pf::rnd::range(0, static_cast<int>(randomUniqueNumber.size()));
    const int a = randomUniqueNumber[static_cast<size_t>(k)];
    randomUniqueNumber.erase(randomUniqueNumber.begin() + k);
    const auto ua = static_cast<size_t>(a);

    pf::Object* h = w.instantiate(*house, {x, 0, -0.01f}, pf::Quat::identity());
    if (h->transform().childCount() > 1)
      if (auto* front = h->transform().child(1)->object().get<AnimalShadoHouse>())
        if (front->shado && ua < shadoImages.size()) front->shado->sprite = shadoImages[ua];
    if (static_cast<size_t>(i) < animalBtns.size() && ua < animalBtnsImage.size())
      if (pf::Image* icon = iconOf(i)) icon->sprite = animalBtnsImage[ua];
    if (ua < allAnimalPrefabs.size() && allAnimalPrefabs[ua]) {
      pf::Object* animal = w.instantiate(*allAnimalPrefabs[ua], {x, 0, 0}, pf::Quat::identity(),
                                         animalholder ? &animalholder->transform() : nullptr);
      // Added in house order, as are the holder's children, because later code finds an animal by
      // its house number. A prefab left out would shift the ones after it.
      allAnimalOnScreen.push_back(animal);
    }
  }
}

// The icon is the picture on the button's first child, not the button's own image; a missing
// button or child gives null.
pf::Image* AnimalShadoMatchingController::iconOf(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= animalBtns.size()) return nullptr;
  const pf::Ref<pf::Image>& b = animalBtns[static_cast<size_t>(index)];
  if (!b || b->transform().childCount() == 0) return nullptr;
  return b->transform().child(0)->object().get<pf::Image>();
}

pf::Routine AnimalShadoMatchingController::UnlockNextAnimal(pf::Object* front) {
  // The routine outlives several waits, so the front is kept in a Ref that can be checked at the
  // end.
  pf::Ref<pf::Object> frontRef = front;
  // The door begins to rise after 1 second and takes 1 more, so the animal is heard once the house
  // is open. Its two sounds last up to 3.5 seconds by the lock in SoundDelay, which fits in the 4
  // seconds before the camera leaves.
  co_await pf::WaitForSeconds(2);
  // Has to come before ClickOnAnimalBtn, which moves numberOfAnimalUnlock on to the next house.
  PlayAnimalSound();
  co_await pf::WaitForSeconds(4);
  sfx(cameramoveSound);
  ClickOnAnimalBtn();
  co_await pf::WaitForSeconds(2);
  setActive(frontRef, false);
}

void AnimalShadoMatchingController::PlayAnimalSound() {
  if (numberOfAnimalUnlock < 0 || static_cast<size_t>(numberOfAnimalUnlock) >= allAnimalOnScreen.size()) return;
  const pf::Ref<pf::Object>& a = allAnimalOnScreen[static_cast<size_t>(numberOfAnimalUnlock)];
  if (auto* tap = a ? a->get<AnimalShadoMatchingTapOnAnimal>() : nullptr) tap->PlaySound();
}

void AnimalShadoMatchingController::ClickOnAnimalBtn() {
  // White is also the mark of an unlocked animal: the overload with an index reads this colour to
  // decide where it may go.
  if (pf::Image* icon = iconOf(numberOfAnimalUnlock)) pf::tween::color(*icon, pf::Color::white(), 1);
  pf::Camera* cam = pf::Camera::main();
  if (!cam) return;
  pf::tween::kill(cam->transform());
  pf::Object* holder = animalholder.get();
  if (numberOfAnimalUnlock <= kHouses - 2) {
    // Raised before the camera arrives, hence the - 1 in the callback: after house 0 it is 1, the
    // camera goes to 1 * offset and child 0 comes out.
    ++numberOfAnimalUnlock;
    pf::tween::moveX(cam->transform(), static_cast<float>(offset * numberOfAnimalUnlock), kCameraSeconds)
        .onComplete([this, holder] {
          comeOut(holder, numberOfAnimalUnlock - 1);
          isCompelte = false;
        });
  } else {
    // The last house: the camera goes back one house, where the second hand shows an animal.
    pf::tween::moveX(cam->transform(), static_cast<float>(offset * (kHouses - 2)), kCameraSeconds)
        .onComplete([this, holder] {
          comeOut(holder, kHouses - 1);
          isCompelte = false;
          if (tapHandShow2 && holder && holder->transform().childCount() > kHouses - 2) {
            tapHandShow2->transform().setPosition(holder->transform().child(kHouses - 2)->position());
            tapHandShow2->setActive(true);
          }
        });
  }
}

void AnimalShadoMatchingController::ClickOnAnimalBtn(int index) {
  if (isCompelte) return;
  sfx(cameramoveSound);
  pf::Camera* cam = pf::Camera::main();
  if (!cam) return;
  pf::tween::kill(cam->transform());
  pf::Image* icon = iconOf(index);
  // An icon not yet fully white leads to the current house instead. With numberOfAnimalUnlock at
  // 2, button 4 moves the camera to 2 * offset, while an unlocked button 1 moves it to 1 * offset.
  const int to = icon && icon->color == pf::Color::white() ? index : numberOfAnimalUnlock;
  pf::tween::moveX(cam->transform(), static_cast<float>(to * offset), kCameraSeconds);
}

// ---- a house front -------------------------------------------------------------------------

void AnimalShadoHouse::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  AnimalShadoMatchingController* c = AnimalShadoMatchingController::instence.get();
  if (!c) return;
  setActive(c->tapHandShow1, false);
  c->isCompelte = true;
  // A house opens once; without this a second tap would start a second unlock and skip an animal.
  if (clickBlock) return;
  clickBlock = true;
  // Started on the controller because the routine ends by switching off this very house front.
  c->startRoutine(c->UnlockNextAnimal(&object()));
  if (bell) {
    // The callback holds its own copy of the clip and so does not depend on the controller when it
    // runs.
    pf::AudioClipPtr ring = c->bellSound;
    pf::tween::punchRotation(bell->transform(), {0, 0, 40}, 1, 10, 1).onStart([ring] { sfx(ring); });
    if (pf::Transform* hanger = bell->transform().parent()) pf::tween::moveY(*hanger, 10, 1).setDelay(1);
  }
  if (shado) pf::tween::fade(*shado, 0, 1);
  if (door) {
    pf::AudioClipPtr shutter = c->sutterSound;
    pf::tween::scaleY(door->transform(), 0, 1).setDelay(1).onStart([shutter] { sfx(shutter); });
  }
}

// ---- an animal -----------------------------------------------------------------------------

void AnimalShadoMatchingTapOnAnimal::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  if (AnimalShadoMatchingController* c = AnimalShadoMatchingController::instence.get())
    setActive(c->tapHandShow2, false);
  // Taps are ignored until both sounds of the last one are over; the hint hand above is hidden
  // either way.
  if (isLock) return;
  triggerFirstChild(object(), "play");
  PlaySound();
}

// Does not look at isLock, so the controller can make the animal sound without a tap; the routine
// then sets the lock itself.
void AnimalShadoMatchingTapOnAnimal::PlaySound() { startRoutine(SoundDelay()); }

pf::Routine AnimalShadoMatchingTapOnAnimal::SoundDelay() {
  isLock = true;
  sfx(animalVoice);
  co_await pf::WaitForSeconds(2);
  sfx(voice);
  co_await pf::WaitForSeconds(1.5f);
  isLock = false;
}
