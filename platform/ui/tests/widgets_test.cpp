// Widgets: toggles, drop-downs, buttons, colours from HTML strings, scroll views and fills.
#include "fixture.h"

namespace pf::uitest {
namespace {

using WidgetsTest = UiTest;

TEST_F(WidgetsTest, ToggleSetWithoutNotifyRunsNoHandler) {
  eventSystem();
  Canvas* cv = overlayCanvas("Canvas");
  auto* t = image("usa", cv->transform(), {0, 0}, {50, 50})->object().add<Toggle>();
  std::vector<bool> seen;
  t->onValueChanged.subscribe([&](bool on) { seen.push_back(on); });
  // Sets a known starting state: from off, the first setIsOn below is a real change.
  t->setIsOnWithoutNotify(false);
  EXPECT_FALSE(t->isOn());
  EXPECT_TRUE(seen.empty());
  t->setIsOn(true);
  t->setIsOn(true);  // no change, no call
  // The image is centred on the canvas, so this hits it and switches it off. That gives the second
  // entry, false.
  tap({320, 180});
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_FALSE(t->isOn());
}

TEST_F(WidgetsTest, ToggleGroupKeepsOneOn) {
  eventSystem();
  Canvas* cv = overlayCanvas("Canvas");
  auto* group = cv->object().add<ToggleGroup>();
  auto* usa = image("usa", cv->transform(), {-100, 0}, {50, 50})->object().add<Toggle>();
  auto* uk = image("uk", cv->transform(), {100, 0}, {50, 50})->object().add<Toggle>();
  usa->setGroup(group);
  // Switched off before it joins the group, so that the tap below really turns it on and gives
  // exactly one call.
  uk->setIsOnWithoutNotify(false);
  uk->setGroup(group);
  int ukCalls = 0;
  uk->onValueChanged.subscribe([&](bool) { ++ukCalls; });
  // 420 is the screen centre at 320 plus the toggle's offset of 100.
  tap({420, 180});
  EXPECT_TRUE(uk->isOn());
  EXPECT_FALSE(usa->isOn());
  EXPECT_EQ(ukCalls, 1);
  // Clicking the one that is on does not switch the group off.
  tap({420, 180});
  EXPECT_TRUE(uk->isOn());
  // Switching the other on quietly switches this one off quietly.
  usa->setIsOnWithoutNotify(true);
  EXPECT_FALSE(uk->isOn());
  // Still one call, which covers both steps since the last check: the tap on the toggle that was
  // already on and the quiet switch-off.
  EXPECT_EQ(ukCalls, 1);
}

TEST_F(WidgetsTest, DropdownSetFromCodeRunsItsHandler) {
  eventSystem();
  Canvas* cv = overlayCanvas("Canvas");
  Image* bg = image("languageDB", cv->transform(), {0, 100}, {200, 40});
  auto* dd = bg->object().add<Dropdown>();
  auto* caption = box("Label", bg->transform(), {0, 0}, {200, 40})->add<Text>();
  // The caption is linked before the options are added, and adding them fills it with the text of
  // option 0.
  dd->captionText = caption;
  dd->addOptions({"English US", "English UK"});
  std::vector<int> seen;
  dd->onValueChanged.subscribe([&](int v) { seen.push_back(v); });
  EXPECT_EQ(caption->text, "English US");

  dd->setValue(1);
  EXPECT_EQ(seen, std::vector<int>{1});
  EXPECT_EQ(caption->text, "English UK");
  dd->setValue(1);  // same value: no call
  dd->setValueWithoutNotify(0);
  EXPECT_EQ(seen, std::vector<int>{1});
  // The quiet call above left the value at 0, so clamping 7 to 1 is a change and the handler runs
  // again.
  dd->setValue(7);  // clamped to the last option
  EXPECT_EQ(seen, (std::vector<int>{1, 1}));

  // A click opens the list; choosing an item sets the value and closes it.
  tap({320, 280});
  ASSERT_TRUE(dd->isExpanded());
  // The test must stop here if the list is short, because the items are indexed next.
  ASSERT_EQ(dd->itemButtons().size(), 2u);
  EXPECT_TRUE(dd->itemButtons()[0]->object().activeInHierarchy());
  // The caption is 40 high and centred on 280, so its lower edge is at 260, and 20 further down
  // lies inside the first item. The value goes from 1 to 0, so the handler runs.
  tap({320, 280 - 20 - 20});  // first item, just under the caption
  EXPECT_FALSE(dd->isExpanded());
  EXPECT_EQ(dd->value(), 0);
  EXPECT_EQ(seen, (std::vector<int>{1, 1, 0}));
}

TEST_F(WidgetsTest, ButtonClicksOnlyWhileInteractable) {
  eventSystem();
  Canvas* cv = overlayCanvas("Canvas");
  Image* img = image("button", cv->transform(), {0, 0}, {100, 100});
  auto* b = img->object().add<Button>();
  int clicks = 0;
  b->onClick.subscribe([&] { ++clicks; });
  // The second handler adds 10, so a total of 11 means that each ran exactly once.
  b->onClick.subscribe([&] { clicks += 10; });
  tap({320, 180});
  EXPECT_EQ(clicks, 11);

  // Pressed and highlighted looks tint the target graphic without changing its colour.
  press({320, 180});
  EXPECT_EQ(img->stateTint(), b->colors.pressed);
  // The button reaches from 270 to 370 across, so this leaves it while the pointer is still held
  // down.
  moveTo({10, 10});
  EXPECT_EQ(img->stateTint(), b->colors.normal);
  release();
  EXPECT_EQ(clicks, 11);  // let go elsewhere
  moveTo({320, 180});
  EXPECT_EQ(img->stateTint(), b->colors.highlighted);
  // The state tint is kept apart from the image's own colour, which stays as it was set.
  EXPECT_EQ(img->color, Color::white());

  b->setInteractable(false);
  tap({320, 180});
  EXPECT_EQ(clicks, 11);
  EXPECT_EQ(img->stateTint(), b->colors.disabled);
  // The button is made usable again first, so that only the group on the canvas above it can be
  // what stops the next tap.
  b->setInteractable(true);
  auto* group = cv->object().add<CanvasGroup>();
  group->interactable = false;
  tap({320, 180});
  EXPECT_EQ(clicks, 11);
}

TEST_F(WidgetsTest, CanvasGroupAlphaFadesEverythingBelowIt) {
  Canvas* cv = overlayCanvas("Canvas");
  Object* panel = box("panel", cv->transform(), {0, 0}, {200, 200});
  Image* img = image("icon", panel->transform(), {0, 0}, {50, 50}, Color(1, 1, 1, 0.8f));
  // Reads the alpha that ends up in the mesh. An empty mesh gives -1, which no real alpha can
  // equal.
  auto alpha = [&] {
    Graphic::Mesh m;
    img->buildMesh(m);
    return m.vertices.empty() ? -1 : m.vertices[0].color.a;
  };
  // 0.8 * 255 = 204.
  EXPECT_EQ(alpha(), 204);
  panel->add<CanvasGroup>()->alpha = 0.5f;
  cv->object().add<CanvasGroup>()->alpha = 0.5f;
  // The groups multiply along the way up: 0.8 * 0.5 * 0.5 = 0.2, and 0.2 * 255 = 51.
  EXPECT_EQ(alpha(), 51);
  // Cuts off the canvas's group but keeps the panel's own: 0.8 * 0.5 * 255 = 102.
  panel->get<CanvasGroup>()->ignoreParentGroups = true;
  EXPECT_EQ(alpha(), 102);
}

TEST_F(WidgetsTest, HtmlColoursSetTextColourAndJunkLeavesItAlone) {
  Canvas* cv = overlayCanvas("Canvas");
  auto* t = box("t", cv->transform(), {0, 0}, {100, 40})->add<Text>();
  struct Case {
    const char* html;
    bool ok;
    Color32 want;
  };
  // In the short forms each digit stands for a doubled one: f is ff = 255, c is cc = 204 and 8 is
  // 88 = 136. Without an alpha part the colour is opaque. Names match in either case, while a
  // missing hash sign, a wrong number of digits or a letter past f is refused.
  const Case cases[] = {
      {"#33a7ff", true, {0x33, 0xa7, 0xff, 255}},
      {"#a3a3a3", true, {0xa3, 0xa3, 0xa3, 255}},
      {"#FFF969", true, {255, 249, 105, 255}},
      {"#f0c", true, {255, 0, 204, 255}},
      {"#f0c8", true, {255, 0, 204, 136}},
      {"#11223344", true, {0x11, 0x22, 0x33, 0x44}},
      {"red", true, {255, 0, 0, 255}},
      {"White", true, {255, 255, 255, 255}},
      {"#12345", false, {}},
      {"#ggg", false, {}},
      {"33a7ff", false, {}},
      {"", false, {}},
      {"not a colour", false, {}},
  };
  for (const Case& c : cases) {
    // Each round starts from a colour that no case expects, so a result left over from the round
    // before cannot pass.
    t->color = Color(0.5f, 0.25f, 0.75f, 1);
    Color before = t->color;
    EXPECT_EQ(t->setColorHtml(c.html), c.ok) << c.html;
    if (c.ok)
      EXPECT_EQ(Color32(t->color), c.want) << c.html;
    else
      EXPECT_EQ(t->color, before) << c.html;
  }
}

TEST_F(WidgetsTest, TextIsDrawnIntoCachedTexturesOfItsSize) {
  Canvas* cv = overlayCanvas("Canvas");
  auto* t = box("t", cv->transform(), {0, 0}, {400, 100})->add<Text>();
  t->text = "Press for 2 Seconds to Exit";
  t->fontSize = 20;
  Vec2 small = t->preferredSize();
  EXPECT_GT(small.x, 100);
  EXPECT_GT(small.y, 15);
  // Asking for the same text, font and size again must not add a cache entry.
  size_t cached = ui::textCacheSize();
  EXPECT_EQ(t->preferredSize(), small);
  EXPECT_EQ(ui::textCacheSize(), cached);
  t->fontSize = 40;
  // Twice the font size should give about twice the width; 1.8 leaves room for glyph widths that
  // do not scale exactly.
  EXPECT_GT(t->preferredSize().x, small.x * 1.8f);
  // A missing font draws nothing and says so once.
  t->font = "NoSuchFont";
  EXPECT_EQ(t->preferredSize(), Vec2(0, 0));
  // Asked twice on purpose: a report on every call would bring the error count to 2.
  EXPECT_EQ(t->preferredSize(), Vec2(0, 0));
  EXPECT_EQ(h->errorCount(), 1u);
}

// A vertical list in a 100 x 100 viewport with 400 units of content and a scrollbar.
struct ScrollView {
  // These point at components living in the test's world and do not own them.
  ScrollRect* scroll;
  RectTransform* content;
  // Null for a horizontal list, which is built without a scrollbar.
  Scrollbar* bar;
};

// Builds a 100 x 100 masked viewport and content of 100 units per item, pinned to the viewport's
// left or top edge. An anchored position of zero therefore shows item 0, and later items come into
// view as x goes negative or y goes positive.
ScrollView makeScrollView(UiTest& t, Canvas* cv, int items, bool horizontal) {
  Image* view = t.image("view", cv->transform(), {0, 0}, {100, 100});
  view->object().add<RectMask2D>();
  Object* content = t.box("content", view->transform(), {0, 0}, {100, 100});
  RectTransform& cr = ui::rect(*content);
  if (horizontal) {
    cr.setAnchors({0, 0}, {0, 1});
    // The pivot sits on the pinned edge, so the content's length extends away from it, and the
    // stretched anchors keep the other side as large as the viewport.
    cr.setPivot({0, 0.5f});
    cr.setSizeDelta({100.f * static_cast<float>(items), 0});
  } else {
    cr.setAnchors({0, 1}, {1, 1});
    cr.setPivot({0.5f, 1});
    cr.setSizeDelta({0, 100.f * static_cast<float>(items)});
  }
  cr.setAnchoredPosition({0, 0});
  // Places count from the content's centre. With 4 items in a column they are 150, 50, -50 and
  // -150, so item 0 is at the top; in a row the signs turn round and item 0 is at the left.
  for (int i = 0; i < items; ++i)
    t.image("item" + std::to_string(i), content->transform(),
            horizontal ? Vec2{-50.f * (items - 1) + 100.f * i, 0} : Vec2{0, 50.f * (items - 1) - 100.f * i}, {90, 90});
  auto* sr = view->object().add<ScrollRect>();
  sr->content = &cr;
  sr->horizontal = horizontal;
  sr->vertical = !horizontal;
  Scrollbar* bar = nullptr;
  if (!horizontal) {
    Image* track = t.image("scrollbar", cv->transform(), {70, 0}, {20, 100});
    bar = track->object().add<Scrollbar>();
    // Value 1 is then at the top, in step with the scroll position, which is also 1 while the
    // content shows its start.
    bar->direction = Scrollbar::Direction::BottomToTop;
    Object* area = t.box("sliding area", track->transform(), {0, 0}, {20, 100});
    ui::rect(*area).setAnchors({0, 0}, {1, 1});
    ui::rect(*area).setSizeDelta({0, 0});
    Image* handle = t.image("handle", area->transform(), {0, 0}, {0, 0});
    bar->handleRect = &handle->rectTransform();
    sr->verticalScrollbar = bar;
  }
  return {sr, &cr, bar};
}

TEST_F(WidgetsTest, ScrollViewDragsContentAndItsScrollbarFollows) {
  eventSystem();
  Canvas* cv = overlayCanvas("Canvas");
  ScrollView v = makeScrollView(*this, cv, 4, false);
  h->step();
  EXPECT_NEAR(v.scroll->normalizedPosition().y, 1, 1e-4f);
  // The handle's share is the visible part of the content: 100 / 400.
  EXPECT_NEAR(v.bar->size(), 0.25f, 1e-4f);
  std::vector<float> seen;
  v.bar->onValueChanged.subscribe([&](float f) { seen.push_back(f); });

  // Drag the content up by 150: a half of the 300 it can travel.
  press({320, 180});
  EXPECT_TRUE(v.scroll->isPressed());
  moveTo({320, 200});
  // The whole way from the press counts, 330 - 180 = 150, including the first short move. The bar
  // goes from 1 to 1 - 150 / 300 = 0.5.
  moveTo({320, 330});
  release();
  EXPECT_FALSE(v.scroll->isPressed());
  EXPECT_NEAR(v.content->anchoredPosition().y, 150, 1e-3f);
  EXPECT_NEAR(v.bar->value(), 0.5f, 1e-3f);
  ASSERT_FALSE(seen.empty());
  // Only the last report is checked, as the moves before it may have sent values of their own.
  EXPECT_NEAR(seen.back(), 0.5f, 1e-3f);

  // Content cannot be dragged past its end.
  press({320, 180});
  moveTo({320, 200});
  // From 150 this asks for 520 more, but the content stops at its travel of 400 - 100 = 300.
  moveTo({320, 700});
  release();
  EXPECT_NEAR(v.content->anchoredPosition().y, 300, 1e-3f);
  EXPECT_NEAR(v.bar->value(), 0, 1e-3f);

  // The scrollbar drives the content back.
  v.bar->setValue(1);
  EXPECT_NEAR(v.content->anchoredPosition().y, 0, 1e-3f);
  // Content moved by code (a tween) updates the scrollbar after the frame.
  v.content->setAnchoredPosition({0, 75});
  h->step();
  // 75 of 300 units from the top: 1 - 0.25.
  EXPECT_NEAR(v.bar->value(), 0.75f, 1e-3f);
}

TEST_F(WidgetsTest, SnapListGlidesToTheNearestItemAndReportsPresses) {
  eventSystem();
  Canvas* cv = overlayCanvas("Canvas");
  ScrollView v = makeScrollView(*this, cv, 5, true);
  auto* snap = v.scroll->object().add<ScrollSnap>();
  EXPECT_EQ(ScrollSnap::instance(), snap);
  h->step();
  press({320, 180});
  moveTo({300, 180});
  // At -140 the content is 40 away from item 1's place at -100 and 60 away from item 2's at -200.
  moveTo({180, 180});  // 140 to the left: item 1 is nearest
  EXPECT_TRUE(snap->isBeingPressed());
  release();
  EXPECT_FALSE(snap->isBeingPressed());
  // The glide runs over several frames, so time has to pass before the resting place is checked.
  h->seconds(0.5);
  EXPECT_EQ(snap->currentItem(), 1);
  EXPECT_NEAR(v.content->anchoredPosition().x, -100, 1e-3f);
  // A press on an item button inside the list counts as a press on the list; a drag that
  // starts on the button scrolls and takes the click away from it.
  auto* b = v.content->transform().child(1)->object().add<Button>();
  int clicks = 0;
  b->onClick.subscribe([&] { ++clicks; });
  press({320, 180});
  EXPECT_TRUE(snap->isBeingPressed());
  moveTo({300, 180});
  // Ends only 10 from where the press began, still over the button, so it is the drag and not the
  // place of release that takes the click away.
  moveTo({330, 180});
  release();
  EXPECT_EQ(clicks, 0);
  // Lets the list settle on item 1 again, so that the plain tap finds the button under it.
  h->seconds(0.5);
  tap({320, 180});
  EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, FilledImagesCoverTheirShare) {
  Canvas* cv = overlayCanvas("Canvas");
  Image* img = image("bar", cv->transform(), {0, 0}, {100, 100});
  img->type = Image::Type::Filled;
  // Gives the image its size once; the cases below change only the fill, so no further layout is
  // needed.
  cv->layout();
  // Adds up the areas of the mesh's triangles as half the cross product of two sides. The absolute
  // value makes the result independent of the winding order.
  auto area = [&] {
    Graphic::Mesh m;
    img->buildMesh(m);
    float a = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
      Vec3 p = m.vertices[m.indices[i]].pos, q = m.vertices[m.indices[i + 1]].pos, r = m.vertices[m.indices[i + 2]].pos;
      a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
    }
    return a;
  };
  struct Case {
    Image::FillMethod method;
    float fill;
  };
  // The full square is 10000 units. The radial shares are all multiples of an eighth, because only
  // there does a wedge of a square cover the same share of the area as of the turn.
  const Case cases[] = {{Image::FillMethod::Horizontal, 0.3f}, {Image::FillMethod::Vertical, 0.6f},
                        {Image::FillMethod::Radial360, 0.125f}, {Image::FillMethod::Radial360, 0.5f},
                        {Image::FillMethod::Radial360, 0.375f}, {Image::FillMethod::Radial360, 0.75f},
                        {Image::FillMethod::Radial360, 1.f},
                        {Image::FillMethod::Radial360, 0.f}};
  for (const Case& c : cases) {
    img->fillMethod = c.method;
    img->setFillAmount(c.fill);
    EXPECT_NEAR(area(), 10000 * c.fill, 1) << static_cast<int>(c.method) << " " << c.fill;
  }
  // Too large an amount is clamped when it is set, so reading it back gives 1.
  img->setFillAmount(3);
  EXPECT_EQ(img->fillAmount(), 1);
}

}  // namespace
}  // namespace pf::uitest
