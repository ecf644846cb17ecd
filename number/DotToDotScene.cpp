// Scene data of the number dot-to-dot: five toys with their dot pictures, the walled floor, the
// basket, the lion, the hint hand.
#include <string>
#include <vector>

#include "alphabet/StackScenery.h"
#include "number/DotToDot.h"
#include "number/NumberSceneKit.h"
#include "number/NumberScenes.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/physics/physics2d.h"
#include "platform/render/line.h"
#include "platform/render/renderer.h"
#include "platform/ui/text_mesh.h"
#include "shell/InGameNavigation.h"
#include "shell/SceneKit.h"

namespace number {

namespace {

constexpr float kFloorY = -3.9f;  // above the banner advert's band
constexpr float kWallX = 8.4f;
// Pictures begin 11 units above the centre, and the manager slides them down to the origin.
const pf::Vec3 kPictureStart{0, 11, 0};

struct ToyData {
  const char* name;
  const char* sound;
  std::vector<pf::Vec2> dots;  // dot 0 (start and end) first, then 1, 2, ...
};

// Built once, on first use. Points are relative to the picture's centre and follow the outline, so
// neighbours in the list are joined by a stroke and the last one is joined to dot 0.
const std::vector<ToyData>& toys() {
  static const std::vector<ToyData> list{
      {"teddy", "fx_pop", {{0, 2.4f}, {1.8f, 1.8f}, {2.6f, 0}, {1.8f, -2.f}, {-1.8f, -2.f}, {-2.6f, 0}, {-1.8f, 1.8f}}},
      {"ball", "boing", {{0, 2.5f}, {2.4f, 0.8f}, {1.5f, -2.f}, {-1.5f, -2.f}, {-2.4f, 0.8f}}},
      {"kite", "fx_slide", {{0, 2.5f}, {2.f, 0}, {0, -2.5f}, {-2.f, 0}}},
      {"rocket", "fx_rocket", {{0, 2.6f}, {1.2f, 0.8f}, {1.2f, -1.6f}, {2.2f, -2.4f}, {-2.2f, -2.4f}, {-1.2f, -1.6f},
                              {-1.2f, 0.8f}}},
      {"duck", "bird", {{-1.f, 2.2f}, {1.f, 2.2f}, {2.6f, 0.4f}, {1.8f, -2.f}, {-1.8f, -2.f}, {-2.6f, 0.4f}}},
  };
  return list;
}

pf::Object* toyTemplate(pf::World& w, const ToyData& d) {
  pf::Object* t = w.createTemplate(std::string("Toy_") + d.name);
  kit::addSprite(*t, desc(std::string("number_toy_") + d.name, {}, 0.5f, 10, "Character"));
  // One circle serves both the taps and the collisions in the pile, so a new radius changes both.
  t->add<pf::CircleCollider2D>()->setRadius(0.62f);
  t->add<pf::Rigidbody2D>();
  t->add<ConnectTheDotNumberToy>();
  return t;
}

// The text is left unset here, because ConnectTheDot::start writes the dotId into each copy. Order
// 62 keeps the number above the dots at 60 and the connector at 61.
pf::Object* labelTemplate(pf::World& w) {
  pf::Object* l = w.createTemplate("DotNumber");
  auto* text = l->add<pf::TextMesh>();
  text->fontSize = 80;
  text->characterSize = 0.03f;
  text->color = {0.15f, 0.15f, 0.4f, 1};
  text->setSortingLayerName("Foreground");
  text->setSortingOrder(62);
  return l;
}

pf::Object* pictureTemplate(pf::World& w, const ToyData& d, pf::Object* label, pf::Object* hand) {
  pf::Object* root = w.createTemplate(std::string("DotPicture_") + d.name);
  // OpenConnectTheDotPrefab reads this position back as the place where the copy appears.
  root->transform().setPosition(kPictureStart);
  auto* pic = root->add<ConnectTheDot>();
  kit::WorldSprite back =
      kit::worldSprite(w, "WhiteScreen", desc("number_dot_backdrop", {}, 1, 50, "Foreground"), &root->transform());
  back.object->transform().setLocalScale({0.8f, 0.8f, 1});
  pic->whiteScreen = back.object;
  kit::WorldSprite image = kit::worldSprite(
      w, "Image", desc(std::string("number_toy_") + d.name, {}, 2.4f, 55, "Foreground"), &root->transform());
  // Inactive until the outline is closed; otherwise the coloured toy would show behind the dots
  // from the start.
  image.object->setActive(false);
  pic->image = image.renderer;
  pf::Object* circles = w.create("CircleParent", &root->transform());
  pic->circleparent = circles;
  // k is at once the index in dot, the child index under CircleParent and the dotId, and the game
  // relies on all three agreeing. Add nothing to CircleParent ahead of the dots.
  for (size_t k = 0; k < d.dots.size(); ++k) {
    const pf::Vec2 p = d.dots[k];
    kit::WorldSprite dot = kit::worldSprite(
        w, "Dot" + std::to_string(k), desc(k == 0 ? "number_dot_start" : "number_dot", {p.x, p.y, 0}, 0.45f, 60, "Foreground"),
        &circles->transform());
    dot.object->add<pf::CircleCollider2D>()->setRadius(0.62f);
    auto* tap = dot.object->add<ConnectTheDotDotTap>();
    tap->dotId = static_cast<int>(k);
    tap->hand = hand;
    pic->dot.emplace_back(dot.object);
  }
  pic->number = label;
  // Starts on dot 0, so that the first tap, on dot 1, draws the stroke from 0 to 1.
  kit::WorldSprite conn = kit::worldSprite(w, "Connector", desc("number_dot_connector", {d.dots[0].x, d.dots[0].y, 0}, 0.35f, 61, "Foreground"),
                                           &root->transform());
  // The line must sit on the connector itself, where LineDraw fetches it and extends it as the
  // connector moves.
  auto* line = conn.object->add<pf::LineRenderer>();
  line->startWidth = line->endWidth = 0.12f;
  line->startColor = line->endColor = {0.9f, 0.3f, 0.2f, 1};
  line->setSortingLayerName("Foreground");
  line->setSortingOrder(58);
  conn.object->add<LineDraw>();
  pic->connector = conn.object;
  return root;
}

// The hint hand: it points at dot 1 and goes by itself after a few seconds.
class HandFade : public pf::Behaviour<HandFade> {
 public:
  bool wantsFrameCalls() const override { return false; }
  void start() override {
    // Three punches of 1 second each end before the object is destroyed at 4 seconds. A tap on the
    // dot may remove the hand sooner.
    pf::tween::punchPosition(transform(), {0.2f, 0.3f, 0}, 1.f).setLoops(3);
    object().world().destroy(&object(), 4.f);
  }
};

// The order of 30000 lies far above the picture's highest, 62, so the hand is not covered by dots
// or numbers.
pf::Object* handTemplate(pf::World& w) {
  pf::Object* h = w.createTemplate("DotHand");
  kit::addSprite(*h, desc("hint_hand", {}, 0.6f, 30000, "Foreground"));
  h->add<HandFade>();
  return h;
}

// Gives the lion an idle sway of 2 seconds and a hello of two hops within 1 second. The manager
// plays the hello by name, so the state name must match the one in DelayForDestroyToy.
std::shared_ptr<pf::AnimatorController> lionStates() {
  auto idle = std::make_shared<pf::AnimationClip>("lion-idle", true);
  idle->key("", pf::AnimProperty::Rotation, 0, {0, 0, 0})
      .key("", pf::AnimProperty::Rotation, 1, {0, 0, 3})
      .key("", pf::AnimProperty::Rotation, 2, {0, 0, 0});
  auto hello = std::make_shared<pf::AnimationClip>("lion-hello", false);
  hello->key("", pf::AnimProperty::LocalPosition, 0, {0, 0, 0})
      .key("", pf::AnimProperty::LocalPosition, 0.25f, {0, 0.5f, 0})
      .key("", pf::AnimProperty::LocalPosition, 0.5f, {0, 0, 0})
      .key("", pf::AnimProperty::LocalPosition, 0.75f, {0, 0.5f, 0})
      .key("", pf::AnimProperty::LocalPosition, 1.f, {0, 0, 0});
  auto ctrl = std::make_shared<pf::AnimatorController>();
  ctrl->addState("lion-idle", idle);
  ctrl->addState("lion-hello", hello);
  // Once the hello has played through, the lion returns to idle by itself; the manager does not
  // have to reset it.
  ctrl->addTransition("lion-hello", "lion-idle").exitAt(1);
  return ctrl;
}

}  // namespace

// Sets up the scenery and one manager, and hands it templates. No toy is placed here: the manager
// drops copies once its routine starts.
void buildDotToDot(pf::World& w) {
  kit::mainCamera(w, {0.7f, 0.88f, 0.98f, 1});
  kit::eventSystem(w);
  kit::background(w, "number_background_toys")->setSortingLayerName("Background");
  stack::walledFloor(w, kFloorY, kWallX, "number_dot_floor");

  pf::Object* gameObj = w.create("DotToDot");
  auto* game = gameObj->add<ConnectTheDotNumberManager>();
  // One label and one hand serve all the pictures, since both are copied at run time for the dot
  // that needs them.
  pf::Object* label = labelTemplate(w);
  pf::Object* hand = handTemplate(w);
  // Fill the three lists in step: entry 2, for instance, holds the kite, its picture and its
  // sound, and ShuffleToys later moves them as a unit.
  for (const ToyData& d : toys()) {
    game->toyList.emplace_back(toyTemplate(w, d));
    game->dotPrefabList.emplace_back(pictureTemplate(w, d, label, hand));
    game->toySoundList.push_back(kit::clip(d.sound));
  }
  game->allToyMoveAudio = kit::clip("fx_slide");
  game->toyDropAudio1 = kit::clip("fx_pop");
  game->toyDropAudio2 = kit::clip("buttonSound2");
  game->wrongAudio = kit::clip("boing");
  game->rightAudio = kit::clip("fx_pop");
  game->leoHappyAudio = kit::clip("lion");
  game->toyMoveAudio = kit::clip("swipe");
  game->CompleteDotAudio = kit::clip("fx_door_bell");
  game->happyAudio = kit::clip("fx_door_bell");
  game->tapAudio = kit::clip("buttonSound2");
  game->scaleIncreaseAudio = kit::clip("fx_slide");
  game->screenDownAudio = kit::clip("swipe");
  // Entry k says k; entry 0 is a spare.
  game->numberAudioList = numberVoices(9);
  // Shifts the voices by one so that dotId is the index as it stands: dotId 3 reads entry 3, which
  // was entry 2 before.
  game->numberAudioList.insert(game->numberAudioList.begin(), nullptr);
  std::vector<pf::AudioClipPtr> cheers = kit::clipList("expressionSound");
  // The first cheer replaces the door bell set above; if the list is empty, the bell stays.
  if (!cheers.empty()) game->happyAudio = cheers.front();
  game->particle = stack::confetti(w);
  game->endParticle = stack::confetti(w);

  kit::WorldSprite basket = kit::worldSprite(w, "Basket", desc("number_dot_basket", {7.3f, -3.0f, 0}, 0.85f, 3, "Character"));
  game->basketPos = basket.object;
  // An empty holder with the sprite as child 0, which is where the manager looks for the animator.
  // The hello clip keys local position around zero, so the holder keeps the hops at the lion's
  // place instead of at the world origin.
  pf::Object* lion = w.create("Lion");
  lion->transform().setPosition({-7.3f, -2.9f, 0});
  kit::worldSprite(w, "Picture", desc("number_dot_lion", {}, 0.85f, 3, "Character", lionStates()), &lion->transform());
  game->leoAnime = lion;

  shell::addInGameNavigation(w);
}

}  // namespace number
