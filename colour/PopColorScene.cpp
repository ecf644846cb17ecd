// Scene data of pop colour: the sky, a shelf that holds the balls above the colour buttons, walls
// at the screen's edges and above it, two cannons hanging from the top on a world canvas, ten
// colour buttons in a row above the advert band, the ball and the burst.
#include <string>
#include <vector>

#include "colour/ColourScenes.h"
#include "colour/PopColor.h"
#include "platform/anim/tween.h"
#include "platform/audio/source.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/ui/widgets.h"
#include "platform/ui/rect_transform.h"
#include "shell/InGameNavigation.h"
#include "shell/SceneKit.h"
#include "shell/SoundManager.h"

namespace colour {

namespace {

// The shelf's top: balls rest above the colour buttons, which keep above the advert band.
constexpr float kShelfTop = -2.85f;
constexpr float kButtonRow = -262;

// Walls at the camera's sides and above it, whatever the screen's shape, so no ball leaves.
class PopColorWalls : public pf::Behaviour<PopColorWalls> {
 public:
  bool wantsFrameCalls() const override { return false; }
  void awake() override {
    pf::Camera* cam = pf::Camera::main();
    const float halfH = cam ? cam->orthographicSize : 5.f;
    const float halfW = halfH * (cam ? cam->aspect() : 16.f / 9.f);
    constexpr float kThick = 2;
    struct Wall {
      const char* name;
      pf::Vec2 at, size;
    } walls[] = {{"LeftWall", {-halfW - kThick / 2, 0}, {kThick, 40}},
                 {"RightWall", {halfW + kThick / 2, 0}, {kThick, 40}},
                 {"Ceiling", {0, halfH + kThick / 2}, {4 * halfW + 4, kThick}}};
    for (const Wall& wl : walls) {
      pf::Object* o = object().world().create(wl.name, &transform());
      o->transform().setPosition({wl.at.x, wl.at.y, 0});
      o->add<pf::BoxCollider2D>()->setSize(wl.size);
    }
  }
};

// The burst: grows, fades, pops and goes.
class PopColorBurst : public pf::Behaviour<PopColorBurst> {
 public:
  pf::AudioClipPtr pop;
  bool wantsFrameCalls() const override { return false; }
  void start() override {
    if (SoundManager::instance && pop) SoundManager::instance->PlaySfxSound(pop, false, true, 0);
    pf::tween::scale(transform(), 1.8f, 0.35f).setEase(pf::Ease::OutQuad);
    if (auto* r = object().get<pf::SpriteRenderer>()) pf::tween::fade(*r, 0, 0.35f);
    object().world().destroy(&object(), 0.4f);
  }
};

struct BallColour {
  const char* name;
  pf::Color32 colour;
};
const std::vector<BallColour>& ballColours() {
  static const std::vector<BallColour> c{
      {"red", {235, 64, 52}},     {"orange", {255, 149, 0}}, {"yellow", {255, 214, 10}}, {"green", {76, 187, 23}},
      {"blue", {30, 136, 229}},   {"purple", {142, 68, 173}}, {"pink", {255, 105, 180}}, {"brown", {141, 85, 36}},
      {"black", {40, 40, 40}},    {"white", {250, 250, 250}}};
  return c;
}

// A cannon hanging from the top: holder (slides) > cannon > barrel (shakes) > muzzle. All of it
// keeps within 50 canvas units of the holder's centre upward and 80 downward, so 150 up takes it off
// the screen.
pf::Object* cannon(pf::Object& canvas, const std::string& side, float x, float angle, float canonPos,
                   pf::Ref<pf::Object>& muzzleOut) {
  pf::Object* holder = kit::node(canvas, side + "CannonHolder", {0, 0}, {150, 100});
  auto& rt = pf::ui::rect(*holder);
  rt.setAnchors({0.5f, 1}, {0.5f, 1});
  rt.setAnchoredPosition({x, canonPos});
  pf::Image* body = kit::image(*holder, side + "Canon", "popcolor_cannon", {0, 5}, {125, 100});
  body->raycastTarget = false;
  pf::Object* barrel = kit::node(body->object(), "Barrel", {0, -5}, {10, 10});
  barrel->transform().setLocalRotation(pf::Quat::euler(0, 0, angle));
  pf::Image* tube = kit::image(*barrel, "Tube", "popcolor_barrel", {45, 0}, {110, 55});
  tube->raycastTarget = false;
  pf::Object* muzzle = kit::node(*barrel, "Muzzle", {100, 0}, {4, 4});
  muzzleOut = muzzle;
  return &body->object();
}

}  // namespace

void buildPopColor(pf::World& w) {
  kit::mainCamera(w, {0.78f, 0.92f, 1, 1});
  kit::eventSystem(w);
  kit::background(w, "popcolor_sky");
  kit::ground(w, kShelfTop, "popcolor_shelf", 4);
  w.create("Walls")->add<PopColorWalls>();

  pf::Object* gameObj = w.create("PopColorController");
  gameObj->add<pf::AudioSource>();
  auto* game = gameObj->add<PopColorController>();
  pf::Ref<PopColorController> g = game;

  pf::Object* ball = w.createTemplate("Ball");
  kit::addSprite(*ball, kit::spriteSpec("popcolor_ball", {}, 0.9f, 10, kit::Collider::Circle));
  auto* body = ball->add<pf::Rigidbody2D>();
  body->setMass(1);
  body->setAngularDrag(0.5f);
  ball->get<pf::Collider2D>()->setBounciness(0.35f);
  ball->get<pf::Collider2D>()->setFriction(0.4f);
  ball->add<DestroyPopColor>();
  game->ballPrefab = ball;

  pf::Object* blast = w.createTemplate("Blast");
  kit::addSprite(*blast, kit::spriteSpec("popcolor_burst", {}, 1.2f, 60));
  blast->add<PopColorBurst>()->pop = kit::clip("popcolor_pop");
  game->blastPrefab = blast;

  // The cannons hang from the top, inside the navigation buttons; a world canvas, so a ball
  // under a cannon still takes a tap.
  pf::Canvas* top = kit::worldCanvas(w, "CannonCanvas", {0, 0, 0}, {1778, 1000}, 5);
  game->leftCanon = cannon(top->object(), "Left", -390, -35, game->canonPos, game->ballLeftPos);
  game->rightCanon = cannon(top->object(), "Right", 390, -145, game->canonPos, game->ballRightPos);

  pf::Canvas* c = kit::canvas(w, "PopColorCanvas", 10);
  const auto& colours = ballColours();
  for (size_t i = 0; i < colours.size(); ++i) {
    const int index = static_cast<int>(i);
    const pf::Vec2 at{(static_cast<float>(i) - 4.5f) * 90.f, kButtonRow};
    pf::Button* b = kit::button(c->object(), "ColourButton" + std::to_string(i), "form_circle_mask", at, {80, 80},
                                [g, index] {
                                  if (g) g->ClickOnColorBtn(index);
                                });
    b->object().get<pf::Image>()->color = pf::Color(colours[i].colour);
    pf::Image* ring = kit::image(b->object(), "Ring", "form_circle_outline", {0, 0}, {86, 86});
    ring->raycastTarget = false;
    ring->color = {0.25f, 0.25f, 0.3f, 1};
    game->ballColor.push_back(colours[i].colour);
    game->colorSound.push_back(kit::clip(std::string("colour_") + colours[i].name));
  }

  shell::addInGameNavigation(w);
  kit::addButtonSounds(w);
}

}  // namespace colour
