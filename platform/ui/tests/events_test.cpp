// The event system: hit order across canvases and colliders, the pointer-over-UI test, and
// pointer events with click counts.
#include "fixture.h"

namespace pf::uitest {
namespace {

using EventsTest = UiTest;

// Reduces hits to object names, so that a failed comparison prints the order in readable form.
std::vector<std::string> names(const std::vector<RaycastResult>& hits) {
  std::vector<std::string> out;
  for (auto& h : hits) out.push_back(h.object->name);
  return out;
}

// One point is covered by two overlay canvases, a camera canvas, a world canvas and two colliders,
// so a single list exercises every ordering rule together.
TEST_F(EventsTest, HitsComeFrontMostFirstAcrossCanvasesAndColliders) {
  EventSystem* es = eventSystem();
  Canvas* low = overlayCanvas("Low", 0);
  Canvas* high = overlayCanvas("High", 5);
  image("back", low->transform(), {0, 0}, {200, 200});
  image("front", low->transform(), {0, 0}, {100, 100});
  // child(0) is "back", the first image made. Its child is drawn after it but before its later
  // sibling "front", hence the expected order front, child, back.
  Image* child = image("child of back", low->transform().child(0)->object().transform(), {0, 0}, {50, 50});
  image("popup", high->transform(), {0, 0}, {60, 60});
  // It covers the same spot as "popup", so it would show up in the list if raycastTarget were
  // ignored.
  image("not a target", high->transform(), {0, 0}, {60, 60})->raycastTarget = false;
  image("elsewhere", high->transform(), {250, 0}, {60, 60});

  // A camera canvas on the "UI" sorting layer and a world canvas behind it.
  Object* camObj = world().create("CameraCanvas");
  auto* camCanvas = camObj->add<Canvas>();
  camCanvas->renderMode = RenderMode::ScreenSpaceCamera;
  camCanvas->worldCamera = camera;
  camCanvas->setSortingLayerName("UI");
  image("camera ui", camObj->transform(), {0, 0}, {100, 100});
  Object* wObj = world().create("WorldCanvas");
  auto* wc = wObj->add<Canvas>();
  wc->renderMode = RenderMode::WorldSpace;
  // At this scale the 100-unit card is one world unit wide, centred where the camera looks.
  wObj->transform().setLocalScale({0.01f, 0.01f, 0.01f});
  image("world card", wObj->transform(), {0, 0}, {100, 100});

  // Two colliders from the physics hook: one sorted between the canvases, one behind all.
  Object* sprite = world().create("sprite");
  Object* ground = world().create("ground");
  // The hook returns ground before sprite at equal distances, so their expected order can only
  // come from the sort keys.
  ui::setPhysicsRaycaster([&](Vec2) {
    std::vector<RaycastResult> out(2);
    out[0].object = ground;
    out[0].sortKey = {SortingLayers::indexOf("Background"), 0};
    out[0].distance = 10;
    out[1].object = sprite;
    out[1].sortKey = {SortingLayers::indexOf("Character"), 3};
    out[1].distance = 10;
    return out;
  });

  // The centre of the 640 x 360 screen, where an element at position (0, 0) lies.
  auto hits = es->raycastAll({320, 180});
  std::vector<std::string> want = {"popup", "front", "child of back", "back", "camera ui", "sprite", "world card", "ground"};
  EXPECT_EQ(names(hits), want);
  (void)child;

  // Missed elements and groups that let the pointer through.
  auto* group = low->object().add<CanvasGroup>();
  // The group sits on the canvas object itself, so all three images of "Low" drop out while the
  // other canvases and colliders stay.
  group->blocksRaycasts = false;
  hits = es->raycastAll({320, 180});
  want = {"popup", "camera ui", "sprite", "world card", "ground"};
  EXPECT_EQ(names(hits), want);
  // "elsewhere" is centred 250 to the right of the middle: 320 + 250 = 570.
  EXPECT_EQ(names(es->raycastAll({570, 180}))[0], "elsewhere");
}

// No hook is installed here, so the hits come from real colliders through the default raycaster,
// and their sort keys from the SpriteRenderers beside them.
TEST_F(EventsTest, CollidersJoinTheHitListBySortKey) {
  EventSystem* es = eventSystem();
  std::string log;
  // The log is shared by reference, so events of both sprites land in one string in the order they
  // happen.
  auto spriteWithCollider = [&](const std::string& name, const char* layer, int order, Vec3 pos) {
    Object* o = world().create(name);
    o->transform().setPosition(pos);
    auto* r = o->add<SpriteRenderer>();
    r->setSortingLayerName(layer);
    r->setSortingOrder(order);
    o->add<BoxCollider2D>();
    o->add<PointerLog>()->out = &log;
    return o;
  };
  spriteWithCollider("ground", "Background", 0, {0, 0, 0});
  spriteWithCollider("fruit", "fruit", 2, {0, 0, 0});
  Object* camObj = world().create("CameraCanvas");
  auto* cc = camObj->add<Canvas>();
  cc->renderMode = RenderMode::ScreenSpaceCamera;
  cc->worldCamera = camera;
  cc->setSortingLayerName("hill1");  // between Background and fruit
  image("panel", camObj->transform(), {0, 0}, {100, 100});

  std::vector<std::string> want = {"fruit", "panel", "ground"};
  EXPECT_EQ(names(es->raycastAll({320, 180})), want);
  // The hit carries the renderer's own layer and order, which is what ranks it against the canvas.
  EXPECT_EQ(es->raycastAll({320, 180})[0].sortKey, (SortKey{SortingLayers::indexOf("fruit"), 2}));
  // Outside the one-unit boxes only the panel is hit.
  EXPECT_EQ(names(es->raycastAll({360, 180})), std::vector<std::string>{"panel"});

  // The second tap comes well inside the 0.3 second double-click window.
  tap({320, 180});
  h->seconds(0.1);
  tap({320, 180});
  // There is one enter because the pointer never leaves the fruit between the taps. "ground" also
  // has a log and is also under the pointer, but only the front hit gets events.
  EXPECT_EQ(log, "fruit:enter fruit:down fruit:up fruit:click fruit:down fruit:up fruit:click ");
  EXPECT_EQ(world().find("fruit")->get<PointerLog>()->lastClickCount, 2);
}

TEST_F(EventsTest, TheFirstHitAndTheLayerTestAgreeWithTheWholeList) {
  // The quick answers skip ranking every hit: across sort keys, depths, creation order and layers
  // they must say what the whole list says.
  EventSystem* es = eventSystem();
  struct Sprite {
    const char* name;
    const char* sortingLayer;
    int order;
    float z;
    Vec2 size;
    bool onUiLayer;
  };
  // The entries set the ranking rules against each other. "high later order" lies farther away
  // than "high" but wins by its order of 2, while "low near" and "low far" share a key and differ
  // only in distance. The narrowing boxes give sample points different sets of hits.
  const Sprite sprites[] = {{"low far", "Background", 0, 2, {4, 4}, false},
                            {"low near", "Background", 0, -1, {2, 2}, false},
                            {"high", "fruit", 1, 3, {1, 1}, false},
                            {"high twin", "fruit", 1, 3, {1, 1}, false},
                            {"high later order", "fruit", 2, 5, {0.5f, 0.5f}, true},
                            {"ui only", "Background", 0, 0, {6, 0.2f}, true}};
  for (const Sprite& k : sprites) {
    Object* o = world().create(k.name);
    o->transform().setPosition({0, 0, k.z});
    auto* r = o->add<SpriteRenderer>();
    r->setSortingLayerName(k.sortingLayer);
    r->setSortingOrder(k.order);
    o->add<BoxCollider2D>()->setSize(k.size);
    // The UI layer goes to one sprite in front and one at the back, so hitsLayer must look beyond
    // the first hit.
    if (k.onUiLayer) o->setLayer("UI");
  }
  Object* camObj = world().create("CameraCanvas");
  auto* cc = camObj->add<Canvas>();
  cc->renderMode = RenderMode::ScreenSpaceCamera;
  cc->worldCamera = camera;
  cc->setSortingLayerName("hill1");
  // Moved off the UI layer, so that hitting a canvas element is not enough to count as a UI hit.
  image("panel", camObj->transform(), {-100, 0}, {60, 60})->object().setLayer(Layers::kDefault);
  const int ui = Layers::nameToLayer("UI");
  // The points step outwards along the middle row, visit the panel at 320 - 100 = 220, and end
  // near a corner.
  for (Vec2 at : {Vec2{320, 180}, Vec2{335, 180}, Vec2{350, 180}, Vec2{380, 180}, Vec2{220, 180},
                  Vec2{440, 180}, Vec2{600, 20}}) {
    SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
    auto all = es->raycastAll(at);
    auto first = es->raycastFirst(at);
    // The quick answer must be empty exactly when the full list is.
    ASSERT_EQ(first.has_value(), !all.empty());
    if (first) {
      EXPECT_EQ(first->object, all.front().object);
    }
    // The expected answer is worked out the slow way, from every hit in the full list.
    bool anyUi = false;
    for (auto& h : all) anyUi = anyUi || h.object->layer() == ui;
    EXPECT_EQ(es->hitsLayer(at, ui), anyUi);
  }
  // Between equal keys and depths the later-made object is first.
  world().find("high later order")->setActive(false);
  // With the order 2 sprite inactive, the two equal sprites at order 1 are left in front.
  EXPECT_EQ(es->raycastFirst({320, 180})->object->name, "high twin");
}

TEST_F(EventsTest, MaskedContentIsNotHitOutsideItsViewport) {
  EventSystem* es = eventSystem();
  Canvas* cv = overlayCanvas("Canvas");
  Object* view = box("viewport", cv->transform(), {0, 0}, {100, 100});
  view->add<RectMask2D>();
  // The item spans x 120 to 520 on screen, but the viewport shows only 270 to 370. The second
  // point, at 450, is thus on the item and outside the mask.
  image("long item", view->transform(), {0, 0}, {400, 50});
  EXPECT_EQ(names(es->raycastAll({320, 180})), std::vector<std::string>{"long item"});
  EXPECT_TRUE(es->raycastAll({450, 180}).empty());
}

TEST_F(EventsTest, WorldCanvasCameraCanBeSetAtRunTime) {
  EventSystem* es = eventSystem();
  Object* far = world().create("Far Camera");
  // Placed straight in front of the card, which is 100 units away from what the main camera sees.
  far->transform().setPosition({100, 0, -10});
  auto* farCam = far->add<Camera>();
  farCam->depth = 1;
  Object* wObj = world().create("WorldCanvas");
  auto* wc = wObj->add<Canvas>();
  wc->renderMode = RenderMode::WorldSpace;
  wObj->transform().setPosition({100, 0, 0});
  wObj->transform().setLocalScale({0.01f, 0.01f, 0.01f});
  image("card", wObj->transform(), {0, 0}, {100, 100});
  // Without a camera the main camera looks at the origin and misses the card.
  EXPECT_TRUE(es->raycastAll({320, 180}).empty());
  wc->worldCamera = farCam;
  EXPECT_EQ(names(es->raycastAll({320, 180})), std::vector<std::string>{"card"});
  // The hit must name the camera it was found through, since later plane calculations need the
  // same one.
  EXPECT_EQ(es->raycastAll({320, 180})[0].camera, farCam);
}

TEST_F(EventsTest, PointerOverUiNeedsAnEventSystemAndTheUiLayer) {
  Canvas* cv = overlayCanvas("Canvas");
  image("button", cv->transform(), {-100, 0}, {100, 100});
  Image* gameLayer = image("on a game layer", cv->transform(), {100, 0}, {100, 100});
  // Still a raycast target, so it is hit, but its layer keeps it from counting as UI.
  gameLayer->object().setLayer(Layers::kDefault);
  moveTo({220, 180});
  // No event system: never over UI.
  EXPECT_FALSE(ui::isPointerOverUIElement());
  EXPECT_TRUE(ui::eventSystemRaycastResults().empty());

  eventSystem();
  struct Case {
    Vec2 at;
    bool over;
  };
  // In turn: on the button, on the image moved to the default layer, and on nothing.
  const Case cases[] = {{{220, 180}, true}, {{420, 180}, false}, {{20, 20}, false}};
  for (const Case& c : cases) {
    moveTo(c.at);
    EXPECT_EQ(ui::isPointerOverUIElement(), c.over) << c.at.x;
  }
  EXPECT_FALSE(ui::isPointerOverUIElement({}));

  // A collider hit on the "UI" layer counts as well; one on another layer does not.
  Object* uiSprite = world().create("ui sprite");
  uiSprite->setLayer("UI");
  Object* plain = world().create("plain sprite");
  bool uiHit = false;
  // uiHit is captured by reference, so changing it alters the next answer without a new hook. No
  // frame runs between the two checks, so the hits must be gathered at the time of the call.
  ui::setPhysicsRaycaster([&](Vec2) {
    RaycastResult r;
    r.object = uiHit ? uiSprite : plain;
    return std::vector<RaycastResult>{r};
  });
  // No image covers this point, which leaves the collider hit to decide the result.
  moveTo({20, 20});
  EXPECT_FALSE(ui::isPointerOverUIElement());
  uiHit = true;
  EXPECT_TRUE(ui::isPointerOverUIElement());
}

TEST_F(EventsTest, PressReleaseClickEnterAndExitReachTheObjects) {
  eventSystem();
  Canvas* cv = overlayCanvas("Canvas");
  std::string log;
  Image* a = image("a", cv->transform(), {-100, 0}, {100, 100});
  a->object().add<PointerLog>()->out = &log;
  Image* b = image("b", cv->transform(), {100, 0}, {100, 100});
  b->object().add<PointerLog>()->out = &log;
  // The label on top has no handler, so the press goes up to the image under it.
  auto* label = box("label", a->transform(), {0, 0}, {100, 100})->add<Text>();
  label->text = "A";

  moveTo({220, 180});
  press({220, 180});
  release();
  // Enter comes from the move, down from the press, and up before click from the release.
  EXPECT_EQ(log, "a:enter a:down a:up a:click ");
  log.clear();

  // Pressed on a, released on b: no click anywhere.
  press({220, 180});
  moveTo({420, 180});
  release();
  // No second enter for a, as the pointer was already there. Up goes to a, which took the press,
  // although the pointer is over b by then.
  EXPECT_EQ(log, "a:down a:exit b:enter a:up ");
  log.clear();

  // Sprites with colliders get the same events through the physics hook.
  Object* sprite = world().create("sprite");
  sprite->add<PointerLog>()->out = &log;
  ui::setPhysicsRaycaster([&](Vec2 p) {
    std::vector<RaycastResult> out;
    // The sprite has no collider; the hook alone places it, in the left 100 pixels of the screen.
    if (p.x < 100) {
      RaycastResult r;
      r.object = sprite;
      out.push_back(r);
    }
    return out;
  });
  tap({50, 50});
  // The pointer was left over b, so b gets its exit before the sprite is entered.
  EXPECT_EQ(log, "b:exit sprite:enter sprite:down sprite:up sprite:click ");
}

TEST_F(EventsTest, PressBubblesUpToTheNearestHandler) {
  eventSystem();
  Canvas* cv = overlayCanvas("Canvas");
  std::string log;
  Image* parent = image("parent", cv->transform(), {0, 0}, {200, 200});
  parent->object().add<PointerLog>()->out = &log;
  image("icon", parent->transform(), {0, 0}, {50, 50});
  // The tap hits "icon", which has no handler of its own. The log writes the name of the object
  // that handled the event, so "parent" shows that the whole sequence, enter included, went up one
  // level.
  tap({320, 180});
  EXPECT_EQ(log, "parent:enter parent:down parent:up parent:click ");
}

TEST_F(EventsTest, ClickCountGrowsWithinTheDoubleClickWindow) {
  eventSystem();
  Canvas* cv = overlayCanvas("Canvas");
  // These logs have no output string; only the click count is read.
  auto* logA = image("a", cv->transform(), {-100, 0}, {100, 100})->object().add<PointerLog>();
  auto* logB = image("b", cv->transform(), {100, 0}, {100, 100})->object().add<PointerLog>();
  tap({220, 180});
  EXPECT_EQ(logA->lastClickCount, 1);
  h->seconds(0.1);
  tap({220, 180});
  EXPECT_EQ(logA->lastClickCount, 2);
  h->seconds(0.1);
  tap({220, 180});
  EXPECT_EQ(logA->lastClickCount, 3);
  // Past the window the count starts again.
  h->seconds(0.35);
  // The 0.35 second wait is longer than the 0.3 second window.
  tap({220, 180});
  EXPECT_EQ(logA->lastClickCount, 1);
  // Another object in between starts again too.
  tap({420, 180});
  EXPECT_EQ(logB->lastClickCount, 1);
  // No time is let pass here, so it is the press on b in between, not the window, that resets the
  // count.
  tap({220, 180});
  EXPECT_EQ(logA->lastClickCount, 1);
}

TEST_F(EventsTest, NoEventsWithoutAnEventSystem) {
  Canvas* cv = overlayCanvas("Canvas");
  auto* btn = image("button", cv->transform(), {0, 0}, {100, 100})->object().add<Button>();
  int clicks = 0;
  btn->onClick.subscribe([&] { ++clicks; });
  // This tap is over before an event system exists. The final count of 1 shows that it is lost,
  // not delivered late.
  tap({320, 180});
  EXPECT_EQ(clicks, 0);
  eventSystem();
  tap({320, 180});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventsTest, PointerPositionsOnTheEnteredPlane) {
  PointerEventData e;
  // With no entered object there is no plane to meet, and the result is the origin.
  EXPECT_EQ(ui::worldPointerPosition(e), Vec3(0, 0, 0));
  Object* wObj = world().create("WorldCanvas");
  auto* wc = wObj->add<Canvas>();
  wc->renderMode = RenderMode::WorldSpace;
  wObj->transform().setPosition({2, 1, 0});
  wObj->transform().setLocalScale({0.01f, 0.01f, 0.01f});
  e.pointerEnter = wObj;
  e.pressEventCamera = camera;
  // Starts from a known world point on the canvas plane and projects it to the screen, so the
  // functions under test must lead back to (3, 2, 0).
  e.position = camera->worldToScreenPoint({3, 2, 0}).xy();
  Vec3 w = ui::worldPointerPosition(e);
  EXPECT_NEAR(w.x, 3, 1e-3f);
  EXPECT_NEAR(w.y, 2, 1e-3f);
  Vec3 l = ui::localPointerPosition(e, wObj->transform());
  // The point is one world unit from the canvas origin on each axis, and 1 / 0.01 = 100 local
  // units. The scale also magnifies errors a hundredfold, hence the looser tolerance.
  EXPECT_NEAR(l.x, 100, 1e-2f);
  EXPECT_NEAR(l.y, 100, 1e-2f);
}

}  // namespace
}  // namespace pf::uitest
