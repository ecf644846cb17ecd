/*
 * Runs repeated feeding rounds: items cross the screen, tapped fruits grow a caterpillar, and at
 * ten segments it flies off and a log brings the next. Control passes mostly through tween
 * callbacks and routines: dropLog leads to LogLanded, which creates the caterpillar and starts
 * CreateItem; a tap leads to EatFruits, then PartCount, Counted and, at ten, Fly, which calls
 * CreateWorm to drop another log. The classes reach the controller through the static instence.
 * Its isLock, allItem and _coroutine carry the pause between the tenth segment and the next
 * landing.
 */
#include "number/LearningGame.h"

#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/audio/source.h"
#include "platform/core/engine.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/render/renderer.h"
#include "shell/FirebaseManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/Movers.h"
#include "shell/SoundManager.h"
#include "shell/Utilities.h"

namespace {

constexpr float kLogGround = -2.5f;

void playSfx(pf::AudioClipPtr SoundManager::*clip, bool loop = false) {
  if (SoundManager* s = SoundManager::instance.get()) s->PlaySfxSound(s->*clip, loop, false, 0);
}

}  // namespace

// ---- controller ----------------------------------------------------------------------------

void LearningGameController::awake() {
  if (!instence) instence = this;
}

void LearningGameController::start() { startRoutine(FirstLog()); }

pf::Routine LearningGameController::FirstLog() {
  co_await pf::WaitForSeconds(2.f);
  dropLog(0, 16, true);
  if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(1);
  if (FirebaseManager::instance) FirebaseManager::instance->LogEventSceneName();
}

// The lifetime counts from this call, not from the landing, so it has to cover the delay, the
// one-second fall and the slide that LogLanded adds: for later logs 7 + 1 + 0.5 + 6 = 14.5 of 30
// seconds.
pf::Object* LearningGameController::dropLog(float delay, float lifetime, bool first) {
  if (!woodLog) return nullptr;
  pf::World& w = object().world();
  pf::Object* log = w.instantiate(*woodLog, woodLog->transform().position(), pf::Quat::identity());
  pf::Ref<LearningGameController> self(this);
  pf::Ref<pf::Object> logRef(log);
  pf::tween::moveY(log->transform(), kLogGround, 1.f)
      .setDelay(delay)
      .setEase(pf::Ease::Linear)
      .onComplete([self, logRef, first] {
        if (self && logRef) self->LogLanded(*logRef, first);
      });
  w.destroy(log, lifetime);
  return log;
}

void LearningGameController::LogLanded(pf::Object& log, bool first) {
  playSfx(&SoundManager::woodlogfall);
  if (!first) isLock = false;
  // The new caterpillar replaces the old one as the target of EatFruits. The old one may still
  // exist: this landing comes about 8 seconds after Fly, which destroys it after 10.
  if (worm) {
    pf::Object* w = object().world().instantiate(*worm, worm->transform().position(), pf::Quat::identity());
    learningGameWorm = w->get<LearningGameWorm>();
  }
  pf::tween::shakePosition(log.transform(), 0.5f, 0.1f, 10, 90, true);
  pf::tween::moveX(log.transform(), -17, 6.f).setDelay(0.5f).setEase(pf::Ease::Linear);
  _coroutine = startRoutine(CreateItem());
  if (first) return;
  // CheckOnGameComplete destroys items without taking them off the list, so dead entries must go
  // before the loop dereferences the rest.
  std::erase_if(allItem, [](const pf::Ref<pf::Object>& item) { return !item; });
  for (auto& item : allItem) pf::tween::play(*item);
  if (bg) bg->isStop = false;
}

pf::Routine LearningGameController::CreateItem() {
  pf::World& w = object().world();
  pf::Random& random = pf::Engine::current().random();
  for (;;) {
    const auto& list = random.range(0, 3) == 0 ? obstracalPrefab : fruitsPrefab;
    if (list.empty()) co_return;
    const pf::Ref<pf::Object>& kind = list[static_cast<size_t>(random.range(0, static_cast<int>(list.size())))];
    if (kind) {
      pf::Object* item = w.instantiate(*kind, kind->transform().position(), pf::Quat::identity());
      pf::Ref<LearningGameController> self(this);
      pf::Ref<pf::Object> itemRef(item);
      pf::tween::moveX(item->transform(), -15, 15.f).setEase(pf::Ease::Linear).onComplete([self, itemRef] {
        if (!itemRef) return;
        if (self) self->RemoveItemFromList(*itemRef);
        itemRef->world().destroy(itemRef.get());
      });
      allItem.emplace_back(item);
    }
    co_await pf::WaitForSeconds(random.range(1.5f, 3.f));
    if (!hasDragShown) {
      hasDragShown = true;
      if (handDrag) handDrag->setActive(true);
    }
  }
}

void LearningGameController::CreateWorm() {
  // No caterpillar is made here; LogLanded does that when the log comes down. The event clears
  // items still waiting off screen, which would otherwise move on with the next round.
  dropLog(7, 30, false);
  if (gameComplete.count() > 0) gameComplete.raise();
}

void LearningGameController::EatFruits(pf::Object& fruit) {
  if (handDrag) handDrag->setActive(false);
  pf::tween::scale(fruit.transform(), 0.3f, 1.f);
  pf::Vec3 mouth = learningGameWorm && learningGameWorm->head ? learningGameWorm->head->transform().position()
                                                                : fruit.transform().position();
  pf::Ref<LearningGameController> self(this);
  pf::Ref<pf::Object> fruitRef(&fruit);
  // Several fruits can be on their way at once, so the limit is tested on arrival: with nine
  // segments and two fruits in flight, the first becomes the tenth and the second is only
  // destroyed.
  pf::tween::move(fruit.transform(), mouth, 0.5f).onComplete([self, fruitRef] {
    if (!fruitRef) return;
    LearningGameWorm* worm = self ? self->learningGameWorm.get() : nullptr;
    if (worm && worm->partCount != kSegments) {
      playSfx(&SoundManager::catterpillarEat);
      if (worm->anim && !worm->anim->isInState("worm eating")) worm->anim->setTrigger("eat");
      worm->PartCount(worm->partCount + 1);
      if (worm->partCount == kSegments) {
        // The lock lasts until the next log lands. Travelling items are paused, not removed, and
        // the routine is stopped, so LogLanded has to resume the former and start the latter anew.
        self->isLock = true;
        for (auto& item : self->allItem)
          if (item) pf::tween::pause(*item);
        self->stopRoutine(self->_coroutine);
        if (self->bg) self->bg->isStop = true;
      }
    }
    fruitRef->world().destroy(fruitRef.get());
  });
}

// Tests the first two sources and otherwise returns the third, or the last if there are fewer,
// even while it is playing; a new voice then takes that source over.
pf::AudioSource* LearningGameController::CheckFreeAudioSource() {
  std::vector<pf::AudioSource*> sources = object().getAll<pf::AudioSource>();
  if (sources.empty()) return nullptr;
  for (size_t i = 0; i + 1 < sources.size() && i < 2; ++i)
    if (!sources[i]->isPlaying()) return sources[i];
  return sources[std::min<size_t>(2, sources.size() - 1)];
}

void LearningGameController::PlayNumberAudio(int id) {
  pf::AudioSource* source = CheckFreeAudioSource();
  if (!source || id < 0 || id >= static_cast<int>(numberAudio.size())) return;
  source->setClip(numberAudio[static_cast<size_t>(id)]);
  source->play();
}

void LearningGameController::RemoveItemFromList(pf::Object& item) {
  std::erase_if(allItem, [&item](const pf::Ref<pf::Object>& r) { return r.get() == &item; });
}

// ---- caterpillar ---------------------------------------------------------------------------

void LearningGameWorm::start() { SetColor(); }

void LearningGameWorm::SetColor() {
  auto* game = LearningGameController::instence.get();
  if (!game || game->wormsColor.empty()) return;
  pf::Color c = game->wormsColor[static_cast<size_t>(
      pf::Engine::current().random().range(0, static_cast<int>(game->wormsColor.size())))];
  for (auto& part : allBodyPart)
    if (part)
      if (auto* r = part->get<pf::SpriteRenderer>()) r->color = c;
}

// n counts from 1, so segment 3 is allBodyPart[2]. partCount changes at once, while the segment
// appears after the 0.5 second shrink and is counted only after a further delay and shake, so
// counter lags behind partCount.
void LearningGameWorm::PartCount(int n) {
  partCount = n;
  if (n < 1 || n > static_cast<int>(allBodyPart.size()) || !allBodyPart[static_cast<size_t>(n - 1)]) return;
  pf::Ref<LearningGameWorm> self(this);
  pf::Ref<pf::Object> segment = allBodyPart[static_cast<size_t>(n - 1)];
  pf::tween::moveX(transform(), transform().position().x + 0.293f, 0.5f);
  pf::tween::scale(transform(), transform().localScale().x - 0.05f, 0.5f).onComplete([self, segment] {
    if (!self || !segment) return;
    segment->setActive(true);
    pf::tween::shakeScale(segment->transform(), 0.5f, 0.5f, 10, 90, true).setDelay(0.5f).onComplete([self, segment] {
      if (self && segment) self->Counted(static_cast<int>(
          std::find(self->allBodyPart.begin(), self->allBodyPart.end(), segment) - self->allBodyPart.begin()));
    });
  });
}

void LearningGameWorm::Counted(int segment) {
  // counter still has its old value here and serves as a zero-based index: the third segment plays
  // numberAudio[2], then counter becomes 3.
  if (auto* game = LearningGameController::instence.get()) game->PlayNumberAudio(counter);
  ++counter;
  pf::Object& part = *allBodyPart[static_cast<size_t>(segment)];
  if (part.transform().childCount() > 2) part.transform().child(2)->object().setActive(true);
  // partCount reaches ten first; waiting for counter as well lets the last segment be shown and
  // counted before the flight.
  if (partCount == LearningGameController::kSegments && counter == LearningGameController::kSegments) Fly();
}

void LearningGameWorm::Fly() {
  startRoutine(FlySound());
  counter = 0;
  if (anim) anim->setTrigger("fly");
  if (auto* game = LearningGameController::instence.get()) game->CreateWorm();
  object().world().destroy(&object(), 10);
  SetBeeLayer();
}

pf::Routine LearningGameWorm::FlySound() {
  playSfx(&SoundManager::colorFill, true);
  // Six seconds is less than the ten after which Fly destroys the caterpillar, so the looping
  // sound is stopped while the routine's owner still exists.
  co_await pf::WaitForSeconds(6.f);
  if (SoundManager::instance) SoundManager::instance->StopSfx(SoundManager::instance->colorFill);
}

void LearningGameWorm::SetBeeLayer() {
  for (pf::SpriteRenderer* r : PellowinNameSpace::PellowinExtension::ReturnSpriteRenderOfAllChildren(transform()))
    r->setSortingLayerName("fruit");
}

// ---- travelling item -----------------------------------------------------------------------

void LearningGameTapOnObject::start() {
  if (glow) glow->setActive(false);
  pf::Vec3 p = transform().position();
  // The travel tween drives x only, so this height stays. A fruit whose template is at y -1.5 ends
  // up between -1.8 and -0.3.
  transform().setPosition({p.x, p.y + pf::Engine::current().random().range(-0.3f, 1.2f), 0});
  if (itemType == ItemType::fruits) {
    float s = transform().localScale().x + 0.2f;
    pf::tween::scale(transform(), pf::Vec3{s, s, s}, 0.6f).setLoops(-1, pf::LoopType::Yoyo);
  }
}

void LearningGameTapOnObject::onEnable() {
  if (auto* game = LearningGameController::instence.get()) {
    listeningTo_ = game;
    pf::Ref<LearningGameTapOnObject> self(this);
    listening_ = game->gameComplete.subscribe([self] {
      if (self) self->CheckOnGameComplete();
    });
  }
}

void LearningGameTapOnObject::onDisable() {
  if (listeningTo_) listeningTo_->gameComplete.unsubscribe(listening_);
  listeningTo_ = nullptr;
}

void LearningGameTapOnObject::CheckOnGameComplete() {
  // Items enter at x 12.8, so only those that have barely started are dropped; the ones further in
  // stay paused until the next log lands.
  if (transform().position().x > LearningGameController::kOffScreenX) object().world().destroy(&object());
}

void LearningGameTapOnObject::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  auto* game = LearningGameController::instence.get();
  if (glow) glow->setActive(false);
  // Ends the travel and the endless pulse first; left running, they would compete with the move
  // and shrink that EatFruits starts.
  pf::tween::kill(object());
  pf::Object* child0 = transform().childCount() > 0 ? &transform().child(0)->object() : nullptr;
  if (itemType != ItemType::fruits) {
    if (child0)
      if (auto* a = child0->get<pf::Animator>()) a->setTrigger("tap");
    startRoutine(Delay());
  } else if (game && game->isLock) {
    if (child0) child0->setActive(true);
    if (auto* r = getComponent<pf::SpriteRenderer>()) r->setEnabled(false);
    object().world().destroy(&object(), 2);
  } else {
    if (SoundManager::instance) SoundManager::instance->PlayButtonSound(ButtonSoundType::Spacial);
    if (game) game->EatFruits(object());
  }
  if (auto* box = getComponent<pf::BoxCollider2D>()) box->setEnabled(false);
  // Once off the list, a tapped fruit is not paused when another one completes the caterpillar, so
  // its flight to the mouth can finish.
  if (game) game->RemoveItemFromList(object());
}

pf::Routine LearningGameTapOnObject::Delay() {
  auto* source = getComponent<pf::AudioSource>();
  if (!source) co_return;
  source->play();
  co_await pf::WaitForSeconds(2.f);
  source->stop();
}
