// Scene data of match and drive: ten cars (whole pictures, the halves cut by masks, the animated
// cars with turning wheels), the column with its up and down buttons, a 160-unit road with gifts,
// the dashboard and its hints, the cover and five radio tunes.
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "shell/Characters.h"
#include "shell/InGameNavigation.h"
#include "shell/Movers.h"
#include "vehicle/MatchAndDrive.h"
#include "vehicle/VehicleSceneKit.h"
#include "vehicle/VehicleScenes.h"

namespace vehicle {

namespace {
using kit::spriteSpec;
using kit::Move;

const char* const kCars[] = {"car", "bus", "taxi", "police_car", "ambulance", "fire_engine", "racing_car",
                             "truck", "tractor", "suv"};
constexpr float kCarScale = 1.8f;
constexpr int kFrontOrder = 20, kBackOrder = 10;
constexpr float kRoadTop = -1.9f;  // the matched car stands on it

// A half: the whole picture, shown only inside a mask over its front (left) or back (right).
pf::Object* halfTemplate(pf::World& w, const std::string& name, bool front, pf::Vec3 at) {
  pf::Object* root = w.createTemplate(name);
  const int order = front ? kFrontOrder : kBackOrder;
  // A copy made by CarFront or CarBack gets its sprite from carList instead of this one.
  kit::WorldSprite s = kit::addSprite(*root, spriteSpec("vehicle_car", at, kCarScale, order));
  s.renderer->maskInteraction = pf::SpriteMaskInteraction::VisibleInsideMask;
  pf::Object* maskObj = w.create("Mask", &root->transform());
  maskObj->transform().setLocalPosition({front ? -0.64f : 0.64f, 0, 0});
  maskObj->transform().setLocalScale({0.5f, 1.02f, 1});
  auto* mask = maskObj->add<pf::SpriteMask>();
  mask->sprite = pf::sprites::load("form_square_mask");
  // Each mask acts on its own sorting order alone, 19 to 20 for a front half and 9 to 10 for a
  // back half. With a shared range the mask of one half would reveal parts of the other.
  mask->isCustomRangeActive = true;
  mask->frontSortingOrder = order;
  mask->backSortingOrder = order - 1;
  return root;
}

// Builds one drivable car as a template parked at x 14; CarAnimation copies it and slides the copy
// to x -0.1. The box reaches from y -1.6 to 0 around the root at -0.8, which takes in the gifts'
// height of -1.2.
pf::Object* animatedCar(pf::World& w, const std::string& name) {
  pf::Object* root = w.createTemplate("Drive_" + name);
  root->transform().setPosition({14, kRoadTop + 1.1f, 0});
  auto* box = root->add<pf::BoxCollider2D>();
  box->setSize({3.6f, 1.6f});
  // The body bounces on its own child, so the wheels stay on the road.
  pf::Object* body = w.create("Car", &root->transform());
  kit::addSprite(*body, spriteSpec("vehicle_" + name, {0, 0.3f, 0}, 1.6f, 20));
  // The animator belongs on this first child, since carAnimator looks at child 0, so the wheels
  // have to be created after it. The two state names are the strings the controller plays.
  kit::animateCharacter(*body, {{"start animation", Move::DriveBounce}, {"stop", Move::IdleBob}}, 4.1f, "");
  auto* spin = root->add<MatchDriveWheelRotate>();
  // Cars drive to the left, so the wheel at negative x is the front one.
  for (float x : {-0.88f, 0.92f}) {
    kit::WorldSprite wheel =
        kit::worldSprite(w, x < 0 ? "WheelFront" : "WheelBack", spriteSpec("vehicle_wheel", {x, -0.95f, 0}, 0.75f, 21),
                         &root->transform());
    (x < 0 ? spin->wheelFront : spin->wheelBack) = &wheel.object->transform();
  }
  return root;
}

// Lays out the road for a car that stands still while the ground slides 160 units to the right.
// The tiles start at x -172, so at the end of the drive the first one is at -12 and there is still
// road under the car. Gifts stand at -10, -24 and so on to -150, eleven in all, and reach the car
// before the drive ends.
pf::Object* road(pf::World& w, MatchDriveController& m) {
  pf::Object* bg = w.create("Road");
  for (float x = -172; x <= 14; x += 5.1f)
    kit::worldSprite(w, "Tile", spriteSpec("vehicle_drive_road", {x, kRoadTop - 0.65f, 0}, 1, -10), &bg->transform());
  const char* side[] = {"vehicle_tree", "vehicle_garden_house", "vehicle_pine", "vehicle_tree", "vehicle_house"};
  int n = 0;
  for (float x = -168; x <= 12; x += 6.5f, ++n)
    kit::worldSprite(w, "Roadside", spriteSpec(side[n % 5], {x, kRoadTop + 1.3f, 0}, 1.1f, -20), &bg->transform());
  for (float x = -10; x >= -150; x -= 14) {
    kit::WorldSprite gift = kit::worldSprite(w, "Gift", spriteSpec("vehicle_gift", {x, kRoadTop + 0.7f, 0}, 0.45f, 15,
                                                             kit::Collider::Box),
                                             &bg->transform());
    // As a trigger the gift reports the contact without blocking the car, and MatchDriveGiftHit
    // then lifts it.
    gift.collider->setTrigger(true);
    gift.object->add<MatchDriveGiftHit>();
    m.giftList.emplace_back(gift.object);
  }
  return bg;
}

pf::Object* hintHand(pf::Object& parent, const std::string& name, pf::Vec2 at) {
  pf::Image* hand = kit::image(parent, name, "hint_hand", at, {110, 110});
  // The hand lies over the control it points at, so it must not catch the press itself.
  hand->raycastTarget = false;
  auto* drag = hand->object().add<HandDrag>();
  drag->startPos = {at.x, at.y - 30, 0};
  drag->endPos = {at.x, at.y, 0};
  drag->animationTime = 0.7f;
  hand->object().setActive(false);
  return &hand->object();
}

VehiclePressControl* press(pf::Object& o) { return o.add<VehiclePressControl>(); }
}  // namespace

// Builds the scene around one controller. The controller is made early because road fills its
// giftList and the button handlers hold a reference to it.
void buildMatchAndDrive(pf::World& w) {
  kit::mainCamera(w, {0.6f, 0.85f, 1, 1});
  kit::eventSystem(w);
  kit::background(w, "vehicle_drive_sky");

  pf::Object* game = w.create("MatchAndDrive");
  auto* m = game->add<MatchDriveController>();
  // One pass fills the three lists in step, which the shuffle and index depend on. The sprite
  // loaded here serves both halves of a car, and CarCheck relies on that when it compares
  // pointers.
  for (const char* name : kCars) {
    m->carList.push_back(pf::sprites::load(std::string("vehicle_") + name));
    m->carAniList.emplace_back(animatedCar(w, name));
    m->carSoundList.push_back(kit::clip(std::string("vehicle_say_") + name));
  }
  m->frontPart = halfTemplate(w, "FrontPart", true, {0, 10, 0});
  m->backPart = halfTemplate(w, "BackPart", false, {});
  pf::Object* holder = w.create("CarBackHolder");
  // The height from which CarBack raises the column; the controller uses the same -15 for the
  // holders of later rounds.
  holder->transform().setPosition({0, -15, 0});
  m->carBackHolder = holder;
  m->bg = road(w, *m);

  pf::Ref<MatchDriveController> c = m;
  pf::Canvas* ui = kit::canvas(w, "MatchCanvas", 10);
  pf::Object& root = ui->object();
  m->upBtn = kit::button(root, "UpButton", "vehicle_button_up", {430, 100}, {150, 150}, [c] {
    if (c) c->UpBtnClick();
  });
  m->downBtn = kit::button(root, "DownButton", "vehicle_button_down", {430, -100}, {150, 150}, [c] {
    if (c) c->DownBtnClick();
  });
  // Both stay off until CarBack's column has arrived; before that a tap would start a second tween
  // on the holder.
  m->upBtn->setInteractable(false);
  m->downBtn->setInteractable(false);
  m->tapUpButtonHand = hintHand(root, "TapUpButton", {430, 10});

  // The dashboard, clear of the advert band along the bottom.
  // A low band, so the car on the road shows above it.
  pf::Object* panel = kit::node(root, "GamePanel", {0, -240}, {1200, 130});
  kit::image(*panel, "Dash", "vehicle_dash", {0, 0}, {1200, 130});
  pf::Image* brake = kit::image(*panel, "Brake", "vehicle_button_brake", {-460, 0}, {120, 120});
  auto* b = press(brake->object());
  b->onDown = [c] { if (c) c->BreakDown(); };
  b->onUp = [c] { if (c) c->BreakUp(); };
  m->wheel = kit::image(*panel, "SteeringWheel", "vehicle_steering", {0, 5}, {150, 150});
  // Holding the wheel is the accelerator: press and release set isWheel, while the click just
  // turns the picture.
  auto* s = press(m->wheel->object());
  s->onDown = [c] { if (c) c->WheelSpeedUp(); };
  s->onUp = [c] { if (c) c->WheelSpeedDown(); };
  s->onClick = [c] { if (c) c->WheelRotate(); };
  kit::button(*panel, "Horn", "vehicle_button_horn", {-250, 0}, {120, 120}, [c] {
    if (c) c->Horn();
  });
  kit::button(*panel, "Radio", "vehicle_button_radio", {250, 0}, {120, 120}, [c] {
    if (c) c->FmSound();
  });
  m->speed = kit::image(*panel, "Speedometer", "vehicle_speedometer", {460, 0}, {124, 124});
  // SpeedOMeter turns child 0 of the dial, which is this needle.
  pf::Image* needle = kit::image(m->speed->object(), "Needle", "vehicle_needle", {0, 0}, {20, 76});
  needle->raycastTarget = false;
  // It turns about its hub, in the dial's centre.
  pf::ui::rect(needle->object()).setPivot({0.5f, 0.125f});
  pf::ui::rect(needle->object()).setAnchoredPosition({0, 0});
  press(m->speed->object())->onClick = [c] {
    if (c) c->SpeedOMeter();
  };
  m->tapSteeringWheel = hintHand(*panel, "TapSteeringWheel", {40, -20});
  // Hidden until a car has been matched; CarCheck's last callback shows the panel and then the
  // hint inside it.
  panel->setActive(false);
  m->gamePanel = panel;

  kit::image(root, "BarBack", "vehicle_bar_back", {0, 290}, {520, 52});
  m->fillBar = kit::image(root, "Bar", "vehicle_bar_fill", {0, 290}, {500, 40});
  // Filled mode lets BgMove show progress as a fraction: road x 40 of 160 fills a quarter.
  m->fillBar->type = pf::Image::Type::Filled;
  m->fillBar->setFillAmount(0);
  kit::image(root, "BarFlag", "vehicle_finish_flag", {285, 300}, {70, 70})->raycastTarget = false;

  // Scale 0 keeps the cover out of sight; the controller grows it to 15 between rounds. Its order
  // 400 is above that of the cars, road and gifts.
  kit::WorldSprite cover = kit::worldSprite(w, "Loader", spriteSpec("vehicle_cover", {0, 0, 0}, 0, 400));
  m->loader = cover.object;

  m->carPartsSound = kit::clip("vehicle_find_back");
  m->carVroomSound = kit::clip("vehicle_engine_rev");
  m->breakSound = kit::clip("vehicle_car_stop");
  m->giftSound = kit::clip("vehicle_gift");
  m->hornSound = kit::clip("fx_horn");
  m->carmatchSound = kit::clip("vehicle_match");
  m->carMoveSound = kit::clip("vehicle_engine");
  m->fmSound = kit::clipList("vehicleRadio");
  m->fmSource = game->add<pf::AudioSource>();

  kit::addButtonSounds(root, {panel});
  shell::addInGameNavigation(w);
}

}  // namespace vehicle
