/*
 * Drives the bubble pop scene by finding objects in the world by animal id, tapping them and
 * waiting for the scene to react. finishAll calls finishAnimal for the outlines, which calls
 * popHead until the outline is gone. Success is read from the scene itself: a popped head or a
 * finished outline no longer exists.
 */
#include "animal/BubblePopScript.h"

#include "animal/AnimalBubblePop.h"
#include "animal/AnimalScript.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"

namespace animal::script {

namespace {

// Clear of the navigation buttons and the advert band.
bool inReach(const pf::Vec3& p) { return p.x > -7 && p.x < 7 && p.y > -3.2f && p.y < 3; }

AnimalBubblePopTap* headInReach(pf::Engine& e, int id) {
  for (auto* t : e.world().findObjectsOfType<AnimalBubblePopTap>())
    if (t->id == id && inReach(t->transform().position())) return t;
  return nullptr;
}

}  // namespace

AnimalBubblePopShape* outlineOf(pf::Engine& e, int id) {
  for (auto* s : e.world().findObjectsOfType<AnimalBubblePopShape>())
    if (s->id == id) return s;
  return nullptr;
}

bool popHead(pf::Engine& e, pf::test::PointerDriver& f, int id, double seconds) {
  AnimalBubblePopTap* head = nullptr;
  if (!waitFor(e, [&] { return (head = headInReach(e, id)) != nullptr; }, seconds)) return false;
  // The tap may destroy the head, so it is watched through a Ref, which goes empty with its
  // object. The head must be gone by the time tap returns.
  pf::Ref<pf::Object> o = &head->object();
  tap(e, f, *o);
  return !o;
}

bool finishAnimal(pf::Engine& e, pf::test::PointerDriver& f, int id) {
  AnimalBubblePopManager* m = AnimalBubblePopManager::instance.get();
  if (!m) return false;
  // The outline is looked up before each pop, so an animal that finishes early ends the loop, and
  // step + 1 pops is the limit.
  for (int pops = 0; pops < 1 + m->step && outlineOf(e, id); ++pops)
    if (!popHead(e, f, id)) return false;
  return waitFor(e, [&] { return outlineOf(e, id) == nullptr; }, 2);
}

bool finishAll(pf::Engine& e, pf::test::PointerDriver& f) {
  for (auto* s : e.world().findObjectsOfType<AnimalBubblePopShape>()) {
    pf::Ref<AnimalBubblePopShape> ref = s;
    if (ref && !finishAnimal(e, f, ref->id)) return false;
  }
  return AnimalBubblePopManager::instance && AnimalBubblePopManager::instance->countAnimal == 8;
}

bool sendRunning(pf::Engine& e, pf::test::PointerDriver& f, int k) {
  AnimalBubblePopManager* m = AnimalBubblePopManager::instance.get();
  if (!m || k < 0 || static_cast<size_t>(k) >= m->animalAnimationList.size()) return false;
  pf::Object& a = *m->animalAnimationList[static_cast<size_t>(k)];
  auto* anim = a.get<AnimalBubblePopAnimation>();
  // The last heads in flight could take the tap.
  waitFor(e, [&] { return e.world().findObjectsOfType<AnimalBubblePopTap>().empty(); }, 6);
  tap(e, f, a);
  // A collider that is off right after the tap shows that the animal took it; the collider coming
  // back on marks the end of the run.
  if (!anim->coll || anim->coll->enabled()) return false;
  return waitFor(e, [&] { return anim->coll->enabled(); }, 6);
}

}  // namespace animal::script
