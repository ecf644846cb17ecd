/*
 * Runs the stage from its intro to the endless bubble stream, and turns taps into changes on the
 * fox, the frog and the music. start() launches DiskLite(), whose last tween starts the spawner,
 * spotlight and podium loops, so none of them runs before the fox has arrived. Bubbles reach the
 * fox through the manager's static instance, with an id, an animator state name or a side. The
 * manager's counters and flags carry state between its loops and the bubbles.
 */
#include "music/DanceParty.h"

#include "music/MusicSceneKit.h"
#include "platform/anim/tween.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "shell/FirebaseManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SceneKit.h"
#include "shell/SoundManager.h"

namespace {
constexpr int kMenuTrack = 4;
constexpr float kIntroWait = 1.5f, kDiscoY = 3, kDiscoTime = 1, kFoxWalk = 1.3f, kHoleShrink = 1.5f;
constexpr float kBubbleTop = 18.5f;
constexpr float kFrogY = -1.7f, kFrogOut = 15, kFrogIn = 3.75f, kFrogPower = 5, kFrogJump = 1.5f, kFrogStay = 3;
constexpr float kLightAngle = 30, kSwingGap = 0.5f, kBlinkPause = 1, kBlink = 0.1f;
constexpr int kSwings = 5, kBlinks = 8;

SoundManager* sound() { return SoundManager::instance.get(); }

void burst(const pf::Ref<pf::Object>& effect, pf::Vec3 at) {
  if (effect) pf::Engine::current().world().instantiate(*effect, at, pf::Quat::identity());
}

// Which list a spawner step takes from: dance moves on every third step but the first, outfits on
// the other fifth steps, the rest otherwise.
enum class Pick { Dance, Other, Dress };
// In a pass of 20 steps, 3, 6, 9, 12, 15 and 18 give dances, 5 and 10 outfits and the other 12 the
// rest; 15 divides by both and goes to Dance because that test comes first.
Pick pickFor(int i) {
  if (i % 3 == 0 && i != 0) return Pick::Dance;
  if (i == 0 || i % 5 != 0) return Pick::Other;
  return Pick::Dress;
}
}  // namespace

// ---- DanceMusicalSceneManager ---------------------------------------------------------------

void DanceMusicalSceneManager::awake() {
  // A second manager removes itself and leaves the first in charge. onDestroy() clears instance
  // only for its owner, so the duplicate's end does not unhook the live one.
  if (instance && instance.get() != this) {
    object().world().destroy(&object());
    return;
  }
  instance = this;
  allObjects = static_cast<int>(otherObjects.size() + dressObjects.size() + danceObject.size());
}

void DanceMusicalSceneManager::onDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void DanceMusicalSceneManager::start() {
  startRoutine(DiskLite());
  if (FirebaseManager* f = FirebaseManager::instance.get()) f->LogEventSceneName();
}

void DanceMusicalSceneManager::onDisable() {
  if (SoundManager* s = sound()) s->PlayBackgroundMusic(kMenuTrack);
}

// Times the intro: after 1.5 s the disco balls and the fox set off together, and 1.3 s later the
// fox's arrival starts the rest. Without a fox it ends early and no bubble or light loop begins.
pf::Routine DanceMusicalSceneManager::DiskLite() {
  co_await pf::WaitForSeconds(kIntroWait);
  for (const auto& disco : {diskLit1, diskLit2})
    if (disco) pf::tween::moveY(disco->transform(), kDiscoY, kDiscoTime).setEase(pf::Ease::Linear).setTarget(disco.get());
  if (SoundManager* s = sound()) s->PlaySfxSound(podiem, false, false, 0);
  if (!fox) co_return;
  pf::Ref<DanceMusicalSceneManager> self(this);
  pf::tween::move(fox->transform(), {0, 0, 0}, kFoxWalk).setTarget(fox.get()).onComplete([self] {
    // The tween is tied to the fox, so the manager may be gone by the time this runs.
    if (!self) return;
    self->rand = pf::rnd::range(0, 2);
    if (SoundManager* s = sound(); s && self->rand < static_cast<int>(self->danceMusics.size()))
      s->PlayBackgroundMusic(self->danceMusics[static_cast<size_t>(self->rand)]);
    self->startRoutine(self->InstanceGameObject());
    self->startRoutine(self->FocousLightBlinking());
    self->startRoutine(self->PodiomBlink());
    if (self->hole) pf::tween::scale(self->hole->transform(), 0, kHoleShrink).setTarget(self->hole.get());
  });
}

// Makes a bubble from the list's next template and moves the counter on, wrapping at the end.
// Counters persist between passes, so each list advances at its own pace. A null template gives
// null but still advances, so the next call gets past it.
pf::Object* DanceMusicalSceneManager::spawn(std::vector<pf::Ref<pf::Object>>& list, int& counter, float y, int bRange) {
  const int a = pf::rnd::range(-4, 4);
  const int b = pf::rnd::range(-bRange, bRange);
  if (list.empty()) return nullptr;
  if (counter < 0 || counter >= static_cast<int>(list.size())) counter = 0;
  pf::Object* made = nullptr;
  if (const pf::Ref<pf::Object>& t = list[static_cast<size_t>(counter)]) {
    made = object().world().instantiate(*t, {static_cast<float>(a + b), y, 0}, pf::Quat::identity());
    PathDefinig(*made);
  }
  counter = (counter + 1) % static_cast<int>(list.size());
  return made;
}

pf::Routine DanceMusicalSceneManager::InstanceGameObject() {
  for (;;) {
    kit::shuffleByKeys(dressObjects);
    for (int i = 0; i < allObjects; ++i) {
      switch (pickFor(i)) {
        case Pick::Dance: spawn(danceObject, countDanceObj, -7, 1); break;
        case Pick::Other: spawn(otherObjects, countOtherObj, -7.5f, 1); break;
        case Pick::Dress: spawn(dressObjects, countDressObject, -7, 2); break;
      }
      co_await pf::WaitForSeconds(bubbleSpawnSpeed);
    }
    // Until the first full pass is over, a part bubble shows the first picture of its list; from
    // then on ChangeSprit() shuffles first.
    randomDress = true;
    // A scene without templates still waits between passes.
    if (allObjects == 0) co_await pf::WaitForSeconds(bubbleSpawnSpeed);
  }
}

// Sends the bubble to a newly drawn x at the top, so it can drift sideways as it rises. From y -7
// to 18.5 in the default 12 s is about 2.1 units a second.
void DanceMusicalSceneManager::PathDefinig(pf::Object& go) {
  const float x = static_cast<float>(pf::rnd::range(-4, 4) + pf::rnd::range(-1, 1));
  pf::Ref<pf::Object> bubble(&go);
  pf::tween::move(go.transform(), {x, kBubbleTop, 0}, bubbleMoveSpeed)
      .setEase(pf::Ease::Linear)
      .setTarget(&go)
      .onComplete([bubble] {
        if (bubble) bubble->world().destroy(bubble.get());
      });
}

void DanceMusicalSceneManager::wear(size_t outfit) {
  if (outfit >= foxDress.size()) return;
  const auto& sprites = foxDress[outfit].foxDressData;
  for (size_t b = 0; b < gameObjectBodyRef.size() && b < sprites.size(); ++b)
    if (gameObjectBodyRef[b]) gameObjectBodyRef[b]->sprite = sprites[b];
}

void DanceMusicalSceneManager::spritChange(int id, const std::shared_ptr<pf::Sprite>& sp) {
  if (id > 6) {
    if (fox) burst(particalEffect, fox->transform().position());
    // Cleared before the switch so that a blink loop still waiting ends when it wakes, instead of
    // painting over the outfit put on here.
    lightningDress = false;
    // Ids 7, 9, 10 and 11 wear rows 0, 2, 3 and 5 of foxDress; 8 alternates rows 1 and 4. A higher
    // id only gets the burst and stops the blinking.
    switch (id) {
      case 7: wear(0); break;
      case 8:
        lightningDress = true;
        startRoutine(DressLightBlink());
        break;
      case 9: wear(2); break;
      case 10: wear(3); break;
      case 11: wear(5); break;
      default: break;
    }
    return;
  }
  // The loop goes on after a match because objects may share an id: both shoes carry 3 and change
  // together.
  for (const auto& part : bodyGameObjectRef) {
    if (!part) continue;
    auto* tag = part->get<DanceMusicalsBodyObject>();
    if (!tag || tag->id != id) continue;
    if (auto* r = part->get<pf::SpriteRenderer>()) r->sprite = sp;
  }
}

pf::Routine DanceMusicalSceneManager::DressLightBlink() {
  for (;;) {
    for (size_t outfit : {size_t{1}, size_t{4}}) {
      if (!lightningDress) co_return;
      wear(outfit);
      if (!lightningDress) co_return;
      co_await pf::WaitForSeconds(dressLightBlinkDuraction);
    }
  }
}

pf::Routine DanceMusicalSceneManager::FocousLightBlinking() {
  for (;;) {
    for (int swing = 0; swing < kSwings; ++swing) {
      if (leftLit && rightLit) {
        pf::Ref<pf::Object> l = leftLit, r = rightLit;
        const float t = lightMoveSpeed;
        pf::tween::rotate(l->transform(), {0, 0, kLightAngle}, t).setTarget(l.get());
        pf::tween::rotate(r->transform(), {0, 0, -kLightAngle}, t).setTarget(r.get()).onComplete([l, r, t] {
          if (l) pf::tween::rotate(l->transform(), {0, 0, -kLightAngle}, t).setTarget(l.get());
          if (r) pf::tween::rotate(r->transform(), {0, 0, kLightAngle}, t).setTarget(r.get());
        });
      }
      co_await pf::WaitForSeconds(kSwingGap);
    }
    co_await pf::WaitForSeconds(kBlinkPause);
    for (int blink = 0; blink < kBlinks; ++blink) {
      // Off first and on last, so the lights are on when the swings resume. Eight blinks of two
      // 0.1 s halves take 1.6 s.
      for (bool on : {false, true}) {
        for (const auto& lit : {leftLit, rightLit})
          if (lit && lit->transform().childCount() > 0) lit->transform().child(0)->object().setActive(on);
        co_await pf::WaitForSeconds(kBlink);
      }
    }
  }
}

pf::Routine DanceMusicalSceneManager::PodiomBlink() {
  for (;;) {
    for (const auto& picture : {podiomSp1, podiomSp2}) {
      if (podiom) podiom->sprite = picture;
      co_await pf::WaitForSeconds(podiomLightBlinkDuraction);
    }
  }
}

void DanceMusicalSceneManager::frogVisit(float side) {
  if (!frog) return;
  pf::Transform& t = frog->transform();
  t.setPosition({side * kFrogOut, kFrogY, 0});
  std::vector<pf::AudioClipPtr> clips = frogClip;
  pf::tween::jump(t, {side * kFrogIn, kFrogY, 1}, kFrogPower, 1, kFrogJump).setTarget(frog.get()).onComplete([clips] {
    if (SoundManager* s = sound(); s && !clips.empty())
      s->PlaySfxSound(clips[static_cast<size_t>(pf::rnd::range(0, static_cast<int>(clips.size())))], false, false, 0);
  });
  pf::tween::jump(t, {side * kFrogOut, kFrogY, 1}, kFrogPower, 1, kFrogJump).setDelay(kFrogStay).setTarget(frog.get());
}

void DanceMusicalSceneManager::FrogEnterLeftSide() { frogVisit(-1); }
void DanceMusicalSceneManager::FrogEnterRightSide() { frogVisit(1); }

void DanceMusicalSceneManager::ChangeBGMusic() {
  SoundManager* s = sound();
  if (s) s->StopBgMusic();
  // Flips between tunes 0 and 1; rand is updated even when nothing can be played.
  const int next = rand != 0 ? 0 : 1;
  if (s && next < static_cast<int>(danceMusics.size())) s->PlayBackgroundMusic(danceMusics[static_cast<size_t>(next)]);
  rand = next;
}

// ---- Bubbles --------------------------------------------------------------------------------

void DanceMusicalBubbalObject::start() {
  if (transform().childCount() > 0) spr = transform().child(0)->object().get<pf::SpriteRenderer>();
  if (id >= 0 && id <= 6) ChangeSprit();
}

void DanceMusicalBubbalObject::ChangeSprit() {
  DanceMusicalSceneManager* m = DanceMusicalSceneManager::instance.get();
  if (m && m->randomDress) kit::shuffleByKeys(ownSprit);
  // Slot 0 is both the picture shown and the one onMouseDown() gives the fox, so the list must not
  // be reordered in between.
  if (spr && !ownSprit.empty()) spr->sprite = ownSprit[0];
}

void DanceMusicalBubbalObject::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  DanceMusicalSceneManager* m = DanceMusicalSceneManager::instance.get();
  if (!m) return;
  // Wraps before use: with three sounds, taps play 0, 1, 2, then 0 again. For an empty list the
  // index is 0 and fails the size test below.
  if (m->countSound >= static_cast<int>(m->exprectionSound.size())) m->countSound = 0;
  m->spritChange(id, id >= 0 && id <= 6 && !ownSprit.empty() ? ownSprit[0] : nullptr);
  burst(particaleffect, transform().position());
  pf::tween::kill(object());
  object().setActive(false);
  if (SoundManager* s = sound(); s && m->countSound < static_cast<int>(m->exprectionSound.size()))
    s->PlaySfxSound(m->exprectionSound[static_cast<size_t>(m->countSound)], false, false, 0);
  object().world().destroy(&object(), 2);
  ++m->countSound;
}

void DanceMusicalAnimationPlay::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  pf::tween::kill(object());
  burst(particaleffect, transform().position());
  // The state name is passed on as it stands, so it must match one of the fox's animator states.
  if (DanceMusicalSceneManager* m = DanceMusicalSceneManager::instance.get(); m && m->foxAnimation)
    m->foxAnimation->play(aniamtionName);
  object().world().destroy(&object());
}

void DanceMusicalFrog::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  burst(particalEffect, transform().position());
  if (DanceMusicalSceneManager* m = DanceMusicalSceneManager::instance.get()) {
    if (left)
      m->FrogEnterLeftSide();
    else
      m->FrogEnterRightSide();
  }
  object().world().destroy(&object());
}

void DanceMusicalBox::onMouseDown() {
  if (DanceMusicalSceneManager* m = DanceMusicalSceneManager::instance.get()) m->ChangeBGMusic();
}
