// Views of the shape games for the tour: a shape under its buttons, eggs hatching, a half in the
// machine, a fish on the hook, the monster eating, the bus at a house, a screen of shapes, a
// half-filled container, a window peeking out of its hiding place. The tour shoots a view a few seconds after it
// opens, so the moves that make a view are played by the scene's own clock, timed to that shot.
#include <memory>
#include <optional>

#include "platform/core/engine.h"
#include "platform/core/world.h"
#include "shape/Fishing.h"
#include "shape/HalfShape.h"
#include "shape/LearnShape.h"
#include "shape/MonsterShape.h"
#include "shape/ShapeBalloon.h"
#include "shape/ShapeBus.h"
#include "shape/Submarine.h"
#include "shape/ShapeScenes.h"
#include "shape/ShapeScript.h"
#include "shell/Constant.h"
#include "shell/InGameNavigation.h"
#include "shell/TourScript.h"

namespace shape {

namespace {

// The tour's wait between opening a view and its screenshot.
constexpr float kShot = 3;

// Runs `step` once `seconds` of game time have passed in the current scene. A step only moves
// the finger (the scene's own frames carry the presses and releases).
using Finger = std::shared_ptr<pf::test::PointerDriver>;
using Step = std::function<void(pf::test::PointerDriver&)>;

class TourStep : public pf::Behaviour<TourStep> {
 public:
  float seconds = 0;
  Finger finger;
  Step step;
  bool wantsFrameCalls() const override { return false; }
  void start() override { startRoutine(Run()); }

 private:
  pf::Routine Run() {
    co_await pf::WaitForSeconds(seconds);
    if (step && finger) step(*finger);
  }
};

void later(pf::World& w, const Finger& finger, float seconds, Step step) {
  auto* s = w.create("TourStep")->add<TourStep>();
  s->seconds = seconds;
  s->finger = finger;
  s->step = std::move(step);
}

Finger newFinger() { return std::make_shared<pf::test::PointerDriver>(pf::Engine::current()); }

// A tap at `where()` (nothing when it gives no point), spread over two frames from `at`.
void tapLater(pf::World& w, const Finger& f, float at, std::function<std::optional<pf::Vec3>()> where) {
  auto point = std::make_shared<std::optional<pf::Vec3>>();
  later(w, f, at, [point, where](pf::test::PointerDriver& d) {
    *point = where();
    if (*point) d.pressWorld(**point);
  });
  later(w, f, at + 0.04f, [point](pf::test::PointerDriver& d) {
    if (*point) d.releaseWorld(**point);
  });
}

// A drag from `from()` to `to()` over a third of a second from `at`.
void dragLater(pf::World& w, const Finger& f, float at, std::function<std::optional<pf::Vec3>()> from,
               std::function<pf::Vec3()> to) {
  auto start = std::make_shared<std::optional<pf::Vec3>>();
  later(w, f, at, [start, from](pf::test::PointerDriver& d) {
    *start = from();
    if (*start) d.pressWorld(**start);
  });
  for (int i = 1; i <= 6; ++i)
    later(w, f, at + 0.05f * static_cast<float>(i), [start, to, i](pf::test::PointerDriver& d) {
      if (!*start) return;
      const pf::Vec3 a = **start, b = to();
      const float u = static_cast<float>(i) / 6.f;
      d.moveToWorld(a + (b - a) * u);
    });
  later(w, f, at + 0.35f, [start, to](pf::test::PointerDriver& d) {
    if (*start) d.releaseWorld(to());
  });
}


std::optional<pf::Vec3> egg(int n) {
  LearnShapeController* c = LearnShapeController::instence.get();
  if (!c || !c->referenceHolder) return std::nullopt;
  int seen = 0;
  for (LearnShapeTapOnItem* egg : c->referenceHolder->getAllInChildren<LearnShapeTapOnItem>())
    if (egg->itemType == 14 && seen++ == n) return egg->transform().position();
  return std::nullopt;
}

}  // namespace

const std::vector<shell::TourView>& tourViews() {
  static const std::vector<shell::TourView> views{
      {Constant::LEARNSHAPE, "ShapeAndButtons",
       [](pf::World&) { shell::playScript([](pf::Engine& e, pf::test::PointerDriver&) { script::waitShapeReady(e); }); }},
      {Constant::LEARNSHAPE, "EggsHatching",
       [](pf::World& w) {
         shell::playScript([](pf::Engine& e, pf::test::PointerDriver&) {
           script::waitShapeReady(e);
           // Straight to the eggs and their activity; the tour's own finger is not sure to land there.
           if (LearnShapeController* c = LearnShapeController::instence.get()) c->ClickOnShapeBtn(4);
           script::waitShapeReady(e);
           if (LearnShapeController* c = LearnShapeController::instence.get(); c && c->shapeRef)
             c->shapeRef->get<LearnShapeTapOnItem>()->onMouseDown();
           e.stepSeconds(5.5);
         });
         // Three eggs cracked just before the shot, their chicks still in place.
         Finger f = newFinger();
         for (int i = 0; i < 3; ++i) tapLater(w, f, kShot - 0.9f + 0.1f * static_cast<float>(i), [i] { return egg(i); });
       }},
      {shell::kHalfShapeMatching, "HalfInTheMachine",
       [](pf::World&) {
         shell::playScript([](pf::Engine& e, pf::test::PointerDriver& f) {
           script::waitMachineOpen(e);
           if (HalfShapeMatchingDrag* h = script::takeableHalf(true, true)) script::dropInMachine(e, f, *h);
         });
       }},
      {Constant::CLOUDEFISHSHAPE, "FishHooked",
       [](pf::World& w) {
         shell::playScript([](pf::Engine& e, pf::test::PointerDriver&) {
           // The cloud's shapes are up, and a fish of one of them is near the middle.
           script::waitFor(
               e,
               [] {
                 auto* g = SceneManagerFishing::instance.get();
                 OnTouch* f = script::fishInReach(true);
                 return g && !g->isTouchOff && f && f->transform().position().x > -5 &&
                        f->transform().position().x < -3;
               },
               40);
         });
         // The tap comes just before the shot, so the fish hangs on the hook in it.
         tapLater(w, newFinger(), kShot - 0.6f, []() -> std::optional<pf::Vec3> {
           OnTouch* fish = script::fishInReach(true);
           if (!fish) return std::nullopt;
           return fish->transform().position();
         });
       }},
      {Constant::MONSTERSHAPE, "MonsterEating",
       [](pf::World& w) {
         shell::playScript([](pf::Engine& e, pf::test::PointerDriver&) {
           e.stepSeconds(3.5);
           script::waitFor(e, [] { return script::toyInReach(true) != nullptr; }, 30);
         });
         dragLater(
             w, newFinger(), kShot - 0.55f,
             []() -> std::optional<pf::Vec3> {
               MonsterShapeDrag* toy = script::toyInReach(true);
               if (!toy) return std::nullopt;
               return toy->transform().position();
             },
             [] {
               MonsterShapeController* g = MonsterShapeController::instance.get();
               return g && g->signParent() ? g->signParent()->parent()->position() : pf::Vec3{};
             });
       }},
      {shell::kShapeSortingBus, "BusAtAHouse",
       [](pf::World&) {
         shell::playScript([](pf::Engine& e, pf::test::PointerDriver& f) {
           script::playBusStop(e, f);
           script::waitBusStop(e);
         });
       }},
      {Constant::POPSHAPE, "ScreenOfShapes",
       [](pf::World&) {
         shell::playScript([](pf::Engine& e, pf::test::PointerDriver& f) {
           e.stepFrames(2);
           for (int i = 0; i < 14; ++i) {
             const float x = -6.5f + 1.9f * static_cast<float>(i % 7) + (i / 7 == 1 ? 0.8f : 0.f);
             f.clickWorld({x, i / 7 == 0 ? 1.6f : -1.4f, 0});
             e.stepFrames(3);
           }
         });
       }},
      {shell::kShapeBalloonPopping, "HalfFilledContainer",
       [](pf::World&) {
         shell::playScript([](pf::Engine& e, pf::test::PointerDriver& f) {
           // Two right floaters in: the filling stays half way until the next two come.
           script::waitContainer(e);
           for (int i = 0; i < 2; ++i)
             if (script::waitFor(e, [] { return script::floaterInReach(true) != nullptr; }, 30))
               script::tap(e, f, script::floaterInReach(true)->object());
         });
       }},
      {shell::kSubmarineSizeSorting, "WindowPeeking",
       [](pf::World& w) {
         shell::playScript([](pf::Engine& e, pf::test::PointerDriver&) { script::waitWindowsHidden(e); });
         // A window peeks out 10 to 20 s after it hid; the tour brings one peek forward to its shot.
         later(w, newFinger(), kShot - 0.6f, [](pf::test::PointerDriver&) {
           auto* g = SceneManagerSizeSorting::instance.get();
           if (!g) return;
           for (auto& win : g->windows)
             if (auto* d = win ? win->get<WindowItemDrag>() : nullptr; d && !d->isInTreasure) {
               d->WindowPopAnimation();
               return;
             }
         });
       }},
  };
  return views;
}

}  // namespace shape
