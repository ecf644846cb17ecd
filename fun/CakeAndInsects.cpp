/*
 * Insects walk in from both sides to eat a cake while spiders hang from above, and the player taps
 * them away. Each insect that touches the cake takes one bite through the controller, which shows
 * the next cake picture or, at the last bite, clears the scene and schedules a new cake. Taps on
 * insects also go through the controller, which squashes or scares off those nearby, while spiders
 * handle their own taps. The classes meet in the controller's static instance and its lists of
 * live insects and spiders. An insect has to leave that list before it is destroyed or runs off
 * with a bite.
 */
#include "fun/CakeAndInsects.h"

#include <algorithm>
#include <exception>

#include "platform/anim/tween.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/io/application.h"
#include "platform/physics/physics2d.h"
#include "shell/AdManager.h"
#include "shell/FirebaseManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SoundManager.h"
#include "shell/Utilities.h"

namespace {
constexpr int kTrack = 7;
constexpr float kClearedGone = 1, kClearedFall = 4, kClearedStagger = 0.01f, kSpiderGone = 3;
constexpr float kEndSoundDelay = 0.2f;
constexpr int kSortingStep = 100;

// Also drops entries whose object is already gone, so the list is tidied with each removal.
void removeFrom(std::vector<pf::Ref<pf::Object>>& list, const pf::Object& o) {
  std::erase_if(list, [&](const pf::Ref<pf::Object>& r) { return !r || r.get() == &o; });
}

// A destroyed object can still be reached until the frame ends, so a non-null reference alone is
// not enough.
bool alive(const pf::Ref<pf::Object>& o) { return o && !o->isDestroying(); }

// A float between two ends given in either order.
float between(float a, float b) { return pf::rnd::range(std::min(a, b), std::max(a, b)); }
}  // namespace

// ---- CakeInsectController ----

void CakeInsectController::play(const std::vector<pf::AudioClipPtr>& list, int index) {
  // An index outside the list plays nothing, so callers may draw from a fixed range even when a
  // list is shorter or empty.
  if (index >= 0 && static_cast<size_t>(index) < list.size()) play(list[static_cast<size_t>(index)]);
}

void CakeInsectController::play(const pf::AudioClipPtr& clip) {
  if (SoundManager::instance && clip) SoundManager::instance->PlaySfxSound(clip, false, false, 0);
}

void CakeInsectController::awake() {
  // The first controller keeps the place; a later one does not replace it.
  if (!instense) instense = this;
  if (!pf::app::internetReachable() && adOverlay) adOverlay->setActive(false);
}

void CakeInsectController::start() { startRoutine(Begin()); }

pf::Routine CakeInsectController::Begin() {
  if (FirebaseManager::instance) FirebaseManager::instance->LogEventSceneName();
  if (AdManager::instance) AdManager::instance->ShowBanner();
  if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(kTrack);
  co_await pf::WaitForSeconds(kFirstCake);
  CakeSpawn();
}

void CakeInsectController::CakeSpawn() {
  if (!cake) return;
  cakeObj = object().world().instantiate(*cake, {0, kCakeStartY, 0}, pf::Quat::identity());
  pf::tween::moveY(cakeObj->transform(), kCakeRestY, kCakeDrop);
  // Both spawners start while the cake is still dropping. Their handles are kept so that CakeShape
  // can stop them at the last bite.
  SpiderSpawn();
  InsectSpawn();
}

void CakeInsectController::SpiderSpawn() { coroutineSpider = startRoutine(SpiderDelay()); }

void CakeInsectController::InsectSpawn() { coroutineInsect = startRoutine(SpawnInsectDelay()); }

pf::Routine CakeInsectController::SpiderDelay() {
  if (!spider) co_return;
  pf::World& w = object().world();
  // Each range may be given with either end first, since Spider sorts them: {4.5, 1} means x from
  // 1 to 4.5. The first spider takes the right side and the second, two seconds later, the left.
  auto make = [&](float x, pf::Vec2 range) {
    pf::Object* s = w.instantiate(*spider, {x, Spider::kTopY, 0}, pf::Quat::identity());
    if (auto* sp = s->get<Spider>()) sp->newPos = range;
    spiderObj.push_back(s);
  };
  make(pf::rnd::range(1.f, 4.5f), {4.5f, 1});
  co_await pf::WaitForSeconds(2);
  make(pf::rnd::range(-4.5f, -1.f), {-1, -4.5f});
}

pf::Routine CakeInsectController::SpawnInsectDelay() {
  int sorting = 0;
  pf::World& w = object().world();
  // Nothing in the loop shortens insectList, so it runs until CakeShape stops the routine.
  while (!insectList.empty()) {
    float x = pf::rnd::range(15.f, 25.f);
    if (pf::rnd::range(0, 2) == 1) x = pf::rnd::range(-25.f, -15.f);
    const auto& pick = insectList[static_cast<size_t>(pf::rnd::range(0, static_cast<int>(insectList.size())))];
    if (!pick) {
      // Waiting a frame before the next draw matters: with nothing but empty entries the loop
      // would otherwise spin without ever yielding.
      co_await pf::NextFrame{};
      continue;
    }
    // Held as a reference, not a bare pointer, because the insect can be squashed during the wait
    // below; it is checked again before it is sent walking.
    pf::Ref<pf::Object> insect = w.instantiate(*pick, {x, kInsectY, 0}, pf::Quat::identity());
    insectObj.push_back(insect);
    for (pf::SpriteRenderer* r :
         PellowinNameSpace::PellowinExtension::ReturnSpriteRenderOfAllChildren(insect->transform()))
      r->setSortingOrder(r->sortingOrder() + sorting);
    // Lifts all parts of the next insect by another 100, so the parts of two overlapping insects
    // do not mix: the first adds 0, the second 100, the third 200.
    sorting += kSortingStep;
    float r = pf::rnd::range(0.9f, 1.f);
    // A negative x scale mirrors insects that come from the left, so that they face the way they
    // walk.
    if (x < 0) insect->transform().setLocalScale({-r, r, 1});
    co_await pf::WaitForSeconds(pf::rnd::range(1.f, 3.f));
    if (alive(insect) && cake)
      pf::tween::move(insect->transform(), cake->transform().position(), pf::rnd::range(5.f, 15.f))
          .setEase(pf::Ease::Linear);
  }
}

// Accepts the collider of the current cake or of any object below it. One left over from an
// earlier cake fails, as does a cake already marked for destruction.
bool CakeInsectController::isLiveCake(const pf::Collider2D& other) const {
  if (!alive(cakeObj)) return false;
  const pf::Transform& t = other.transform();
  return &t == &cakeObj->transform() || t.isChildOf(&cakeObj->transform());
}

void CakeInsectController::InsectTapped(Insect& tapped) {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  try {
    // Between two cakes, and before a new cake is ready, a tap does nothing.
    if (!alive(cakeObj)) return;
    if (auto* tap = cakeObj->get<CakeTap>()) {
      if (!tap->ani) return;
      tap->ani->play("cupcake_happy", 0, true);
    }
    play(cakeSmileSound, pf::rnd::range(0, 3));
    // Read before the loop, which may squash the tapped insect itself. The flag is set once an
    // insect has touched any trigger; from then on a tap on it squashes everything in reach
    // instead of tossing a coin for each.
    const bool squashAll = tapped.isAntFlee;
    pf::Vec3 p = tapped.transform().position();
    // With a zero direction the circle does not travel, so this finds all that overlaps it at the
    // tapped spot, neighbours included.
    for (const pf::RaycastHit2D& hit : pf::Physics2D::circleCastAll({p.x, p.y}, Insect::kTapRadius, {0, 0})) {
      if (!hit.collider) continue;
      auto* insect = hit.collider->object().get<Insect>();
      // An insect with several colliders can turn up more than once; after the first squash it is
      // marked as being destroyed and is skipped here.
      if (!insect || insect->object().isDestroying()) continue;
      if (squashAll || pf::rnd::range(0, 2) == 1) {
        insect->SmashInsect();
        play(smashSound, pf::rnd::range(0, 2));
      } else {
        insect->MoveObject();
        play(fleeSound, pf::rnd::range(0, 2));
      }
    }
  } catch (const std::exception&) {
    // A tap that finds the scene half torn down does nothing more.
  }
}

// Counts one bite. With five pictures, bites 1 to 4 show cakeShape[1] to cakeShape[4] and bite 5
// ends the cake. Picture 0 is not set here.
void CakeInsectController::CakeShape() {
  insectCount += 1;
  if (insectCount < static_cast<int>(cakeShape.size())) {
    if (alive(cakeObj) && cakeObj->transform().childCount() > 0) {
      pf::Transform& holder = *cakeObj->transform().child(0);
      if (holder.childCount() > 0)
        if (auto* r = holder.child(0)->object().get<pf::SpriteRenderer>())
          r->sprite = cakeShape[static_cast<size_t>(insectCount)];
    }
    return;
  }
  // The spawners have to stop before the lists are cleared, or they would go on beside the ones
  // CakeSpawn starts for the next cake.
  if (coroutineInsect.valid()) stopRoutine(coroutineInsect);
  if (coroutineSpider.valid()) stopRoutine(coroutineSpider);
  pf::World& w = object().world();
  if (cakeObj) w.destroy(cakeObj.get());

  for (size_t i = 0; i < insectObj.size(); ++i) {
    pf::Object* insect = insectObj[i].get();
    if (!insect) continue;
    // Ends the walk or flight first; otherwise two tweens would pull at the same transform.
    pf::tween::kill(*insect);
    // The insect is removed after 1 s of a 4 s fall, so it vanishes on the way down. The start is
    // staggered by list position: the tenth insect sets off 0.09 s after the first.
    w.destroy(insect, kClearedGone);
    pf::tween::move(insect->transform(), {pf::rnd::range(-6.f, 6.f), -10, 0}, kClearedFall)
        .setDelay(static_cast<float>(i) * kClearedStagger);
  }
  for (auto& s : spiderObj) {
    if (!s) continue;
    pf::tween::kill(*s);
    // A falling spider must not take taps, which would start a new move during its fall.
    if (auto* c = s->get<pf::Collider2D>()) c->setEnabled(false);
    if (auto* sp = s->get<Spider>()) {
      if (sp->net1) sp->net1->setActive(false);
      if (sp->net2) sp->net2->setActive(false);
    }
    pf::tween::moveY(s->transform(), Spider::kFallY, kSpiderGone);
    w.destroy(s.get(), kSpiderGone);
  }
  spiderObj.clear();
  insectCount = 0;
  insectObj.clear();
  startRoutine(CakeEnd());
  invoke(&CakeInsectController::CakeSpawn, kNextCake);
}

pf::Routine CakeInsectController::CakeEnd() {
  co_await pf::WaitForSeconds(kEndSoundDelay);
  play(cakeEndSound);
}

// ---- CakeTap ----

void CakeTap::start() {
  // The animator sits on the first child. Until this has run `ani` is null, which is how
  // InsectTapped knows that a new cake is not ready.
  if (transform().childCount() > 0) ani = transform().child(0)->object().get<pf::Animator>();
}

// ---- Insect ----

void Insect::start() {
  // Remembers where the insect came in, so that a scared one runs back to its own side.
  startPos = transform().position();
  CakeInsectController* game = CakeInsectController::instense.get();
  int n = game ? static_cast<int>(game->allColor.size()) : 0;
  // The upper end is excluded: with five colours an insect with a head draws 0 to 4, one without a
  // head 0 to 3, leaving out the last colour.
  colorIndex = pf::rnd::range(0, head ? n : n - 1);
  SetColor();
}

// Head and body share one index, so their colours stay paired. A part whose list is too short
// keeps its colour.
void Insect::SetColor() {
  CakeInsectController* game = CakeInsectController::instense.get();
  if (!game || colorIndex < 0) return;
  const auto i = static_cast<size_t>(colorIndex);
  if (head && i < game->headColor.size()) head->color = game->headColor[i];
  if (body && i < game->allColor.size()) body->color = game->allColor[i];
}

void Insect::onMouseDown() {
  if (CakeInsectController::instense) CakeInsectController::instense->InsectTapped(*this);
}

void Insect::SmashInsect() {
  pf::tween::kill(object());
  pf::World& w = object().world();
  if (insectSmash) {
    pf::Object* remains = w.instantiate(*insectSmash, transform().position(), pf::Quat::identity());
    // The leading :: is needed because inside Insect the plain name finds the method, not the
    // class. The remains take over the body colour and the scale, mirroring included.
    if (auto* s = remains->get<::SmashInsect>()) {
      if (s->smashBody && body) s->smashBody->color = body->color;
      if (s->smashScale) s->smashScale->transform().setLocalScale(transform().localScale());
    }
  }
  if (CakeInsectController::instense) removeFrom(CakeInsectController::instense->insectObj, object());
  w.destroy(&object());
}

// Turns the insect round and sends it back to where it started, then removes it. The callback
// holds `this`, so whoever destroys the insect sooner must kill the tween first, as SmashInsect
// does.
void Insect::MoveObject() {
  pf::tween::kill(object());
  pf::Vec3 s = transform().localScale();
  transform().setLocalScale({-s.x, s.y, s.z});
  pf::tween::move(transform(), startPos, kFleeTime).onComplete([this] {
    if (CakeInsectController::instense) removeFrom(CakeInsectController::instense->insectObj, object());
    object().world().destroy(&object());
  });
}

void Insect::onTriggerEnter2D(pf::Collider2D& other) {
  // Set for any trigger, before it is known whether it was the cake.
  isAntFlee = true;
  if (other.object().name.find("cupcake") == std::string::npos) return;
  CakeInsectController* game = CakeInsectController::instense.get();
  // A cake already eaten up (its last bite taken earlier in this step, or gone at the frame's end) takes no
  // more bites: this insect leaves with the others.
  if (!game || !game->isLiveCake(other)) return;
  // Played before the bite is counted, since the last bite destroys the cake.
  if (auto* tap = game->cakeObj->get<CakeTap>(); tap && tap->ani) tap->ani->play("cupcake_scared", 0, true);
  CakeInsectController::play(game->cakeCrySound, pf::rnd::range(0, 2));
  pf::tween::kill(object());
  // Taken off the list before CakeShape runs: at the last bite everything on the list is sent
  // falling, while this insect still has to run off with its piece.
  removeFrom(game->insectObj, object());
  game->CakeShape();
  if (cakePiece) cakePiece->setActive(true);
  MoveObject();
  CakeInsectController::play(game->fleeSound, pf::rnd::range(0, 2));
}

// ---- SmashInsect ----

void SmashInsect::start() {
  for (pf::SpriteRenderer* r : PellowinNameSpace::PellowinExtension::ReturnSpriteRenderOfAllChildren(transform()))
    pf::tween::fade(*r, 0, kFade);
  // Uses the same time as the fade, so the remains go just as they become invisible.
  object().world().destroy(&object(), kFade);
}

// ---- Spider ----

void Spider::start() { MoveObject(); }

void Spider::play(const char* state) {
  if (transform().childCount() == 0) return;
  if (auto* a = transform().child(0)->object().get<pf::Animator>()) a->play(state, 0, true);
}

void Spider::setCollider(bool on) {
  if (auto* c = object().get<pf::Collider2D>()) c->setEnabled(on);
}

// Lowers the spider from the top. It can be tapped only once it hangs, because the collider comes
// back on arrival.
void Spider::hang(float delay) {
  pf::tween::moveY(transform(), kHangY, pf::rnd::range(0.5f, 1.f))
      .setDelay(delay)
      .setEase(pf::Ease::Linear)
      .onComplete([this] {
        play("spider");
        setCollider(true);
      });
}

// Climbs out at the top, jumps to a new x within newPos and comes down again. It can be tapped
// after 2.2 to 2.7 s: 0.2 delay, 1 up, 0.5 wait and 0.5 to 1 down. A new spider is already at the
// top, so for it the climb is just a pause.
void Spider::MoveObject() {
  setCollider(false);
  play("SpiderIdle");
  pf::tween::moveY(transform(), kTopY, 1).setDelay(0.2f).onComplete([this] {
    transform().setPosition({between(newPos.x, newPos.y), kTopY, 0});
    hang(0.5f);
  });
}

void Spider::FallObject() {
  setCollider(false);
  play("SpiderIdle");
  // Copied into the callback below, which runs after this method has returned. A missing thread
  // object or renderer is passed over.
  auto threads = [this](bool on) {
    for (auto* n : {net1.get(), net2.get()})
      if (n)
        if (auto* r = n->get<pf::SpriteRenderer>()) r->setEnabled(on);
  };
  threads(false);
  // The spider is out of play for longer than after a climb: 4 s falling, 3 s waiting at the top
  // and 0.5 to 1 s coming down, so 7.5 to 8 s.
  pf::tween::moveY(transform(), kFallY, 4).onComplete([this, threads] {
    object().setActive(false);
    transform().setPosition({between(newPos.x, newPos.y), kTopY, 0});
    hang(3);
    object().setActive(true);
    threads(true);
  });
}

void Spider::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  // Draws 0 or 1, so half the taps send the spider up and half drop it. Either way its collider
  // goes off at once, so a second tap cannot start another move on top.
  if (pf::rnd::range(0, 2) == 1)
    MoveObject();
  else
    FallObject();
  if (SoundManager::instance) SoundManager::instance->PlayMonsterSound();
}
