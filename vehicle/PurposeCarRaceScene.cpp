// Scene data of the purpose car race: five vehicles in purpose order, their pick-ups and
// receivers, one hilly track template and the accelerate control. The track joins the next
// copy at its last point; the vehicles face the way the track runs (toward growing x).
#include <cmath>

#include "platform/render/camera.h"
#include "shell/Characters.h"
#include "shell/InGameNavigation.h"
#include "vehicle/PurposeCarRace.h"
#include "vehicle/VehicleSceneKit.h"
#include "vehicle/VehicleScenes.h"

namespace vehicle {

namespace {
using kit::spriteSpec;
using kit::Move;

// The track: a ground line through these points (track-local), flat where copies join.
const pf::Vec2 kTrack[] = {{-2, -2.5f}, {10, -2.5f}, {14, -1.9f}, {18, -1.3f}, {22, -1.7f}, {26, -2.4f},
                           {30, -1.9f}, {34, -1.2f}, {38, -1.6f}, {42, -2.5f}, {66, -2.5f}};
// The origin of the next copy, 2 units short of this track's last point at 66. A copy set there
// begins at its own x = -2, which is 62 here, so the two overlap from 62 to 66. Both ends lie at
// -2.5, so the wheels meet neither a gap nor a step. Changing either end of kTrack means keeping
// that overlap.
constexpr float kTrackEnd = 64;      // the next copy starts here
constexpr float kCarStart = 6.75f;   // the pan ends with the camera 3 units ahead of it
// The brake trigger, the finish and the receiver must stay in this order along x, and past 42,
// where the ground is flat again, so the vehicle comes to rest on level road.
constexpr float kLeftTrigger = 45;   // brakes the car once before the finish
constexpr float kFinish = 51;
constexpr float kReceiver = 56;
// Must hold three values: the anchor loop in trackTemplate reads exactly three, in driving order.
const float kPickups[] = {17, 29, 37};
// Lower edge of the earth columns. It must stay below the lowest column top, -2.85 on the flat, or
// the columns would get a negative height.
constexpr float kDirtBottom = -6;

// Finds the first track point at or beyond x and interpolates linearly from the one before. For x
// = 12 that is between (10, -2.5) and (14, -1.9), giving -2.5 + 0.6 * 2 / 4 = -2.2. The points
// must have strictly growing x, or the division fails. Left of the first point the flat opening
// stretch is simply extended.
float groundY(float x) {
  for (size_t i = 1; i < std::size(kTrack); ++i) {
    if (x <= kTrack[i].x) {
      const pf::Vec2 a = kTrack[i - 1], b = kTrack[i];
      return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    }
  }
  // Beyond the last point the ground keeps that point's height.
  return kTrack[std::size(kTrack) - 1].y;
}

// The position is local to the parent, so an anchor keeps its place on the track wherever a copy
// is put.
pf::Transform* anchor(pf::World& w, const std::string& name, pf::Vec3 at, pf::Transform& parent) {
  pf::Object* o = w.create(name, &parent);
  o->transform().setLocalPosition(at);
  return &o->transform();
}

// Everything is a child of one root and placed in track-local units, so a copy can be moved as a
// whole. Heights come from groundY, which means a change to kTrack carries the scenery, anchors
// and triggers along with it.
pf::Object* trackTemplate(pf::World& w) {
  pf::Object* root = w.createTemplate("Track");
  auto* level = root->add<PurposeCarRaceLevel>();
  pf::Transform& t = root->transform();

  pf::Object* ground = w.create("Ground", &t);
  auto* edge = ground->add<pf::EdgeCollider2D>();
  // The collider uses the same points as the drawn road, so the wheels roll on what the player
  // sees.
  edge->setPoints({std::begin(kTrack), std::end(kTrack)});
  edge->setFriction(1);
  // The road along each stretch, its top on the ground line, and earth below it in narrow columns.
  for (size_t i = 1; i < std::size(kTrack); ++i) {
    const pf::Vec2 a = kTrack[i - 1], b = kTrack[i];
    const float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
    const float angle = std::atan2(dy, dx) * 180.f / 3.14159265f;
    kit::WorldSprite road = kit::worldSprite(w, "Road", spriteSpec("vehicle_road", {}, 1, -10), &ground->transform());
    // Unit normal of the stretch. It points upward because dx is positive; from (10, -2.5) to (14,
    // -1.9) it is about (-0.15, 0.99).
    const pf::Vec2 n{-dy / len, dx / len};
    // The midpoint is pushed 0.3 down along the normal, not straight down, so the road's top edge
    // stays on the ground line on slopes too.
    road.object->transform().setLocalPosition({(a.x + b.x) / 2 - n.x * 0.3f, (a.y + b.y) / 2 - n.y * 0.3f, 0});
    road.object->transform().setLocalEulerAngles({0, 0, angle});
    // The extra 0.1 of length makes neighbouring pieces overlap, which covers the wedge that opens
    // where the slope changes.
    road.object->transform().setLocalScale({(len + 0.1f) / 2.56f, 1, 1});
  }
  for (float x = kTrack[0].x; x < kTrack[std::size(kTrack) - 1].x; x += 1) {
    // Taking the lower of the two sides keeps a column's corner from showing above the road on a
    // slope. The track points have whole x values, so no bend falls inside a column. The further
    // 0.35 tucks the top under the road.
    const float top = std::min(groundY(x), groundY(x + 1)) - 0.35f;
    kit::WorldSprite dirt = kit::worldSprite(w, "Earth", spriteSpec("vehicle_dirt", {}, 1, -20), &ground->transform());
    // Centred between top and bottom: on the flat the top is -2.85, so the centre is at -4.425 and
    // the column is 3.15 high.
    dirt.object->transform().setLocalPosition({x + 0.5f, (top + kDirtBottom) / 2, 0});
    // Columns are spaced 1 apart but drawn 1.08 wide, so no seams show between them.
    dirt.object->transform().setLocalScale({1.08f / 0.64f, (top - kDirtBottom) / 2.56f, 1});
  }
  // Trees by the way.
  for (float x : {3.f, 12.f, 24.f, 33.f, 47.f, 60.f}) {
    // Even positions (12, 24, 60) get a pine, odd ones (3, 33, 47) the other tree.
    const bool pine = static_cast<int>(x) % 2 == 0;
    kit::worldSprite(w, "Tree", spriteSpec(pine ? "vehicle_pine" : "vehicle_tree", {x, groundY(x) + 0.95f, 0}, 0.9f, -15),
                     &t);
  }

  for (int i = 0; i < 3; ++i) {
    // The pick-ups float 0.9 above the slope: at x = 17 the ground is -1.45, so the anchor is at
    // -0.55.
    const float x = kPickups[i];
    level->collectiblesPos.emplace_back(
        anchor(w, "CollectiblesPos" + std::to_string(i), {x, groundY(x) + 0.9f, 0}, t));
  }
  // The wheels reach 0.96 below the vehicle's root (0.64 plus the radius 0.32), so a vehicle
  // placed here starts 0.24 above the road and settles onto it instead of starting inside it.
  level->carPos = anchor(w, "CarPos", {kCarStart, groundY(kCarStart) + 1.2f, 0}, t);
  // Directly on the ground, because the receivers have their origin at their base.
  level->dropItemPos = anchor(w, "DropItemPos", {kReceiver, groundY(kReceiver), 0}, t);
  level->lastPoint = anchor(w, "LastPoint", {kTrackEnd, groundY(kTrackEnd), 0}, t);

  pf::Object* left = w.create("Left", &t);
  left->tag = "left";
  left->transform().setLocalPosition({kLeftTrigger, groundY(kLeftTrigger) + 1.5f, 0});
  auto* leftBox = left->add<pf::BoxCollider2D>();
  leftBox->setSize({0.5f, 3});
  // A trigger, so the vehicle passes through it; its box reaches from the ground to 3 units up and
  // cannot be driven under.
  leftBox->setTrigger(true);

  pf::Object* finish = w.create("Finish", &t);
  finish->tag = "Finish";
  finish->transform().setLocalPosition({kFinish, groundY(kFinish) + 1.5f, 0});
  // Left solid, unlike the box before it: the vehicle is physically stopped here and gets a
  // collision rather than a trigger event.
  finish->add<pf::BoxCollider2D>()->setSize({0.4f, 3});
  kit::worldSprite(w, "Flag", spriteSpec("vehicle_finish_flag", {0.3f, 0.4f, 0}, 0.9f, -5), &finish->transform());
  return root;
}

struct Purpose {
  const char* name;
  const char* body;
  const char* item;
};
// The row order is the purpose index. DropItemList in buildPurposeCarRace must follow the same
// order, and the letter's special size depends on the post van being row 4.
const Purpose kPurposes[] = {{"Ambulance", "vehicle_ambulance", "vehicle_item_bandage"},
                             {"FireEngine", "vehicle_fire_engine", "vehicle_item_water"},
                             {"BinLorry", "vehicle_bin_lorry", "vehicle_item_rubbish"},
                             {"PoliceCar", "vehicle_police_car", "vehicle_item_cuffs"},
                             {"PostVan", "vehicle_post_van", "vehicle_item_letter"}};

// The wheels are separate bodies tied to the root by joints, so motor force reaches the road
// through wheel friction. The controller is added before the wheels because the loop fills its
// wheelRb list, back wheel first.
pf::Object* carTemplate(pf::World& w, const Purpose& p) {
  pf::Object* root = w.createTemplate(std::string("Car_") + p.name);
  auto* body = root->add<pf::Rigidbody2D>();
  body->setMass(4);
  body->setAngularDrag(2);
  // Slow to tip, so a hard start on a slope does not turn it over.
  body->setInertia(6);
  auto* box = root->add<pf::BoxCollider2D>();
  // The box ends 0.6 below the root while the wheels reach 0.96, which leaves 0.36 of clearance
  // over humps.
  box->setSize({2.1f, 1.2f});
  box->setOffset({0, 0});
  kit::WorldSprite look = kit::worldSprite(w, "Body", spriteSpec(p.body, {0, 0.1f, 0}, 0.9f, 10), &root->transform());
  // Mirrors the picture so the vehicle faces growing x; the exhaust at negative x is then at its
  // rear.
  look.renderer->flipX = true;

  auto* car = root->add<CarControllerHillClimbing>();
  for (float x : {-0.53f, 0.55f}) {
    kit::WorldSprite wheel = kit::worldSprite(w, x < 0 ? "WheelBack" : "WheelFront",
                                              spriteSpec("vehicle_wheel", {x, -0.64f, 0}, 1, 11), &root->transform());
    auto* c = wheel.object->add<pf::CircleCollider2D>();
    c->setRadius(0.32f);
    c->setFriction(1);
    auto* rb = wheel.object->add<pf::Rigidbody2D>();
    rb->setMass(0.5f);
    car->wheelRb.emplace_back(rb);
    auto* joint = root->add<pf::WheelJoint2D>();
    joint->setConnectedBody(rb);
    // Must equal the wheel's own local position, or the joint would pull the wheel out of place
    // when physics starts.
    joint->setAnchor({x, -0.64f});
    joint->setSuspension({0.7f, 5, 90});
  }

  pf::Object* smoke = w.create("Smoke", &root->transform());
  smoke->transform().setLocalPosition({-1.15f, -0.45f, 0});
  smoke->transform().setLocalEulerAngles({0, 0, 100});
  auto* ps = smoke->add<pf::ParticleSystem>();
  ps->sprite = pf::sprites::load("vehicle_puff");
  ps->duration = 1;
  // One burst of a second, about 18 puffs, and only when something plays it.
  ps->looping = false;
  ps->playOnAwake = false;
  ps->startLifetime = pf::FloatRange(0.6f, 0.9f);
  ps->startSpeed = pf::FloatRange(0.8f, 1.6f);
  ps->startSize = pf::FloatRange(0.25f, 0.45f);
  ps->rateOverTime = 18;
  ps->fadeOut = true;
  ps->setSortingOrder(9);
  car->smoke = ps;

  // Slots at x = -0.45, 0 and 0.45, drawn in front of the body. There are as many as the track has
  // pick-up anchors, and itemList keeps them from back to front.
  for (int i = 0; i < 3; ++i) {
    kit::WorldSprite slot = kit::worldSprite(w, "Slot" + std::to_string(i),
                                             spriteSpec("", {-0.45f + 0.45f * static_cast<float>(i), 0.25f, 0}, 0.6f, 12),
                                             &root->transform());
    car->itemList.emplace_back(slot.renderer);
  }
  return root;
}

pf::Object* pickupTemplate(pf::World& w, const Purpose& p, bool letter) {
  pf::Object* root = w.createTemplate(std::string("Pickup_") + p.name);
  root->tag = "food";
  kit::WorldSprite s = kit::addSprite(*root, spriteSpec(p.item, {}, letter ? 0.36f : 1.3f, 15, kit::Collider::Box));
  // A trigger, so collecting it does not slow or bump the vehicle.
  s.collider->setTrigger(true);
  return root;
}

// A receiver: its root takes the drops (tag "Player"); a character inside moves.
kit::Character receiverRoot(pf::World& w, const std::string& name, const std::string& picture, float height,
                            const std::vector<kit::CharacterState>& states, pf::Object*& root) {
  // The root goes out through the reference because the return value is the character, whose body
  // and animator the callers need.
  root = w.createTemplate(name);
  root->tag = "Player";
  auto* box = root->add<pf::BoxCollider2D>();
  box->setSize({height * 1.1f, height});
  // Raised by half its height so the box stands on the root's origin: for the elephant, 3 high, it
  // spans 0 to 3. It sits on the root, so the drop area stays still while the character moves.
  box->setOffset({0, height / 2});
  return kit::character(w, name + "Character", picture, {}, height, states, &root->transform());
}

pf::Object* elephant(pf::World& w) {
  pf::Object* root = nullptr;
  kit::Character c = receiverRoot(w, "Elephant", "animal_elephant", 3,
                                  {{"idle", Move::IdleBob}, {"elephant happy", Move::HappyJump, "idle"}}, root);
  auto* e = root->add<PurposeCarRaceElephant>();
  e->eleAnime = c.animator;
  // Marks on the body, in the body's own units (its picture is 256 texels across 3 units).
  const pf::Vec3 marks[] = {{-0.55f, 0.05f, 0}, {0.25f, -0.35f, 0}, {0.7f, 0.35f, 0}};
  for (int i = 0; i < 3; ++i) {
    kit::WorldSprite m = kit::worldSprite(w, "Injury" + std::to_string(i), spriteSpec("vehicle_injury", marks[i], 0.9f, 7),
                                          &c.body->transform());
    // The marks hang under the body, not the root, so they follow its bobbing and jumping.
    e->injuryList.emplace_back(m.object);
  }
  return root;
}

// Built without receiverRoot, as it has no moving character, but it keeps the same contract: the
// "Player" tag, and a box standing on the root's origin.
pf::Object* house(pf::World& w) {
  pf::Object* root = w.createTemplate("House");
  root->tag = "Player";
  auto* h = root->add<PurposeCarRaceHouse>();
  auto* box = root->add<pf::BoxCollider2D>();
  box->setSize({2.6f, 3});
  box->setOffset({0, 1.5f});
  kit::worldSprite(w, "Look", spriteSpec("vehicle_house", {0, 1.3f, 0}, 1.1f, 5), &root->transform());
  // The smoke's animator moves the smoke and fades the flames under it; the game shrinks the
  // flames themselves.
  pf::Object* rig = w.create("Effects", &root->transform());
  kit::WorldSprite smoke = kit::worldSprite(w, "Smoke", spriteSpec("vehicle_smoke", {0, 2.6f, 0}, 1.1f, 8), &rig->transform());
  // Alpha 0 keeps the smoke hidden until the clip fades it in.
  smoke.renderer->color = {0.85f, 0.85f, 0.9f, 0};
  kit::WorldSprite fire = kit::worldSprite(w, "Fire", spriteSpec("vehicle_fire", {0.1f, 2.1f, 0}, 1, 7), &rig->transform());
  h->fire = fire.object;
  auto burning = std::make_shared<pf::AnimationClip>("fire burning", false);
  // The keys find their targets by name beneath the rig, so "Smoke" and "Fire" must match the
  // object names above. The smoke thickens until 0.6 s, thins, and is gone at 4 s.
  burning->keyAlpha("Smoke", 0, 0).keyAlpha("Smoke", 0.6f, 0.95f).keyAlpha("Smoke", 2.5f, 0.6f).keyAlpha("Smoke", 4, 0);
  // The first key repeats the smoke's placed position, so it does not jump when the clip starts.
  burning->key("Smoke", pf::AnimProperty::LocalPosition, 0, {0, 2.6f, 0})
      .key("Smoke", pf::AnimProperty::LocalPosition, 4, {0, 4.2f, 0});
  burning->keyAlpha("Fire", 0, 1).keyAlpha("Fire", 1.2f, 0);
  auto ctrl = std::make_shared<pf::AnimatorController>();
  ctrl->addState("fire burning", burning);
  auto* anim = rig->add<pf::Animator>(ctrl);
  // Off until the game enables it; otherwise the flames would fade as soon as the house appeared.
  anim->setEnabled(false);
  h->smoke = anim;
  return root;
}

// Unlike the other receivers, the bin gets no component of its own; its character's handles are
// not kept here.
pf::Object* bin(pf::World& w) {
  pf::Object* root = nullptr;
  receiverRoot(w, "Bin", "vehicle_bin", 2.2f, {{"idle", Move::IdleBob}, {"dustbin happy", Move::Eat, "idle"}}, root);
  return root;
}

pf::Object* thief(pf::World& w) {
  pf::Object* root = nullptr;
  kit::Character c = receiverRoot(w, "Thief", "vehicle_thief", 2.6f,
                                  {{"idle", Move::IdleBob}, {"theif sad", Move::SadDroop}}, root);
  auto* t = root->add<PurposeCarRaceTheif>();
  t->theifAnime = c.animator;
  const pf::Vec3 cuffs[] = {{-0.55f, -0.25f, 0}, {0.55f, -0.25f, 0}, {0, -0.55f, 0}};
  for (int i = 0; i < 3; ++i) {
    kit::WorldSprite cuff =
        kit::worldSprite(w, "Handcuff" + std::to_string(i), spriteSpec("vehicle_item_cuffs", cuffs[i], 1.2f, 7), &c.body->transform());
    t->handcuffList.emplace_back(cuff.object);
  }
  return root;
}

pf::Object* mailbox(pf::World& w) {
  pf::Object* root = nullptr;
  kit::Character c = receiverRoot(w, "Mailbox", "vehicle_mailbox", 2.8f,
                                  {{"idle", Move::IdleBob}, {"letter_box_happy", Move::HappyJump, "idle"}}, root);
  // In front of the letters that drop into it.
  if (auto* r = c.body->get<pf::SpriteRenderer>()) r->setSortingOrder(50);
  auto* m = root->add<PurposeCarRaceMailbox>();
  m->mailAnime = c.animator;
  pf::Object* slot = w.create("LetterInPoint", &root->transform());
  // A child of the root, not of the bobbing body, so the target for the letter stays still.
  slot->transform().setLocalPosition({0, 2.3f, 0});
  m->letterInPoint = &slot->transform();
  return root;
}

pf::Object* itemTemplate(pf::World& w) {
  pf::Object* root = w.createTemplate("Item");
  kit::WorldSprite s = kit::addSprite(*root, spriteSpec("", {}, 0.5f, 20));
  auto* box = root->add<pf::BoxCollider2D>();
  box->setSize({0.56f, 0.56f});
  // A trigger, so a dragged item overlaps a receiver instead of pushing against it.
  box->setTrigger(true);
  (void)s;
  // A body of its own, so the item neither weighs on the vehicle it rides on nor tips it.
  root->add<pf::Rigidbody2D>()->setBodyType(pf::RigidbodyType2D::Kinematic);
  root->add<PurposeCarRacecollectibles>();
  return root;
}
}  // namespace

// Creates the camera, the manager and the controls as live objects, while vehicles, pick-ups,
// receivers, track and item are templates the manager holds for making copies.
void buildPurposeCarRace(pf::World& w) {
  pf::Camera* cam = kit::mainCamera(w, {0.55f, 0.8f, 0.95f, 1});
  // Three units ahead of the starting vehicle, x = 9.75, the same view in which the pan to a later
  // track copy ends.
  cam->transform().setPosition({kCarStart + 3, 0, -10});
  kit::eventSystem(w);
  scene::cameraBackdrop(w, *cam, "vehicle_race_sky");

  pf::Object* game = w.create("PurposeCarRace");
  auto* m = game->add<PurposeCarRaceManager>();
  for (size_t i = 0; i < std::size(kPurposes); ++i) {
    m->carList.emplace_back(carTemplate(w, kPurposes[i]));
    m->collectiblesList.emplace_back(pickupTemplate(w, kPurposes[i], i == 4));
  }
  m->levelList.emplace_back(trackTemplate(w));
  // Same order as kPurposes, so one index picks the vehicle, its pick-up and its receiver.
  m->DropItemList = {elephant(w), house(w), bin(w), thief(w), mailbox(w)};
  m->hand = scene::handTemplate(w, "Hand", {3.2f, -0.6f, 0});
  m->tempItem = itemTemplate(w);

  m->carStartSound = kit::clip("vehicle_engine_rev");
  m->carStopSound = kit::clip("vehicle_car_stop");
  m->carRunningSound = kit::clip("vehicle_engine");
  m->tap = kit::clip("vehicle_tap");
  m->get = kit::clip("vehicle_get");
  m->dragRight = kit::clip("vehicle_right");
  m->dragWrong = kit::clip("vehicle_wrong");
  m->eleHappySound = kit::clip("vehicle_elephant_happy");
  m->theifSadSound = kit::clip("vehicle_thief_sad");
  m->smokeSound = kit::clip("vehicle_smoke");
  m->happyAudioList = kit::clipList("vehicleHappy");

  pf::Canvas* ui = kit::canvas(w, "Controls", 10);
  pf::Image* go = kit::image(ui->object(), "AccelerateButton", "vehicle_button_go", {470, -170}, {170, 170});
  // The handler sits on the button's own object, so the press and the release on the picture reach
  // it.
  go->object().add<PurposeCarRaceAccelerate>();
  m->accelerateBtn = &go->object();

  shell::addInGameNavigation(w);
}

}  // namespace vehicle
