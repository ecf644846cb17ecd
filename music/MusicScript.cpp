#include "music/MusicScript.h"

#include <cmath>

#include "music/HotAirBallon.h"
#include "platform/core/world.h"

namespace music::script {

namespace {
const char* const kNotes[] = {"c4", "d4", "e4", "f4", "g4", "a4", "b4", "c5"};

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
  if (set < 0 || set >= static_cast<int>(std::size(kSets))) return;
  if (pf::Object* b = e.world().find(kSets[set])) finger.clickWorld(b->transform().position());
  e.stepSeconds(0.3);
}

namespace {
// Steps `seconds` and counts the burst objects that appear meanwhile.
int countBursts(pf::Engine& e, double seconds, std::vector<pf::Ref<pf::Object>>& seen) {
  int fresh = 0;
  for (double t = 0; t < seconds; t += e.clock().deltaTime() > 0 ? e.clock().deltaTime() : 1.0 / 60) {
    e.step();
    for (pf::Transform* o : e.world().findObjectsOfType<pf::Transform>()) {
      if (o->object().name != "Burst") continue;
      bool known = false;
      for (const auto& r : seen) known = known || r.get() == &o->object();
      if (!known) {
        seen.emplace_back(&o->object());
        ++fresh;
      }
    }
  }
  return fresh;
}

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
  for (int i = 0; i <= 16; ++i) {
    const float t = static_cast<float>(i) / 16.f;
    wave.push_back({-6 + 7 * t, -1.5f + std::sin(t * 6.3f), 0});
    rise.push_back({2 + 3 * t, -3 + 6 * t * t, 0});
  }
  stroke(e, finger, wave);
  int bursts = countBursts(e, 0.3, seen);
  stroke(e, finger, rise);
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
    finger.clickWorld(kSpots[static_cast<size_t>(taps) % std::size(kSpots)]);
    e.stepSeconds(0.2);
    if (!HotAirBallonManager::instance) return -1;
    // The tune ended when the count wrapped (a hill2 tap plays two notes at once).
    if (m->tapSoundCount < before) return taps;
  }
  return -1;
}

}  // namespace music::script
