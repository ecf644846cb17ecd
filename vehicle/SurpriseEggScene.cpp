// Scene data of the surprise egg: the egg (three shell colours, four cracks, a wobble that cracks
// further with each tap and opens at the fourth), six vehicles that come out of it, the road they
// drive off on, the bar of six buttons they park in, and the two hint hands.
#include "platform/render/camera.h"
#include "platform/ui/widgets.h"
#include "shell/InGameNavigation.h"
#include "vehicle/SurpriseEgg.h"
#include "vehicle/VehicleSceneKit.h"
#include "vehicle/VehicleScenes.h"

namespace vehicle {

namespace {
using kit::spriteSpec;

constexpr float kEggStartY = 8;
// The controller's drop tween ends at its own constant of the same name and value. Change both
// together, or the vehicle and the hint hand will no longer line up with the egg.
constexpr float kEggRestY = 2.8f;
constexpr float kEggScale = 0.8f;
constexpr float kBarY = -3.45f;
// The bar canvas: 20 canvas units to a world unit, so a parked copy (scale 8) is 0.4 of its size
// on the road.
constexpr float kBarUnits = 0.05f;
// In canvas units: at 0.05 world units each, buttons are 1.5 wide and their centres 1.9 apart.
constexpr float kSlot = 38, kSlotSize = 30;
constexpr int kSlots = 6;

// One vehicle of the game, given by the names of its picture and of its engine or siren clip.
struct EggCar {
  const char* picture;
  const char* sound;
};
// The order here does not decide the order of play, since the controller shuffles the list. Keep
// as many entries as kSlots: a seventh vehicle would leave its egg but find no button to park in.
const EggCar kCars[] = {
    {"transport_car", "egg_engine_car"},        {"transport_bus", "egg_engine_bus"},
    {"transport_tractor", "egg_engine_tractor"}, {"transport_fire_engine", "fx_siren"},
    {"transport_police_car", "fx_siren"},        {"transport_racing_car", "egg_engine_racing"},
};

// The vehicle's picture stands on its root, so the root is where the wheels touch the road.
constexpr float kCarScale = 0.7f, kCarLift = 1.3f;

// Builds a vehicle as a root with its picture as first child. The controller moves and scales the
// root, and looks for the Animator on the first child and for the sound component on the root, so
// this layout must be kept.
pf::Object* carTemplate(pf::World& w, const EggCar& c, int i, const std::shared_ptr<pf::AnimatorController>& anim) {
  pf::Object* root = w.createTemplate(std::string("EggCar") + std::to_string(i));
  // Starts at y 2.4, inside the resting egg, and at a tenth of its size; CarMove then grows it to
  // full scale and lowers it to the road.
  root->transform().setLocalPosition({0, kEggRestY - 0.4f, 0});
  root->transform().setLocalScale({0.1f, 0.1f, 1});
  kit::WorldSprite body = kit::worldSprite(w, "Body", spriteSpec(c.picture, {0, kCarLift, 0}, kCarScale, 20), &root->transform());
  // Off until the landing, when CarMove enables it, so the driving bounce does not play while the
  // vehicle grows.
  body.object->add<pf::Animator>(anim)->setEnabled(false);
  root->add<SurpriseEggCarSound>()->carSoundClip = kit::clip(c.sound);
  return root;
}

// Builds the states that follow the tapCount parameter: an idle wobble at 0, three stronger ones
// for 1 to 3, and the opening at 4.
std::shared_ptr<pf::AnimatorController> eggAnimator() {
  const auto wobble = [](const std::string& name, float amount, float period) {
    auto c = std::make_shared<pf::AnimationClip>(name, true);
    // The swing begins and ends at 0 so that the loop closes without a jump. With amount 5 and
    // period 1.2 it reaches 5 degrees at 0.3 s, -5 at 0.9 s and 0 again at 1.2 s.
    c->key("", pf::AnimProperty::Rotation, 0, {0, 0, 0})
        .key("", pf::AnimProperty::Rotation, period / 4, {0, 0, amount})
        .key("", pf::AnimProperty::Rotation, period * 3 / 4, {0, 0, -amount})
        .key("", pf::AnimProperty::Rotation, period, {0, 0, 0});
    return c;
  };
  // Each crack: a jolt, then a livelier wobble.
  const auto crack = [](const std::string& name, float amount) {
    auto c = std::make_shared<pf::AnimationClip>(name, true);
    const pf::Vec3 s{1, 1, 1}, squash{1.12f, 0.9f, 1};
    // The squash settles within 0.15 s while the rotation swings over the full 0.4 s.
    c->key("", pf::AnimProperty::Scale, 0, squash)
        .key("", pf::AnimProperty::Scale, 0.15f, s)
        .key("", pf::AnimProperty::Rotation, 0, {0, 0, 0})
        .key("", pf::AnimProperty::Rotation, 0.1f, {0, 0, amount})
        .key("", pf::AnimProperty::Rotation, 0.3f, {0, 0, -amount})
        .key("", pf::AnimProperty::Rotation, 0.4f, {0, 0, 0})
        .setLength(0.4f);
    return c;
  };
  // Open: the halves fall apart and fade, the cracks with them.
  auto open = std::make_shared<pf::AnimationClip>("open", false);
  // An empty path means the object holding the Animator, here Shell. Setting its rotation to 0
  // stops any tilt left by the wobble, and the halves start from the same offsets of 0.51 that
  // eggTemplate gives them.
  open->key("", pf::AnimProperty::Rotation, 0, {0, 0, 0})
      .key("Left", pf::AnimProperty::LocalPosition, 0, {-0.51f, 0, 0})
      .key("Left", pf::AnimProperty::LocalPosition, 0.6f, {-1.6f, -0.6f, 0})
      .key("Left", pf::AnimProperty::Rotation, 0, {0, 0, 0})
      .key("Left", pf::AnimProperty::Rotation, 0.6f, {0, 0, 35})
      .keyAlpha("Left", 0.3f, 1)
      .keyAlpha("Left", 1.2f, 0)
      .key("Right", pf::AnimProperty::LocalPosition, 0, {0.51f, 0, 0})
      .key("Right", pf::AnimProperty::LocalPosition, 0.6f, {1.6f, -0.6f, 0})
      .key("Right", pf::AnimProperty::Rotation, 0, {0, 0, 0})
      .key("Right", pf::AnimProperty::Rotation, 0.6f, {0, 0, -35})
      .keyAlpha("Right", 0.3f, 1)
      .keyAlpha("Right", 1.2f, 0);
  // The names must match the crack objects made in eggTemplate. They are switched off at once, so
  // no crack hangs in the air between the falling halves.
  for (int i = 0; i < 4; ++i) open->keyActive("Crack" + std::to_string(i), 0, false);
  auto ctrl = std::make_shared<pf::AnimatorController>();
  ctrl->addParameter("tapCount", pf::ParamType::Int);
  ctrl->addState("wobble", wobble("wobble", 5, 1.2f));
  for (int n = 1; n <= 3; ++n) {
    const std::string tap = "tap" + std::to_string(n);
    // The swing grows with each tap: 9, 12 and then 15 degrees.
    ctrl->addState(tap, crack(tap, 6.f + 3.f * static_cast<float>(n)));
    // A transition from any state needs only the tap number, so quick taps do not have to wait for
    // the previous state to finish.
    ctrl->addAnyStateTransition(tap).whenEquals("tapCount", n);
  }
  ctrl->addState("open", open);
  // This 4 has to equal kTapsToOpen in the controller's source, or the shell would open at a
  // different tap from the one that releases the vehicle.
  ctrl->addAnyStateTransition("open").whenEquals("tapCount", 4);
  return ctrl;
}

// Root holds the collider and the tap script, and Shell, its first child, holds the Animator. The
// tap script and the controller both reach the Animator through child 0, so nothing may be added
// before Shell.
pf::Object* eggTemplate(pf::World& w) {
  pf::Object* root = w.createTemplate("SurpriseEgg");
  root->transform().setLocalPosition({0, kEggStartY, 0});
  root->transform().setLocalScale({1.2f, 1.2f, 1});
  auto* box = root->add<pf::BoxCollider2D>();
  box->setSize({2.1f, 2.7f});
  // Enabled by the controller when the egg has landed.
  box->setEnabled(false);
  auto* tap = root->add<SurpisedEggTapEgg>();

  pf::Object* shell = w.create("Shell", &root->transform());
  auto* anim = shell->add<pf::Animator>(eggAnimator());
  anim->setEnabled(false);
  kit::WorldSprite left = kit::worldSprite(w, "Left", spriteSpec("egg_left_0", {-0.51f, 0, 0}, kEggScale, 10), &shell->transform());
  kit::WorldSprite right = kit::worldSprite(w, "Right", spriteSpec("egg_right_0", {0.51f, 0, 0}, kEggScale, 10), &shell->transform());
  tap->leftSprite = left.renderer;
  tap->rightSprite = right.renderer;
  // Position i must mean the same colour in both sprite lists and in crackColor, because one
  // listIndex reads all three.
  for (int i = 0; i < 3; ++i) {
    tap->lefteggColor.push_back(pf::sprites::load("egg_left_" + std::to_string(i)));
    tap->righteggColor.push_back(pf::sprites::load("egg_right_" + std::to_string(i)));
  }
  tap->crackColor = {{0.55f, 0.1f, 0.25f, 1}, {0.1f, 0.3f, 0.6f, 1}, {0.2f, 0.45f, 0.1f, 1}};
  // The cracks, lowest first, hidden until a tap colours them.
  const pf::Vec3 at[] = {{0.05f, -0.45f, 0}, {-0.1f, 0.05f, 0}, {0.1f, 0.5f, 0}, {0, -0.95f, 0}};
  const float turn[] = {-8, 10, -5, 6};
  for (int i = 0; i < 4; ++i) {
    kit::WorldSprite c = kit::worldSprite(w, "Crack" + std::to_string(i), spriteSpec("egg_crack", at[i], 0.72f, 12),
                                          &shell->transform());
    c.object->transform().setLocalEulerAngles({0, 0, turn[i]});
    // Invisible through zero alpha rather than inactive; a tap only has to write an opaque colour.
    c.renderer->color = {1, 1, 1, 0};
    // The position in this list is the tap that reveals the crack, counted from 0.
    tap->crackList.emplace_back(c.object);
  }
  return root;
}

// Hands start inactive, and the controller's tutorial methods show each of them once.
pf::Object* hand(pf::World& w, pf::Object& handTemplate, pf::Vec3 at) {
  pf::Object* h = w.instantiate(handTemplate, at, pf::Quat::identity());
  h->setActive(false);
  return h;
}
}  // namespace

void buildSurpriseEgg(pf::World& w) {
  kit::mainCamera(w, {0.55f, 0.8f, 1, 1});
  kit::eventSystem(w);
  kit::background(w, "egg_bg");
  kit::WorldSprite road = kit::worldSprite(w, "Road", spriteSpec("transport_road", {0, -1.35f, 0}, 1, -30));
  road.object->transform().setLocalScale({8, 1.1f, 1});

  pf::Object* game = w.create("SurpriseEggController");
  auto* c = game->add<SurpriseEggController>();
  c->surpriseEgg = eggTemplate(w);
  // One animator controller is shared by all the vehicle templates; each still gets its own
  // Animator.
  auto anim = scene::drivingBounce({0, kCarLift, 0}, 0.06f, 0.24f, -1.5f);
  for (int i = 0; i < static_cast<int>(std::size(kCars)); ++i) c->carList.emplace_back(carTemplate(w, kCars[i], i, anim));
  c->tapEggSound = kit::clip("egg_land");
  c->eggIdelSound = kit::clip("egg_call");
  c->carmatchSound = kit::clip("egg_surprise");
  c->vroomSound = kit::clip("egg_vroom");

  // The bar: six buttons above the advert band, each with a question mark until a vehicle parks.
  pf::Canvas* bar = kit::worldCanvas(w, "Bar", {0, kBarY, 0}, {kSlot * kSlots + 8, kSlotSize + 6}, 50, nullptr, "UI");
  bar->transform().setLocalScale({kBarUnits, kBarUnits, 1});
  kit::fillImage(bar->object(), "Back", "egg_bar");
  for (int i = 0; i < kSlots; ++i) {
    // Centres the row on the bar: slot 0 lies at -2.5 * 38 = -95 and slot 5 at 95.
    const float x = (static_cast<float>(i) - (kSlots - 1) / 2.f) * kSlot;
    // The slot number is passed on as the vehicle index. This holds because parkCar fills the
    // buttons in list order.
    pf::Button* b = kit::button(bar->object(), "CarButton" + std::to_string(i), "egg_slot", {x, 0},
                                {kSlotSize, kSlotSize}, [c, i] { c->CarBtnClick(i); });
    // parkCar hides the button's first child, so the question mark has to be added before anything
    // else.
    kit::image(b->object(), "Mystery", "egg_mystery", {0, 0}, {kSlotSize * 0.6f, kSlotSize * 0.6f});
    c->btnList.emplace_back(&b->object());
  }

  pf::Object* handT = scene::handTemplate(w, "Hand", {0, 0.4f, 0});
  c->tapHand = hand(w, *handT, {0.9f, kEggRestY - 0.6f, 0});
  // The hand stands in the world and not on the canvas, so the slot centre is converted: -95 *
  // 0.05 = -4.75.
  const float firstSlot = (0 - (kSlots - 1) / 2.f) * kSlot * kBarUnits;
  c->tapButtonHand = hand(w, *handT, {firstSlot + 0.3f, kBarY + 0.7f, 0});

  shell::addInGameNavigation(w);
}

}  // namespace vehicle
