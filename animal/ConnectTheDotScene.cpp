// Scene data of star connect-the-dot: eight dot-to-dot animals (stars along each outline, the
// last one back on the first, dotted and solid lines between them, black dots, the coloured
// animal and the pencil), off-screen right; their names and voices, the clips and the sparkle.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "animal/AnimalKit.h"
#include "animal/AnimalScenes.h"
#include "animal/ConnectTheDot.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"
#include "shell/Characters.h"
#include "shell/InGameNavigation.h"
#include "shell/SceneKit.h"

namespace animal {

namespace {

// A 256 px animal at this scale is 6.7 units tall; the picture stands a little above the middle.
constexpr float kAnimalScale = 2.6f;
constexpr pf::Vec3 kPictureStart{20, 0.2f, 0};
constexpr float kStarScale = 0.5f, kDotSize = 0.28f, kDashDot = 0.12f, kDashStep = 0.3f, kLineWidth = 0.12f;
constexpr int kLineOrder = 5, kSolidOrder = 6, kDotOrder = 7, kStarOrder = 10, kAnimalOrder = 20, kPencilOrder = 30;

struct Outline {
  const char* kind;
  std::vector<pf::Vec2> points;  // around the picture at scale 1, before the mirror
};

// Points along each emoji's outline (100 px a unit, centred), in joining order.
const std::vector<Outline>& outlines() {
  static const std::vector<Outline> all{
      {"fish", {{0.80f, 0.20f}, {1.12f, -0.20f}, {0.80f, -0.60f}, {0.48f, -1.12f}, {-0.27f, -1.11f},
                {-0.85f, -0.76f}, {-1.11f, -0.20f}, {-0.83f, 0.38f}, {-0.26f, 0.71f}, {0.49f, 0.72f}}},
      {"whale", {{0.00f, 0.46f}, {0.21f, 0.81f}, {0.67f, 0.82f}, {1.04f, -0.12f}, {0.87f, -1.04f},
                 {-0.23f, -1.12f}, {-0.85f, -0.82f}, {-1.11f, 0.14f}, {-0.75f, 0.56f}, {-0.52f, 1.12f}}},
      {"elephant", {{0.73f, 0.66f}, {1.12f, -0.06f}, {1.10f, -1.00f}, {0.38f, -0.62f}, {0.05f, -1.04f},
                    {-0.61f, -1.04f}, {-0.71f, -0.72f}, {-1.12f, -0.22f}, {-1.01f, 0.67f}, {-0.13f, 0.80f}}},
      {"duck", {{-0.08f, 0.12f}, {0.70f, 0.12f}, {1.12f, -0.22f}, {0.79f, -0.92f}, {0.04f, -1.12f},
                {-0.75f, -1.01f}, {-1.02f, -0.33f}, {-0.82f, 0.34f}, {-0.83f, 0.87f}, {-0.14f, 0.97f}}},
      {"snail", {{0.07f, 0.88f}, {0.82f, 0.60f}, {1.12f, -0.13f}, {1.10f, -0.86f}, {0.46f, -1.12f},
                 {-0.40f, -1.12f}, {-1.09f, -0.79f}, {-1.12f, 0.07f}, {-1.04f, 0.88f}, {-0.52f, 1.01f}}},
      {"owl", {{0.82f, 0.79f}, {0.87f, 0.08f}, {0.70f, -0.61f}, {0.34f, -1.12f}, {-0.45f, -1.11f},
               {-0.75f, -0.53f}, {-0.84f, 0.17f}, {-0.77f, 0.88f}, {-0.31f, 1.11f}, {0.43f, 1.12f}}},
      {"penguin", {{0.66f, 0.53f}, {1.00f, -0.11f}, {0.77f, -0.52f}, {0.61f, -1.12f}, {-0.21f, -1.12f},
                   {-0.72f, -0.86f}, {-1.11f, -0.48f}, {-0.80f, 0.19f}, {-0.51f, 0.84f}, {0.17f, 1.07f}}},
      {"pig", {{-0.01f, 0.48f}, {0.82f, 0.38f}, {1.12f, -0.21f}, {0.96f, -1.02f}, {0.50f, -1.01f},
               {0.15f, -1.01f}, {-0.21f, -1.01f}, {-0.64f, -0.64f}, {-1.12f, -0.07f}, {-0.84f, 0.51f}}},
  };
  return all;
}

// The voices: the sound service's own where it has one.
std::string voiceOf(const std::string& kind) {
  if (kind == "fish" || kind == "elephant" || kind == "owl") return kind;
  return "dot_voice_" + kind;
}

pf::Object* sprite(pf::World& w, const std::string& name, pf::Object& parent, const std::string& picture,
                   pf::Vec3 pos, float scale, int order, pf::Color tint = pf::Color::white()) {
  kit::WorldSprite s = kit::worldSprite(w, name, kit::spriteSpec(picture, pos, scale, order), &parent.transform());
  s.renderer->color = tint;
  return s.object;
}

// A line from a to b: a row of dots, or one solid bar.
pf::Object* line(pf::World& w, const std::string& name, pf::Object& parent, pf::Vec3 a, pf::Vec3 b, bool dotted) {
  pf::Object* o = w.create(name, &parent.transform());
  const pf::Vec3 d = b - a;
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  if (dotted) {
    const int n = std::max(1, static_cast<int>(len / kDashStep));
    for (int i = 1; i < n; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(n);
      sprite(w, "Dot", *o, "form_circle_mask", a + d * t, kDashDot / 2.56f, kLineOrder);
    }
  } else {
    o->transform().setLocalPosition(a + d * 0.5f);
    o->transform().setLocalEulerAngles({0, 0, std::atan2(d.y, d.x) * 180 / 3.14159265f});
    pf::Object* bar = sprite(w, "Bar", *o, "form_square_mask", {}, 1, kSolidOrder);
    bar->transform().setLocalScale({(len + kLineWidth) / 2.56f, kLineWidth / 2.56f, 1});
  }
  o->setActive(false);
  return o;
}

pf::Object* picture(pf::World& w, const Outline& outline) {
  const std::string kind = outline.kind;
  pf::Object* root = w.createTemplate("Picture_" + kind);
  root->transform().setPosition(kPictureStart);
  auto* pic = root->add<connectTheDotAnimal>();

  // Stars go round the outline and back to the first point; the animal faces the way it walks.
  std::vector<pf::Vec3> at;
  for (const pf::Vec2& p : outline.points) at.push_back({-p.x * kAnimalScale, p.y * kAnimalScale, 0});
  at.push_back(at.front());
  const int n = static_cast<int>(at.size());

  pf::Object* animal = w.create("Animal", &root->transform());
  kit::WorldSprite body = kit::worldSprite(
      w, kit::kCharacterBody, kit::spriteSpec("animal_" + kind, {}, kAnimalScale, kAnimalOrder), &animal->transform());
  body.renderer->flipX = true;
  body.renderer->setEnabled(false);
  pf::Animator& anim = kit::animateCharacter(
      *animal, {{"alive", kit::Move::Wiggle, "walk"}, {"walk", kit::Move::WalkBounce}}, 2.56f * kAnimalScale);
  anim.setEnabled(false);
  animal->setActive(false);
  pic->animal = animal;

  pf::Object* solid = w.create("WhiteLines", &root->transform());
  pic->whitelineparent = solid;
  pf::Object* dotted = w.create("DottedLines", &root->transform());
  for (int k = 0; k < n; ++k) {
    const std::string id = std::to_string(k);
    // Line k leads to star k; the first star has none.
    pic->dotline.push_back(k == 0 ? nullptr : line(w, "Dotted" + id, *dotted, at[k - 1], at[k], true));
    pic->whiteline.push_back(k == 0 ? nullptr : line(w, "White" + id, *solid, at[k - 1], at[k], false));
    pic->blackdot.push_back(k == 0 ? nullptr
                                   : sprite(w, "BlackDot" + id, *root, "form_circle_mask", at[k], kDotSize / 2.56f,
                                            kDotOrder, {0.08f, 0.08f, 0.12f, 1}));
  }
  for (int k = 0; k < n; ++k) {
    kit::WorldSprite s = kit::worldSprite(
        w, "Star" + std::to_string(k),
        kit::spriteSpec("dot_star", at[static_cast<size_t>(k)], kStarScale, kStarOrder, kit::Collider::Circle),
        &root->transform());
    s.object->add<StarConnectTheDot>()->starId = k;
    if (k == 0) {
      // Not tappable while the picture slides in.
      s.collider->setEnabled(false);
      pic->star1 = s.object;
    } else {
      s.object->setActive(false);
    }
    pic->stars.push_back(s.object);
  }

  pf::Object* pencil = w.create("Pencil", &root->transform());
  pencil->transform().setLocalPosition(at.front() + pf::Vec3{1.2f, -1.4f, 0});
  // The tip is the pencil's point.
  sprite(w, "Look", *pencil, "dot_pencil", {0.62f, 0.62f, 0}, 0.7f, kPencilOrder);
  pic->pencil = pencil;
  return root;
}


}  // namespace

void buildConnectTheDot(pf::World& w) {
  kit::mainCamera(w, {0.45f, 0.65f, 0.9f, 1});
  kit::eventSystem(w);
  kit::background(w, "dot_board");

  pf::Object* game = w.create("ConnectTheDotManager");
  auto* m = game->add<ConnectTheDotManager>();
  for (const Outline& o : outlines()) {
    m->animalprefab.push_back(picture(w, o));
    m->animalnamesound.push_back(kit::clip(std::string("dot_name_") + o.kind));
    m->animalvoice.push_back(kit::clip(voiceOf(o.kind)));
  }
  m->startVoiceSound = kit::clip("dot_start");
  m->animalMoveSound = kit::clip("dot_slide");
  m->pencilMoveSound = kit::clip("dot_pencil_move");
  m->pencilendSound = kit::clip("dot_pencil_end");
  m->completeSound = kit::clips({"fx_cheer", "cheer_great_job", "cheer_well_done"});
  m->matchParticalEffect = sparkleTemplate(w, "DotSparkle", {40, 1.5f, 5, 1.2f, 400});

  shell::addInGameNavigation(w);
}

}  // namespace animal
