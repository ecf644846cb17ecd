/*
 * Runs the hedgehog game as a loop of shooting and regrowing, steered by three flags on the
 * manager: hedgehogSetPos opens the hedgehog to presses once the arrival and the camera's climb
 * are done, hedgehogRotate lets update() turn it with the pointer, and spikeRelease marks the
 * phase without spikes. A release takes a spike out of allSpike, shoots a copy and hides the
 * original. The last one leads to Sad(), which makes the hidden originals targets for the cream;
 * the blob puts them back in allSpike and finally reopens shooting. Bubbles drift independently,
 * leg after leg, until a finger or a spike pops them.
 */
#include "fun/HedgeHogGame.h"

#include <algorithm>
#include <cmath>

#include "fun/FunKit.h"
#include "platform/anim/tween.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/physics2d.h"
#include "platform/render/renderer.h"
#include "shell/FirebaseManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SoundManager.h"

namespace {
constexpr int kTrack = 7;

// Takes null, since hedgehoganimation stays null when the prefab has no child with an animator.
void play(pf::Animator* a, const char* state) {
  if (a) a->play(state, 0, true);
}
void setRenderer(pf::Object& o, bool on) {
  if (auto* r = o.get<pf::SpriteRenderer>()) r->setEnabled(on);
}
HedgeHogGameManger* game() { return HedgeHogGameManger::instance.get(); }
}  // namespace

// ---- HedgeHogGameManger ----

void HedgeHogGameManger::awake() {
  if (!instance) instance = this;
}

void HedgeHogGameManger::start() {
  if (FirebaseManager::instance) FirebaseManager::instance->LogEventSceneName();
  if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(kTrack);
  cam = pf::Camera::main();
  for (auto* h : {&tapHand, &tapHand2, &dragHand}) fun::setActive(*h, false);
  startRoutine(HedgehogMove());
  // Runs beside the arrival, so bubbles already drift in while the ball is still rolling.
  startRoutine(Delay());
}

pf::Routine HedgeHogGameManger::HedgehogMove() {
  if (!hedgeoground) co_return;
  pf::Transform& ball = hedgeoground->transform();
  // Each loop adds another 180 degrees to the last in kRollTurn (0.5 s), so the ball makes one
  // full turn a second until it is killed.
  pf::tween::rotate(ball, {0, 0, 180}, kRollTurn, pf::RotateMode::Full)
      .setRelative()
      .setEase(pf::Ease::Linear)
      .setLoops(-1, pf::LoopType::Incremental);
  co_await pf::WaitForSeconds(kRollStart);
  fun::sfx(hedgehogappearsound);
  pf::tween::moveX(ball, 0, kRollIn).onComplete([this] {
    if (!hedgeoground) return;
    // The roll loops without end and has to be killed here. It must happen before moveY starts, as
    // a kill on this transform afterwards would take the sinking with it.
    pf::tween::kill(hedgeoground->transform());
    pf::tween::moveY(hedgeoground->transform(), kSinkY, kSink).onComplete([this] { HedgehogInstantiate(); });
  });
}

void HedgeHogGameManger::HedgehogInstantiate() {
  if (!hedgehogprefab) return;
  pf::Object* h = object().world().instantiate(*hedgehogprefab);
  // The prefab's first child has to be the one that carries the animator.
  pf::Transform* look = h->transform().childCount() > 0 ? h->transform().child(0) : nullptr;
  hedgehoganimation = look ? look->object().get<pf::Animator>() : nullptr;
  heggehogScript = h->get<HedgeHog>();
  fun::sfx(hedgehogappearsound1);
  pf::tween::moveY(h->transform(), kRiseY, kRise).onComplete([this] {
    if (!cam) return;
    fun::sfx(startSound);
    pf::tween::moveY(cam->transform(), kCameraY, kCameraMove).setEase(pf::Ease::Linear).onComplete([this] {
      fun::setActive(tapHand, true);
      // Until now presses on the body and the spikes are ignored, so no aim starts while the
      // camera is moving.
      hedgehogSetPos = true;
    });
  });
}

pf::Vec3 HedgeHogGameManger::offScreen(float minY, float maxY) {
  // The upper bound is exclusive for integers: the draw is 0 or 1, an even chance for either side.
  float x = pf::rnd::range(0, 2) == 1 ? -kBubbleX : kBubbleX;
  return {x, pf::rnd::range(minY, maxY), 0};
}

// Brings one bubble a second, the first at once; with 30 the last comes after 29 s. A further run
// adds as many again.
pf::Routine HedgeHogGameManger::Delay() {
  for (int i = 0; i < bubbleamount; ++i) {
    bubblecount += 1;
    if (bubbleprefab) {
      pf::Object* b = object().world().instantiate(*bubbleprefab);
      b->transform().setPosition(offScreen(2, 5));
      bubbleparent.push_back(b);
    }
    co_await pf::WaitForSeconds(kBubbleEvery);
  }
}

void HedgeHogGameManger::TapHandShow() {
  // The flag is not reset, so the hint shows for the first cream box only.
  if (tapHandAppear) return;
  tapHandAppear = true;
  if (tapHand2 && cream) fun::showHintAt(*tapHand2, cream->transform().position());
}

void HedgeHogGameManger::DragHandShow() {
  if (dragHandAppear) return;
  dragHandAppear = true;
  fun::setActive(dragHand, true);
}

pf::Routine HedgeHogGameManger::SoundDelay() {
  fun::sfx(heghogRealeseSound);
  co_await pf::WaitForSeconds(0.2f);
  fun::sfx(spikereleaseSound);
}

pf::Routine HedgeHogGameManger::HeadgeHogSadSound() {
  fun::sfx(creamappearsound);
  co_await pf::WaitForSeconds(0.5f);
  fun::sfxAny(hedgehogSadSound);
}

void HedgeHogGameManger::HeghogReleaseSound() { startRoutine(SoundDelay()); }
void HedgeHogGameManger::SpikeReleseSound() { startRoutine(SoundDelay()); }
void HedgeHogGameManger::bubbleinstantiate() { startRoutine(Delay()); }

// ---- HedgeHog ----

void HedgeHog::start() {
  // allSpike lists the spikes still on the back, ready to shoot; shots take entries out and the
  // cream adds them again.
  allSpike.clear();
  if (!spike) return;
  pf::Transform& t = spike->transform();
  for (int i = 0; i < t.childCount(); ++i)
    if (auto* s = t.child(i)->object().get<HedgeHogSpike>()) allSpike.push_back(s);
}

// The direction from objPos to mousePos in degrees, counter-clockwise from the x axis: one unit
// right and one up gives 45.
float HedgeHog::GetAngle(pf::Vec3 mousePos, pf::Vec3 objPos) {
  pf::Vec3 d = mousePos - objPos;
  return std::atan2(d.y, d.x) * 57.29578f;
}

float HedgeHog::tilt() const {
  // Upright, up is (0, 1) and the result 0; turned 30 degrees counter-clockwise, up is (-0.5,
  // 0.87) and the result 30.
  pf::Vec3 up = transform().up();
  return std::atan2(-up.x, up.y) * 57.29578f;
}

void HedgeHog::update() {
  HedgeHogGameManger* g = game();
  if (!g || IsPointerOverUI::IsPointerOverUIElement() || !g->hedgehogRotate) return;
  pf::Vec2 m = pf::Input::mousePosition();
  pf::Vec3 pointer = pf::Input::screenToWorld(m);
  if (pf::Input::getMouseButtonDown(0)) {
    // A press during the return stops it: the aim goes on from the tilt it has now.
    if (returning_) {
      // Both are needed: the routine may still be in its first wait, about to start the turn, or
      // the turn may already be running.
      stopRoutine(back_);
      pf::tween::kill(transform());
      returning_ = false;
    }
    // Keeps the hedgehog from jumping to the pointer. Pressed at 80 degrees with a tilt of 10, the
    // offset is 70; moving the pointer to 100 then gives a tilt of 30.
    rotationOffset = GetAngle(pointer, transform().position()) - tilt();
  }
  if (pf::Input::getMouseButton(0)) {
    float a = GetAngle(pointer, transform().position()) - rotationOffset;
    // An angle past the limit is dropped, not clamped: the hedgehog stays at the last tilt
    // accepted.
    if (a > -kMaxTilt && a < kMaxTilt) transform().setRotation(pf::Quat::euler(0, 0, a));
  }
  if (pf::Input::getMouseButtonUp(0)) {
    back_ = startRoutine(SetRotation());
    g->hedgehogRotate = false;
  }
}

pf::Routine HedgeHog::SetRotation() {
  returning_ = true;
  // The aim is held for half a second after the release before the turn back begins, so
  // returning() holds for about one second in all.
  co_await pf::WaitForSeconds(kReturnWait);
  pf::tween::rotate(transform(), {0, 0, 0}, kReturn);
  co_await pf::WaitForSeconds(kReturn);
  returning_ = false;
}

// Does not check the game for null; the callers have done so.
void HedgeHog::Press() {
  HedgeHogGameManger* g = game();
  g->hedgehogRotate = true;
  if (g->spikeRelease) return;
  fun::sfx(g->heghogDownSound);
  fun::setActive(g->tapHand, false);
  play(g->hedgehoganimation.get(), "hedgehog_touch");
}

void HedgeHog::onMouseDown() {
  HedgeHogGameManger* g = game();
  if (!g || IsPointerOverUI::IsPointerOverUIElement() || !g->hedgehogSetPos) return;
  Press();
}

HedgeHogSpike& HedgeHog::Shoot(HedgeHogSpike& s) {
  // Copied under the spikes' parent so that it starts with the slot's place and the present tilt.
  // Callers hide the original only afterwards, or the copy would be hidden too.
  pf::Object* copy = object().world().instantiate(s.object(), spike ? &spike->transform() : &transform());
  if (auto* body = copy->get<pf::Rigidbody2D>())
    body->addForce(copy->transform().up().xy() * spikeSpeed, pf::ForceMode2D::Impulse);
  // Let go with its world pose kept, so the hedgehog's turn back to upright does not swing the
  // flying spike.
  copy->transform().setParent(nullptr, true);
  object().world().destroy(copy, kShotLife);
  return *copy->get<HedgeHogSpike>();
}

void HedgeHog::onMouseUp() {
  HedgeHogGameManger* g = game();
  if (!g || IsPointerOverUI::IsPointerOverUIElement()) return;
  // Stopped before the checks below, so the press sound ends even when nothing is shot.
  if (SoundManager::instance) SoundManager::instance->StopSfx(g->heghogDownSound);
  if (!g->hedgehogSetPos || g->spikeRelease || allSpike.empty()) return;
  g->HeghogReleaseSound();
  play(g->hedgehoganimation.get(), "hedgehog_rfelease");
  // The bound is exclusive, so the index runs from 0 to size - 1; the check above rules out an
  // empty list.
  size_t i = static_cast<size_t>(pf::rnd::range(0, static_cast<int>(allSpike.size())));
  obj = allSpike[i];
  allSpike.erase(allSpike.begin() + static_cast<std::ptrdiff_t>(i));
  if (!obj) return;
  HedgeHogSpike& shot = Shoot(*obj);
  // Marks the copy as spent: a press on it in flight starts no shot.
  shot.release = true;
  // The original is hidden and not destroyed, because the cream later regrows the spike in this
  // same slot.
  obj->object().setActive(false);
  setRenderer(obj->object(), false);
  if (allSpike.empty()) Sad();
}

void HedgeHog::SpikeColliderOn() {
  if (!spikeparent) return;
  pf::Transform& t = spikeparent->transform();
  for (int i = 0; i < t.childCount(); ++i) {
    pf::Object& slot = t.child(i)->object();
    slot.setActive(true);
    // A slot with its renderer off but its collider on is what the cream blob takes for a bare
    // one.
    setRenderer(slot, false);
    fun::setCollider(slot, true);
  }
}

void HedgeHog::Sad() {
  HedgeHogGameManger* g = game();
  fun::sfx(g->creamappearsound);
  if (g->cream) {
    pf::tween::moveX(g->cream->transform(), HedgeHogGameManger::kBoxInX, HedgeHogGameManger::kBoxIn)
        .setEase(pf::Ease::Linear)
        .onComplete([g] {
          // Runs a second later, when the scene may be gone; instance is tested before g is
          // touched.
          if (!HedgeHogGameManger::instance || !g->cream) return;
          // The box takes a tap only once it has arrived, and the hint needs its final place.
          fun::setCollider(*g->cream, true);
          g->TapHandShow();
        });
  }
  SpikeColliderOn();
  g->spikeRelease = true;
  play(g->hedgehoganimation.get(), "hedgehodsad");
  g->startRoutine(g->HeadgeHogSadSound());
  g->hedgehogSetPos = false;
}

// ---- HedgeHogSpike ----

namespace {
HedgeHog* hedgehog() {
  HedgeHogGameManger* g = game();
  return g ? g->heggehogScript.get() : nullptr;
}
}  // namespace

void HedgeHogSpike::onMouseDown() {
  HedgeHogGameManger* g = game();
  HedgeHog* h = hedgehog();
  if (!g || !h || IsPointerOverUI::IsPointerOverUIElement() || !g->hedgehogSetPos) return;
  g->hedgehogRotate = true;
  if (release || g->spikeRelease) return;
  h->Press();
  transform().setLocalScale({1.2f, 1.5f, 0});
}

void HedgeHogSpike::onMouseUp() {
  HedgeHogGameManger* g = game();
  HedgeHog* h = hedgehog();
  if (!g || !h || IsPointerOverUI::IsPointerOverUIElement()) return;
  if (SoundManager::instance) SoundManager::instance->StopSfx(g->heghogDownSound);
  if (!g->hedgehogSetPos || release) return;
  g->HeghogReleaseSound();
  if (!g->spikeRelease) {
    // Undoes the stretch of the press before Shoot copies the spike, so the shot flies at normal
    // size.
    transform().setLocalScale({1, 1, 1});
    play(g->hedgehoganimation.get(), "hedgehog_rfelease");
    // A press on a spike shoots that very spike, where a press on the body draws one at random.
    std::erase_if(h->allSpike, [this](const pf::Ref<HedgeHogSpike>& s) { return s.get() == this; });
    h->Shoot(*this);
    setRenderer(object(), false);
    object().setActive(false);
    if (h->allSpike.empty()) h->Sad();
  }
  release = true;
}

// ---- HedgeHogBubble ----

void HedgeHogBubble::start() { MoveBubble(); }

void HedgeHogBubble::MoveBubble() {
  // Each leg ends by starting the next. The field speed is the length of a leg in seconds, so a
  // longer leg is flown faster.
  float x = pf::rnd::range(-8.f, 8.f);
  float y = pf::rnd::range(3.f, 6.f);
  pf::tween::move(transform(), {x, y, 0}, speed).onComplete([this] { MoveBubble(); });
}

void HedgeHogBubble::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  Pop();
}

void HedgeHogBubble::onTriggerEnter2D(pf::Collider2D& other) {
  if (other.object().name.find("spike") == std::string::npos) return;
  Pop();
}

void HedgeHogBubble::Pop() {
  // A bubble waiting to come back is not popped again: a second wait would start a second chain of legs.
  if (popped_) return;
  startRoutine(BubbleDelay());
}

pf::Routine HedgeHogBubble::BubbleDelay() {
  popped_ = true;
  // Ends the running leg, whose completion would otherwise start another one during the rest.
  pf::tween::kill(transform());
  setRenderer(object(), false);
  if (transform().childCount() > 0) {
    pf::Object& burst = transform().child(0)->object();
    burst.setActive(true);
    if (auto* r = burst.get<pf::SpriteRenderer>()) {
      // The last burst faded the sprite to 0, so it has to be made opaque again.
      r->color.a = 1;
      pf::tween::fade(*r, 0, 0.4f);
    }
  }
  co_await pf::WaitForSeconds(kRest);
  RestPos();
}

void HedgeHogBubble::RestPos() {
  // Back to x = 14 or -14 while unseen; the next leg then brings the bubble in from the side.
  transform().setPosition(HedgeHogGameManger::offScreen(0, 3));
  setRenderer(object(), true);
  if (transform().childCount() > 0) transform().child(0)->object().setActive(false);
  popped_ = false;
  MoveBubble();
}

// ---- HedgeHogcreambox ----

void HedgeHogcreambox::onMouseDown() {
  HedgeHogGameManger* g = game();
  if (g) {
    fun::setActive(g->tapHand2, false);
    g->DragHandShow();
  }
  if (cream) object().world().instantiate(*cream, transform().position(), pf::Quat::identity());
  // One blob for each visit of the box; Sad() turns the collider on again for the next.
  fun::setCollider(object(), false);
}

// ---- HedgeHogCreamDrag ----

void HedgeHogCreamDrag::onMouseDown() {
  if (HedgeHogGameManger* g = game()) fun::setActive(g->dragHand, false);
  mousepos = pf::Input::screenToWorld(pf::Input::mousePosition());
}

void HedgeHogCreamDrag::onMouseDrag() {
  mousepos = pf::Input::screenToWorld(pf::Input::mousePosition());
  transform().setPosition(ClampToWindow());
}

pf::Vec3 HedgeHogCreamDrag::ClampToWindow() const {
  pf::Camera* cam = pf::Camera::main();
  if (!cam) return mousepos;
  pf::Vec3 v = cam->worldToViewportPoint(mousepos);
  // Keeps the blob's centre a twentieth of the window away from each edge: a pointer at 1.2 is
  // held at 0.95.
  v.x = std::clamp(v.x, 0.05f, 0.95f);
  v.y = std::clamp(v.y, 0.05f, 0.95f);
  pf::Vec3 w = cam->viewportToWorldPoint({v.x, v.y, -0.01f});
  return {w.x, w.y, transform().position().z};
}

void HedgeHogCreamDrag::onTriggerEnter2D(pf::Collider2D& other) {
  pf::Object& slot = other.object();
  if (slot.name.find("spike") == std::string::npos) return;
  auto* r = slot.get<pf::SpriteRenderer>();
  // A visible spike is already grown or in flight. Skipping it counts each slot once, however
  // often the blob crosses it.
  if (!r || r->enabled()) return;
  HedgeHogGameManger* g = game();
  slot.transform().setLocalScale({0, 0, 0});
  pf::tween::scale(slot.transform(), 1.f, kGrow);
  if (g) {
    play(g->hedgehoganimation.get(), "hedgehogcream");
    fun::sfx(g->spikeappearsound, true);
  }
  r->setEnabled(true);
  auto* s = slot.get<HedgeHogSpike>();
  // A spike shot by a press on itself still has this set and would refuse its next shot.
  if (s) s->release = false;
  spikecount += 1;
  if (g && g->heggehogScript && s) g->heggehogScript->allSpike.push_back(s);
  // The count belongs to this blob and starts at 0 with each new one. kRegrow has to match the
  // number of slots, or the round would not reopen at the last of them.
  if (spikecount != HedgeHogGameManger::kRegrow || !g) return;
  if (g->cream)
    pf::tween::moveX(g->cream->transform(), HedgeHogGameManger::kBoxOutX, HedgeHogGameManger::kBoxOut)
        .setDelay(HedgeHogGameManger::kBoxOutDelay);
  g->spikeRelease = false;
  play(g->hedgehoganimation.get(), "hedgehoghappy");
  fun::sfxAny(g->hedgehogHappySound);
  g->hedgehogSetPos = true;
  object().world().destroy(&object());
}
