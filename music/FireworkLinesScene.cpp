// Scene data of the firework lines: a night sky, the line template (bright shared materials,
// a launch sound, the trail and the burst), the spark at the release point, the burst pictures
// and bangs, the trail's hiss and the hint hand that shows a stroke.
#include "music/FireworkLines.h"
#include "music/MusicSceneKit.h"
#include "music/MusicScenes.h"
#include "platform/audio/source.h"
#include "platform/render/particles.h"
#include "shell/InGameNavigation.h"
#include "shell/SceneKit.h"

namespace music {

namespace {
using parts::look;

// A nonzero burst turns the endless stream into a one-shot: that many sparks at time 0, after
// which the object removes itself. With burst 0 the system loops at the given rate and stays until
// something else destroys it.
pf::ParticleSystem& sparks(pf::Object& o, float rate, int burst, float life) {
  auto* p = o.add<pf::ParticleSystem>();
  p->sprite = pf::sprites::load("fireworklines_spark");
  p->startLifetime = {life * 0.6f, life};
  // Lives vary from 60% of life up to life, so 0.45 gives sparks lasting 0.27 to 0.45 seconds.
  p->startSpeed = {0.3f, burst ? 3.f : 0.8f};
  p->startSize = burst ? pf::FloatRange{0.25f, 0.5f} : pf::FloatRange{0.12f, 0.3f};
  p->startColor = pf::ColorRange({1, 0.95f, 0.5f, 1}, {1, 0.6f, 0.9f, 1});
  p->shapeAngle = 180;
  p->rateOverTime = rate;
  p->fadeOut = true;
  // World space leaves sparks where they were born, so a moving emitter strings them out behind it
  // instead of dragging the cloud along.
  p->simulateInWorldSpace = true;
  p->setSortingOrder(20);
  if (burst) {
    p->looping = false;
    // All the sparks start at time 0 and live at most this long, so the system does not stop
    // before the last one has faded.
    p->duration = life;
    p->bursts = {{0, burst}};
    p->stopAction = pf::ParticleStopAction::Destroy;
  }
  return *p;
}

// The glow is a child so that FaceScreen can hold it towards the screen while the trail object
// itself turns along the line.
pf::Object* trailTemplate(pf::World& w) {
  pf::Object* t = w.createTemplate("Trail");
  sparks(*t, 90, 0, 0.45f);
  kit::WorldSprite glow = kit::worldSprite(w, "Glow", look("fireworklines_glow", {}, 0.45f, 25), &t->transform());
  glow.object->add<FaceScreen>();
  return t;
}

pf::Object* burstTemplate(pf::World& w) {
  pf::Object* t = w.createTemplate("Burst");
  // Picture 1 is only the starting sprite; lineTemplate loads all four burst pictures into the
  // line's script.
  kit::addSprite(*t, look("fireworklines_burst_1", {}, 1, 30));
  t->add<pf::AudioSource>();
  return t;
}

pf::Object* lineTemplate(pf::World& w) {
  pf::Object* t = w.createTemplate("Line");
  auto* r = t->add<pf::LineRenderer>();
  r->setPositionCount(2);
  r->startWidth = r->endWidth = 0.2f;
  // Below the 20 that sparks() sets, so the sparks draw over the line.
  r->setSortingOrder(10);
  t->add<pf::AudioSource>(kit::clip("fireworklines_launch"));
  auto* script = t->add<LineScript>();
  script->trail = trailTemplate(w);
  script->endSpritePrefab = burstTemplate(w);
  for (int i = 1; i <= 4; ++i) script->allEndImage.push_back(pf::sprites::load("fireworklines_burst_" + std::to_string(i)));
  return t;
}
}  // namespace

void buildFireworkLines(pf::World& w) {
  kit::mainCamera(w, {0.05f, 0.06f, 0.2f, 1});
  kit::eventSystem(w);
  kit::background(w, "fireworklines_sky");

  pf::Object* scene = w.create(shell::kFireworkLines);
  auto* m = scene->add<FireWorkSceneManager>();
  m->line = lineTemplate(w);
  pf::Object* blast = w.createTemplate("ReleaseSpark");
  // Rate 0 with a burst of 24 gives one puff whose copies destroy themselves, so whoever places
  // one has no cleanup to do.
  sparks(*blast, 0, 24, 0.6f);
  m->lastBlast = blast;
  for (int i = 0; i < 4; ++i) m->mat.push_back(pf::Material::create());
  m->lineColor = {{1, 0.3f, 0.35f, 1}, {1, 0.75f, 0.2f, 1}, {1, 0.95f, 0.3f, 1}, {0.4f, 1, 0.45f, 1},
                  {0.35f, 0.85f, 1, 1},  {0.75f, 0.5f, 1, 1},  {1, 0.5f, 0.85f, 1}};
  m->fireworkBlastClips = kit::clips({"fx_firework", "fireworklines_bang_low", "fireworklines_bang_high"});
  m->trailSound = kit::clip("fireworklines_trail");
  pf::Object* hand = w.createTemplate("HintHand");
  kit::addSprite(*hand, look("piano_hand", {-4, -1.5f, 0}, 0.7f, 60));
  m->hintHand = hand;

  shell::addInGameNavigation(w);
}

}  // namespace music
