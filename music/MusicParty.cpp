/*
 * Opens the stage on one of two bands and turns taps into loops, songs and swaps. The controller
 * holds what the players share: the singing flag, the count of running instruments and clickBlock,
 * one lock that an instrument tap, a mode change or a swap takes for about blocktime seconds.
 * Players subscribe to the controller's two events when enabled and leave when disabled, so a
 * hidden band hears neither. A mode change or swap raises its event first, so that the players
 * reset themselves, and then zeroes the count to match.
 */
#include "music/MusicParty.h"

#include "platform/anim/tween.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "shell/AdManager.h"
#include "shell/FirebaseManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SoundManager.h"

namespace {
constexpr int kMusicTrack = 8;
// The constants ending in Y are target heights; the others, here and on the next two lines, are
// seconds.
constexpr float kCordDownY = 2, kCordDown = 0.5f, kCordAwayY = 15, kCordAway = 1;
constexpr float kCurtainWait = 1, kCurtainOpen = 3, kTopY = 10, kTopMove = 1, kCurtainSound = 1.7f;
constexpr float kStartLock = 3, kSwapWait = 0.01f;

// Null when there is no sound manager; callers test for it, and the stage then works silently.
SoundManager* sound() { return SoundManager::instance.get(); }
}  // namespace

// ---- MusicPartyController -------------------------------------------------------------------

void MusicPartyController::awake() {
  // A second controller removes its whole object. Its onDestroy finds another controller in
  // instance and leaves that registration alone.
  if (instance && instance.get() != this) {
    object().world().destroy(&object());
    return;
  }
  instance = this;
}

void MusicPartyController::onDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void MusicPartyController::start() {
  if (FirebaseManager* f = FirebaseManager::instance.get()) f->LogEventSceneName();
  if (SoundManager* s = sound()) s->PlayBackgroundMusic(kMusicTrack);
  if (puliTap) puliTap->setActive(true);
  if (AdManager* a = AdManager::instance.get()) a->ShowBanner();
}

// Entry 0 is the cat and entry 1 the cow. The picture is also the record of which band is on
// stage, since showsCow compares it with entry 1, so a band must not be shown without setting its
// picture too.
void MusicPartyController::setCharacterPicture(size_t entry) {
  if (!charBtn || entry >= charBtnImage.size()) return;
  if (auto* image = charBtn->object().get<pf::Image>()) image->sprite = charBtnImage[entry];
}

bool MusicPartyController::showsCow() const {
  if (!charBtn || charBtnImage.size() < 2) return false;
  const auto* image = charBtn->object().get<pf::Image>();
  return image && image->sprite == charBtnImage[1];
}

void MusicPartyController::PuliBtnClick() {
  if (puliTap) puliTap->setActive(false);
  if (!puliBtn) return;
  puliBtn->setInteractable(false);
  pf::Ref<MusicPartyController> self(this);
  pf::Transform& cord = puliBtn->transform();
  // Counted from the pull, the band appears at 0.5 s, when the cord is down. The curtain halves
  // start to fold at 1 s, the two buttons come at 2 s with the top piece gone, and the halves are
  // fully folded at 4 s. The band is therefore in place before anything opens.
  pf::tween::moveY(cord, kCordDownY, kCordDown)
      .setTarget(&cord)
      .onStart([self] {
        if (!self) return;
        self->startRoutine(self->OpenStage());
        if (SoundManager* s = sound()) s->PlaySfxSound(self->puliSound, false, false, 0);
      })
      .onComplete([self] {
        if (!self || !self->puliBtn) return;
        pf::Transform& t = self->puliBtn->transform();
        pf::tween::moveY(t, kCordAwayY, kCordAway).setTarget(&t);
        if (pf::rnd::range(0, 2) == 0) {
          if (self->cow) self->cow->setActive(true);
          self->setCharacterPicture(1);
        } else {
          if (self->cat) self->cat->setActive(true);
          self->setCharacterPicture(0);
        }
      });
}

pf::Routine MusicPartyController::OpenStage() {
  co_await pf::WaitForSeconds(kCurtainWait);
  if (moodChangeBtn) moodChangeBtn->setActive(false);
  startRoutine(CurtainSound());
  // Each half shrinks towards its own origin, which the scene puts at the screen's edge with the
  // cloth hanging inwards. Moving that origin would change where the cloth folds to.
  for (const auto& half : {part1, part2})
    if (half) pf::tween::scaleX(half->transform(), 0, kCurtainOpen).setTarget(half.get());
  if (!part3) co_return;
  pf::Ref<MusicPartyController> self(this);
  // The character button comes with the mood button: pressed earlier, it would show a band
  // behind the curtain and the cord a second one beside it.
  pf::tween::moveY(part3->transform(), kTopY, kTopMove).setTarget(part3.get()).onComplete([self] {
    if (!self) return;
    if (self->moodChangeBtn) self->moodChangeBtn->setActive(true);
    if (self->charBtn) self->charBtn->object().setActive(true);
  });
}

pf::Routine MusicPartyController::CurtainSound() {
  // Played as a loop and cut after 1.7 s, so the length of the clip doesn't matter. OpenStage
  // doesn't wait for this routine.
  if (SoundManager* s = sound()) s->PlaySfxSound(curtainSound, true, false, 0);
  co_await pf::WaitForSeconds(kCurtainSound);
  if (SoundManager* s = sound()) s->StopSfx(curtainSound);
}

void MusicPartyController::MoodChangeBtnClick() { startRoutine(MoodChangeTask()); }

pf::Routine MusicPartyController::MoodChangeTask() {
  if (clickBlock) co_return;
  clickBlock = true;
  // Flipped before the event, because the players' MoodChange reads the new value to choose
  // between "sidel" and "idel".
  isSingingState = !isSingingState;
  actionStateChange.raise();
  // Every loop has stopped: the next instrument to stop brings the track back.
  playingInstrumentCount = 0;
  co_await pf::WaitForSeconds(blocktime);
  clickBlock = false;
}

void MusicPartyController::CharacterChangeBtn() { startRoutine(DelayChange()); }

pf::Routine MusicPartyController::DelayChange() {
  if (clickBlock) co_return;
  clickBlock = true;
  if (SoundManager* s = sound()) s->StopAllSfx();
  // Read before setCharacterPicture changes the answer. The event also has to come before the
  // swap: the band on stage unsubscribes once it is hidden.
  const bool cowOnStage = showsCow();
  actionStateChange2.raise();
  playingInstrumentCount = 0;
  co_await pf::WaitForSeconds(kSwapWait);
  if (cowOnStage) {
    if (cow) cow->setActive(false);
    setCharacterPicture(0);
    if (cat) cat->setActive(true);
  } else {
    if (cat) cat->setActive(false);
    setCharacterPicture(1);
    if (cow) cow->setActive(true);
  }
  if (SoundManager* s = sound()) s->PlayBackgroundMusic(kMusicTrack);
  co_await pf::WaitForSeconds(blocktime);
  clickBlock = false;
}

// ---- MusicPartyTap --------------------------------------------------------------------------

void MusicPartyTap::setColliderEnabled(bool on) {
  if (auto* c = object().get<pf::Collider2D>()) c->setEnabled(on);
}

void MusicPartyTap::onEnable() {
  setColliderEnabled(true);
  musicPartyController = MusicPartyController::instance;
  if (transform().childCount() > 0) animator = transform().child(0)->object().get<pf::Animator>();
  if (MusicPartyController* c = musicPartyController.get()) {
    moodId_ = c->actionStateChange.subscribe([this] { MoodChange(); });
    characterId_ = c->actionStateChange2.subscribe([this] { CharacterChange(); });
  }
  // The opening lock applies at most once per player, and not at all once isChange is set. A band
  // first shown after the other has sat out its 3 s can be tapped at once; one swapped in earlier
  // still finds isChange false and waits its own 3 s.
  if (enabledOnce_) return;
  enabledOnce_ = true;
  if (musicPartyController && !musicPartyController->isChange) startRoutine(StartLock());
}

void MusicPartyTap::onDisable() {
  if (MusicPartyController* c = musicPartyController.get()) {
    c->actionStateChange.unsubscribe(moodId_);
    c->actionStateChange2.unsubscribe(characterId_);
  }
}

pf::Routine MusicPartyTap::StartLock() {
  setColliderEnabled(false);
  co_await pf::WaitForSeconds(kStartLock);
  setColliderEnabled(true);
  if (musicPartyController) musicPartyController->isChange = true;
}

void MusicPartyTap::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  MusicPartyController* c = musicPartyController.get();
  if (!c || c->clickBlock) return;
  SoundManager* s = sound();
  // The count decides when the background track returns. Guitar on gives 1 and drum on gives 2;
  // guitar off gives 1 and the track stays silent; drum off gives 0 and it plays again. Singing
  // leaves both the count and the track alone.
  if (!c->isSingingState) {
    if (!isPlaying) {
      ++c->playingInstrumentCount;
      if (s) s->StopBgMusic();
      if (animator) animator->play("tap");
      if (s) s->PlaySfxSound(musicSound, true, false, 0);
    } else {
      --c->playingInstrumentCount;
      if (animator) animator->play("idel");
      if (s) s->StopSfx(musicSound);
      if (c->playingInstrumentCount == 0 && s) s->PlayBackgroundMusic(kMusicTrack);
    }
  } else if (!isPlaying) {
    if (animator) animator->play("stap");
    if (s) s->PlaySfxSound(aniSound, false, false, 0);
  } else {
    if (animator) animator->play("sidel");
    if (s) s->StopSfx(aniSound);
  }
  // Flipped last, since the branches above test the state before the tap.
  isPlaying = !isPlaying;
  startRoutine(tapDelay());
}

pf::Routine MusicPartyTap::tapDelay() {
  MusicPartyController* c = musicPartyController.get();
  if (!c) co_return;
  c->clickBlock = true;
  co_await pf::WaitForSeconds(c->blocktime);
  // The reference is tested again because the controller may have gone during the wait.
  if (musicPartyController) musicPartyController->clickBlock = false;
}

void MusicPartyTap::MoodChange() {
  if (SoundManager* s = sound()) s->StopSfx(musicSound);
  if (animator) animator->play(musicPartyController && musicPartyController->isSingingState ? "sidel" : "idel");
  isPlaying = false;
}

void MusicPartyTap::CharacterChange() {
  // DelayChange leaves the singing flag to this handler, so the incoming band starts with
  // instruments. Several players write the same value, which does no harm.
  if (musicPartyController) musicPartyController->isSingingState = false;
  if (animator) animator->play("idel");
  isPlaying = false;
}
