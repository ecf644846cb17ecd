/*
 * Plays the game in rounds. The controller creates a truck, plants the vegetables one by one and
 * then switches on their colliders; a vegetable released over the truck calls CheckWinResult on
 * it, which has the controller speak the count and shows the numeral. When counter reaches
 * objectCount the truck leaves, calls CreateObjectOnScreen for the next round and destroys itself.
 * The pieces meet through the controller's static instance. objectCount must be set before the
 * first load, because the round ends on an equality test.
 */
#include "number/NumberCounting.h"

#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/audio/source.h"
#include "platform/core/engine.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/render/renderer.h"
#include "shell/AdManager.h"
#include "shell/FirebaseManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SoundManager.h"
#include "shell/Utilities.h"

namespace {

constexpr int kLift = 10000;       // in front of everything while held
constexpr int kLoadedDrop = 11000;  // behind the truck's side once loaded

// The shift is added to the current order, so every lift needs exactly one matching drop or the
// orders drift; lifted_ keeps the two paired.
void setMasked(const std::vector<pf::Ref<pf::SpriteRenderer>>& sp, int orderShift, bool masked) {
  for (const auto& r : sp) {
    if (!r) continue;
    r->setSortingOrder(r->sortingOrder() + orderShift);
    r->maskInteraction = masked ? pf::SpriteMaskInteraction::VisibleInsideMask : pf::SpriteMaskInteraction::None;
  }
}

}  // namespace

// ---- controller ----------------------------------------------------------------------------

void NumberCountingController::awake() {
  if (!instance) instance = this;
}

void NumberCountingController::start() {
  CreateObjectOnScreen();
  if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(1);
  if (AdManager::instance) AdManager::instance->ShowBanner();
  if (FirebaseManager::instance) FirebaseManager::instance->LogEventSceneName();
}

void NumberCountingController::onDisable() {
  // The truck's routines stop the engine sound only after a wait, so a disable during that wait
  // has to stop it here.
  if (SoundManager::instance) SoundManager::instance->StopSfx(SoundManager::instance->carRunning);
}

// Clears what is left of the last round and restarts the order bands at 1. The new truck comes
// from VegetableAnim, which runs on the controller and so does not depend on the old truck that
// called this.
void NumberCountingController::CreateObjectOnScreen() {
  for (auto& v : spwanVegetable)
    if (v) object().world().destroy(v.get());
  counter = 1;
  spwanVegetable.clear();
  startRoutine(VegetableAnim());
}

pf::Routine NumberCountingController::VegetableAnim() {
  co_await pf::WaitForSeconds(1.f);
  pf::World& w = object().world();
  pf::Random& random = pf::Engine::current().random();
  // The upper bound of range is exclusive, so the + 1 is what lets 10 come up.
  int n = random.range(kMinVegetables, kMaxVegetables + 1);
  if (truck) {
    pf::Object* t = w.instantiate(*truck);
    truck_ = t;
    if (auto* drop = t->get<NumberCountingDrop>()) {
      drop->objectCount = n;
      // The numeral stays hidden until the first load, when CheckWinResult turns it on.
      if (drop->sp) drop->sp->object().setActive(false);
    }
  }
  int points = static_cast<int>(allVegetableSpwanPoint.size());
  for (int i = 0; i < n && i < points && !allVegetable.empty(); ++i) {
    const auto& kind = allVegetable[static_cast<size_t>(random.range(0, static_cast<int>(allVegetable.size())))];
    // Points are used in list order, not at random: with n = 7, points 0 to 6 are filled.
    pf::Transform* point = allVegetableSpwanPoint[static_cast<size_t>(i)] ? &allVegetableSpwanPoint[static_cast<size_t>(i)]->transform() : nullptr;
    if (!kind || !point) continue;
    pf::Object* v = w.instantiate(*kind, point->position(), pf::Quat::identity());
    spwanVegetable.emplace_back(v);
    // Nothing can be picked up while planting goes on; the last loop of this routine enables all
    // the boxes together.
    if (auto* box = v->get<pf::BoxCollider2D>()) box->setEnabled(false);
    LayerSet(*v);
    co_await pf::WaitForSeconds(0.6f);
    if (SoundManager::instance) SoundManager::instance->PlayButtonSound(ButtonSoundType::Normal);
  }
  co_await pf::WaitForSeconds(1.f);
  if (!hasDragShown && handDrag) handDrag->setActive(true);
  for (auto& v : spwanVegetable)
    if (v)
      if (auto* box = v->get<pf::BoxCollider2D>()) box->setEnabled(true);
}

// Gives each vegetable its own band of 100 orders so that neighbours don't interleave. The third
// one gets + 300: a body at 0 goes to 300 and its soil at 50 to 350, both below the fourth one's
// 400.
void NumberCountingController::LayerSet(pf::Object& go) {
  for (pf::SpriteRenderer* r : PellowinNameSpace::PellowinExtension::ReturnSpriteRenderOfAllChildren(go.transform()))
    r->setSortingOrder(r->sortingOrder() + counter * 100);
  ++counter;
}

void NumberCountingController::PlayNumberAudio(int id) {
  if (handDrag) handDrag->setActive(false);
  // Set before the checks below, so the first load ends the hint for this controller even if there
  // is no voice to play.
  hasDragShown = true;
  auto* source = getComponent<pf::AudioSource>();
  if (!source || id < 0 || id >= static_cast<int>(numberAudio.size())) return;
  source->setClip(numberAudio[static_cast<size_t>(id)]);
  source->play();
}

// ---- vegetable -----------------------------------------------------------------------------

void NumberCountingDrag::start() {
  if (pf::Transform* body = transform().childCount() > 0 ? transform().child(0) : nullptr)
    if (auto* anim = body->object().get<pf::Animator>())
      anim->setInteger("play", pf::Engine::current().random().range(1, 5));
  startRoutine(Grow());
}

// Detaches the soil so that it stays in the field when the vegetable is dragged. The renderers are
// collected after that, which keeps the soil out of the lifting and unmasking.
pf::Routine NumberCountingDrag::Grow() {
  co_await pf::WaitForSecondsRealtime(1.f);
  if (ground) ground->transform().setParent(nullptr, true);
  sp.clear();
  for (pf::SpriteRenderer* r : PellowinNameSpace::PellowinExtension::ReturnSpriteRenderOfAllChildren(transform()))
    sp.emplace_back(r);
}

void NumberCountingDrag::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  Drag::onMouseDown();
  startRoutine(LayerUp());
  if (SoundManager::instance) SoundManager::instance->PlayButtonSound(ButtonSoundType::Spacial);
}

void NumberCountingDrag::onMouseDrag() {
  // While the pointer is over the UI the base gets no drag calls, but the drag itself is not
  // ended.
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  Drag::onMouseDrag();
}

void NumberCountingDrag::onMouseUp() {
  // Only a release that ends a drag of this vegetable: a press over the UI took nothing.
  if (!isDragged || isDropped) return;
  // Over the UI it is a miss like any other, so the vegetable comes home and the round can end.
  if (IsPointerOverUI::IsPointerOverUIElement()) {
    Miss();
    return;
  }
  // A ray without direction or length acts as a point test at the vegetable's pivot, not at the
  // finger. All hits are searched because the vegetable's own box can be among them.
  NumberCountingDrop* target = nullptr;
  for (const pf::RaycastHit2D& hit : pf::Physics2D::raycastAll(transform().position().xy(), {0, 0}, 0))
    if (hit.collider && (target = hit.collider->object().get<NumberCountingDrop>())) break;
  if (target)
    LoadInto(*target);
  else
    Miss();
}

void NumberCountingDrag::Miss() {
  if (SoundManager::instance) SoundManager::instance->PlaySfxSound(SoundManager::instance->boing, false, false, 0);
  Drag::onMouseUp();
  startRoutine(LayerDown());
}

void NumberCountingDrag::LoadInto(NumberCountingDrop& target) {
  // The base's onMouseUp is not called on this path, so the drag is ended by hand.
  isDragged = false;
  dropPos = target.transform().position();
  target.CheckWinResult();
  isDropped = true;
  // The callbacks run later and may outlive the vegetable, so they hold a reference they can test
  // instead of a bare this.
  pf::Ref<NumberCountingDrag> self(this);
  pf::tween::scale(transform(), pf::Vec3{0.6f, 0.6f, 0}, 0.4f);
  pf::tween::moveY(transform(), 4, 0.2f).onComplete([self] {
    if (!self) return;
    for (pf::SpriteRenderer* r : PellowinNameSpace::PellowinExtension::ReturnSpriteRenderOfAllChildren(self->transform())) {
      // The drop exceeds the lift by 1000. A body planted third is at 300, lifted at 10300, and
      // ends at -700.
      r->setSortingOrder(r->sortingOrder() - kLoadedDrop);
      r->setSortingLayerName("Default");
    }
  });
  // The delay equals the rise time, so the fall starts when the rise ends and finishes at 0.4 s,
  // together with the shrinking.
  pf::tween::move(transform(), {dropPos.x, 2, 0}, 0.2f).setDelay(0.2f).onComplete([self] {
    if (!self) return;
    pf::World& w = self->object().world();
    // The soil was detached in Grow and would not go with the vegetable. It is destroyed after 0.3
    // s, which leaves its 0.2 s shrink time to finish.
    if (pf::Object* g = self->ground.get()) {
      pf::tween::scale(g->transform(), pf::Vec3::zero(), 0.2f);
      w.destroy(g, 0.3f);
    }
    w.destroy(&self->object());
  });
}

pf::Routine NumberCountingDrag::LayerUp() {
  co_await pf::NextFrame{};
  // Taken again before LayerDown has run, the vegetable is still lifted, and a second shift would
  // put it at 20000 above its own order.
  if (lifted_) co_return;
  lifted_ = true;
  setMasked(sp, kLift, false);
}

pf::Routine NumberCountingDrag::LayerDown() {
  co_await pf::WaitForSeconds(0.5f);
  // Taken again meanwhile: it stays lifted for that drag.
  if (!lifted_ || isDragged || isDropped) co_return;
  lifted_ = false;
  setMasked(sp, -kLift, true);
}

// ---- truck ---------------------------------------------------------------------------------

void NumberCountingDrop::start() { startRoutine(EngineSound()); }

pf::Routine NumberCountingDrop::EngineSound() {
  SoundManager* s = SoundManager::instance.get();
  if (!s) co_return;
  s->PlaySfxSound(s->carRunning, true, false, 0);
  // Matches the 4 s of the drive-in clip. The manager is looked up again afterwards because it may
  // have gone during the wait.
  co_await pf::WaitForSeconds(4.f);
  if (SoundManager::instance) SoundManager::instance->StopSfx(SoundManager::instance->carRunning);
}

// The voice is asked for with the count before the increment, the numeral with the count after it
// minus one, so both use the same index. The first load plays numberAudio[0] and shows
// allNumber[0], which is the numeral 1.
void NumberCountingDrop::CheckWinResult() {
  if (NumberCountingController::instance) NumberCountingController::instance->PlayNumberAudio(counter);
  ++counter;
  if (sp) {
    sp->object().setActive(true);
    if (auto* game = NumberCountingController::instance.get())
      if (counter - 1 < static_cast<int>(game->allNumber.size())) sp->sprite = game->allNumber[static_cast<size_t>(counter - 1)];
  }
  if (counter == objectCount) {
    // Without its box the full truck can't be hit by another release, so counter can't pass
    // objectCount.
    if (auto* box = getComponent<pf::BoxCollider2D>()) object().world().destroy(box);
    if (anim) anim->setTrigger("exit");
    startRoutine(DestroyObject());
  }
}

pf::Routine NumberCountingDrop::DestroyObject() {
  co_await pf::WaitForSeconds(0.5f);
  if (SoundManager::instance) SoundManager::instance->PlayExpressionSound(true);
  co_await pf::WaitForSeconds(1.f);
  if (SoundManager::instance)
    SoundManager::instance->PlaySfxSound(SoundManager::instance->carRunning, true, false, 0);
  co_await pf::WaitForSeconds(3.5f);
  if (SoundManager::instance) SoundManager::instance->StopSfx(SoundManager::instance->carRunning);
  // This comes 5 s after the last load, well after the 3 s exit clip has ended. The next truck
  // appears a further second later.
  if (NumberCountingController::instance) NumberCountingController::instance->CreateObjectOnScreen();
  object().world().destroy(&object());
}
