// The world pieces of game scenes: sprites with colliders sized to their pictures, buttons on
// world canvases that game handlers still hear, and the shared backdrop, ground and title.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/host/host.h"
#include "platform/input/testing/input_harness.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/testing/harness.h"
#include "platform/testing/tap.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SceneKit.h"
#include "shell/testing/GameTest.h"

using namespace pf;

namespace {

void expectBoundsNear(const Bounds& a, const Bounds& b, const char* what) {
  EXPECT_NEAR(a.center.x, b.center.x, 1e-4f) << what << " centre x";
  EXPECT_NEAR(a.center.y, b.center.y, 1e-4f) << what << " centre y";
  EXPECT_NEAR(a.extents.x, b.extents.x, 1e-4f) << what << " extents x";
  EXPECT_NEAR(a.extents.y, b.extents.y, 1e-4f) << what << " extents y";
}

struct Kit : ::testing::Test {
  std::unique_ptr<test::Harness> h;
  void SetUp() override {
    EngineConfig cfg;
    cfg.readOnlyDataPath = kit::test::assetsDir();
    h = std::make_unique<test::Harness>(1, cfg);
    host::connect(h->engine());
  }
  void boot(std::function<void(World&)> build) {
    h->boot("Kit", [build](World& w) {
      kit::mainCamera(w, {1, 1, 1, 1});
      kit::eventSystem(w);
      build(w);
    });
    h->step();
  }
};

TEST_F(Kit, AWorldSpritesColliderCoversItsPictureExactly) {
  struct Case {
    const char* name;
    kit::Collider shape;
    Vec3 pos;
    float scale;
  };
  const Case cases[] = {
      {"box", kit::Collider::Box, {1, -1, 0}, 1},
      {"scaled box", kit::Collider::Box, {-2, 1, 0}, 1.7f},
      {"circle", kit::Collider::Circle, {0, 0, 0}, 1},
      {"scaled circle", kit::Collider::Circle, {3, 0, 0}, 0.6f},
  };
  std::vector<kit::WorldSprite> made;
  boot([&](World& w) {
    for (auto& c : cases) {
      kit::SpriteSpec desc;
      desc.picture = "vehicle_truck";
      desc.position = c.pos;
      desc.scale = c.scale;
      desc.collider = c.shape;
      made.push_back(kit::worldSprite(w, c.name, desc));
    }
  });
  ASSERT_EQ(h->errorCount(), 0u) << h->logText();
  for (size_t i = 0; i < made.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    kit::WorldSprite& s = made[i];
    ASSERT_TRUE(s.renderer->sprite && s.collider);
    EXPECT_EQ(s.animator, nullptr);
    Bounds pic = s.renderer->bounds();
    Bounds col = s.collider->bounds();
    if (cases[i].shape == kit::Collider::Box) {
      expectBoundsNear(col, pic, "box");
    } else {
      float longer = std::max(pic.extents.x, pic.extents.y);
      expectBoundsNear(col, {pic.center, {longer, longer, 0}}, "circle");
    }
    // The picture's corner region takes a tap on a box; a point past its edge does not.
    Vec2 inside{pic.max().x - 0.02f, pic.center.y};
    Vec2 outside{pic.center.x + std::max(pic.extents.x, pic.extents.y) + 0.05f, pic.center.y};
    EXPECT_TRUE(s.collider->overlapPoint(inside));
    EXPECT_FALSE(s.collider->overlapPoint(outside));
  }
}

TEST_F(Kit, ACollidersFitFollowsAnOffCentrePivot) {
  boot([](World&) {});
  auto texture = sprites::loadTexture("hint_hand");
  ASSERT_TRUE(texture);
  auto whole = sprites::load("hint_hand");
  auto offCentre = Sprite::create(texture, whole->rect(), {0.2f, 0.9f}, 50.f);
  Object* o = h->world().create("Hand");
  o->transform().setLocalScale({2, 2, 1});
  // The collider comes first, so nothing but the kit sizes it.
  auto* box = o->add<BoxCollider2D>();
  auto* r = o->add<SpriteRenderer>();
  r->sprite = offCentre;
  kit::fitCollider(*box, *offCentre);
  h->step();
  expectBoundsNear(box->bounds(), r->bounds(), "off-centre box");
}

TEST_F(Kit, AnAnimatorComesWithTheSpriteWhenGiven) {
  auto ctrl = std::make_shared<AnimatorController>();
  ctrl->addState("idle", nullptr);
  kit::WorldSprite s;
  boot([&](World& w) {
    kit::SpriteSpec desc;
    desc.picture = "vehicle_truck";
    desc.animator = ctrl;
    s = kit::worldSprite(w, "Mole", desc);
  });
  ASSERT_TRUE(s.animator);
  EXPECT_EQ(s.animator->controller(), ctrl);
  EXPECT_EQ(s.collider, nullptr);
}

// A game's release handler: like the games', it ignores the pointer over "UI".
struct GameRelease : Behaviour<GameRelease> {
  int releases = 0, sprites = 0;
  void onPointerUp(const PointerEventData&) override {
    if (!IsPointerOverUI::IsPointerOverUIElement()) ++releases;
  }
  void onMouseUp() override {
    if (!IsPointerOverUI::IsPointerOverUIElement()) ++sprites;
  }
};

TEST_F(Kit, AButtonOnAWorldCanvasTakesATapAndGameReleasesOnItCount) {
  struct Case {
    const char* name;
    bool world;
    int releases;  // the game's handler on the button hears the release
    int sprites;   // the game's handler on a piece held over the button hears it
  };
  // The overlay row shows what the world canvas is for: over "UI" the game hears nothing.
  const Case cases[] = {{"world canvas", true, 1, 1}, {"UI overlay", false, 0, 0}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    int clicks = 0;
    Button* button = nullptr;
    GameRelease* piece = nullptr;
    boot([&](World& w) {
      Canvas* canvas = c.world ? kit::worldCanvas(w, "Board", {2, 1, 0}, {400, 300}, 5)
                               : kit::canvas(w, "Board", 5);
      button = kit::button(canvas->object(), "Card", "", {0, 0}, {200, 200}, [&] { ++clicks; });
      button->object().add<GameRelease>();
      // A game piece under the card, on a collider.
      Object* p = w.create("Piece");
      p->transform().setPosition(c.world ? Vec3{2, 1, 1} : Vec3{0, 0, 1});
      p->add<BoxCollider2D>()->setSize({0.5f, 0.5f});
      piece = p->add<GameRelease>();
    });
    if (c.world) {
      EXPECT_EQ(button->object().layerName(), "Default");
    }
    ASSERT_TRUE(test::tap(*h, button->object()));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->object().get<GameRelease>()->releases, c.releases);
    // Press on the piece, carry it over the card and let go.
    test::PointerDriver finger(h->engine());
    Vec3 at = piece->transform().position();
    int before = piece->sprites;
    finger.pressWorld(at + Vec3{0.2f, 0, 0});
    h->step();
    finger.moveToWorld(at);
    h->step();
    finger.release();
    h->step();
    EXPECT_EQ(piece->sprites - before, c.sprites);
  }
}

TEST_F(Kit, BackgroundGroundAndTitle) {
  SpriteRenderer* bg = nullptr;
  kit::WorldSprite ground;
  Text* title = nullptr;
  Rigidbody2D* box = nullptr;
  boot([&](World& w) {
    bg = kit::background(w, "background_sky");
    ground = kit::ground(w, -3, "background_sky", 1);
    Canvas* c = kit::canvas(w, "Canvas", 0);
    title = kit::title(c->object(), "Drop the box");
    Object* falling = w.create("Box");
    falling->transform().setPosition({1, 2, 0});
    falling->add<BoxCollider2D>()->setSize({1, 1});
    box = falling->add<Rigidbody2D>();
  });
  ASSERT_EQ(h->errorCount(), 0u) << h->logText();
  // The backdrop covers the camera's whole view and sits behind.
  Camera* cam = Camera::main();
  Bounds b = bg->bounds();
  float halfH = cam->orthographicSize, halfW = halfH * cam->aspect();
  EXPECT_LE(b.min().x, -halfW + 1e-3f);
  EXPECT_GE(b.max().x, halfW - 1e-3f);
  EXPECT_LE(b.min().y, -halfH + 1e-3f);
  EXPECT_GE(b.max().y, halfH - 1e-3f);
  EXPECT_LT(bg->sortingOrder(), 0);
  // The ground's picture spans the view with its top on the ground's top, and a box lands on it.
  ASSERT_TRUE(ground.renderer);
  EXPECT_NEAR(ground.renderer->bounds().max().y, -3, 1e-3f);
  EXPECT_GE(ground.renderer->bounds().max().x, halfW - 1e-3f);
  EXPECT_NEAR(ground.collider->bounds().max().y, -3, 1e-3f);
  h->seconds(3);
  EXPECT_NEAR(box->transform().position().y, -2.5f, 0.05f);
  // The title is over the game, but a tap under it is not over "UI".
  test::PointerDriver finger(h->engine());
  finger.moveTo(finger.toScreen({0, 0, 0}) + Vec2{0, 280});
  h->step();
  EXPECT_FALSE(IsPointerOverUI::IsPointerOverUIElement());
  EXPECT_EQ(title->text, "Drop the box");
  // The same place with a text that takes the pointer is over "UI": the point is on the title.
  title->raycastTarget = true;
  h->step();
  EXPECT_TRUE(IsPointerOverUI::IsPointerOverUIElement());
}

// The keyed shuffle draws one key per entry, first to last, and sorts stably by them: the order
// is the one the keys give, equal keys keep the list's order, and the source moves on by exactly
// one draw per entry, so the draws after it are the ones a seeded game replays.
TEST_F(Kit, AShuffleByFreshKeysOrdersByOneDrawPerEntry) {
  struct Case {
    const char* name;
    std::vector<int> keys;      // handed out in order, one per entry
    std::vector<int> expected;  // the list 0, 1, 2, ... after the shuffle
  };
  const Case cases[] = {
      {"by the keys", {30, 10, 20, 0}, {3, 1, 2, 0}},
      {"equal keys keep their order", {5, 1, 5, 1, 5}, {1, 3, 0, 2, 4}},
      {"all equal", {7, 7, 7}, {0, 1, 2}},
      {"one entry", {9}, {0}},
      {"empty", {}, {}},
  };
  for (const Case& c : cases) {
    std::vector<int> list(c.keys.size());
    for (size_t i = 0; i < list.size(); ++i) list[i] = static_cast<int>(i);
    size_t next = 0;
    kit::shuffleByKeys(list, [&] { return c.keys.at(next++); });
    EXPECT_EQ(list, c.expected) << c.name;
    EXPECT_EQ(next, c.keys.size()) << c.name;
  }

  // The default key: one float of the seedable source per entry, moved entries (no copies).
  h->engine().random().setSeed(42);
  std::vector<float> keys;
  for (int i = 0; i < 6; ++i) keys.push_back(h->engine().random().value());
  const float after = h->engine().random().value();
  std::vector<std::unique_ptr<int>> owned;
  for (int i = 0; i < 6; ++i) owned.push_back(std::make_unique<int>(i));
  h->engine().random().setSeed(42);
  kit::shuffleByKeys(owned);
  EXPECT_EQ(h->engine().random().value(), after);
  for (size_t i = 1; i < owned.size(); ++i) {
    ASSERT_TRUE(owned[i - 1] && owned[i]);
    EXPECT_LE(keys[static_cast<size_t>(*owned[i - 1])], keys[static_cast<size_t>(*owned[i])]);
  }
}

// The pointer's world point through the main camera lands on the plane z = 0 wherever the camera
// stands, and is the origin when the scene has no main camera.
TEST_F(Kit, ThePointersWorldPointIsOnTheGamePlane) {
  boot([](World&) {});
  Camera* cam = Camera::main();
  ASSERT_TRUE(cam);
  test::PointerDriver finger(h->engine());
  for (Vec3 camAt : {Vec3{0, 0, -10}, Vec3{2, 1, -4}}) {
    cam->transform().setPosition(camAt);
    for (Vec3 at : {Vec3{0, 0, 0}, Vec3{1.5f, -2, 0}, Vec3{-4, 3.5f, 0}}) {
      finger.moveTo(cam->worldToScreenPoint(at).xy());
      h->step();
      const Vec3 p = kit::pointerWorld();
      EXPECT_NEAR(p.x, at.x, 1e-3f) << "camera at " << camAt.x << "," << camAt.y;
      EXPECT_NEAR(p.y, at.y, 1e-3f) << "camera at " << camAt.x << "," << camAt.y;
      EXPECT_EQ(p.z, 0.f);
    }
  }
  cam->setEnabled(false);
  ASSERT_FALSE(Camera::main());
  EXPECT_EQ(kit::pointerWorld(), Vec3(0, 0, 0));
}

// A one-shot burst throws all its particles at its first frame and no more; shown again it
// throws them again; with Destroy its object goes once its cycle is over and the last particle
// has faded.
TEST_F(Kit, AOneShotBurstThrowsItsCountOnceEachTimeItIsShown) {
  ParticleSystem* stays = nullptr;
  ParticleSystem* goes = nullptr;
  Ref<Object> goesObject;
  boot([&](World& w) {
    kit::BurstSpec b;
    b.picture = "star_small";
    b.count = 12;
    b.sortingLayer = "Foreground";
    b.order = 7;
    stays = kit::addBurst(*w.create("Stays"), b);
    b.count = 5;
    b.duration = 0.3f;
    b.lifetime = {0.2f, 0.3f};
    b.stop = ParticleStopAction::Destroy;
    goes = kit::addBurst(*w.create("Goes"), b);
    goesObject = &goes->object();
  });
  ASSERT_TRUE(stays && goes);
  EXPECT_EQ(stays->particleCount(), 12);
  EXPECT_EQ(goes->particleCount(), 5);
  EXPECT_EQ(stays->sortingLayerName(), "Foreground");
  EXPECT_EQ(stays->sortingOrder(), 7);
  EXPECT_TRUE(stays->sprite);
  // No particle comes after the first frame.
  for (int frame = 0, last = 12; frame < 48; ++frame) {
    h->step();
    ASSERT_LE(stays->particleCount(), last) << "frame " << frame;
    last = stays->particleCount();
  }
  EXPECT_FALSE(goesObject) << "a Destroy burst removes its object when done";
  h->seconds(1);
  EXPECT_EQ(stays->particleCount(), 0);
  EXPECT_FALSE(stays->isPlaying());
  stays->object().setActive(false);
  stays->object().setActive(true);
  h->step();
  EXPECT_EQ(stays->particleCount(), 12);
}

}  // namespace
