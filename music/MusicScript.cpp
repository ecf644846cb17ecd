/*
 * Plays the music games through a scripted pointer: functions look objects up by name or type,
 * click or drag at their positions, and step the engine so the game can react. Small helpers (tap,
 * glide, stroke, wait for a bubble) are combined into full rounds for each game. Input and game
 * time advance only inside these calls, so the order of taps and steps is what sets the timing.
 * Many helpers pass over a missing object quietly, and several rounds ignore the result of a tap.
 */
#include "music/MusicScript.h"

#include <cmath>

#include "music/DanceParty.h"
#include "music/HotAirBallon.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace music::script {

namespace {
// Runs from low to high; glideOver takes the first and last entries as the ends of its drag, so
// the order matters.
const char* const kNotes[] = {"c4", "d4", "e4", "f4", "g4", "a4", "b4", "c5"};

// A missing object gives the zero vector, so a tap meant for it lands at the world origin instead
// of being skipped.
pf::Vec3 centreOf(pf::Engine& e, const std::string& name) {
  pf::Object* o = e.world().find(name);
  return o ? o->transform().position() : pf::Vec3{};
}

// The keys (bars) named `prefix` + note, C4 to C5: tapped one a quarter second, or glided over.
void tapEach(pf::Engine& e, pf::test::PointerDriver& finger, const std::string& prefix) {
  for (const char* note : kNotes) {
    finger.clickWorld(centreOf(e, prefix + note));
    e.stepSeconds(0.25);
  }
}

void glideOver(pf::Engine& e, pf::test::PointerDriver& finger, const std::string& prefix) {
  // Only the two end keys are looked up; those between are touched because they lie along the
  // drag.
  finger.dragWorld(centreOf(e, prefix + kNotes[0]), centreOf(e, prefix + kNotes[std::size(kNotes) - 1]), 30);
}
}  // namespace

pf::Vec3 keyCentre(pf::Engine& e, const std::string& note) { return centreOf(e, "Key_" + note); }
void scale(pf::Engine& e, pf::test::PointerDriver& finger) { tapEach(e, finger, "Key_"); }
void glide(pf::Engine& e, pf::test::PointerDriver& finger) { glideOver(e, finger, "Key_"); }

pf::Vec3 barCentre(pf::Engine& e, const std::string& note) { return centreOf(e, "Bar_" + note); }
void xyloScale(pf::Engine& e, pf::test::PointerDriver& finger) { tapEach(e, finger, "Bar_"); }
void xyloGlide(pf::Engine& e, pf::test::PointerDriver& finger) { glideOver(e, finger, "Bar_"); }

void chooseSoundSet(pf::Engine& e, pf::test::PointerDriver& finger, int set) {
  static const char* const kSets[] = {"Set_xylophone", "Set_glockenspiel", "Set_marimba"};
  // A set outside 0 to 2 returns at once with no time stepped, whereas a missing button still
  // costs the 0.3 s below.
  if (set < 0 || set >= static_cast<int>(std::size(kSets))) return;
  if (pf::Object* b = e.world().find(kSets[set])) finger.clickWorld(b->transform().position());
  e.stepSeconds(0.3);
}

namespace {
// Steps `seconds` and counts the burst objects that appear meanwhile.
int countBursts(pf::Engine& e, double seconds, std::vector<pf::Ref<pf::Object>>& seen) {
  int fresh = 0;
  // A clock that reports no delta counts as 1/60 s, so the loop still ends while game time stands
  // still. At that rate 0.3 s is about 18 steps.
  for (double t = 0; t < seconds; t += e.clock().deltaTime() > 0 ? e.clock().deltaTime() : 1.0 / 60) {
    e.step();
    for (pf::Transform* o : e.world().findObjectsOfType<pf::Transform>()) {
      if (o->object().name != "Burst") continue;
      bool known = false;
      // `seen` belongs to the caller and carries over between calls, so a burst that lives through
      // two windows is counted once.
      for (const auto& r : seen) known = known || r.get() == &o->object();
      if (!known) {
        seen.emplace_back(&o->object());
        ++fresh;
      }
    }
  }
  return fresh;
}

// Needs at least one point, as the first and last are read unchecked. Each point gets its own
// engine step, so the game sees the line grow frame by frame.
void stroke(pf::Engine& e, pf::test::PointerDriver& finger, const std::vector<pf::Vec3>& points) {
  finger.pressWorld(points.front());
  e.step();
  for (size_t i = 1; i < points.size(); ++i) {
    finger.moveToWorld(points[i]);
    e.step();
  }
  finger.releaseWorld(points.back());
  e.step();
}
}  // namespace

int fireworkLines(pf::Engine& e, pf::test::PointerDriver& finger) {
  std::vector<pf::Ref<pf::Object>> seen;
  std::vector<pf::Vec3> wave, rise;
  // Seventeen points, t from 0 to 1 with both ends included. The wave runs from x = -6 to 1; the
  // rise goes from (2, -3) to (5, 3), and t * t makes it start slowly: halfway along, y is still
  // -1.5.
  for (int i = 0; i <= 16; ++i) {
    const float t = static_cast<float>(i) / 16.f;
    wave.push_back({-6 + 7 * t, -1.5f + std::sin(t * 6.3f), 0});
    rise.push_back({2 + 3 * t, -3 + 6 * t * t, 0});
  }
  stroke(e, finger, wave);
  int bursts = countBursts(e, 0.3, seen);
  stroke(e, finger, rise);
  // Steps taken inside stroke() are not counted as they pass, so a burst born during the second
  // line is counted here only if it still exists.
  return bursts + countBursts(e, 2, seen);
}

int balloonTune(pf::Engine& e, pf::test::PointerDriver& finger) {
  // Ground, sky and hill height, left to right; clear of the balloon and the hint hand.
  static const pf::Vec3 kSpots[] = {{-6, -3.4f, 0}, {-1, 3, 0}, {1.5f, -2.2f, 0}, {6, 2.5f, 0},
                                    {5.5f, -3.6f, 0}, {-6.5f, 1.5f, 0}, {0, -3.8f, 0}, {2.5f, 4, 0}};
  HotAirBallonManager* m = HotAirBallonManager::instance.get();
  if (!m) return -1;
  for (int taps = 1; taps <= 200; ++taps) {
    const int before = m->tapSoundCount;
    // `taps` starts at 1, so the first tap uses the second spot, and the first spot comes round on
    // tap 8.
    finger.clickWorld(kSpots[static_cast<size_t>(taps) % std::size(kSpots)]);
    e.stepSeconds(0.2);
    // Stepping may have ended the manager, so the instance is checked again before `m` is read.
    if (!HotAirBallonManager::instance) return -1;
    // The tune ended when the count wrapped (a hill2 tap plays two notes at once).
    if (m->tapSoundCount < before) return taps;
  }
  return -1;
}

namespace {
// One component serves both parts and outfits, and its id tells them apart: 6 is still a part, 7
// is an outfit.
bool isKind(const pf::Object& o, Bubble kind) {
  if (const auto* b = o.get<DanceMusicalBubbalObject>())
    return (kind == Bubble::Part && b->id <= 6) || (kind == Bubble::Outfit && b->id > 6);
  if (o.get<DanceMusicalAnimationPlay>()) return kind == Bubble::Dance;
  if (o.get<DanceMusicalFrog>()) return kind == Bubble::Frog;
  return false;
}
}  // namespace

pf::Object* danceBubbleOnScreen(pf::Engine& e, Bubble kind) {
  for (pf::Object* o : e.world().objectsInOrder()) {
    if (o->isTemplate() || !o->activeInHierarchy() || !isKind(*o, kind)) continue;
    const pf::Vec3 p = o->transform().position();
    // The first match in object order wins, not the nearest. A bubble at (0, 3) is passed over
    // because it is above the upper bound.
    if (p.y > -3.2f && p.y < 2.6f && std::fabs(p.x) < 6.5f) return o;
  }
  return nullptr;
}

bool tapDanceBubble(pf::Engine& e, pf::test::PointerDriver& finger, Bubble kind, double maxSeconds) {
  // Looks before it waits, so a bubble already in view is tapped at once, and a limit of 0 still
  // gets one look. No step follows the tap; the caller must step for the game to react.
  for (double waited = 0; waited <= maxSeconds; waited += 0.1) {
    if (pf::Object* b = danceBubbleOnScreen(e, kind)) {
      finger.clickWorld(b->transform().position());
      return true;
    }
    e.stepSeconds(0.1);
  }
  return false;
}

int danceParty(pf::Engine& e, pf::test::PointerDriver& finger, int passes) {
  const DanceMusicalSceneManager* m = DanceMusicalSceneManager::instance.get();
  if (!m) return 0;
  // The time allowed is passes times objects per pass times seconds per object: 2 passes of 10
  // objects at 1.5 s give 30 s.
  const double until = e.clock().time() + passes * m->allObjects * m->bubbleSpawnSpeed;
  const Bubble kinds[] = {Bubble::Part, Bubble::Dance, Bubble::Outfit, Bubble::Frog};
  int taps = 0;
  for (size_t k = 0; e.clock().time() < until; ++k) {
    const double left = until - e.clock().time();
    // The wait for one kind is capped at 8 s, or at the time left if that is shorter, so a kind
    // that stays away cannot use up the whole run. The next turn moves on to the next kind whether
    // or not a tap was made.
    if (tapDanceBubble(e, finger, kinds[k % std::size(kinds)], left < 8 ? left : 8)) ++taps;
    e.stepSeconds(0.3);
  }
  return taps;
}

bool tapObject(pf::Engine& e, pf::test::PointerDriver& finger, const std::string& name) {
  pf::Object* o = e.world().find(name);
  if (!o || !o->activeInHierarchy()) return false;
  if (auto* rt = o->get<pf::RectTransform>()) {
    pf::Canvas* canvas = nullptr;
    // The search starts at the object itself and climbs to the nearest canvas, then takes that
    // canvas's root, whose layout is brought up to date before the corners are read.
    for (pf::Transform* t = &o->transform(); t && !canvas; t = t->parent())
      if (auto* c = t->object().get<pf::Canvas>()) canvas = &c->rootCanvas();
    if (canvas) canvas->layout();
    pf::Vec3 c[4];
    rt->worldCorners(c);
    // Corners 0 and 2 are opposite each other, so their mean is the centre of the rectangle.
    const pf::Vec3 mid = (c[0] + c[2]) * 0.5f;
    pf::Camera* cam = canvas ? canvas->eventCamera() : nullptr;
    // Without an event camera the corners already serve as screen coordinates and need no
    // projection.
    const pf::Vec3 s = cam ? cam->worldToScreenPoint(mid) : mid;
    finger.click({s.x, s.y});
    return true;
  }
  finger.clickWorld(o->transform().position());
  return true;
}

namespace {
const char* const kBand[] = {"Guitar", "Drum", "Saxophone", "Mic"};
}

void openStage(pf::Engine& e, pf::test::PointerDriver& finger) {
  tapObject(e, finger, "PullCord");
  e.stepSeconds(4);
}

void tapBand(pf::Engine& e, pf::test::PointerDriver& finger) {
  for (const char* member : kBand) {
    tapObject(e, finger, member);
    e.stepSeconds(0.6);
  }
}

void musicParty(pf::Engine& e, pf::test::PointerDriver& finger) {
  for (const char* button : {"", "MoodButton", "CharacterButton"}) {
    if (*button) {
      tapObject(e, finger, button);
      e.stepSeconds(0.6);
    }
    // A tap toggles a player, so the second pass stops what the first one started and the next
    // round begins with a quiet band.
    tapBand(e, finger);
    e.stepSeconds(1.5);
    tapBand(e, finger);
  }
}

void giveInstrument(pf::Engine& e, pf::test::PointerDriver& finger, int id) {
  pf::Object* instrument = e.world().find("Instrument" + std::to_string(id));
  pf::Object* pig = e.world().find("Pig");
  if (!instrument || !pig) return;
  finger.dragWorld(instrument->transform().position(), pig->transform().position(), 30);
  e.stepSeconds(0.5);
}

void panRoom(pf::Engine& e, pf::test::PointerDriver& finger, float dx) {
  // Over the wall at mid height, where nothing stands.
  const pf::Vec3 cam = e.world().find("Main Camera") ? e.world().find("Main Camera")->transform().position() : pf::Vec3{};
  // The finger starts 3 units to the side it will move away from, which keeps the drag centred:
  // with the camera at x = 0 and dx = 6 it goes from 3 to -3.
  const float from = dx > 0 ? 3.f : -3.f;
  finger.dragWorld({cam.x + from, 3.2f, 0}, {cam.x + from - dx, 3.2f, 0}, 40);
  e.stepSeconds(1);
}

void tapPig(pf::Engine& e, pf::test::PointerDriver& finger) {
  tapObject(e, finger, "Pig");
  e.stepSeconds(0.5);
}

void musicRoom(pf::Engine& e, pf::test::PointerDriver& finger) {
  giveInstrument(e, finger, 3);
  e.stepSeconds(1.5);
  panRoom(e, finger, 6);
  panRoom(e, finger, -6);
  tapPig(e, finger);
  giveInstrument(e, finger, 2);
  e.stepSeconds(1.5);
}

void pressKey(pf::Engine& e, pf::test::PointerDriver& finger, int i) { tapObject(e, finger, "Key" + std::to_string(i)); }

void nextBoard(pf::Engine& e, pf::test::PointerDriver& finger) {
  tapObject(e, finger, "NextButton");
  // 2.1 s for the slide plus 0.3 s for each of ten key pictures, 5.1 s in all. Pressing keys
  // sooner would catch the board before it is ready.
  e.stepSeconds(2.1 + 10 * 0.3);
}

void soundCorner(pf::Engine& e, pf::test::PointerDriver& finger) {
  // The fifth press of the next button closes the circle, so the round ends on the board it began
  // with.
  for (int board = 0; board < 5; ++board) {
    if (board < 2) {
      for (int i = 0; i < 10; ++i) {
        pressKey(e, finger, i);
        e.stepSeconds(0.4);
      }
      // The last car home.
      e.stepSeconds(4);
    }
    nextBoard(e, finger);
  }
}

}  // namespace music::script
