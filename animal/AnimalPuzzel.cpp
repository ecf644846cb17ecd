/*
 * Plays a chain of puzzle rounds, driven by routines and tween callbacks rather than by frame
 * updates. CreateImage raises one animal, photographs it and calls SplitImage, which switches the
 * pieces on and so makes each spin itself. A tapped piece that lands upright flashes and asks the
 * controller, through the static instence, whether the round is over. CheckUnResult then hands
 * over to AnimalSoundDelay, whose last tween starts CreateImage again. animalCount moves on as
 * soon as an animal is picked, so later steps find the current one at animalCount - 1.
 */
#include "animal/AnimalPuzzel.h"

#include <cmath>

#include "animal/Shuffle.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "shell/FirebaseManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SoundManager.h"
#include "shell/Utilities.h"

namespace {

constexpr int kAnimalTrack = 5;
constexpr float kBelow = 13, kSinkTo = -10;

void sfx(const pf::AudioClipPtr& clip) {
  if (SoundManager::instance && clip) SoundManager::instance->PlaySfxSound(clip, false, false, 0);
}

// Returns a reference, so the empty clip for an index outside the list has to be static to outlive
// the call.
const pf::AudioClipPtr& entry(const std::vector<pf::AudioClipPtr>& list, int i) {
  static const pf::AudioClipPtr none;
  return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : none;
}

std::vector<pf::SpriteRenderer*> spritesOf(const pf::Object& o) {
  return PellowinNameSpace::PellowinExtension::ReturnSpriteRenderOfAllChildren(o.transform());
}

}  // namespace

// ---- the controller ------------------------------------------------------------------------

void AnimalPuzzelController::awake() {
  if (!instence) instence = this;
}

void AnimalPuzzelController::onDestroy() {
  if (instence.get() == this) instence = nullptr;
}

void AnimalPuzzelController::start() {
  if (FirebaseManager::instance) FirebaseManager::instance->LogEventSceneName();
  if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(kAnimalTrack);
  // The three lists must stay in step, because the sounds are looked up with the animal's index.
  animal::shuffleTogether(animal, animalNameSound, animalVoiceSound);
  startRoutine(CreateImage());
}

bool AnimalPuzzelController::isUpright(float degrees) {
  // Angles read back from a rotation lie in [0, 360): 359.99 is upright too.
  const long whole = std::lround(degrees) % 360;
  // 359.99 rounds to 360 and gives 0, 0.4 also gives 0, but 89.7 gives 90.
  return whole == 0;
}

pf::Routine AnimalPuzzelController::CreateImage() {
  if (animal.empty()) co_return;
  roundOver_ = false;
  if (animalCount < 0 || static_cast<size_t>(animalCount) >= animal.size()) animalCount = 0;
  const pf::Ref<pf::Object>& pick = animal[static_cast<size_t>(animalCount)];
  ++animalCount;
  if (!pick) co_return;
  pf::World& w = object().world();
  pf::Object* a = w.instantiate(*pick);
  currentAnimal = a;
  const pf::Vec3 p = a->transform().position();
  // With a rest height of 0.2 the animal starts at -12.8; p.y is kept for the climb back.
  a->transform().setPosition({p.x, p.y - kBelow, 0});
  co_await pf::WaitForSeconds(1);

  if (currentAnimal)
    pf::tween::moveY(currentAnimal->transform(), p.y, 1)
        .setEase(pf::Ease::Linear)
        .onStart([this] { sfx(AnimalAppearSound); });
  // Two seconds outlast the one-second climb, so the picture is taken with the animal at rest.
  co_await pf::WaitForSeconds(2);

  if (!screensortcam) co_return;
  screensortcam->object().setActive(true);
  auto target = pf::RenderTexture::create(kPicture, kPicture);
  screensortcam->targetTexture = target;
  co_await pf::WaitForSeconds(0.01f);

  if (!screensortcam) co_return;
  screensortcam->render();
  // The local target still holds the picture for readPixels after the camera lets go of it.
  screensortcam->targetTexture = nullptr;
  screensortcam->object().setActive(false);
  if (currentAnimal) currentAnimal->setActive(false);
  if (SoundManager::instance) sfx(SoundManager::instance->cameraSound);
  auto texture = pf::Texture::create(kPicture, kPicture);
  texture->readPixels(*target, {0, 0, kPicture, kPicture}, 0, 0);
  texture->apply();
  texture->setKeepCpuCopy(false);  // drawn only: the GPU holds it
  SplitImage(texture);
  startRoutine(HandShow());
}

void AnimalPuzzelController::SplitImage(const std::shared_ptr<pf::Texture>& texture) {
  for (const auto& piece : imagePart)
    if (piece) piece->object().setActive(true);
  if (sp) sp->sprite = pf::Sprite::create(texture);
  const float half = kPicture / 2.f;
  // In the order of imagePart: with half at 250, piece 1 takes the rectangle from (250, 0), the
  // bottom right.
  const pf::Vec2 corners[] = {{0, 0}, {half, 0}, {0, half}, {half, half}};
  for (size_t i = 0; i < imagePart.size() && i < 4; ++i)
    if (imagePart[i])
      imagePart[i]->sprite = pf::Sprite::create(texture, pf::Rect{corners[i].x, corners[i].y, half, half});
}

void AnimalPuzzelController::CheckUnResult() {
  // Pieces whose flashes end one after another each ask; the round ends at the first that finds
  // all four upright.
  if (roundOver_) return;
  // An empty entry counts as not upright, so the loop that hides the pieces can dereference each
  // one.
  for (const auto& piece : imagePart)
    if (!piece || !isUpright(piece->transform().eulerAngles().z)) return;
  roundOver_ = true;
  for (const auto& piece : imagePart) piece->object().setActive(false);
  if (currentAnimal) currentAnimal->setActive(true);
  startRoutine(AnimalSoundDelay());
}

pf::Routine AnimalPuzzelController::AnimalSoundDelay() {
  sfx(entry(animalNameSound, animalCount - 1));
  if (currentAnimal && currentAnimal->transform().childCount() > 0)
    if (auto* anim = currentAnimal->transform().child(0)->object().get<pf::Animator>()) anim->setTrigger("play");
  co_await pf::WaitForSeconds(1);

  sfx(entry(animalVoiceSound, animalCount - 1));
  if (!currentAnimal) co_return;
  // The three-second delay leaves the voice time to play; the completion callback then frees the
  // animal and begins the next round.
  pf::tween::moveY(currentAnimal->transform(), kSinkTo, 1)
      .setDelay(3)
      .setEase(pf::Ease::Linear)
      .onStart([this] { sfx(AnimalAppearSound); })
      .onComplete([this] {
        if (currentAnimal) object().world().destroy(currentAnimal.get());
        currentAnimal = nullptr;
        if (static_cast<size_t>(animalCount) == animal.size()) animalCount = 0;
        startRoutine(CreateImage());
      });
}

// Each round starts this routine, but handAppear stops it once the hint has been shown.
pf::Routine AnimalPuzzelController::HandShow() {
  if (handAppear) co_return;
  co_await pf::WaitForSeconds(2.5f);
  if (TapHandShow) TapHandShow->setActive(true);
  handAppear = true;
}

void AnimalPuzzelController::ControlAlpha(float val) {
  for (const auto& piece : imagePart) {
    if (!piece) continue;
    for (pf::SpriteRenderer* r : spritesOf(piece->object())) {
      // A fade still running would keep writing its own alpha over the new one.
      pf::tween::kill(*r);
      pf::tween::fade(*r, val, 0.2f);
    }
  }
}

// ---- a piece -------------------------------------------------------------------------------

void AnimalPuzzelPicess::onEnable() {
  isLock = true;
  // The default angles leave out 0, so no piece starts solved: 270 needs three taps, 90 needs one.
  const int a = data.empty() ? 90 : data[static_cast<size_t>(pf::rnd::range(0, static_cast<int>(data.size())))];
  pf::Ref<AnimalPuzzelPicess> self = this;
  pf::tween::rotate(transform(), {0, 0, static_cast<float>(a)}, 0.5f)
      .setDelay(delay)
      .onStart([] {
        if (AnimalPuzzelController* c = AnimalPuzzelController::instence.get()) sfx(c->puzzleSplitSound);
      })
      .onComplete([self] {
        if (!self) return;
        // The collider stays enabled in later rounds, where isLock alone holds off taps during the
        // spin.
        if (auto* box = self->object().get<pf::Collider2D>()) box->setEnabled(true);
        self->isLock = false;
      });
}

void AnimalPuzzelPicess::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  AnimalPuzzelController* c = AnimalPuzzelController::instence.get();
  if (c && c->TapHandShow) c->TapHandShow->setActive(false);
  // Tested after the hint is hidden, so a tap on a locked piece still clears the hand.
  if (isLock) return;
  isLock = true;
  if (c) sfx(c->puzzleSound);
  pf::Ref<AnimalPuzzelPicess> self = this;
  pf::tween::rotate(transform(), {0, 0, transform().eulerAngles().z - 90}, 0.2f).onComplete([self] {
    if (!self) return;
    // An upright piece stays locked until its flash is done, while others can be tapped again at
    // once.
    if (!AnimalPuzzelController::isUpright(self->transform().eulerAngles().z))
      self->isLock = false;
    else
      self->Flash();
  });
}

void AnimalPuzzelPicess::Flash() {
  if (AnimalPuzzelController* c = AnimalPuzzelController::instence.get()) sfx(c->matchSound);
  pf::Ref<AnimalPuzzelPicess> self = this;
  for (pf::SpriteRenderer* r : spritesOf(object())) {
    pf::tween::fade(*r, 0.3f, 0.2f);
    // The two fades run back to back, 0.4 seconds in all, and the check waits for the end so the
    // last piece is seen to flash before it is hidden.
    pf::tween::fade(*r, 1, 0.2f).setDelay(0.2f).onComplete([self] {
      if (!self) return;
      self->isLock = false;
      if (AnimalPuzzelController* c = AnimalPuzzelController::instence.get()) c->CheckUnResult();
    });
  }
}
