/*
 * Plays the submarine rounds as a chain of tween callbacks and delayed invokes on one controller,
 * which the other classes reach through its static instance. The submarine slides in, shakes and
 * drops its windows at drawn hiding places; the third right placement cheers, sends it off and
 * lets Init start the chain again. A window judges its own release and reports a match to
 * WindowPlaced. The chest and the window inside it share isTreasureBoxOpen and windowInTreasure on
 * the controller. Bubbles rise on a separate endless routine, whose pace the controller changes as
 * the round goes on.
 */
#include "shape/Submarine.h"

#include <algorithm>

#include "platform/anim/tween.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "shape/ShapeCommon.h"
#include "shell/FirebaseManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SoundManager.h"

namespace {

// Null while no controller is alive, so callers test the result before using it.
SceneManagerSizeSorting* game() { return SceneManagerSizeSorting::instance.get(); }

// Effects through the sound service, never looped, without delay; `again` lets a clip that is
// sounding start once more.
void play(const pf::AudioClipPtr& clip, bool again = false) {
  if (SoundManager::instance && clip) SoundManager::instance->PlaySfxSound(clip, false, again, 0);
}

pf::SpriteRenderer* rendererOf(const pf::Object* o) { return o ? o->get<pf::SpriteRenderer>() : nullptr; }

void setBoxEnabled(pf::Object* o, bool on) {
  if (auto* b = o ? o->get<pf::BoxCollider2D>() : nullptr) b->setEnabled(on);
}

}  // namespace

// ---- The controller ---------------------------------------------------------------------

void SceneManagerSizeSorting::awake() { instance = this; }

// Clears the pointer only if it is still this controller's own, so that a newer controller which
// has already registered itself stays reachable.
void SceneManagerSizeSorting::onDestroy() {
  if (instance.get() == this) instance = nullptr;
}

// Draws distinct numbers from min up to, but not including, max by drawing again on a duplicate.
// With (0, 9, 9) the result is 0 to 8 in random order.
std::vector<int> SceneManagerSizeSorting::GenarateRandDonNumberSeries(int min, int max, int no) {
  std::vector<int> out;
  // The cap lets the loop below end: ten distinct values out of 0 to 8 could never be found. A max
  // below min gives an empty list.
  no = std::clamp(no, 0, std::max(0, max - min));
  while (static_cast<int>(out.size()) < no) {
    const int v = pf::rnd::range(min, max);
    if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
  }
  return out;
}

void SceneManagerSizeSorting::start() {
  if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(2);
  if (FirebaseManager::instance) FirebaseManager::instance->LogEventSceneName();
  instance = this;
  shapeSpriteRandomIdList = GenarateRandDonNumberSeries(0, 6, 6);
  shapeHidePlaceRandomIdList = GenarateRandDonNumberSeries(0, 9, 9);
  SetWindowsWithShape(ctrForWindows);
  SubmarineAppeared();
}

// Puts three windows of one shape into the silhouettes, and leaves windows empty if k is out of
// range. Init must have destroyed the old windows first, because clearing the list drops only the
// references.
void SceneManagerSizeSorting::SetWindowsWithShape(int k) {
  windows.clear();
  if (k < 0 || k >= static_cast<int>(shapeSpriteRandomIdList.size())) return;
  const int s = shapeSpriteRandomIdList[static_cast<size_t>(k)];
  const auto shape = s < static_cast<int>(ShapeList.size()) ? ShapeList[static_cast<size_t>(s)] : nullptr;
  const auto shadow = s < static_cast<int>(silhouetteSpriteList.size()) ? silhouetteSpriteList[static_cast<size_t>(s)] : nullptr;
  pf::World& w = object().world();
  for (size_t i = 0; i < 3 && i < windowsPrefab.size() && i < windowSilhouettes.size(); ++i) {
    pf::Object* silhouette = windowSilhouettes[i].get();
    if (!windowsPrefab[i] || !silhouette) continue;
    // As a child of its silhouette the window sails in with the submarine, and local scale 1 gives
    // it the silhouette's size.
    pf::Object* win = w.instantiate(*windowsPrefab[i], &silhouette->transform());
    windows.emplace_back(win);
    win->transform().setLocalScale({1, 1, 1});
    win->transform().setPosition(silhouette->transform().position());
    if (auto* r = rendererOf(win)) r->sprite = shape;
    if (auto* r = rendererOf(shape::childObject(*win, 0))) r->sprite = shape;
    if (auto* r = rendererOf(silhouette)) r->sprite = shadow;
    // The silhouette's collider was switched off when last round's window settled in it. The
    // window's own stays off until WindowsDropAndPlaced, so it can't be dragged out during the
    // arrival.
    setBoxEnabled(silhouette, true);
    setBoxEnabled(win, false);
    shapeSpriteId = s;
    if (auto* d = win->get<WindowItemDrag>()) d->shapeSpriteId = s;
  }
}

void SceneManagerSizeSorting::SetChestCollider(bool on) { setBoxEnabled(tresureBox.get(), on); }

void SceneManagerSizeSorting::SetBubbleDelay(float seconds) {
  if (auto* m = mySubmarine ? mySubmarine->get<SubmarineMovement>() : nullptr) m->bubbleSpawnDelay = seconds;
}

// Also the entry point of each later round, through Init. The chest can't be tapped until the
// windows have been sent to their places.
void SceneManagerSizeSorting::SubmarineAppeared() {
  SetChestCollider(false);
  play(submerineSnd);
  if (!mySubmarine) return;
  // The animator is looked up two levels down, on the first child of the first child, so the scene
  // must keep that nesting and order.
  if (pf::Object* c = shape::childObject(*mySubmarine, 0))
    if (pf::Object* cc = shape::childObject(*c, 0)) anim = cc->get<pf::Animator>();
  SceneManagerSizeSorting* self = this;
  pf::tween::moveX(mySubmarine->transform(), 1.98f, 1.75f).setTarget(this).onComplete([self] { self->SubmarineShake(); });
}

void SceneManagerSizeSorting::SubmarineShake() {
  if (mySubmarine) pf::tween::punchPosition(mySubmarine->transform(), {1.5f, 0, 0}, 2.f, 4, 0.5f);
  invoke(&SceneManagerSizeSorting::WindowsDropAndPlaced, 1.2f);
}

// Sends window p to the place numbered by entry p of the shuffle; the entries are distinct, so no
// two windows share a place. If the shuffle begins 8, 2, 5, window 0 goes to the chest and the
// others to places 2 and 5, their moves lasting 0.1, 0.6 and 1.1 s.
void SceneManagerSizeSorting::WindowsDropAndPlaced() {
  play(windowBreakSnd);
  SetBubbleDelay(5);
  for (size_t p = 0; p < windows.size() && p < shapeHidePlaceRandomIdList.size(); ++p) {
    pf::Object* win = windows[p].get();
    const int q = shapeHidePlaceRandomIdList[p];
    pf::Object* place = q < static_cast<int>(shapeHidePlaceObjRandomList.size())
                            ? shapeHidePlaceObjRandomList[static_cast<size_t>(q)].get()
                            : nullptr;
    auto* d = win ? win->get<WindowItemDrag>() : nullptr;
    if (!d || !place) continue;
    d->SetColliderEnabled(true);
    if (q == treasureboxIndexId) {
      d->isInTreasure = true;
      d->SetColliderEnabled(false);
      windowInTreasure = d;
    }
    // Must follow the chest test above, since isInTreasure is what keeps a window in the chest
    // from getting a peek timer.
    d->InitWindowPopAnim();
    // One step below the hiding place's order, so the place covers the window: behind a place at
    // 70 it gets 69.
    if (auto* r = d->Look(); r && rendererOf(place)) r->setSortingOrder(rendererOf(place)->sortingOrder() - 1);
    // Detached from the silhouette, the window stays on the sea floor when the submarine moves.
    win->transform().setParent(nullptr, true);
    pf::tween::move(win->transform(), place->transform().position(), static_cast<float>(p) * 0.5f + 0.1f);
  }
  invoke(&SceneManagerSizeSorting::TressureBoxEnabled, 0.15f);
}

void SceneManagerSizeSorting::TressureBoxEnabled() { SetChestCollider(true); }

// Called once for each window that matched. The test for exactly 3 starts the farewell a single
// time. From then the submarine leaves at 3 s, its 1.75 s slide ends at 4.75 s and puts it back on
// the left, and Init follows at 5 s; a longer slide would still be running when the next arrival
// starts.
void SceneManagerSizeSorting::WindowPlaced(WindowItemDrag& window) {
  rightCtr += 1;
  rightShapeIdList.push_back(window.id);
  if (rightCtr != 3) return;
  if (!expressSndList.empty())
    play(expressSndList[static_cast<size_t>(pf::rnd::range(0, static_cast<int>(expressSndList.size())))]);
  if (anim) anim->setTrigger("HAPPY");
  invoke(&SceneManagerSizeSorting::forceFullyBubbleStart, 2.5f);
  invoke(&SceneManagerSizeSorting::SubmarineDisappeared, 3.f);
  invoke(&SceneManagerSizeSorting::Init, 5.f);
}

void SceneManagerSizeSorting::forceFullyBubbleStart() { SetBubbleDelay(0.25f); }

void SceneManagerSizeSorting::SubmarineDisappeared() {
  SetChestCollider(false);
  play(submerine2Snd);
  SetBubbleDelay(0.5f);
  if (!mySubmarine) return;
  SceneManagerSizeSorting* self = this;
  pf::tween::moveX(mySubmarine->transform(), 17.98f, 1.75f).setTarget(this).onComplete([self] {
    if (self->mySubmarine) self->mySubmarine->transform().setPosition({-18, 1.07f, 0});
    self->SetBubbleDelay(2);
  });
}

// Resets the round. The arrival may start before the new windows exist, because they are first
// needed when they drop, 1.75 s of sailing and 1.2 s of shaking later.
void SceneManagerSizeSorting::Init() {
  SetChestCollider(false);
  if (auto* box = tresureBox ? tresureBox->get<TreasureBox>() : nullptr) {
    box->isBoxOpen = false;
    box->Play("treasure box idle");
  }
  rightShapeIdList.clear();
  rightCtr = 0;
  if (anim) anim->setTrigger("IDLE");
  for (auto& win : windows)
    if (win) object().world().destroy(win.get());
  windows.clear();
  windowInTreasure = nullptr;
  SubmarineAppeared();
  shapeSpriteRandomIdList = GenarateRandDonNumberSeries(0, 6, 6);
  shapeHidePlaceRandomIdList = GenarateRandDonNumberSeries(0, 9, 9);
  SetWindowsWithShape(ctrForWindows);
}

void SceneManagerSizeSorting::BubbleDestroy(pf::Object& obj) { obj.world().destroy(&obj, 1.f); }

void SceneManagerSizeSorting::SlowDestroyBubble(pf::Object& obj) { obj.world().destroy(&obj, 1.f); }

// ---- A window -----------------------------------------------------------------------------

pf::SpriteRenderer* WindowItemDrag::Look() const { return getComponent<pf::SpriteRenderer>(); }

// The first child shows the same shape higher up; it stands in for the window's own picture during
// a peek.
pf::SpriteRenderer* WindowItemDrag::Peek() const { return rendererOf(shape::childObject(object(), 0)); }

void WindowItemDrag::SetColliderEnabled(bool on) { setOwnColliderEnabled(on); }

// A press is ignored over a button, and on a window in the chest until the chest is open. With no
// controller the chest counts as closed.
bool WindowItemDrag::Ignored() const {
  if (IsPointerOverUI::IsPointerOverUIElement()) return true;
  SceneManagerSizeSorting* g = game();
  return isInTreasure && !(g && g->isTreasureBoxOpen);
}

// Peeks start after 10 to 19 s and repeat at a second interval drawn from the same range. The old
// timer is cancelled first, so repeated calls don't stack timers. A peek lasts 2 s and is over
// well before the next.
void WindowItemDrag::InitWindowPopAnim() {
  if (isInTreasure) return;
  cancelInvoke(&WindowItemDrag::WindowPopAnimation);
  const float first = static_cast<float>(pf::rnd::range(10, 20));
  const float every = static_cast<float>(pf::rnd::range(10, 20));
  invokeRepeating(&WindowItemDrag::WindowPopAnimation, first, every);
}

void WindowItemDrag::WindowPopAnimation() {
  pf::SpriteRenderer* look = Look();
  pf::SpriteRenderer* peek = Peek();
  if (look) look->setEnabled(false);
  if (peek) {
    // WindowsDropAndPlaced changed the order of the window's own renderer only; without this copy
    // the raised picture would keep its template order.
    if (look) peek->setSortingOrder(look->sortingOrder());
    peek->object().setActive(true);
  }
  invoke(&WindowItemDrag::WindowPopAnimationStop, 2.f);
}

void WindowItemDrag::WindowPopAnimationStop() {
  if (pf::SpriteRenderer* look = Look()) look->setEnabled(true);
  if (pf::SpriteRenderer* peek = Peek()) peek->object().setActive(false);
}

void WindowItemDrag::MouseUpDepthChangeInitial() {
  if (pf::SpriteRenderer* look = Look()) look->setSortingOrder(myLayer);
}

void WindowItemDrag::onMouseDown() {
  if (Ignored()) return;
  pf::SpriteRenderer* look = Look();
  // 2000 marks a window held or on its way back. One caught again before its order is restored
  // must not save 2000 as its resting layer, or it would stay in front for good.
  if (look && look->sortingOrder() < 2000) myLayer = look->sortingOrder();
  // A window taken while it still falls to its hiding place stops there.
  pf::tween::kill(transform());
  Drag::onMouseDown();
  // Read after the tween is killed, so this is the spot where the finger caught the window, even
  // in mid-fall.
  defaultPosition = transform().position();
  if (look) look->setSortingOrder(2000);
  if (isUsed) return;
  play(game() ? game()->tap1Snd : nullptr);
  // No peek may swap the picture while the window is held. A stop call still pending from an
  // earlier peek does no harm, as it sets the same state again.
  cancelInvoke(&WindowItemDrag::WindowPopAnimation);
  WindowPopAnimationStop();
}

void WindowItemDrag::onMouseDrag() {
  if (Ignored()) return;
  Drag::onMouseDrag();
}

// A match needs the round's shape and, under the window's own position rather than the finger, a
// silhouette with the same id. Window 1 let go over silhouette 2 therefore counts as wrong.
void WindowItemDrag::onMouseUp() {
  if (Ignored() && !IsPointerOverUI::IsPointerOverUIElement()) return;
  SceneManagerSizeSorting* g = game();
  // Let go over a button, the window goes back like one let go in a wrong place: ignored, it
  // would keep its collider off where it lies, and the round could never end.
  const bool overUI = IsPointerOverUI::IsPointerOverUIElement();
  pf::Object* silhouette = nullptr;
  if (!overUI && g && shapeSpriteId == g->shapeSpriteId)
    for (pf::Collider2D* c : shape::collidersAt(transform().position()))
      if (auto* drop = c->object().get<WindowItemDrop>(); drop && drop->id == id) {
        silhouette = &c->object();
        break;
      }
  pf::SpriteRenderer* look = Look();
  if (!silhouette) {
    play(g ? g->wrongSnd : nullptr);
    // Stays in front on the way back; MouseUpDepthChangeInitial restores the resting layer half a
    // second later.
    if (look) look->setSortingOrder(2000);
    Drag::onMouseUp();
    if (!isUsed) InitWindowPopAnim();
    invoke(&WindowItemDrag::MouseUpDepthChangeInitial, 0.5f);
    return;
  }
  // Reset by hand, because this path doesn't go through Drag::onMouseUp.
  isDragged = false;
  if (look) look->setSortingOrder(500);
  play(g ? g->drop1Snd : nullptr);
  WindowPopAnimationStop();
  cancelInvoke(&WindowItemDrag::WindowPopAnimation);
  // Taken in by the silhouette, it settles at the silhouette's own size.
  pf::Transform& t = transform();
  // As a child of the silhouette again, the window leaves with the submarine.
  t.setParent(&silhouette->transform(), true);
  pf::tween::localMove(t, pf::Vec3::zero(), 0.25f);
  pf::tween::sequence()
      .append(pf::tween::scale(t, 1.15f, 0.25f))
      .append(pf::tween::scale(t, 1.f, 0.25f))
      .setTarget(&t);
  // A filled silhouette takes no second window; SetWindowsWithShape switches the collider on again
  // for the next round.
  setBoxEnabled(silhouette, false);
  isDropped = true;
  isUsed = true;
  if (g) g->WindowPlaced(*this);
}

// ---- The chest ----------------------------------------------------------------------------

void TreasureBox::Play(const char* state) {
  pf::Object* look = shape::childObject(object(), 0);
  if (auto* a = look ? look->get<pf::Animator>() : nullptr) a->play(state, 0, true);
}

// The first tap of a round opens the chest, and what comes out depends on whether
// WindowsDropAndPlaced put a window there. Later taps only replay the idle state, as isBoxOpen
// stays true until Init clears it.
void TreasureBox::onMouseDown() {
  SceneManagerSizeSorting* g = game();
  if (isBoxOpen) {
    Play("treasure box idle");
    return;
  }
  play(g ? g->tap1Snd : nullptr, true);
  isBoxOpen = true;
  if (g && g->windowInTreasure) {
    play(g->treasureOpenSnd);
    // Both steps are needed: the flag gets the window past Ignored, and the collider lets it
    // receive presses at all.
    g->isTreasureBoxOpen = true;
    g->windowInTreasure->SetColliderEnabled(true);
    Play("treasure box open");
  } else {
    if (g) play(g->treasureCrabOpenSnd);
    Play("treasure box crab out");
  }
}

// ---- Bubbles ------------------------------------------------------------------------------

void SubmarineMovement::start() { bubbleDelay = startRoutine(Bubbles()); }

pf::Routine SubmarineMovement::Bubbles() {
  for (;;) {
    if (bubble && bubbleParent) object().world().instantiate(*bubble, bubbleParent.get());
    if (SceneManagerSizeSorting* g = game()) play(g->bubbleSnd, true);
    // The delay is read when a wait begins, so a new value from SetBubbleDelay counts from the
    // next wait on; a 5 s wait already running is finished first.
    co_await pf::WaitForSeconds(bubbleSpawnDelay);
  }
}

void BubbleTap::start() {
  pf::Transform& t = transform();
  t.setLocalScale({0.2f, 0.2f, 1});
  const pf::Vec3 to{pf::rnd::range(-10.f, -5.f), 6, 0};
  // bubbleSpeedMax is the longest rise in seconds, so a larger value means slower bubbles. The max
  // keeps the range from turning over when it is below 3.5.
  const float time = pf::rnd::range(3.5f, std::max(3.5f, bubbleSpeedMax));
  pf::Object* self = &object();
  pf::tween::move(t, to, time)
      .onStart([self] { pf::tween::scale(self->transform(), 1.f, 0.5f); })
      .onComplete([self] { self->world().destroy(self); });
}

// The burst is an object of its own with a 1 s life, so it plays on after the bubble is gone.
void BubbleTap::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  SceneManagerSizeSorting* g = game();
  if (g) {
    play(g->bubble2Snd, true);
    if (g->bubbleBlustPrefab)
      object().world().destroy(
          object().world().instantiate(*g->bubbleBlustPrefab, transform().position(), pf::Quat::identity()), 1.f);
  }
  object().world().destroy(&object());
}
