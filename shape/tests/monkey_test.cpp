// Five minutes of random fingers on each shape scene, with now and then a proper move of the
// game: no crash, no error line, the scene and its controller stay, and the spawned objects do
// not pile up.
#include <gtest/gtest.h>

#include "platform/physics/physics2d.h"
#include "shape/Fishing.h"
#include "shape/HalfShape.h"
#include "shape/LearnShape.h"
#include "shape/MonsterShape.h"
#include "shape/PopShape.h"
#include "shape/ShapeBalloon.h"
#include "shape/ShapeBus.h"
#include "shape/Submarine.h"
#include "shape_harness.h"
#include "shell/Constant.h"
#include "shell/InGameNavigation.h"

using namespace shapetest;
namespace script = shape::script;

namespace {

// Lets random fingers loose on one scene at 30 frames a second, with the eachRound callback adding
// a scripted move from that scene's own game. The callback picks its branch by comparing the
// scene's name and returns whether the scene's controller still exists. After the run one set of
// bounds serves the eight scenes: searches for types a scene does not use find nothing, and null
// controllers skip their checks.
class ShapeMonkey : public testing::TestWithParam<const std::string*> {};

TEST_P(ShapeMonkey, FiveMinutesOfRandomInput) {
  const std::string& scene = *GetParam();
  auto h = start(scene, 7, 1.0 / 30.0);
  pf::test::PointerDriver finger(h->engine());
  pf::Engine& e = h->engine();
  kit::test::Monkey m;
  m.eachRound = [&](double played) {
    // True while the whole part of played is a multiple of 30: 60.4 gives 60 and moves, 61.0 does
    // not. It holds from 0 to just under 1 too, so a scripted move is tried at the very start.
    const bool now = static_cast<int>(played) % 30 == 0;
    if (scene == Constant::LEARNSHAPE) {
      // Each move takes the next button and wraps after ten: at 30 the index is 1, at 270 it is 9,
      // at 300 it would be 0 again.
      if (now) script::pressShapeButton(e, finger, static_cast<int>(played / 30) % 10);
      return bool(LearnShapeController::instence);
    }
    if (scene == shell::kHalfShapeMatching) {
      // The script may find no half to take, and a null only skips the move. The controller is
      // still checked below.
      if (now)
        if (HalfShapeMatchingDrag* half = script::takeableHalf(true, true)) script::dropInMachine(e, finger, *half);
      return bool(HalfShapeMatchingSceneManager::instance);
    }
    if (scene == Constant::CLOUDEFISHSHAPE) {
      if (now) script::tapFish(e, finger, true, 5);
      return bool(SceneManagerFishing::instance);
    }
    if (scene == Constant::MONSTERSHAPE) {
      if (now)
        if (MonsterShapeDrag* toy = script::toyInReach(true)) script::feed(e, finger, *toy);
      return bool(MonsterShapeController::instance);
    }
    if (scene == shell::kShapeSortingBus) {
      if (now) script::playBusStop(e, finger);
      return bool(ShapeSortingSceneManager::instance);
    }
    // There is no scripted move here, as a plain random tap is already what makes and pops shapes.
    if (scene == Constant::POPSHAPE) return bool(PopShapeController::instance);
    if (scene == shell::kShapeBalloonPopping) {
      if (now)
        if (auto* f = script::floaterInReach(true)) script::tap(e, finger, f->object());
      return bool(ShapeBaloonPoppingSceneManager::instance);
    }
    // The last branch has no name test: of the scenes listed below only the submarine is left. A
    // scene added to the list needs its own branch above, or it is judged by this manager.
    if (now && SceneManagerSizeSorting::instance)
      for (auto& w : SceneManagerSizeSorting::instance->windows)
        if (auto* d = w ? w->get<WindowItemDrag>() : nullptr; d && !d->isUsed && !d->isInTreasure &&
                                                                 d->object().get<pf::Collider2D>()->enabled()) {
          // One window per move. Dragging changes the state the loop's condition reads, so the
          // search starts afresh the next time.
          script::dragWindow(e, finger, *d);
          break;
        }
    return bool(SceneManagerSizeSorting::instance);
  };
  EXPECT_EQ(kit::test::monkey(*h, m), 300);
  // Toys live 12 s, fish 15 s: no more than their spawners make in that time stay.
  EXPECT_LE(h->world().findObjectsOfType<MonsterShapeDrag>().size(), 14u);
  EXPECT_LE(h->world().findObjectsOfType<OnTouch>().size(), 10u);
  if (LearnShapeController* c = LearnShapeController::instence.get())
    EXPECT_LE(c->referenceHolder->transform().childCount(), 60);
  // Floaters cross in 10 s, bubbles rise for at most 6 s; pops are counted to 31.
  EXPECT_LE(h->world().findObjectsOfType<ShapeBaloonPoppingTapGameObject>().size(), 12u);
  EXPECT_LE(h->world().findObjectsOfType<BubbleTap>().size(), 30u);
  if (PopShapeController* p = PopShapeController::instance.get()) {
    EXPECT_LE(p->totalActiveObjectCount, 31);
    // The controller keeps its count by hand, so it is compared with the shapes really in the
    // world. A make or a pop that updated only one of the two shows up here.
    EXPECT_EQ(static_cast<int>(script::poppableShapes().size()), p->totalActiveObjectCount);
  }
  if (ShapeSortingSceneManager* b = ShapeSortingSceneManager::instance.get()) EXPECT_EQ(b->generatedShapes.size(), 3u);
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

// The parameters are addresses of the scene constants, and the last argument turns each into the
// test's name. gtest accepts only letters, digits and underscores there, and the names must
// differ.
INSTANTIATE_TEST_SUITE_P(Scenes, ShapeMonkey,
                         testing::Values(&Constant::LEARNSHAPE, &shell::kHalfShapeMatching, &Constant::CLOUDEFISHSHAPE,
                                         &Constant::MONSTERSHAPE, &shell::kShapeSortingBus, &Constant::POPSHAPE,
                                         &shell::kShapeBalloonPopping, &shell::kSubmarineSizeSorting),
                         [](const testing::TestParamInfo<const std::string*>& i) { return *i.param; });

}  // namespace
