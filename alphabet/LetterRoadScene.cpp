// Scene data of the letter sequence road: two road copies (road, stops, anchors, coins), the car
// on two motor wheels, the camera that follows it, the letter, candidate, placeholder and pickup
// templates.
#include "alphabet/AlphabetSceneKit.h"
#include "alphabet/AlphabetScenes.h"
#include "alphabet/LetterRoad.h"
#include "platform/render/camera.h"
#include "shell/InGameNavigation.h"
#include "shell/SceneKit.h"

namespace alphabet {

namespace {

// A copy spans 69 units from x -10 of its root; the camera shows its root's x at height 1.
constexpr float kRoadTop = -2.3f;
// Equals the default of AlphabetSquenceManager::levelOffset, so change both together. Copy 0 has
// its root at x 0 and covers -10 to 59; copy 1 has its root at 69 and covers 59 to 128, so the two
// meet without a gap.
constexpr float kCopyLength = 69;
// Centre of a bar 2 units high: it reaches from -2.3, the road top, to -0.3, which covers the
// height of the car's box.
constexpr float kStopY = -1.3f;
// Local to the root of a copy, so the stops move along with it.
const float kStops[3] = {-6.f, 14.f, 32.f};
constexpr float kSlotY = -0.45f;
// Derived from the wheels: they hang 0.4 lower, at -1.95, and with radius 0.35 their lowest point
// is -2.3, exactly kRoadTop. Move one of these numbers and the car starts in the air or inside the
// road.
constexpr float kCarY = -1.55f;
constexpr float kButton = 0.95f;  // scale of a 160 px button: 1.5 units

const char* kButtonColours[] = {"green", "blue", "orange", "pink", "purple", "red", "yellow", "teal"};

// The backdrop stays behind the camera wherever it goes.
class RoadBackdrop : public pf::Behaviour<RoadBackdrop> {
 public:
  // Done in lateUpdate because CameraCarFollow works in update; the backdrop then takes the camera
  // position of this frame and doesn't trail behind.
  void lateUpdate() override {
    // A little larger than the view, so no edge shows while the camera moves.
    if (!grown_) transform().setLocalScale(transform().localScale() * 1.04f);
    // Without this flag the factor would apply again each frame: 1.04 to the power of 60 is
    // already more than 10.
    grown_ = true;
    if (pf::Camera* cam = pf::Camera::main()) {
      pf::Vec3 c = cam->transform().position();
      // Only x and y come from the camera. Its z is -10, and copying that would put the picture in
      // the camera's own plane.
      transform().setPosition({c.x, c.y, 0});
    }
  }

 private:
  bool grown_ = false;
};

// Common body of road letters and candidates. Both callers look up the children by the names
// "Button" and "Letter" and use the result unchecked, so a rename here must be made there too.
pf::Object* letterOnButton(pf::World& w, const std::string& name, int order) {
  pf::Object* t = w.createTemplate(name);
  scene::sprite(w, "Button", &t->transform(), "button_square_green", order, {}, kButton);
  scene::sprite(w, "Letter", &t->transform(), "capital_a", order + 1, {0, 0.04f, 0}, 0.45f);
  auto* box = t->add<pf::BoxCollider2D>();
  box->setSize({1.4f, 1.4f});
  box->setTrigger(true);
  // Starts off, so a fresh letter can't be hit until other code switches the collider on through
  // colliderBtn.
  box->setEnabled(false);
  return t;
}

pf::Object* roadLetter(pf::World& w) {
  pf::Object* t = letterOnButton(w, "RoadLetter", 2);
  auto* below = t->add<BelowAlphabets>();
  below->belowButton = t->transform().find("Button")->object().get<pf::SpriteRenderer>();
  below->belowAlphabetText = t->transform().find("Letter")->object().get<pf::SpriteRenderer>();
  // Asking for the base class finds the box that letterOnButton added, so the component doesn't
  // depend on the collider's shape.
  below->colliderBtn = t->get<pf::Collider2D>();
  return t;
}

pf::Object* candidate(pf::World& w) {
  // Orders 6 and 7 draw a candidate over the road letters, which use 2 and 3, also while it is
  // dragged across them.
  pf::Object* t = letterOnButton(w, "Candidate", 6);
  auto* upper = t->add<UpperAlphabet>();
  upper->upperButton = t->transform().find("Button")->object().get<pf::SpriteRenderer>();
  upper->upperAlphabetText = t->transform().find("Letter")->object().get<pf::SpriteRenderer>();
  upper->colliderBtn = t->get<pf::Collider2D>();
  return t;
}

// The burst hangs under the item but is switched off, so it shows nothing until someone activates
// item.particle. Since it is a child, it goes wherever the item goes.
void pickupBurst(pf::World& w, CollectableItems& item, pf::Color colour) {
  pf::ParticleSystem* ps = scene::burst(w, "Burst", &item.transform(), "star_small", 18, {}, colour);
  ps->object().setActive(false);
  item.particle = &ps->object();
}

pf::Object* balloonPickup(pf::World& w) {
  pf::Object* t = w.createTemplate("BalloonPickup");
  auto* item = t->add<CollectableItems>();
  item->collectable = CollectableTypes::baloon;
  item->ballonList = scene::balloonPictures();
  item->itemColorList = scene::balloonTints();
  item->itemBody = scene::sprite(w, "Body", &t->transform(), "balloon_red", 3, {}, 0.45f);
  item->text = scene::sprite(w, "Text", &t->transform(), "heart_pink", 4, {0, 0.17f, 0}, 0.3f);
  auto* c = t->add<pf::CircleCollider2D>();
  c->setRadius(0.55f);
  // A trigger without a body: the balloon doesn't fall and the car passes through it, reporting a
  // trigger contact and no collision.
  c->setTrigger(true);
  pickupBurst(w, *item, scene::balloonTints()[0]);
  return t;
}

pf::Object* giftPickup(pf::World& w, const std::string& name, pf::Color tint) {
  pf::Object* t = w.createTemplate(name);
  auto* item = t->add<CollectableItems>();
  item->collectable = CollectableTypes::giftbox;
  // Body and text are one and the same renderer here, so a colour written through either of them
  // tints the whole box. Code that treats them as two pictures must allow for this.
  item->itemBody = item->text = scene::sprite(w, "Box", &t->transform(), "gift", 3, {}, 0.36f);
  item->text->color = tint;
  // Unlike balloon and coins, a gift has a body and a solid box, so it falls, lands on the road
  // and reports real collisions.
  t->add<pf::Rigidbody2D>();
  t->add<pf::BoxCollider2D>()->setSize({0.85f, 0.85f});
  pickupBurst(w, *item, {1, 0.9f, 0.3f, 1});
  return t;
}

pf::Object* placeholder(pf::World& w) {
  pf::Object* t = w.createTemplate("DottedGap");
  // Order 1 lies below the road letters at 2 and 3, so a letter put on the gap hides the outline.
  scene::sprite(w, "Outline", &t->transform(), "abc_dotted_button", 1, {}, kButton)->color = {0.35f, 0.4f, 0.5f, 1};
  return t;
}

// An empty object that only marks a place. The position is local to the parent, so moving the root
// of a copy shifts its anchors too.
pf::Transform* anchor(pf::World& w, const std::string& name, pf::Transform& parent, pf::Vec3 at) {
  pf::Object* o = w.create(name, &parent);
  o->transform().setLocalPosition(at);
  return &o->transform();
}

// Builds copy number k. The number of gaps only decides how many candidates hang above; the parent
// of the coins goes back through the reference, as LevelSequence has no field for it.
LevelSequence roadCopy(pf::World& w, int k, int gaps, pf::Object*& coins) {
  const std::string n = std::to_string(k);
  LevelSequence level;
  pf::Object* root = w.create("Road" + n);
  root->transform().setPosition({kCopyLength * static_cast<float>(k), 0, 0});
  level.levels = &root->transform();

  pf::Object* road = w.create("road_" + n, &root->transform());
  // The box is 1 unit high, so its centre lies half a unit under the surface. The x of 24.5 makes
  // it begin at -10 from the root.
  road->transform().setLocalPosition({-10 + kCopyLength / 2, kRoadTop - 0.5f, 0});
  auto* box = road->add<pf::BoxCollider2D>();
  box->setSize({kCopyLength, 1});
  box->setFriction(1);
  constexpr int kPieces = 7;
  for (int i = 0; i < kPieces; ++i) {
    // Centre of piece i, measured from the middle of the road. Seven pieces of about 9.86 units:
    // the first lies at -29.57, the last at 29.57.
    float x = -kCopyLength / 2 + kCopyLength * (static_cast<float>(i) + 0.5f) / kPieces;
    pf::SpriteRenderer* r = scene::sprite(w, "Tarmac" + std::to_string(i), &road->transform(), "abc_road", -5,
                                          {x, 0, 0}, 1);
    // Dividing by 10 takes the picture as 10 units wide at scale 1; each piece then shrinks to
    // about 0.986 and the seven fill the copy exactly.
    r->object().transform().setLocalScale({kCopyLength / kPieces / 10.f, 1.1f, 1});
    // Lines at -3.3, 0 and 3.3 around the centre of the piece. The step to the next piece's first
    // line is about 3.26, so the spacing looks even across the joint.
    for (int j = 0; j < 3; ++j)
      scene::sprite(w, "Line", &road->transform(), "abc_road_line", -4, {x - 3.3f + 3.3f * static_cast<float>(j), 0, 0},
                    1);
  }

  static const char* kStopNames[3] = {"StartBar_", "FirstStop_", "SecondStop_"};
  // The order counts, since carStopList is read by index: 0 is the bar the car starts behind, 1
  // and 2 are the stops with a flag. The bars aren't made triggers, so they block the car.
  for (int s = 0; s < 3; ++s) {
    pf::Object* stop = w.create(kStopNames[s] + n, &root->transform());
    stop->transform().setLocalPosition({kStops[s], kStopY, 0});
    auto* bar = stop->add<pf::BoxCollider2D>();
    bar->setSize({0.2f, 2});
    if (s > 0) scene::sprite(w, "Flag", &stop->transform(), "abc_flag", -3, {0.2f, 0.5f, 0}, 0.9f);
    level.carStopList.emplace_back(stop);
  }
  // Slots at -4.6, -2.75, -0.9, 0.95, 2.8 and 4.65: a step of 1.85 leaves about 0.35 between
  // buttons 1.5 wide.
  for (int i = 0; i < 6; ++i)
    level.belowPosList.emplace_back(
        anchor(w, "SlotAnchor" + std::to_string(i), root->transform(), {-4.6f + 1.85f * static_cast<float>(i), kSlotY, 0}));
  // Two more candidates than gaps, so there are wrong ones to choose from.
  const int above = gaps + 2;
  for (int i = 0; i < above; ++i) {
    // Centres the row on the root with 3 units between neighbours. One gap gives three candidates
    // at -3, 0 and 3; two gaps give four at -4.5, -1.5, 1.5 and 4.5.
    float x = (static_cast<float>(i) - static_cast<float>(above - 1) / 2) * 3.f;
    level.abovePosList.emplace_back(anchor(w, "CandidateAnchor" + std::to_string(i), root->transform(), {x, 7.5f, 0}));
  }
  // The first place lies before the stop at 14, the other two between the stops at 14 and 32.
  for (float x : {8.5f, 20.5f, 26.5f})
    level.collectablePos.emplace_back(anchor(w, "PickupAnchor", root->transform(), {x, -1.8f, 0}));

  // One parent for the five coins, so the row can be handled as a whole. They stand from 16.5 to
  // 26.9, between the second and the third stop.
  coins = w.create("Coins_" + n, &root->transform());
  for (int i = 0; i < 5; ++i) {
    pf::Object* coin = w.create("Coin" + std::to_string(i), &coins->transform());
    coin->transform().setLocalPosition({16.5f + 2.6f * static_cast<float>(i), -1.4f, 0});
    auto* item = coin->add<CollectableItems>();
    // Coins leave text and the picture lists unset, so code common to all pickups must check the
    // type or the reference before it uses them.
    item->collectable = CollectableTypes::coins;
    item->itemBody = scene::sprite(w, "Body", &coin->transform(), "abc_coin", 3, {}, 0.6f);
    auto* c = coin->add<pf::CircleCollider2D>();
    c->setRadius(0.35f);
    c->setTrigger(true);
    pickupBurst(w, *item, {1, 0.85f, 0.2f, 1});
  }
  return level;
}

pf::Object* car(pf::World& w, AlphabetCarControl*& control) {
  pf::Object* car = w.create("Car");
  // Puts the front of the 2.2 wide box at -6.35, a quarter of a unit before the first bar, whose
  // near face is at -6.1.
  car->transform().setPosition({kStops[0] - 1.45f, kCarY, 0});
  car->add<pf::Rigidbody2D>()->setMass(2);
  car->add<pf::BoxCollider2D>()->setSize({2.2f, 0.7f});
  control = car->add<AlphabetCarControl>();
  pf::SpriteRenderer* body = scene::sprite(w, "Body", &car->transform(), "abc_car_body", 5, {}, 1, "Character");
  body->object().transform().setLocalScale({0.72f, 0.66f, 1});
  pf::SpriteRenderer* cabin =
      scene::sprite(w, "Cabin", &car->transform(), "abc_car_cabin", 4, {-0.15f, 0.55f, 0}, 0.6f, "Character");
  body->color = cabin->color = scene::balloonTints()[0];
  control->carBodyParts = {body, cabin};
  // A wheel is an object of its own and not a child of the car: its body moves separately, and
  // only the joint ties it to the car.
  auto wheel = [&](const char* name, float dx) {
    pf::Object* o = w.create(name);
    o->transform().setPosition({car->transform().position().x + dx, kCarY - 0.4f, 0});
    auto* rb = o->add<pf::Rigidbody2D>();
    rb->setMass(0.5f);
    auto* c = o->add<pf::CircleCollider2D>();
    c->setRadius(0.35f);
    c->setFriction(1);
    scene::sprite(w, "Tyre", &o->transform(), "abc_wheel", 6, {}, 0.74f, "Character");
    auto* joint = car->add<pf::WheelJoint2D>();
    joint->setConnectedBody(rb);
    // Must match the offset used for the wheel's position above; otherwise the joint starts under
    // tension and jerks the car at the first physics step.
    joint->setAnchor({dx, -0.4f});
    joint->setSuspension({0.9f, 6, 90});
    return joint;
  };
  control->backWheel = wheel("BackWheel", -0.72f);
  control->frontWheel = wheel("FrontWheel", 0.72f);
  return car;
}

}  // namespace

void buildLetterSequenceRoad(pf::World& w) {
  pf::Camera* cam = kit::mainCamera(w, {0.7f, 0.88f, 1, 1});
  cam->transform().setPosition({0, 1, -10});
  kit::eventSystem(w);
  pf::SpriteRenderer* sky = kit::background(w, "abc_background_road");
  sky->object().add<RoadBackdrop>();

  pf::Object* gameObj = w.create("LetterSequenceRoad");
  auto* game = gameObj->add<AlphabetSquenceManager>();
  for (const char* c : kButtonColours) game->colorBtnList.push_back(pf::sprites::load(std::string("button_square_") + c));
  game->alphabetList = scene::letterSprites(true);
  game->alphabetSoundList = scene::letterNames();
  game->alphabet = roadLetter(w);
  game->alphabetUpper = candidate(w);
  game->dottedBtn = placeholder(w);
  game->ballonObj = balloonPickup(w);
  game->giftList = {giftPickup(w, "GiftBox", pf::Color::white()), giftPickup(w, "GiftBoxBlue", {0.6f, 0.8f, 1, 1})};
  // Copy 0 gets one gap and copy 1 gets two. Both lists are filled in the same pass, so
  // coinList[k] belongs to allComponents[k].
  for (int k = 0; k < 2; ++k) {
    pf::Object* coins = nullptr;
    game->allComponents.push_back(roadCopy(w, k, k + 1, coins));
    game->coinList.emplace_back(coins);
  }
  AlphabetCarControl* control = nullptr;
  game->car = car(w, control);
  game->camerMain = &cam->object();
  auto* follow = cam->object().add<CameraCarFollow>();
  follow->target = &game->car->transform();
  // 1 + 1.55 = 2.55, which added to the car's height of -1.55 gives the camera height of 1 set
  // above.
  follow->yOffset = 1 - kCarY;  // the camera keeps its height while it follows
  game->carStartSound = kit::clip("fx_engine_start");
  game->carStopSound = kit::clip("breakSound");
  game->carRunningSound = kit::clip("carRunning");
  game->correct = kit::clip("amazing");
  game->wrong = kit::clip("oh_no");
  game->dropSound = kit::clip("boing");

  shell::addInGameNavigation(w);
}

}  // namespace alphabet
