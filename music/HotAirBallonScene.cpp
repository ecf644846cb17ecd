// Scene data of the hot-air balloon: a sky strip (day pictures, each with its night overlay), a
// ground strip (land or water, each element with its shore piece), two drifting hill kinds, the
// bobbing balloon, the creatures taps make, the tune's notes and the hint hand. Taps land between
// the in-game navigation at the top corners and the advert band at the bottom.
#include "music/HotAirBallon.h"
#include "music/MusicSceneKit.h"
#include "music/MusicScenes.h"
#include "shell/InGameNavigation.h"
#include "shell/Movers.h"
#include "shell/SceneKit.h"

namespace music {

namespace {
using parts::look;

constexpr int kElements = 6;
constexpr float kElementWidth = 6;
constexpr float kFirstX = -12;
constexpr float kSkyY = 1.7f, kGroundY = -3.3f;
constexpr float kSkySpeed = 0.4f, kGroundSpeed = 1.2f;
// Far enough that the strips never arrive.
constexpr float kScrollDistance = -1e5f;

void scroll(pf::Object& o, float speed) {
  auto* mover = o.add<MoveObject>();
  mover->isRelativeMovement = true;
  mover->distanceX = kScrollDistance;
  mover->speed = speed;
  mover->isMoving = true;
}

float elementX(int i) { return kFirstX + kElementWidth * static_cast<float>(i); }

void skyStrip(pf::World& w, HotAirBallonManager& m) {
  pf::Object* strip = w.create("SkyStrip");
  strip->add<ParallexParent>();
  for (int i = 0; i < kElements; ++i) {
    const std::string n = std::to_string(i + 1);
    kit::WorldSprite day = kit::worldSprite(
        w, "day" + n, look("balloon_sky_day", {elementX(i), kSkyY, 0}, 1.005f, 0, kit::Collider::Box, "Background"),
        &strip->transform());
    day.object->add<ParallexObject>()->types = ParallexObject::Type::sky;
    day.object->add<HotAirBallonSky>();
    scroll(*day.object, kSkySpeed);
    kit::WorldSprite night = kit::worldSprite(
        w, "night" + n, look("balloon_sky_night", {}, 1, 1, kit::Collider::Box, "Background"), &day.object->transform());
    night.renderer->color = {1, 1, 1, 0};
    night.object->add<HotAirBallonSky>();
    night.object->setActive(false);
    m.daynightList.emplace_back(day.object);
  }
}

void groundStrip(pf::World& w) {
  pf::Object* strip = w.create("GroundStrip");
  strip->add<ParallexParent>();
  for (int i = 0; i < kElements; ++i) {
    kit::WorldSprite ground = kit::worldSprite(
        w, "Ground" + std::to_string(i + 1), look("balloon_land", {elementX(i), kGroundY, 0}, 1.005f, 0, kit::Collider::Box),
        &strip->transform());
    ground.object->add<ParallexObject>()->types = ParallexObject::Type::land;
    ground.object->add<HotAirBallonLand>();
    scroll(*ground.object, kGroundSpeed);
    kit::WorldSprite shore = kit::worldSprite(w, "Shore", look("balloon_shore_rise", {-kElementWidth / 2 + 0.7f, 0, 0}, 1, 1),
                                              &ground.object->transform());
    shore.object->setActive(false);
  }
}

pf::Object* hill(pf::World& w, const std::string& name, const std::string& picture, HotAirBallonMountainPull::Types kind,
                 float z, float speed) {
  // The first of each kind starts just off screen; hills that come back start from x 20.
  pf::Object* t = w.createTemplate(name);
  kit::addSprite(*t, look(picture, {11.5f, -3, z}, 1, 0, kit::Collider::Box, name));
  auto* mover = t->add<MoveObject>();
  mover->newPosition = {-20, -3, z};
  mover->speed = speed;
  t->add<HotAirBallonMountainPull>()->mounType = kind;
  return t;
}

std::vector<pf::Ref<pf::Object>> creatures(pf::World& w, std::initializer_list<const char*> names, float height,
                                           const std::string& layer, bool flies) {
  std::vector<pf::Ref<pf::Object>> out;
  for (const char* n : names) {
    pf::Object* c = parts::creature(w, std::string("Creature_") + n, std::string("balloon_creature_") + n, height, 5,
                                    layer, flies);
    if (flies) {
      // Sky creatures drift off to the right and go once out of sight.
      auto* mover = c->add<MoveObject>();
      mover->isRelativeMovement = true;
      mover->distanceX = 24;
      mover->distanceY = 1.5f;
      mover->speed = 1.1f;
      mover->isMoving = true;
      c->add<HotAirBallonPrefab>();
    }
    out.emplace_back(c);
  }
  return out;
}
}  // namespace

void buildHotAirBallon(pf::World& w) {
  kit::mainCamera(w, {0.55f, 0.8f, 0.98f, 1});
  kit::eventSystem(w);

  pf::Object* scene = w.create("HotAirBallon");
  auto* m = scene->add<HotAirBallonManager>();
  skyStrip(w, *m);
  groundStrip(w);
  m->landOseaImg = {pf::sprites::load("balloon_water"), pf::sprites::load("balloon_land")};
  m->landTransitList = {pf::sprites::load("balloon_shore_rise"), pf::sprites::load("balloon_shore_fall")};
  m->isLand = true;
  m->isday = true;
  m->mountain = {hill(w, "hill1", "balloon_hill_one", HotAirBallonMountainPull::Types::moun1, -0.01f, 1.0f),
                 hill(w, "hill2", "balloon_hill_two", HotAirBallonMountainPull::Types::moun2, -0.02f, 0.8f)};
  m->skyObjList = creatures(w, {"bird", "butterfly", "dove", "star"}, 1.2f, "BaloonBg", true);
  m->landObjList = creatures(w, {"rabbit", "pig", "cow", "chicken"}, 1.3f, "fruit", false);
  m->seaObjList = creatures(w, {"fish", "dolphin", "octopus", "crab"}, 1.2f, "fruit", false);
  m->hillObjList = creatures(w, {"goat", "deer", "sunflower", "tulip"}, 1.1f, "hill1", false);
  m->tapSoundList = kit::clipList("balloonTapSound");

  kit::WorldSprite balloon =
      kit::worldSprite(w, "Balloon", look("balloon_balloon", {-3.5f, -1, 0}, 0.8f, 0, kit::Collider::None, "Character"));
  m->hotAirBallon = balloon.object;
  m->tapHandTutorial = parts::tapHand(w, "TapHand", {3, -3, 0}, 0.7f, "Foreground");

  shell::addInGameNavigation(w);
}

}  // namespace music
