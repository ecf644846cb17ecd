// Scene data of the sky race: the helicopter with its three moves and the score board, two lanes,
// three candies and two obstacles (a bird, a thunder bubble), the wall that spans both lanes, the
// characters who catch the candies, clouds that drift by and the hint hand.
#include "platform/render/camera.h"
#include "shell/Characters.h"
#include "shell/InGameNavigation.h"
#include "vehicle/SkyRace.h"
#include "vehicle/VehicleSceneKit.h"
#include "vehicle/VehicleScenes.h"

namespace vehicle {

namespace {
using kit::spriteSpec;
using kit::Move;

// Lane 0 is the upper one; the lanes lie 3.6 apart, a gap the wall has to bridge.
constexpr float kLane0 = 1.5f, kLane1 = -2.1f;
// Same value as kGlideEnd in SkyRace.cpp; if the two differ, later runs frame the helicopter
// differently from the first.
constexpr float kCameraStart = 3.1f;
// GenarateCandy counts its steps from here, so the first objects stand at x = 14 to 23 on the
// upper lane and 19 to 23 on the lower.
constexpr float kLaneStart = 4;

pf::Object* candyTemplate(pf::World& w, int i) {
  pf::Object* root = w.createTemplate("Candy" + std::to_string(i));
  root->tag = "food";
  kit::WorldSprite s = kit::addSprite(*root, spriteSpec("vehicle_candy_" + std::to_string(i), {}, 0.5f, 15, kit::Collider::Circle));
  // A trigger reports the contact without blocking, so the helicopter is not pushed and
  // onTriggerEnter2D handles the candy by its food tag.
  s.collider->setTrigger(true);
  root->add<SkyRaceCandy>();
  return root;
}

pf::Object* birdTemplate(pf::World& w) {
  pf::Object* root = w.createTemplate("Bird");
  root->tag = "animal";
  // Left solid, unlike candy and bubble: the bird has to reach onCollisionEnter2D, where its
  // animal tag tells it from the wall.
  kit::addSprite(*root, spriteSpec("vehicle_bird", {}, 0.6f, 15, kit::Collider::Circle));
  root->get<pf::SpriteRenderer>()->flipX = true;
  auto* bird = root->add<SkyRaceBird>();
  kit::WorldSprite stars = kit::worldSprite(w, "StarSpin", spriteSpec("vehicle_dizzy", {0, 1.3f, 0}, 0.6f, 16), &root->transform());
  auto spin = std::make_shared<pf::AnimationClip>("spin", true);
  spin->key("", pf::AnimProperty::Rotation, 0, {0, 0, 0}).key("", pf::AnimProperty::Rotation, 1, {0, 0, 360});
  auto ctrl = std::make_shared<pf::AnimatorController>();
  ctrl->addState("spin", spin);
  stars.object->add<pf::Animator>(ctrl);
  // SkyRaceBird hides these stars at start and shows them when the bird is hit.
  bird->starSpin = stars.object;
  return root;
}

pf::Object* bubbleTemplate(pf::World& w) {
  pf::Object* root = w.createTemplate("ThunderBubble");
  root->tag = "bubble";
  kit::WorldSprite s = kit::addSprite(*root, spriteSpec("vehicle_bubble", {}, 0.7f, 15, kit::Collider::Circle));
  s.collider->setTrigger(true);
  return root;
}

pf::Object* wallTemplate(pf::World& w) {
  pf::Object* root = w.createTemplate("StopWall");
  // The collision handler does not compare this tag; it takes the wall to be any solid object not
  // tagged animal.
  root->tag = "Wall";
  // Tall enough to stand across both lanes from its place on the lower one.
  kit::WorldSprite s = kit::addSprite(*root, spriteSpec("vehicle_wall", {}, 1, 12, kit::Collider::Box));
  root->transform().setLocalScale({1, 1.9f, 1});
  (void)s;
  return root;
}

SkyRaceHelicopter* helicopter(pf::World& w) {
  pf::Object* root = w.create("Helicopter");
  root->transform().setPosition({0, 0, 0});
  // Collider and behaviour sit on the root, picture and animator on Body, so the animated moves
  // leave the hit box still.
  auto* box = root->add<pf::BoxCollider2D>();
  box->setSize({1.7f, 1.1f});
  pf::Object* body = w.create("Body", &root->transform());
  kit::addSprite(*body, spriteSpec("vehicle_helicopter", {}, 0.8f, 20))
      .renderer->flipX = true;
  auto* h = root->add<SkyRaceHelicopter>();
  // The names must match the strings SkyRaceHelicopter passes to play; the three reactions each
  // name fly as the move to follow.
  h->helicopterAnime = &kit::animateCharacter(*body,
                                              {{"fly", Move::FlyFlutter},
                                               {"helicopter eating", Move::Eat, "fly"},
                                               {"helicopter current", Move::Wiggle, "fly"},
                                               {"helicopter shake", Move::Wiggle, "fly"}},
                                              2, "");
  // As a child of the helicopter the board rises along with it, and Board's moves to -1.2 and back
  // to 1 are relative to it.
  pf::Object* board = w.create("ScoreBoard", &root->transform());
  board->transform().setLocalPosition({0, 1, 0});
  kit::addSprite(*board, spriteSpec("vehicle_board", {0, 1, 0}, 0.6f, 45));
  pf::Object* label = w.create("Points", &board->transform());
  label->transform().setLocalPosition({0.9f, -0.1f, 0});
  auto* text = label->add<pf::TextMesh>();
  text->text = "0";
  text->fontSize = 96;
  text->characterSize = 0.17f;
  text->color = {0.55f, 0.2f, 0.1f, 1};
  // One above the board's 45, so the number is drawn over it.
  text->setSortingOrder(46);
  h->scoreBoard = board;
  h->pointTxt = text;
  return h;
}

pf::Object* characters(pf::World& w) {
  pf::Object* group = w.create("Characters");
  // The same height from which HitWall sends them up. The friends stand at -4.5, -1.5, 1.5 and
  // 4.5, centred on the x that HitWall gives the group.
  group->transform().setPosition({0, -20, 0});
  const char* who[] = {"animal_bear", "animal_rabbit", "animal_panda", "animal_monkey"};
  for (int i = 0; i < 4; ++i)
    kit::character(w, std::string("Friend") + std::to_string(i), who[i], {-4.5f + 3 * static_cast<float>(i), 0, 0}, 2.4f,
                   {{"cheer", i % 2 ? Move::HappyJump : Move::WalkBounce}}, &group->transform());
  return group;
}
}  // namespace

void buildSkyRace(pf::World& w) {
  pf::Camera* cam = kit::mainCamera(w, {0.45f, 0.75f, 1, 1});
  cam->transform().setPosition({kCameraStart, 0, -10});
  kit::eventSystem(w);
  scene::cameraBackdrop(w, *cam, "vehicle_sky_race");
  // Clouds drift past the view as it flies.
  for (int i = 0; i < 30; ++i)
    kit::worldSprite(w, "Cloud", spriteSpec("vehicle_cloud", {-4 + 12.5f * static_cast<float>(i), i % 2 ? 3.4f : -0.3f, 0},
                                      i % 3 ? 0.9f : 1.3f, -60));

  pf::Object* game = w.create("SkyRace");
  auto* m = game->add<SkyRaceManager>();
  // Order counts: indexes 0 to 2 are the candies, 3 and 4 the obstacles, as kCandyKinds assumes.
  for (int i = 1; i <= 3; ++i) m->candyList.emplace_back(candyTemplate(w, i));
  m->candyList.emplace_back(birdTemplate(w));
  m->candyList.emplace_back(bubbleTemplate(w));
  // Pushed in this order, kLane0 becomes layerList[0], which laneY and GenarateCandy take as lane
  // 0.
  for (float y : {kLane0, kLane1}) {
    pf::Object* lane = w.create("Lane");
    lane->transform().setPosition({kLaneStart, y, 0});
    m->layerList.emplace_back(&lane->transform());
  }
  m->helicopterStopWall = wallTemplate(w);
  m->characterParent = characters(w);
  m->partical = scene::sparkles(w, "Sparkles", "vehicle_sparkle");
  m->helicopter = &helicopter(w)->object();
  m->mainCamera = cam;
  m->hand = scene::handTemplate(w, "Hand", {0, 0.5f, 0});
  m->helicopterAudio = kit::clip("fx_rotor");
  m->thunderAudio = kit::clip("fx_thunder");
  m->birdShake = kit::clip("vehicle_bird_shake");
  m->helicopterDoorOpen = kit::clip("vehicle_door");
  m->candyEating = kit::clip("vehicle_munch");
  m->happy = kit::clip("vehicle_candies");

  shell::addInGameNavigation(w);
  // Has to follow addInGameNavigation. If either name is not found, allgamepop stays null and
  // update does not pause for the menu.
  if (pf::Object* nav = w.find("InGameNavigation"))
    if (pf::Transform* sub = nav->transform().find("Submenu")) m->allgamepop = &sub->object();
}

}  // namespace vehicle
