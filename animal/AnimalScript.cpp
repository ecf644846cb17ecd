/*
 * Plays animal care and animal decorate through a simulated finger, stepping the engine between
 * actions so the games react as they would to a child. Steps share one pattern: wait until the
 * game shows it is ready, often by a tool's collider coming on, then tap or drag, then read the
 * game's own counters or tweens for the result. In animal care the order is treat, scrub, rinse,
 * which playPatient runs as one visit. The functions keep no state of their own; they read the
 * managers' static instances, so the scene in question must be running.
 */
#include "animal/AnimalScript.h"

#include <cmath>
#include <string>
#include <vector>

#include "animal/AnimalCare.h"
#include "animal/AnimalDecorate.h"
#include "platform/anim/tween.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

namespace animal::script {

namespace {

using Type = AnimalCareAnimal::Type;

AnimalCareManger* care() { return AnimalCareManger::instance.get(); }

// Serves as the readiness test for tools and patients: a missing object, a missing collider and a
// disabled one all count as not ready, so it can be polled before the object exists.
bool colliderOn(pf::Object* o) {
  if (!o) return false;
  auto* c = o->get<pf::Collider2D>();
  return c && c->enabled();
}

pf::Vec3 at(pf::Object& o) { return o.transform().position(); }

// The patient's parts a tool works on, by tag or component, still there to treat.
std::vector<pf::Object*> spots(pf::Object& patient) {
  std::vector<pf::Object*> out;
  for (pf::Collider2D* c : patient.getAllInChildren<pf::Collider2D>()) {
    pf::Object& o = c->object();
    // The patient's own collider is among the results and is not a spot; a spot whose collider is
    // off is left out as well.
    if (&o == &patient || !c->enabled()) continue;
    if (o.compareTag("bruise") || o.compareTag("rash") || o.get<AnimalCareSplinter>()) out.push_back(&o);
  }
  return out;
}

// A zigzag over a box: rows `step` apart, points `step` apart.
std::vector<pf::Vec3> raster(pf::Bounds b, float step) {
  // Points start half a step inside the box and each row runs opposite to the one before, so the
  // finger never jumps back across. A 1 x 1 box at the origin with step 0.5 gives (0.25, 0.25),
  // (0.75, 0.25), (0.75, 0.75), (0.25, 0.75). If the width is no multiple of the step, a row's
  // last point may lie up to half a step outside.
  std::vector<pf::Vec3> out;
  bool leftToRight = true;
  for (float y = b.min().y + step / 2; y < b.max().y; y += step) {
    for (float i = 0; i < b.size().x; i += step) {
      float x = leftToRight ? b.min().x + step / 2 + i : b.max().x - step / 2 - i;
      out.push_back({x, y, 0});
    }
    leftToRight = !leftToRight;
  }
  return out;
}

// True means that the tool came and the drag was played; whether the spots are healed is not
// checked here.
bool treatWithTool(pf::Engine& e, pf::test::PointerDriver& f, pf::Object& tool, pf::Object& patient, float lift,
                   int hold) {
  if (!waitFor(e, [&] { return colliderOn(&tool); }, 10)) return false;
  // Let the patient finish zooming in so the spots are where they will stay.
  e.stepSeconds(0.2);
  std::vector<pf::Vec3> path;
  // The finger aims `lift` below each spot: for a spot at y = 1 and a lift of 0.5 it goes to y =
  // 0.5. The positions are copied before the drag begins, so a spot that vanishes on the way does
  // no harm to the path.
  for (pf::Object* s : spots(patient)) path.push_back(at(*s) - pf::Vec3{0, lift, 0});
  drag(e, f, tool, path, hold);
  return true;
}

bool iceBag(pf::Engine& e, pf::test::PointerDriver& f, pf::Object& bag, pf::Object& patient) {
  if (!waitFor(e, [&] { return colliderOn(&bag); }, 10)) return false;
  e.stepSeconds(0.2);
  std::vector<pf::Object*> s = spots(patient);
  if (s.empty()) return false;
  // Held by a Ref because the bump is expected to be destroyed while the loop below runs; a raw
  // pointer would then dangle.
  pf::Ref<pf::Object> spot = s.front();
  f.press(screenPoint(bag));
  e.stepFrames(1);
  // The bag rests on the bump until it has gone down.
  for (int i = 0; i < 600 && spot && !spot->isDestroying(); ++i) {
    f.moveToWorld(at(*spot));
    e.stepFrames(1);
  }
  f.release();
  e.stepFrames(1);
  return !spot || spot->isDestroying();
}

bool germsAndBrush(pf::Engine& e, pf::test::PointerDriver& f, AnimalCareAnimal& patient) {
  // The mouth counts as open once its mask has grown to a scale of 8; the germs are tapped after
  // that.
  if (!waitFor(e, [&] { return patient.animalbody && care()->mouthmask->transform().localScale().x >= 8; }, 5))
    return false;
  for (auto* germ : patient.animalbody->getAllInChildren<AnimalCareRemoveMouthItem>()) {
    tap(e, f, germ->object());
    e.stepFrames(2);
  }
  AnimalCareMouthBrushMove* brush = nullptr;
  // Searched again on each check, since the brush may not exist until the germs are gone.
  if (!waitFor(e,
               [&] {
                 brush = e.world().findObjectOfType<AnimalCareMouthBrushMove>();
                 return brush && colliderOn(&brush->object());
               },
               10))
    return false;
  // Brush the teeth row by row until the foam has covered them.
  std::vector<pf::Vec3> path;
  // The finger holds the brush by its origin, so the head's offset is taken off each point to
  // bring the head onto the teeth. With the head at (0, 1), a tooth at (2, 3) sends the finger to
  // (2, 2). Local and world offsets agree only while the brush is neither scaled nor turned.
  pf::Vec3 head = brush->brushHeadPos->transform().localPosition();
  for (pf::Collider2D* c : patient.animalbody->getAllInChildren<pf::Collider2D>())
    if (c->object().compareTag("teeth"))
      for (const pf::Vec3& p : raster(c->bounds(), 0.45f)) path.push_back(p - head);
  drag(e, f, brush->object(), path);
  return brush->bubblecount > 40;
}

}  // namespace

pf::Vec2 screenPoint(pf::Object& o) {
  if (auto* rt = o.get<pf::RectTransform>()) {
    pf::Canvas* canvas = o.getInParent<pf::Canvas>();
    // The corners are read right after, so the layout has to be current first.
    if (canvas) canvas->layout();
    pf::Vec3 c[4];
    rt->worldCorners(c);
    // Corners 0 and 2 are diagonal opposites, so their average is the centre whatever the pivot
    // is.
    pf::Vec3 mid = (c[0] + c[2]) * 0.5f;
    pf::Camera* cam = canvas ? canvas->eventCamera() : nullptr;
    // With no event camera the canvas coordinates are used as screen coordinates directly.
    if (!cam) return {mid.x, mid.y};
    pf::Vec3 s = cam->worldToScreenPoint(mid);
    return {s.x, s.y};
  }
  pf::Camera* cam = pf::Camera::main();
  pf::Vec3 p = at(o);
  // The collider's centre is preferred to the object's position, which may lie off the part that
  // takes the touch.
  if (auto* c = o.get<pf::Collider2D>()) p = c->bounds().center;
  if (!cam) return {p.x, p.y};
  pf::Vec3 s = cam->worldToScreenPoint(p);
  return {s.x, s.y};
}

void drag(pf::Engine& e, pf::test::PointerDriver& f, pf::Object& o, const std::vector<pf::Vec3>& path, int hold) {
  f.press(screenPoint(o));
  // Gives the game a frame to see the press at the starting point; otherwise press and first move
  // would arrive together.
  e.stepFrames(1);
  for (const pf::Vec3& p : path) {
    f.moveToWorld(p);
    e.stepFrames(hold);
  }
  f.release();
  e.stepFrames(1);
}

void tap(pf::Engine& e, pf::test::PointerDriver& f, pf::Object& o) {
  f.click(screenPoint(o));
  e.stepFrames(2);
}

bool callPatient(pf::Engine& e, AnimalCareAnimal::Type type) {
  AnimalCareManger* m = care();
  if (!m) return false;
  for (size_t i = 0; i < m->animalprefab.size(); ++i) {
    auto* a = m->animalprefab[i] ? m->animalprefab[i]->get<AnimalCareAnimal>() : nullptr;
    if (!a || a->types != type) continue;
    // Swaps the wanted animal into the place animalcount points at, so the one displaced keeps a
    // later turn. With animalcount 0 and the deer at 7, the deer and the first animal trade
    // places. The name sounds are swapped by the same indices because the two lists run in
    // parallel.
    std::swap(m->animalprefab[i], m->animalprefab[static_cast<size_t>(m->animalcount)]);
    std::swap(m->animalNameSound[i], m->animalNameSound[static_cast<size_t>(m->animalcount)]);
    if (m->animal) e.world().destroy(m->animal.get());
    if (m->animaldoctor) {
      // A walk still under way would go on moving the doctor after the reset, so it is ended
      // first. At x = 16 the doctor is back out of view for the new patient's entrance.
      pf::tween::kill(m->animaldoctor->transform());
      m->animaldoctor->transform().setPosition({16, at(*m->animaldoctor).y, 0});
    }
    m->AnimalInstantiate();
    e.stepFrames(1);
    return true;
  }
  return false;
}

AnimalCareAnimal* waitForPatient(pf::Engine& e) {
  AnimalCareAnimal* a = nullptr;
  bool ready = waitFor(
      e,
      [&] {
        AnimalCareManger* m = care();
        a = m ? m->animalCareAnimal.get() : nullptr;
        if (!a || !m->animaldoctor) return false;
        // The doctor has gone and the patient's treatment can start: its collider is on (the
        // deer's stays off while the scissor comes).
        if (std::abs(at(a->object()).x + 1.3f) > 0.01f || pf::tween::isTweening(m->animaldoctor->transform()) ||
            m->animaldoctor->transform().position().x < 16)
          return false;
        return a->types == Type::deer ? pf::tween::isTweening(m->scissor->transform()) : colliderOn(&a->object());
      },
      20);
  // `a` may point to a patient that was found but never became ready, so it is returned only on
  // success.
  return ready ? a : nullptr;
}

bool treat(pf::Engine& e, pf::test::PointerDriver& f) {
  AnimalCareManger* m = care();
  AnimalCareAnimal* a = waitForPatient(e);
  if (!m || !a) return false;
  pf::Object& patient = a->object();
  // Up to the tool's arrival the hints come and go; the patient is tapped where needed.
  switch (a->types) {
    case Type::Tiger:
    case Type::Cow:
      tap(e, f, patient);
      return germsAndBrush(e, f, *a);
    case Type::Dog:
    case Type::hen: {
      tap(e, f, patient);
      if (!iceBag(e, f, *m->icebag, patient)) return false;
      // The dog is done after the ice bag; the hen goes on to the juice.
      if (a->types == Type::Dog) return true;
      if (!waitFor(e, [&] { return colliderOn(m->juice.get()); }, 5)) return false;
      drag(e, f, *m->juice, {at(patient) + pf::Vec3{0, 0.5f, 0}});
      return true;
    }
    case Type::Lion:
    case Type::elephant:
      tap(e, f, patient);
      return treatWithTool(e, f, *m->ointment, patient, 0.5f, 2);
    case Type::sheep:
      tap(e, f, patient);
      return treatWithTool(e, f, *m->spray, patient, 0.5f, 2);
    case Type::deer: {
      pf::Object* vines = nullptr;
      for (pf::Transform* c : patient.transform().children())
        if (c->object().name.find("Vines") != std::string::npos) vines = &c->object();
      // The scissor must have reached its resting place before it is grabbed, or the drag would
      // start from a point it is about to leave.
      if (!vines || !waitFor(e, [&] { return std::abs(at(*m->scissor).x - m->itemMoveXpos) < 0.01f; }, 5)) return false;
      drag(e, f, *m->scissor, {at(*vines)});
      // The cut is judged by its effect: the background starting to move.
      return waitFor(e, [&] { return pf::tween::isTweening(m->background->transform()); }, 8);
    }
    case Type::cat:
    case Type::pig:
      for (int hit = 0; hit < 3; ++hit) {
        // Waited for before each of the three hits, as a tap would miss the hammer while its
        // collider is off.
        if (!waitFor(e, [&] { return colliderOn(m->hammer.get()); }, 5)) return false;
        tap(e, f, *m->hammer);
      }
      return true;
    case Type::raccoon:
    case Type::panda:
      tap(e, f, patient);
      // The spots are collected after the body has been scaled up, since scaling moves them.
      if (!waitFor(e, [&] { return a->bodyscaleup; }, 3)) return false;
      for (pf::Object* s : spots(patient)) tap(e, f, *s);
      return m->bandaidcount == 6 || m->bandaidcount == 0;
  }
  return false;
}

bool scrub(pf::Engine& e, pf::test::PointerDriver& f) {
  AnimalCareManger* m = care();
  if (!m || !m->sponge || !waitFor(e, [&] { return colliderOn(m->sponge.get()); }, 15)) return false;
  pf::Object* patient = m->animal.get();
  if (!patient) return false;
  auto* box = patient->get<pf::Collider2D>();
  // Rows 0.3 apart over the patient's collider; the scrub succeeds with more than 30 bubbles on
  // it.
  drag(e, f, *m->sponge, raster(box->bounds(), 0.3f));
  return m->spongbubblecount > 30;
}

bool rinse(pf::Engine& e, pf::test::PointerDriver& f) {
  AnimalCareManger* m = care();
  if (!m || !m->shower || !waitFor(e, [&] { return colliderOn(m->shower.get()); }, 10)) return false;
  auto* shower = m->shower->get<AnimalCareBathItemMove>();
  // One sweep may miss some foam, so up to four are made, each from x = -3.9 to 3.9 in steps of
  // 0.1, a frame per step, at the height the shower has when the pass starts. Both the shower's
  // count and the manager's must be 0.
  for (int pass = 0; pass < 4; ++pass) {
    std::vector<pf::Vec3> path;
    const float y = at(*m->shower).y;
    for (float x = -3.9f; x <= 3.9f; x += 0.1f) path.push_back({x, y, 0});
    drag(e, f, *m->shower, path);
    if (shower->bubblecount == 0 && m->spongbubblecount == 0) return true;
    e.stepSeconds(0.4);
  }
  return false;
}

bool playPatient(pf::Engine& e, pf::test::PointerDriver& f) {
  AnimalCareManger* m = care();
  if (!m) return false;
  // Remembered before the treatment so that the next patient is recognised as a different object,
  // not merely as one being present.
  pf::Ref<pf::Object> before = m->animal;
  if (!treat(e, f) || !scrub(e, f) || !rinse(e, f)) return false;
  return waitFor(e, [&] { return m->animal && m->animal.get() != before.get(); }, 15);
}

bool waitForButtons(pf::Engine& e) {
  return waitFor(
      e,
      [] {
        AnimalDecorateManager* m = AnimalDecorateManager::instance.get();
        return m && m->current() && !m->changing();
      },
      10);
}

void tapPart(pf::Engine& e, pf::test::PointerDriver& f, int k) {
  AnimalDecorateManager* m = AnimalDecorateManager::instance.get();
  if (!m || k < 0 || static_cast<size_t>(k) >= m->buttonList.size()) return;
  // The list holds an object inside the button, so its parent is what gets tapped. An index out of
  // range is ignored above.
  pf::Transform* button = m->buttonList[static_cast<size_t>(k)]->transform().parent();
  tap(e, f, button->object());
}

bool next(pf::Engine& e, pf::test::PointerDriver& f, bool forward) {
  AnimalDecorateManager* m = AnimalDecorateManager::instance.get();
  if (!m || !waitForButtons(e)) return false;
  tap(e, f, forward ? *m->nextBtn : *m->prevoiusBtn);
  // The tap steps two frames, and the change has to have begun within them; otherwise this wait
  // would be met by the animal still standing there.
  return waitForButtons(e);
}

}  // namespace animal::script
