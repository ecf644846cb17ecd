/*
 * Drives a cleaning round through mouse handlers, timed routines and tween callbacks instead of a
 * frame loop. Sponge strokes raise bubblecount, a release with enough of them calls Rinse, and the
 * germs made there raise germscount as their flights end; the last one starts SceneReset, which
 * leads back to the sponge. Sponge and germs find the manager through its static instance, while
 * the bubbles hear only the static event bubbleDestroy.
 */
#include "fun/ScreenCleaningGame.h"

#include <algorithm>

#include "fun/FunKit.h"
#include "platform/anim/tween.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "shell/FirebaseManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SceneKit.h"
#include "shell/SoundManager.h"

namespace {
constexpr int kTrack = 7;

ScreenCleaningManager* game() { return ScreenCleaningManager::instance.get(); }

pf::Tween fadeSprite(pf::Object& o, float alpha, float duration) {
  return pf::tween::fade(*o.get<pf::SpriteRenderer>(), alpha, duration);
}
}  // namespace

// ---- ScreenCleaningManager ----

void ScreenCleaningManager::awake() {
  if (!instance) instance = this;
}

void ScreenCleaningManager::start() {
  if (FirebaseManager::instance) FirebaseManager::instance->LogEventSceneName();
  if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(kTrack);
  fun::setActive(dragHand, true);
}

std::vector<pf::Object*> ScreenCleaningManager::germs() const {
  std::vector<pf::Object*> out;
  if (!germparent) return out;
  pf::Transform& p = germparent->transform();
  for (int i = 0; i < std::min(germamount, p.childCount()); ++i) out.push_back(&p.child(i)->object());
  return out;
}

void ScreenCleaningManager::Rinse() {
  fun::sfx(showerSound);
  fun::setActive(showereffects, true);
  // The fade takes 5 seconds and the germs' colliders come on after 3, so germs can be tapped
  // while the last dirt fades; the tap hint waits for the end of the fade.
  if (screen) fadeSprite(*screen, 0, kRinseFade).onComplete([] {
      if (ScreenCleaningManager* g = game()) g->GermsTapHandShow();
    });
  if (ScreenCleaningCleanSponge::bubbleDestroy.count() > 0) ScreenCleaningCleanSponge::bubbleDestroy.raise();
  // Can start before the germs exist, because it looks them up only after its wait.
  startRoutine(MoveDelay());
  GermsInstantiate();
  fun::setActive(spong, false);
}

void ScreenCleaningManager::GermsInstantiate() {
  // Shuffling both lists and pairing them by index gives random germs in random places, with no
  // entry used twice.
  kit::shuffleByKeys(germsprefab);
  kit::shuffleByKeys(germsposition);
  const int n = std::min({germamount, static_cast<int>(germsprefab.size()), static_cast<int>(germsposition.size())});
  for (int i = 0; i < n; ++i) {
    const auto& t = germsprefab[static_cast<size_t>(i)];
    const auto& at = germsposition[static_cast<size_t>(i)];
    if (!t || !at) continue;
    object().world().instantiate(*t, at->transform().position(), pf::Quat::identity(),
                                 germparent ? &germparent->transform() : nullptr);
  }
}

void ScreenCleaningManager::GermsTapHandShow() {
  // The flag is set once and not cleared, so the hint belongs to the first rinse that has germs to
  // show.
  if (tapHandAppear || !tapHand || !germparent || germparent->transform().childCount() == 0) return;
  tapHandAppear = true;
  fun::showHintAt(*tapHand, germparent->transform().child(0)->position());
}

void ScreenCleaningManager::GermsDestroy() {
  // Tapped germs only fly out of view and stay children of germparent until this removes them. The
  // loop runs over a separate list, so destroying does not disturb it.
  for (pf::Object* g : germs()) object().world().destroy(g);
}

void ScreenCleaningManager::GermscolliderOn() {
  for (pf::Object* g : germs()) fun::setCollider(*g, true);
}

pf::Routine ScreenCleaningManager::MoveDelay() {
  co_await pf::WaitForSeconds(kGermsAfter);
  GermscolliderOn();
  fun::setActive(showereffects, false);
  if (SoundManager::instance) SoundManager::instance->StopSfx(showerSound);
}

pf::Routine ScreenCleaningManager::SceneReset() {
  fun::setActive(ufo, true);
  fun::sfx(ufoSound);
  co_await pf::WaitForSeconds(kUfoStay);
  // The routine does not wait for this fade: the lines after it run at once, while the UFO leaves
  // and the sponge returns 3 seconds later, 6.5 seconds after the start.
  if (screen) fadeSprite(*screen, 1, kDirtBack).onComplete([] {
      ScreenCleaningManager* g = game();
      if (!g) return;
      fun::setActive(g->ufo, false);
      if (!g->spong) return;
      g->spong->setActive(true);
      g->spong->transform().setPosition(kSpongeHome);
    });
  if (spong) fun::setCollider(*spong, true);
  bubblecount = 0;
  GermsDestroy();
}

void ScreenCleaningManager::ShowerEffectOff() { startRoutine(MoveDelay()); }

void ScreenCleaningManager::SceneSET() { startRoutine(SceneReset()); }

// ---- ScreenCleaningCleanSponge ----

void ScreenCleaningCleanSponge::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  if (ScreenCleaningManager* g = game()) fun::setActive(g->dragHand, false);
  // Without its collider the dragged sponge does not block the ray that CreateBubble casts at the
  // sponge's own position.
  fun::setCollider(object(), false);
}

void ScreenCleaningCleanSponge::onMouseDrag() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  if (ScreenCleaningManager* g = game()) fun::sfx(g->spongeSound);
  transform().setPosition(ClampToWindow());
  CreateBubble();
}

void ScreenCleaningCleanSponge::onMouseUp() {
  // The collider comes back wherever the finger lets go, over UI too: switched off at the press, it
  // would otherwise stay off and the sponge could never be taken again.
  fun::setCollider(object(), true);
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  ScreenCleaningManager* g = game();
  // The count carries over between strokes: 40 bubbles from one and 26 from the next reach 66 and
  // start the rinse.
  if (!g || g->bubblecount < ScreenCleaningManager::kRinseAt) return;
  g->Rinse();
}

// Works in viewport units, where the view spans 0 to 1, and keeps the sponge's centre a twentieth
// from each edge: a finger at 1.2 gives 0.95. The sponge keeps its own z; without a camera nothing
// is clamped.
pf::Vec3 ScreenCleaningCleanSponge::ClampToWindow() const {
  const float z = transform().position().z;
  pf::Camera* cam = pf::Camera::main();
  pf::Vec2 p = pf::Input::mousePosition();
  if (!cam) return {pf::Input::screenToWorld(p).x, pf::Input::screenToWorld(p).y, z};
  pf::Vec3 v = cam->screenToViewportPoint({p.x, p.y, 0});
  v.x = std::clamp(v.x, 0.05f, 0.95f);
  v.y = std::clamp(v.y, 0.05f, 0.95f);
  pf::Vec3 w = cam->viewportToWorldPoint({v.x, v.y, 0});
  return {w.x, w.y, z};
}

void ScreenCleaningCleanSponge::CreateBubble() {
  pf::Vec3 at = transform().position();
  // A ray with no direction tests the single point at the sponge's centre. The dirt is matched by
  // name, so renaming that object would stop the bubbles.
  pf::RaycastHit2D hit = pf::Physics2D::raycast({at.x, at.y}, {0, 0});
  if (!hit || hit.collider->object().name != "screen" || !bubbleprfab) return;
  const float turn = static_cast<float>(pf::rnd::range(0, 360));
  pf::Object* b = object().world().instantiate(*bubbleprfab, pf::Vec3{hit.point.x, hit.point.y, 0},
                                               pf::Quat::euler(0, 0, turn));
  if (auto* r = b->get<pf::SpriteRenderer>()) r->setSortingOrder(r->sortingOrder() + 1);
  if (ScreenCleaningManager* g = game()) g->bubblecount += 1;
}

// ---- ScreenCleaningBubble ----

void ScreenCleaningBubble::onEnable() {
  subscription_ = ScreenCleaningCleanSponge::bubbleDestroy.subscribe([this] { BubbleDestroy(); });
}

void ScreenCleaningBubble::onDisable() {
  ScreenCleaningCleanSponge::bubbleDestroy.unsubscribe(subscription_);
  subscription_ = 0;
}

void ScreenCleaningBubble::BubbleDestroy() {
  // Told once: a second rinse while it sinks does not start a second fall.
  if (going_) return;
  going_ = true;
  startRoutine(Delay());
}

pf::Routine ScreenCleaningBubble::Delay() {
  co_await pf::WaitForSeconds(pf::rnd::range(kWaitMin, kWaitMax));
  fun::setCollider(object(), false);
  if (object().get<pf::SpriteRenderer>()) fadeSprite(object(), 0, kFade);
  pf::Object* self = &object();
  // The sink takes 4 seconds and the fade 3, so the bubble is invisible before it is destroyed.
  pf::tween::moveY(transform(), kSinkTo, kSink).onComplete([self] { self->world().destroy(self); });
}

// ---- ScreenCleaningGermsRemove ----

void ScreenCleaningGermsRemove::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  ScreenCleaningManager* g = game();
  // Comes before the flight because the burst appears where the germ is now.
  ParticalEffectOn();
  if (g) fun::setActive(g->tapHand, false);
  for (auto* r : object().getAllInChildren<pf::SpriteRenderer>())
    if (r->enabled()) r->setSortingOrder(r->sortingOrder() + kLift);
  // One of two far heights is drawn, so the germ leaves the view even when x comes out as 0.
  const float y = pf::rnd::range(0, 2) == 0 ? kOffY : -kOffY;
  const float x = static_cast<float>(pf::rnd::range(-20, 20));
  // Off at the first tap, so one germ cannot be counted twice.
  fun::setCollider(object(), false);
  if (SoundManager::instance) SoundManager::instance->PlayMonsterSound();
  // Each loop adds 40 degrees in 0.1 seconds, a steady 400 degrees a second.
  pf::tween::rotate(transform(), {0, 0, kSpinStep}, kSpinTime, pf::RotateMode::Full)
      .setRelative()
      .setEase(pf::Ease::Linear)
      .setLoops(-1, pf::LoopType::Incremental);
  pf::tween::move(transform(), {x, y, 0}, kFlight).setEase(pf::Ease::InOutBack).onComplete([] {
    ScreenCleaningManager* m = game();
    if (!m) return;
    // Counted when the flight ends, so the last germ is gone before the UFO comes. The reset runs
    // on the manager because it destroys the germs, this one included.
    m->germscount += 1;
    if (m->germscount != m->germamount) return;
    m->germscount = 0;
    m->startRoutine(m->SceneReset());
  });
}

void ScreenCleaningGermsRemove::ParticalEffectOn() {
  ScreenCleaningManager* g = game();
  if (g && g->particaleefect)
    object().world().instantiate(*g->particaleefect, transform().position(), pf::Quat::identity());
}
