// Scene data of the shadow match: the truck (its driving body and the silhouette it carries),
// nine vehicle pictures, the candidate template that slides in from the right, the road and the
// hint hand that slides from a candidate up to the truck.
#include "platform/render/camera.h"
#include "shell/InGameNavigation.h"
#include "shell/Movers.h"
#include "vehicle/ShadowMatch.h"
#include "vehicle/VehicleSceneKit.h"
#include "vehicle/VehicleScenes.h"

namespace vehicle {

namespace {
using kit::spriteSpec;

constexpr float kTruckY = 1.2f;
constexpr float kCandidateY = -2.3f;
constexpr float kVehicleScale = 0.5f;
const pf::Color kShadow{0.06f, 0.06f, 0.14f, 1};
// Where the silhouette stands on the truck.
constexpr pf::Vec3 kOnFlatbed{-1.1f, 1.0f, 0};

const char* const kPictures[] = {"transport_car",        "transport_bus",      "transport_truck",
                                 "transport_tractor",    "transport_ambulance", "transport_fire_engine",
                                 "transport_police_car", "transport_taxi",      "transport_racing_car"};

pf::Object* truckTemplate(pf::World& w) {
  pf::Object* root = w.createTemplate("Truck");
  root->transform().setLocalPosition({-20, kTruckY, 0});
  kit::WorldSprite body = kit::worldSprite(w, "Body", spriteSpec("shadow_truck", {}, 1, 10), &root->transform());
  body.object->add<pf::Animator>(scene::drivingBounce({}, 0.05f, 0.3f));
  // The silhouette rides on the flatbed, the size of a candidate.
  kit::WorldSprite shadow = kit::worldSprite(w, "Silhouette", spriteSpec(kPictures[0], kOnFlatbed, kVehicleScale, 12,
                                                                    kit::Collider::Box), &root->transform());
  shadow.renderer->color = kShadow;
  return root;
}

pf::Object* candidateTemplate(pf::World& w) {
  pf::Object* root = w.createTemplate("Candidate");
  kit::WorldSprite s = kit::addSprite(*root, spriteSpec(kPictures[0], {14, kCandidateY, 0}, kVehicleScale, 30, kit::Collider::Box));
  s.collider->setEnabled(false);
  root->add<DragShadowMatch>();
  return root;
}
}  // namespace

void buildShadowMatch(pf::World& w) {
  kit::mainCamera(w, {0.6f, 0.85f, 1, 1});
  kit::eventSystem(w);
  kit::background(w, "shadow_bg");
  kit::WorldSprite road = kit::worldSprite(w, "Road", spriteSpec("transport_road", {0, kTruckY - 1.95f, 0}, 1, -30));
  road.object->transform().setLocalScale({8, 0.9f, 1});

  pf::Object* game = w.create("ShadowMatchControler");
  auto* c = game->add<ShadowMatchControler>();
  c->truck = truckTemplate(w);
  for (const char* p : kPictures) c->carshape.push_back(pf::sprites::load(p));
  c->carImage = candidateTemplate(w);
  c->matchSound = kit::clip("shadow_match");
  c->notmatchSound = kit::clip("vehicle_wrong");
  c->carSound = kit::clip("vehicle_engine");

  kit::WorldSprite hand = kit::worldSprite(w, "HandDrag", spriteSpec("hint_hand", {}, 0.6f, 60));
  auto* hd = hand.object->add<HandDrag>();
  hd->endPos = {kOnFlatbed.x, kTruckY + kOnFlatbed.y, 0};
  hd->animationTime = 1.2f;
  hd->animationDelay = 0.3f;
  hand.object->setActive(false);
  c->handDrag = hand.object;

  shell::addInGameNavigation(w);
}

}  // namespace vehicle
