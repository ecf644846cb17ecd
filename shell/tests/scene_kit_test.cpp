// The world pieces of game scenes: sprites with colliders sized to their pictures, buttons on
// world canvases that game handlers still hear, and the shared backdrop, ground and title.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/core/files.h"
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

// Clip lists and text files come from the data folder's index, read once and again when it changes.
TEST(KitIndex, ListsAndFilesFollowTheIndexFile) {
  test::Harness probe(1);
  const std::string root = probe.engine().persistentDataPath() + "/ro";
  auto writeIndex = [&](const std::string& lists, const std::string& file) {
    ASSERT_TRUE(fs::writeFileAtomic(root + "/index.json", R"({"lists": {)" + lists + R"(}, "assets": [
        {"kind": "clip", "name": "poem", "file": "audio/poem.wav"},
        {"kind": "file", "name": "poem", "file": ")" + file + R"("}]})"));
  };
  ASSERT_TRUE(fs::writeFileAtomic(root + "/words/one.txt", "one"));
  ASSERT_TRUE(fs::writeFileAtomic(root + "/words/two.txt", "two!"));
  EngineConfig cfg;
  cfg.readOnlyDataPath = root;
  test::Harness h(1, cfg);
  writeIndex(R"("pair": ["a", "b"], "empty": [], "odd": "not a list")", "words/one.txt");
  EXPECT_EQ(kit::clipList("pair").size(), 2u);
  EXPECT_EQ(kit::textFile("poem"), "one");
  EXPECT_TRUE(kit::clipList("empty").empty());
  EXPECT_FALSE(h.logged("No clip list") || h.logged("No file")) << h.logText();
  EXPECT_TRUE(kit::clipList("odd").empty());
  EXPECT_TRUE(h.logged("No clip list \"odd\" in " + root + "/index.json"));
  EXPECT_FALSE(kit::textFile("missing"));
  EXPECT_TRUE(h.logged("No file \"missing\" in " + root + "/index.json"));
  // A new index is read again: its lists and files, not the old ones.
  writeIndex(R"("pair": ["a", "b", "c"])", "words/two.txt");
  EXPECT_EQ(kit::clipList("pair").size(), 3u);
  EXPECT_EQ(kit::textFile("poem"), "two!");
  EXPECT_TRUE(kit::clipList("empty").empty());
  EXPECT_TRUE(h.logged("No clip list \"empty\""));
  // No index at all: every lookup says so.
  std::filesystem::remove(root + "/index.json");
  EXPECT_TRUE(kit::clipList("pair").empty());
  EXPECT_FALSE(kit::textFile("poem"));
  EXPECT_TRUE(h.logged("No clip list \"pair\""));
}

}  // namespace
