// Scene data of the vehicle memory match: six garages in two rows, each with a roller door shown
// only inside its opening, a marker where its vehicle stands and an id 1 to 6; nine vehicles with
// their own ids, the pair sparkle, the end-of-arrangement burst and the hint hand.
#include "platform/render/camera.h"
#include "shell/InGameNavigation.h"
#include "vehicle/VehicleMemoryMatch.h"
#include "vehicle/VehicleSceneKit.h"
#include "vehicle/VehicleScenes.h"

namespace vehicle {

namespace {
using kit::spriteSpec;

constexpr float kColumnX[] = {-5.2f, 0, 5.2f};
// The lower row stays clear of the advert band.
constexpr float kRowY[] = {1.45f, -2.05f};
constexpr pf::Vec2 kOpening{3.2f, 2.8f};
constexpr int kVehicleOrder = 20;
// Each row's doors have their own sort, so a rising lower door never shows in the opening above.
constexpr int kDoorOrder[] = {30, 32};

const char* const kVehicles[] = {"transport_car",        "transport_bus",      "transport_truck",
                                 "transport_tractor",    "transport_ambulance", "transport_fire_engine",
                                 "transport_police_car", "transport_taxi",      "transport_racing_car"};

pf::Object* garage(pf::World& w, int index, pf::Vec3 at, int row) {
  pf::Object* g = w.create("Shutter" + std::to_string(index + 1));
  g->transform().setPosition(at);
  kit::worldSprite(w, "Frame", spriteSpec("garage_frame", {0, 0.15f, 0}, 1, 10), &g->transform());
  kit::WorldSprite door = kit::worldSprite(w, "Door", spriteSpec("garage_door", {}, 1, kDoorOrder[row]), &g->transform());
  door.renderer->maskInteraction = pf::SpriteMaskInteraction::VisibleInsideMask;
  pf::Object* opening = w.create("Opening", &g->transform());
  opening->transform().setLocalScale({kOpening.x / 2.56f, kOpening.y / 2.56f, 1});
  auto* mask = opening->add<pf::SpriteMask>();
  mask->sprite = pf::sprites::load("form_square_mask");
  mask->isCustomRangeActive = true;
  mask->frontSortingOrder = kDoorOrder[row];
  mask->backSortingOrder = kDoorOrder[row] - 1;
  auto* box = g->add<pf::BoxCollider2D>();
  box->setSize(kOpening);
  auto* click = g->add<vehicleMemoryMatchClick>();
  click->shutter = door.object;
  click->myid = index + 1;
  return g;
}

pf::Object* vehicleTemplate(pf::World& w, const char* picture, int id) {
  pf::Object* root = w.createTemplate(std::string("Vehicle") + std::to_string(id));
  kit::addSprite(*root, spriteSpec(picture, {}, 0.5f, kVehicleOrder));
  root->add<VehicleMemoryMatchCarId>()->carId = id;
  return root;
}
}  // namespace

void buildVehicleMemoryMatch(pf::World& w) {
  kit::mainCamera(w, {0.6f, 0.82f, 1, 1});
  kit::eventSystem(w);
  kit::background(w, "garage_bg");

  pf::Object* game = w.create("VehicleMemoryMatchManager");
  auto* m = game->add<VehicleMemoryMatchManager>();
  for (int i = 0; i < 6; ++i) {
    const int row = i / 3;
    const pf::Vec3 at{kColumnX[i % 3], kRowY[row], 0};
    pf::Object* g = garage(w, i, at, row);
    m->shutter.emplace_back(g);
    m->shutterColliderList.emplace_back(g->get<pf::BoxCollider2D>());
    pf::Object* marker = w.create("Marker" + std::to_string(i + 1));
    marker->transform().setPosition({at.x, at.y - 0.25f, 0});
    m->carPosition.emplace_back(&marker->transform());
  }
  for (int i = 0; i < static_cast<int>(std::size(kVehicles)); ++i) m->car.emplace_back(vehicleTemplate(w, kVehicles[i], i + 1));
  m->shutterOpen = kit::clip("memory_shutter");
  m->rightSound = kit::clip("memory_right");
  m->wrongSound = kit::clip("memory_wrong");
  m->matchParticle = scene::sparkles(w, "PairSparkle", "vehicle_sparkle", 14, 60, 3);
  m->blastPartical = scene::sparkles(w, "ArrangementDone", "vehicle_star", 40, 70, 7);
  m->tutorialHand = scene::handTemplate(w, "Hand", {0, 0.4f, 0});

  shell::addInGameNavigation(w);
}

}  // namespace vehicle
