// Scene data of tap-tap colouring: the background to tint, eight objects of one colour each,
// eight places they come out at, the walls of the box they bounce in and the burst.
#include <string>
#include <vector>

#include "colour/ColourGameScenes.h"
#include "colour/ColourScenes.h"
#include "colour/TapTapColoring.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/render/renderer.h"
#include "shell/InGameNavigation.h"
#include "shell/SceneKit.h"

namespace colour {

namespace {

// The colour word does double duty: scene::named looks up the tint by it, and the voice clip's
// name is "colour_" plus the word, so both must exist for a new entry.
struct Thing {
  const char* picture;
  const char* colour;
};
const Thing kThings[] = {{"taptap_apple", "red"},  {"taptap_tangerine", "orange"}, {"taptap_lemon", "yellow"},
                         {"taptap_pear", "green"}, {"taptap_heart", "blue"},       {"taptap_grapes", "purple"},
                         {"taptap_blossom", "pink"}, {"taptap_chestnut", "brown"}};

// The box: under the navigation's row, above the advert band, the screen's width.
constexpr float kTop = 3.0f, kBottom = -4.2f;
constexpr float kWall = 3;  // thick enough that nothing gets through in one step
constexpr float kObjectScale = 0.55f;  // 256 px: 1.4 units

// Takes the centre and the full size, not half extents. The wall has a collider but no
// Rigidbody2D, so hits don't move it.
void wall(pf::World& w, const std::string& name, pf::Vec2 centre, pf::Vec2 size) {
  pf::Object* o = w.create(name);
  o->transform().setPosition({centre.x, centre.y, 0});
  auto* box = o->add<pf::BoxCollider2D>();
  box->setSize(size);
  box->setFriction(0);
  box->setBounciness(1);
}

}  // namespace

void buildTapTapColoring(pf::World& w) {
  pf::Camera* cam = kit::mainCamera(w, pf::Color::white());
  kit::eventSystem(w);
  pf::SpriteRenderer* bg = kit::background(w, "taptap_bg");

  pf::Object* game = w.create("TapTapColoringManager");
  auto* m = game->add<TapTapColoringManager>();
  m->bg = bg;
  // One pass fills all three lists, so an index means the same thing in each; RepeatGame depends
  // on that.
  for (const Thing& t : kThings) {
    m->allObjectsList.push_back(pf::sprites::load(t.picture));
    m->colorList.push_back(scene::named(t.colour).color);
    m->allColorsAudio.push_back(kit::clip(std::string("colour_") + t.colour));
  }
  // Neighbours in a row are at least 3 units apart and objects about 1.4 across, so two resting on
  // different places would not touch.
  for (pf::Vec3 p : {pf::Vec3{-6, 1.2f, 0}, pf::Vec3{-3, -2.4f, 0}, pf::Vec3{0, 1.2f, 0}, pf::Vec3{3, -2.4f, 0},
                     pf::Vec3{6, 1.2f, 0}, pf::Vec3{0, -2.4f, 0}, pf::Vec3{-6, -2.4f, 0}, pf::Vec3{6, -2.4f, 0}})
    m->objectCreatePosList.push_back(p);
  m->spawnAudio = kit::clips({"taptap_spawn_1", "taptap_spawn_2", "taptap_spawn_3", "taptap_spawn_4"});
  m->destroyAudio = kit::clip("fx_balloon_pop");
  m->partical = scene::burst(w, "TapBurst", {"form_circle_mask", 40, 5, pf::Color32{255, 120, 160, 255},
                                             pf::Color32{120, 200, 255, 255}});

  pf::Object* thing = w.createTemplate("TapObject");
  // The first picture only gives the template a sprite; GenarateAllObjects sets each spawned
  // object's own.
  kit::addSprite(*thing, kit::spriteSpec(kThings[0].picture, {}, kObjectScale, 10, kit::Collider::Circle));
  thing->tag = "Object";
  auto* coll = thing->get<pf::Collider2D>();
  coll->setFriction(0);
  coll->setBounciness(1);
  auto* rb = thing->add<pf::Rigidbody2D>();
  // Without gravity or drag, an object keeps the velocity from newHeading until it hits something.
  rb->setGravityScale(0);
  rb->setLinearDrag(0);
  rb->setAngularDrag(0);
  thing->add<TapTapColoringMoveObject>();
  m->objectPrefab = thing;

  // Half the screen's width in world units; 8.9 is about 5 * 16 / 9, used when there is no camera.
  const float half = cam ? cam->orthographicSize * cam->aspect() : 8.9f;
  // Centres are pushed out by half the thickness so that the inner faces lie on the box: the top
  // wall is centred at 4.5 and spans 3 to 6. The extra 2 * kWall in length closes the corners: the
  // side walls are 7.2 + 6 = 13.2 high, from -7.2 to 6.
  wall(w, "WallTop", {0, kTop + kWall / 2}, {2 * half + 2 * kWall, kWall});
  wall(w, "WallBottom", {0, kBottom - kWall / 2}, {2 * half + 2 * kWall, kWall});
  wall(w, "WallLeft", {-half - kWall / 2, (kTop + kBottom) / 2}, {kWall, kTop - kBottom + 2 * kWall});
  wall(w, "WallRight", {half + kWall / 2, (kTop + kBottom) / 2}, {kWall, kTop - kBottom + 2 * kWall});

  shell::addInGameNavigation(w);
}

}  // namespace colour
