/*
 * Checks the shell's helper functions and small components in a running engine: slicing and
 * shuffling lists, shifting sorting orders, fitting camera and sprites to the screen, anchoring to
 * the safe area and testing visibility. The fixture connects its harness to the host, boots a
 * scene with a main camera and steps once, so a test body starts with a live world. Tests either
 * step the harness to let a new component start, or build the object inactive, fill in its fields
 * and then activate it. Screen size and safe area are shared by all tests, which is why teardown
 * puts them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "platform/host/host.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/testing/harness.h"
#include "platform/ui/rect_transform.h"
#include "shell/SceneKit.h"
#include "shell/Utilities.h"

using namespace pf;
using PWcommomModule::PWfunction;

namespace {

struct Utilities : ::testing::Test {
  test::Harness h;
  void SetUp() override {
    host::connect(h.engine());
    h.boot("Utilities", [](World& w) { kit::mainCamera(w, {1, 1, 1, 1}); });
    h.step();
  }
  // Screen state is static and outlives the harness. Later tests count on 1280 by 720, for
  // instance the stretch and visibility numbers below.
  void TearDown() override {
    Screen::setResolution(1280, 720);
    Screen::resetSafeArea();
  }
};

// The end index is exclusive: 1..3 gives 11 and 12. An empty range such as 2..2 is a valid answer,
// unlike a reversed range, a negative start or an end past the size, which give no value.
TEST_F(Utilities, SubArrayAnswersNoneOutsideTheArray) {
  std::vector<int> five{10, 11, 12, 13, 14};
  struct Case {
    int start, end;
    std::optional<std::vector<int>> want;
  } cases[] = {
      {0, 5, five},
      {2, 2, std::vector<int>{}},
      {1, 3, std::vector<int>{11, 12}},
      {3, 2, std::nullopt},
      {-1, 2, std::nullopt},
      {0, 6, std::nullopt},
  };
  for (auto& c : cases) EXPECT_EQ(PWfunction::SubArray(five, c.start, c.end), c.want) << c.start << ".." << c.end;
}

TEST_F(Utilities, ShuffleKeepsTheElementsAndRepeatsWithTheSameSeed) {
  std::vector<int> none, one{7};
  EXPECT_TRUE(PWfunction::Shuffle(none).empty());
  EXPECT_EQ(PWfunction::Shuffle(one), std::vector<int>{7});

  std::vector<int> ten(10);
  std::iota(ten.begin(), ten.end(), 0);
  auto shuffled = ten;
  PWfunction::Shuffle(shuffled);
  // This can demand a changed order only because the seed is fixed; a truly random shuffle could
  // return the input order now and then.
  EXPECT_NE(shuffled, ten);
  auto sorted = shuffled;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, ten);

  // A second harness brings the generator back to its starting seed, so the list version must
  // repeat the order found above.
  test::Harness again;
  auto list = ten;
  PWfunction::ShuffleList(list);
  EXPECT_EQ(list, shuffled) << "the same seed gives the same order";
}

TEST_F(Utilities, SpriteRenderersOfAllChildrenComeParentFirstInactiveOnesIncluded) {
  World& w = h.world();
  Object* root = w.create("Root");
  root->add<SpriteRenderer>();
  Object* a = w.create("A", &root->transform());
  a->add<SpriteRenderer>();
  Object* a1 = w.create("A1", &a->transform());
  a1->add<SpriteRenderer>();
  a->setActive(false);
  Object* b = w.create("B", &root->transform());
  b->add<SpriteRenderer>()->setEnabled(false);
  w.create("Plain", &root->transform());
  // The walk is depth first. A and A1 count although A is inactive, and B counts although its
  // renderer is disabled; Plain has no renderer and is left out.
  auto all = PellowinNameSpace::PellowinExtension::ReturnSpriteRenderOfAllChildren(root->transform());
  std::vector<std::string> names;
  for (auto* r : all) names.push_back(r->object().name);
  EXPECT_EQ(names, (std::vector<std::string>{"Root", "A", "A1", "B"}));
}

TEST_F(Utilities, SortingOrdersShiftAndMasksWithoutACustomRangeStay) {
  World& w = h.world();
  Object* root = w.create("Root");
  root->add<SpriteRenderer>()->setSortingOrder(5);
  Object* child = w.create("Child", &root->transform());
  child->add<SpriteRenderer>()->setSortingOrder(-2);
  child->setActive(false);
  auto* ranged = w.create("Ranged", &root->transform())->add<SpriteMask>();
  ranged->isCustomRangeActive = true;
  ranged->frontSortingOrder = 3;
  ranged->backSortingOrder = 1;
  auto* plain = w.create("Plain", &root->transform())->add<SpriteMask>();
  plain->frontSortingOrder = 3;
  plain->backSortingOrder = 1;
  // Shifting by -10 takes 5 to -5 and -2 to -12, and the ranged mask from 3 and 1 to -7 and -9.
  PWfunction::SpriteOderInLayerUpDown(root->transform(), -10);
  EXPECT_EQ(root->get<SpriteRenderer>()->sortingOrder(), -5);
  EXPECT_EQ(child->get<SpriteRenderer>()->sortingOrder(), -12);
  EXPECT_EQ(ranged->frontSortingOrder, -7);
  EXPECT_EQ(ranged->backSortingOrder, -9);
  EXPECT_EQ(plain->frontSortingOrder, 3);
  EXPECT_EQ(plain->backSortingOrder, 1);
}

TEST_F(Utilities, SortingOrderSetAndChangeLayerRaiseOrders) {
  World& w = h.world();
  Object* root = w.create("Root");
  root->add<SpriteRenderer>()->setSortingOrder(1);
  auto* mask = w.create("Mask", &root->transform())->add<SpriteMask>();
  mask->isCustomRangeActive = true;
  mask->backSortingOrder = 2;
  auto* set = root->add<SortingOrderSet>();
  set->incrementOrderValue = 100;
  set->resetCustomRangeAlso = true;
  // The component does its work in this step, so its fields must be set before it. The renderer
  // goes from 1 to 101 and the mask's back order from 2 to 102.
  h.step();
  EXPECT_EQ(set->sp.size(), 1u);
  EXPECT_EQ(set->sm.size(), 1u);
  EXPECT_EQ(root->get<SpriteRenderer>()->sortingOrder(), 101);
  EXPECT_EQ(mask->frontSortingLayerName(), "UI");
  EXPECT_EQ(mask->frontSortingOrder, 100);
  EXPECT_EQ(mask->backSortingOrder, 102);

  auto* tool = w.create("Tool")->add<ChangeLayerFromEditor>();
  Object* first = w.create("First");
  first->add<SpriteRenderer>();
  Object* second = w.create("Second");
  second->add<SpriteRenderer>()->setSortingOrder(1);
  tool->objects = {&first->transform(), &second->transform()};
  // The raise grows with the place in the list: the first ends at 20, while the second gains 40
  // and goes from 1 to 41.
  tool->ChangeLayer();
  EXPECT_EQ(first->get<SpriteRenderer>()->sortingOrder(), 20);
  EXPECT_EQ(second->get<SpriteRenderer>()->sortingOrder(), 41);
}

TEST_F(Utilities, ResizeCameraTakesTheFirstEntryThatFitsTheScreenShape) {
  struct Case {
    int w, h;
    float size;
  } cases[] = {{1920, 1080, 6}, {1024, 768, 5}, {2520, 1080, 4}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.w);
    Screen::setResolution(c.w, c.h);
    Camera* cam = Camera::main();
    cam->orthographicSize = 4;
    Object* o = h.world().create("Resize");
    // Kept inactive until the values are in, because the component reads them on activation; no
    // step follows before the check.
    o->setActive(false);
    o->add<ResizeCamera>()->cameraValues = {{1.5f, 5}, {2.0f, 6}};
    o->setActive(true);
    EXPECT_EQ(cam->orthographicSize, c.size);
  }
}

TEST_F(Utilities, AutoStretchSpriteFillsTheView) {
  Object* o = h.world().create("Back");
  o->transform().setLocalPosition({1, 2, 0});
  o->add<SpriteRenderer>()->sprite = Sprite::create(Texture::create(400, 200));
  auto* s = o->add<AutoStretchSprite>();
  s->stretchWidth = false;
  h.step();
  // The view is 10 high and 17.78 wide; the sprite 4 by 2.
  EXPECT_EQ(o->transform().localScale(), (Vec3{1, 5, 1}));
  EXPECT_EQ(o->transform().localPosition(), (Vec3{1, 0, 0}));
  // Changing the flag does nothing by itself after the start, hence the direct call. The width
  // scale becomes 17.78 / 4, about 4.44, and x is now centred as well.
  s->stretchWidth = true;
  s->Resize();
  EXPECT_NEAR(o->transform().localScale().x, 10.f * 1280 / 720 / 4, 1e-4);
  EXPECT_EQ(o->transform().localPosition(), Vec3::zero());
}

TEST_F(Utilities, SafeAreaAnchorsToTheScreensSafeArea) {
  Screen::setSafeArea({64, 0, 1152, 700});
  Object* o = h.world().create("Panel");
  o->setActive(false);
  ui::rect(*o);
  o->add<SafeArea>()->useSafeArea = true;
  o->setActive(true);
  auto* rt = o->get<RectTransform>();
  // 64 / 1280 is 0.05 and (64 + 1152) / 1280 is 0.95.
  EXPECT_NEAR(rt->anchorMin().x, 0.05f, 1e-5);
  EXPECT_NEAR(rt->anchorMax().x, 0.95f, 1e-5);
  EXPECT_NEAR(rt->anchorMax().y, 700.f / 720, 1e-5);
}

TEST_F(Utilities, VisibleFromTheCameraWhenInsideOrCrossingTheView) {
  Camera* cam = Camera::main();
  auto* r = h.world().create("Thing")->add<SpriteRenderer>();
  r->sprite = Sprite::create(Texture::create(100, 100));
  struct Case {
    float x;
    bool seen;
  } cases[] = {{0, true}, {9.3f, true}, {9.5f, false}, {-20, false}};
  for (auto& c : cases) {
    r->transform().setPosition({c.x, 0, 0});
    EXPECT_EQ(RendererExtensions::IsVisibleFrom(*r, *cam), c.seen) << c.x;
  }
}

}  // namespace
