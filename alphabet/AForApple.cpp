/*
 * Runs the alphabet board and the word pages it opens. A key press puts one page into
 * objectHolder, and that page's ReadSpelling routine speaks and spells its word with sprites and
 * clips read from the board through the static instance. A page and the song replace one another,
 * and the silly button and the song share isLock, which Delay clears. The song's sequence reports
 * its end through DisableObject, which also restarts the background track that Song stopped.
 */
#include "alphabet/AForApple.h"

#include "alphabet/AlphabetCommon.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/audio/source.h"
#include "platform/core/world.h"
#include "platform/render/sprite.h"
#include "shell/FirebaseManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/PressandHold.h"
#include "shell/SoundManager.h"

namespace {
void playBackgroundTrack() {
  if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(0);
}
}  // namespace

void AForAppleController::awake() {
  // A second board removes itself before touching instance or the caps hook; start and onDestroy
  // make the same test, so its destruction cannot unhook the first board.
  if (instance && instance.get() != this) {
    object().world().destroy(&object());
    return;
  }
  instance = this;
  pf::Ref<AForAppleController> self(this);
  PressandHold::aForAppleChangeCaps = [self] {
    if (self) self->ChangeCapsAndSmall();
  };
}

void AForAppleController::onDestroy() {
  if (instance.get() != this) return;
  instance = nullptr;
  PressandHold::aForAppleChangeCaps = nullptr;
}

void AForAppleController::start() {
  if (instance.get() != this) return;
  playBackgroundTrack();
  if (FirebaseManager::instance) FirebaseManager::instance->LogEventSceneName();
}

void AForAppleController::ClickOnKeys(int id) {
  if (objectHolder) object().world().destroy(objectHolder.get());
  objectHolder = nullptr;
  // Song stopped the music and set isLock, so cutting it short has to undo both here, as
  // DisableObject::DisableParent does when the song runs out.
  if (songTimeline && songTimeline->activeSelf()) {
    songTimeline->setActive(false);
    playBackgroundTrack();
    Delay();
  }
  if (id < 0 || id >= static_cast<int>(wordPrefabs.size()) || !wordPrefabs[static_cast<size_t>(id)]) return;
  const pf::Object& page = *wordPrefabs[static_cast<size_t>(id)];
  objectHolder = object().world().instantiate(page, page.transform().position(), page.transform().rotation());
}

void AForAppleController::ChangeCapsAndSmall() {
  isCaps = alphabet::switchCaps(isCaps, allKeys, capsAlphabetSprite, smallAlphabetSprite, capsSmallBtn.get(), capsImage,
                                smallImage);
}

void AForAppleController::SillyBtn() {
  if (isLock) return;
  isLock = true;
  invoke(&AForAppleController::Delay, kSillyLockSeconds);
  if (sillyBtnImage) sillyBtnImage->sprite = sillyBtnSleep;
  alphabet::spawnSilly(object().world(), sillyPrefabs, layer, 100);
}

void AForAppleController::Song() {
  if (objectHolder) object().world().destroy(objectHolder.get());
  objectHolder = nullptr;
  if (sillyBtnImage) sillyBtnImage->sprite = sillyBtnSleep;
  if (songTimeline) songTimeline->setActive(true);
  isLock = true;
  if (SoundManager::instance) SoundManager::instance->StopBgMusic();
}

void AForAppleController::Delay() {
  isLock = false;
  if (sillyBtnImage) sillyBtnImage->sprite = sillyBtn;
}

void DisableObject::DisableParent() {
  if (AForAppleController::instance) AForAppleController::instance->Delay();
  // songTimeline is the parent, and Song switches only that on again, so this object must stay
  // active itself.
  if (pf::Transform* parent = transform().parent()) parent->object().setActive(false);
  playBackgroundTrack();
}

void DestroySillyObject::DestroyAfterAnimation() { object().world().destroy(&object()); }

// ---- word page ----

void ReadSpelling::awake() {
  if (firstAlphabet) firstAlphabet->transform().setLocalScale(pf::Vec3::zero());
}

void ReadSpelling::start() {
  // This world position is later applied by ShowAlphabetSprite as a local one, so the two agree
  // while the page stands at the origin, unturned and unscaled.
  spritePosition = originalSpritePosition = alphabetStartPos ? alphabetStartPos->position() : pf::Vec3{};
  // The routine may start before isCaps is set because nothing ahead of its first wait reads it.
  // isCaps is taken once, so changing the keyboard's case later does not mix cases within a word.
  if (!audioWord.empty()) startRoutine(AlphabetAppearOneByOne());
  auto* board = AForAppleController::instance.get();
  isCaps = board ? board->isCaps : true;
  if (board && firstAlphabet && !audioWord.empty()) {
    const auto& list = isCaps ? board->capsAlphabetSpriteForScreen : board->smallAlphabetSpriteForScreen;
    size_t i = static_cast<size_t>(audioWord[0] - 'a');
    if (auto* r = firstAlphabet->get<pf::SpriteRenderer>(); r && i < list.size()) r->sprite = list[i];
  }
}

// With delayTime 1 and the word apple, the first letter is named at 0 s, the word comes at 2, its
// letters at 5 to 9, the word again at 10, then from 15 every 5 s. audioWord must not be empty,
// which start checks.
pf::Routine ReadSpelling::AlphabetAppearOneByOne() {
  const float d = delayTime;
  auto* board = AForAppleController::instance.get();
  if (firstAlphabet) {
    pf::tween::scale(firstAlphabet->transform(), pf::Vec3{1.6f, 1.6f, 3}, 0.8f);
    pf::tween::scale(firstAlphabet->transform(), pf::Vec3::zero(), 0.5f).setDelay(2 * d);
    if (board) {
      // A source on the letter itself leaves the page's own source holding the word clip for
      // PlaySound.
      auto* src = firstAlphabet->add<pf::AudioSource>();
      src->setClip(alphabet::letterClip(board->alphabetAudio, board->zuk, audioWord[0] - 'a'));
      if (alphabet::soundOn()) src->play();
    }
  }
  co_await pf::WaitForSeconds(2 * d);
  PlaySound();
  co_await pf::WaitForSeconds(2 * d);
  for (char ch : audioWord) {
    co_await pf::WaitForSeconds(d);
    ShowAlphabetSprite(ch);
  }
  co_await pf::WaitForSeconds(d);
  PlaySound();
  invokeRepeating(&ReadSpelling::PlaySound, kRepeatSeconds, kRepeatSeconds);
}

void ReadSpelling::PlaySound() {
  auto* src = getComponent<pf::AudioSource>();
  if (!src) return;
  if (audioWord == "zebra" && !alphabet::isUsaEnglish() && AForAppleController::instance)
    src->setClip(AForAppleController::instance->zebraUk);
  if (alphabet::soundOn()) src->play();
}

void ReadSpelling::ShowAlphabetSprite(char sprite) {
  auto* board = AForAppleController::instance.get();
  if (!board || !board->alphabetSpritePrefab) return;
  characterCount += 1;
  int index = sprite - 'a';
  pf::Object* letter = object().world().instantiate(*board->alphabetSpritePrefab, &transform());
  letter->name = std::string(1, sprite);
  auto* r = letter->get<pf::SpriteRenderer>();
  const auto& list = isCaps ? board->capsAlphabetSpriteForScreen : board->smallAlphabetSpriteForScreen;
  if (!isCaps) letter->transform().setLocalScale({kSmallScale, kSmallScale, 1});
  if (r && index >= 0 && index < static_cast<int>(list.size())) r->sprite = list[static_cast<size_t>(index)];
  auto* src = letter->add<pf::AudioSource>();
  src->setClip(alphabet::letterClip(board->alphabetAudio, board->zuk, index));
  if (alphabet::soundOn()) src->play();

  float w = r ? r->bounds().size().x : 0.f;
  // h is half the width plus the margin, and prevWidth keeps the last letter's h, so centres stand
  // prevWidth + h apart: widths 1 and 0.6 give 0.54 + 0.34 = 0.88, a gap of 0.08.
  float h = offset + w * 0.5f;
  if (characterCount > 1) {
    spritePosition.x += prevWidth + h;
    spritePosition.z = 0;
  }
  // The count is 1-based: 6 puts the f of jellyfish at the start of the second line, and 0 never
  // matches.
  if (characterCount == breakLineAtChar)
    spritePosition = {originalSpritePosition.x, originalSpritePosition.y - kLineDrop, 0};
  letter->transform().setLocalPosition(spritePosition);
  prevWidth = h;
}

// ---- tappable picture ----

void TapOnItemAForApple::start() {
  if (!willAnimateInScale) return;
  // Read before the scale is zeroed, or the tween would have nothing to grow to.
  pf::Vec3 full = transform().localScale();
  transform().setLocalScale(pf::Vec3::zero());
  pf::tween::scale(transform(), full, 1.f).setDelay(1.f);
}

void TapOnItemAForApple::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  ObjectSoundOnTap();
  if (willAnimateInScale && transform().childCount() > 0)
    if (auto* anim = transform().child(0)->object().get<pf::Animator>()) anim->setTrigger("play");
}

void TapOnItemAForApple::ObjectSoundOnTap() {
  SoundManager* s = SoundManager::instance.get();
  if (!s) return;
  // Indexed by objectId in letter order, so 2 is the cat and 25 the zebra; some ids share a clip,
  // as 5, 9 and 22 share fish.
  const pf::AudioClipPtr* clips[26] = {
      &s->boing, &s->boing, &s->cat,   &s->dog,        &s->elephant, &s->fish, &s->goat,  &s->boing, &s->iceball,
      &s->fish,  &s->kite,  &s->lion,  &s->boing,      &s->bird,     &s->owl,  &s->boing, &s->queen, &s->rabbit,
      &s->boing, &s->tiger, &s->boing, &s->carRunning, &s->fish,     &s->xylo, &s->yacht, &s->zebra};
  if (objectId < 0 || objectId >= 26) return;
  s->PlaySfxSound(*clips[objectId], false, false, 0);
}
