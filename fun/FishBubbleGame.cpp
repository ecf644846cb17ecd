/*
 * Runs the fish game as a loop between the manager and the fish. FishDelay spawns the fish and
 * opens their colliders; a first tap sends a bubble through BubbleSpawn, which reports to
 * BubbleArrived. The eighth arrival sets isBubbleBlust and raises enableCollider, so the next tap
 * on a fish pops its bubble, and the fish whose leaving brings fishCount to zero calls LoadGame.
 * Colliders gate these phases, and both sides share the counters through the static instence.
 */
#include "fun/FishBubbleGame.h"

#include <algorithm>
#include <utility>

#include "fun/FunKit.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "shell/FirebaseManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SceneKit.h"
#include "shell/SoundManager.h"

namespace {
constexpr int kTrack = 7;

void mirrorX(pf::Transform& t) {
  pf::Vec3 s = t.localScale();
  t.setLocalScale({-s.x, s.y, s.z});
}

// The fish's body: its root's first child, with FishPos, the collider and the animator.
FishPos* bodyOf(pf::Object& root) {
  if (root.transform().childCount() == 0) return nullptr;
  return root.transform().child(0)->object().get<FishPos>();
}

void setAnimator(FishPos& f, bool on) {
  if (auto* a = f.object().get<pf::Animator>()) a->setEnabled(on);
}
}  // namespace

// ---- FishBubbleManager ----

void FishBubbleManager::awake() {
  if (instence && instence.get() != this) {
    object().world().destroy(this);
    return;
  }
  instence = this;
}

void FishBubbleManager::start() {
  if (FirebaseManager::instance) FirebaseManager::instance->LogEventSceneName();
  if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(kTrack);
  if (tapHand) tapHand->setActive(false);
  startRoutine(FishDelay());
}

pf::Routine FishBubbleManager::FishDelay() {
  kit::shuffleByKeys(fishList);
  kit::shuffleByKeys(fishPos);
  // The shortest limit wins: with the scene's nine fish and eight places n is 8, so after the
  // shuffle one fish sits the round out.
  const size_t n = std::min({static_cast<size_t>(kFish), fishList.size(), fishPos.size()});
  for (size_t i = 0; i < n; ++i) {
    fishCount += 1;
    pf::Ref<pf::Object> fish = fishList[i] ? object().world().instantiate(*fishList[i]) : nullptr;
    if (fish) allFishOnScreen.push_back(fish);
    // The wait comes before the tween, which gives FishPos::start time to record startPos while
    // the new fish still stands off screen.
    co_await pf::WaitForSeconds(kSpawnEvery);
    if (!fish) continue;
    if (fish->transform().position().x > 0) mirrorX(fish->transform());
    FishPos* body = bodyOf(*fish);
    if (body) setAnimator(*body, false);
    pf::Vec3 place = fishPos[i] ? fishPos[i]->transform().position() : fish->transform().position();
    if (body) body->defaultPos = place;
    // The fish that arrives wakes: a fish tapped on its way leaves the list, so counting arrivals along
    // the list would wake another one.
    pf::Ref<FishPos> arriving = body;
    pf::tween::move(fish->transform(), place, kSwimIn).onComplete([arriving] {
      if (arriving) setAnimator(*arriving, true);
    });
  }
  // After an earlier round this is still true; it has to drop before the colliders open, or a
  // first tap would also pop.
  isBubbleBlust = false;
  SharkSpawn();
  if (tapHand && !allFishOnScreen.empty() && allFishOnScreen.front())
    fun::showHintAt(*tapHand, allFishOnScreen.front()->transform().position());
  // The last fish sets off as this wait begins, and kSharkWait equals kSwimIn at 2 s, so it has
  // its swim behind it when the colliders open, about 6 s into the round (8 times 0.5 plus 2).
  co_await pf::WaitForSeconds(kSharkWait);
  for (auto& f : allFishOnScreen)
    if (FishPos* body = f ? bodyOf(*f) : nullptr) body->FishCollider();
  fun::sfx(sharkSmileSound);
  sharkPlays("shark_trap");
}

void FishBubbleManager::SharkSpawn() {
  // The shark that left in the last round still exists at x 15, so it goes before a new one glides
  // from there to 7.
  if (sharkObj) object().world().destroy(sharkObj.get());
  if (!shark) return;
  sharkObj = object().world().instantiate(*shark);
  pf::tween::moveX(sharkObj->transform(), kSharkIn, kSharkMove).setEase(pf::Ease::Linear);
  fun::sfx(sharkComingSound);
}

void FishBubbleManager::sharkPlays(const char* state) {
  if (!sharkObj || sharkObj->transform().childCount() == 0) return;
  if (auto* a = sharkObj->transform().child(0)->object().get<pf::Animator>()) a->play(state, 0, true);
}

void FishBubbleManager::BubbleArrived() {
  bubbleCount += 1;
  // Acts on exactly the eighth bubble, so a round needs eight fish to reach the popping phase.
  // Each pop lowers the count, which brings it back to 0 for the next round without a reset.
  if (bubbleCount != kFish) return;
  fun::sfx(saveFishSound);
  isBubbleBlust = true;
  if (sharkObj)
    pf::tween::moveX(sharkObj->transform(), kSharkOut, kSharkMove).setEase(pf::Ease::Linear).onStart([this] {
      fun::sfx(fishCatchSound);
    });
  enableCollider.raise();
}

void FishBubbleManager::MoveAllFish(pf::Object& go) {
  // Done before the random draw, so a tapped fish leaves the list either way and later scatters
  // pass it by. Dropping empty references here also lets the loop dereference f unchecked.
  std::erase_if(allFishOnScreen, [&go](const pf::Ref<pf::Object>& f) { return !f || f.get() == &go; });
  if (pf::rnd::range(0, 2) == 1) return;
  int k = 0;
  for (auto& f : allFishOnScreen) {
    FishPos* body = bodyOf(*f);
    if (!body) continue;
    mirrorX(f->transform());
    fun::setCollider(body->object(), false);
    pf::Ref<FishPos> fish = body;
    // The delay staggers just the way back: all dart out together, then the first returns at once
    // and the fourth after 0.3 s.
    const float delay = static_cast<float>(k++) * kScatterStagger;
    pf::tween::moveX(f->transform(), body->startPos.x, kScatter).onComplete([fish, delay] {
      if (!fish) return;
      mirrorX(fish->root());
      pf::tween::move(fish->root(), fish->defaultPos, kScatter).setDelay(delay);
      fun::setCollider(fish->object(), true);
    });
  }
}

void FishBubbleManager::LoadGame() {
  if (fishCount != 0) return;
  allFishOnScreen.clear();
  startRoutine(FishDelay());
}

// ---- FishPos ----

pf::Transform& FishPos::root() const {
  pf::Transform* p = transform().parent();
  return p ? *p : transform();
}

pf::Object* FishPos::bubbleChild() const {
  return transform().childCount() > 0 ? &transform().child(0)->object() : nullptr;
}

void FishPos::onEnable() {
  // Keeps the manager it subscribed to, so onDisable unsubscribes from that same one even if
  // instence has changed since.
  subscribedTo_ = FishBubbleManager::instence;
  if (subscribedTo_) subscription_ = subscribedTo_->enableCollider.subscribe([this] { FishCollider(); });
}

void FishPos::onDisable() {
  if (subscribedTo_) subscribedTo_->enableCollider.unsubscribe(subscription_);
  subscribedTo_ = nullptr;
  subscription_ = 0;
}

// startPos is a world position and must be read before the swim-in moves the root; the scatter and
// the final swim-off both steer back to its x.
void FishPos::start() {
  fun::setCollider(object(), false);
  startPos = transform().position();
}

void FishPos::FishCollider() { fun::setCollider(object(), true); }

void FishPos::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  FishBubbleManager* game = FishBubbleManager::instence.get();
  if (!game) return;
  if (game->tapHand) game->tapHand->setActive(false);
  auto* animator = object().get<pf::Animator>();
  // The two blocks serve different taps: isBubbleBlust turns true only after eight bubbles have
  // arrived, so a fish's first tap runs this block and its second the one below.
  if (!firstTap) {
    pf::tween::shakePosition(root(), kShake, 1, 10, 90, true).setEase(pf::Ease::Linear);
    startRoutine(BubbleSpawn());
    game->sharkPlays("shark_bubble");
    if (animator) animator->setInteger("tap", 2);
    fun::setCollider(object(), false);
    firstTap = true;
  }
  if (game->isBubbleBlust) {
    fun::setCollider(object(), false);
    if (animator) animator->setEnabled(true);
    if (pf::Object* b = bubbleChild()) b->setActive(false);
    fun::sfx(game->bubblePopSound, true);
    game->bubbleCount -= 1;
    mirrorX(transform());
    pf::Ref<FishPos> self = this;
    pf::tween::shakePosition(root(), kShake, 1, 10, 90, true).setEase(pf::Ease::Linear).onComplete([self] {
      if (!self) return;
      pf::tween::moveX(self->root(), self->startPos.x, kSwimOff)
          .setEase(pf::Ease::Linear)
          .setDelay(kSwimOffDelay)
          .onStart([] {
            if (SoundManager::instance) SoundManager::instance->PlayMonsterSound();
          })
          .onComplete([self] {
            if (!self) return;
            FishBubbleManager* g = FishBubbleManager::instence.get();
            pf::Object& fish = self->root().object();
            if (g) g->fishCount -= 1;
            fish.world().destroy(&fish);
            if (g && g->fishCount == 0) g->LoadGame();
          });
    });
  }
  game->MoveAllFish(root().object());
}

pf::Routine FishPos::BubbleSpawn() {
  co_await pf::WaitForSeconds(kBubbleWait);
  FishBubbleManager* game = FishBubbleManager::instence.get();
  if (!game || !game->bubble) co_return;
  posIndex = transform().position();
  pf::Object* flying = object().world().instantiate(*game->bubble);
  fun::sfx(game->bublleMoveSound, true);
  pf::Object* child = bubbleChild();
  // Takes y because mirrorX can make the x scale negative. The flying bubble grows from 0.2 to the
  // hidden bubble's 0.7 in 0.2 s, so the swap at the end shows no jump in size.
  float s = child ? child->transform().lossyScale().y : 1;
  pf::tween::scale(flying->transform(), pf::Vec3{s, s, 1}, kBubbleFly).setEase(pf::Ease::Linear);
  pf::Ref<FishPos> self = this;
  pf::tween::move(flying->transform(), posIndex, kBubbleFly).setEase(pf::Ease::Linear).onComplete([self, flying] {
    FishBubbleManager* g = FishBubbleManager::instence.get();
    if (g) fun::sfx(g->bubbleSound, true);
    flying->world().destroy(flying);
    if (!self) return;
    if (pf::Object* b = self->bubbleChild()) b->setActive(true);
    if (g) g->BubbleArrived();
  });
}
