/*
 * Supplies the music scenes' tour views, each made of a scene name, a view name and a function
 * that brings the scene into the state to be shown. Some setups step the engine themselves and
 * play script functions to the end before returning. Others leave a TourStroke object in the
 * world, which draws its points later from its own update, so that short-lived effects are still
 * there when the picture is taken.
 */
#include "music/MusicTour.h"

#include <cmath>
#include <memory>

#include "music/MusicScript.h"
#include "music/SoundCorner.h"
#include "platform/core/engine.h"
#include "platform/core/world.h"
#include "shell/Constant.h"
#include "shell/InGameNavigation.h"

namespace music {

namespace {
// The tour shoots a view a few seconds after opening it, longer than notes and trails live:
// this finger draws its stroke, one point a frame, from `after` seconds on, so the shot catches
// what the stroke makes.
class TourStroke : public pf::Behaviour<TourStroke> {
 public:
  float after = 1.2f;
  std::vector<pf::Vec3> points;
  bool lift = true;  // false: the finger stays down at the last point

  void update() override {
    pf::Engine& e = pf::Engine::current();
    elapsed_ += e.clock().deltaTime();
    // `next_` counts one past the last point: values below the size press or move, and the size
    // itself is the turn for lifting. After that nothing more is sent. With a single point, the
    // press comes in one frame and the lift in the next.
    if (elapsed_ < after || next_ > points.size() || points.empty()) return;
    // Made when the stroke begins and then kept, so the same driver presses, moves and releases.
    if (!finger_) finger_ = std::make_shared<pf::test::PointerDriver>(e);
    if (next_ == 0)
      finger_->pressWorld(points[0]);
    else if (next_ < points.size())
      finger_->moveToWorld(points[next_]);
    else if (lift)
      finger_->releaseWorld(points.back());
    // Advances even when `lift` is false, which ends the stroke with the finger still held down.
    ++next_;
  }

 private:
  float elapsed_ = 0;
  size_t next_ = 0;
  std::shared_ptr<pf::test::PointerDriver> finger_;
};

std::vector<pf::Vec3> line(pf::Vec3 from, pf::Vec3 to, int n) {
  std::vector<pf::Vec3> out;
  // Needs n of at least 2, because it divides by n - 1. Both ends are included, so 72 points make
  // 71 equal steps.
  for (int i = 0; i < n; ++i) out.push_back(from + (to - from) * (static_cast<float>(i) / static_cast<float>(n - 1)));
  return out;
}

// A rising curve of `n` points, one a frame.
std::vector<pf::Vec3> arc(pf::Vec3 from, float width, float height, int n) {
  std::vector<pf::Vec3> out;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n - 1);
    // The sine of 1.6 is almost 1, so the curve flattens out near its full height: from (-6, -3)
    // with width 11 and height 6 it ends close to (5, 3). Like line(), it needs at least two
    // points.
    out.push_back({from.x + width * t, from.y + height * std::sin(t * 1.6f), 0});
  }
  return out;
}

void stroke(pf::World& w, std::vector<pf::Vec3> points, float after, bool lift = true) {
  auto* s = w.create("TourStroke")->add<TourStroke>();
  // The component is filled in after it has been added; until then its empty point list makes
  // update() do nothing.
  s->points = std::move(points);
  s->after = after;
  s->lift = lift;
}

// Ten taps at 0.15 s each move the game on by 1.5 s before the view's setup returns.
void balloonTaps(pf::Engine& e) {
  pf::test::PointerDriver finger(e);
  const pf::Vec3 spots[] = {{-6, -3.5f, 0}, {-5, 3, 0}, {-1, -3.8f, 0}, {1, 2.2f, 0}, {4.5f, -2.6f, 0},
                            {6, 3.4f, 0},   {-2, 1, 0}, {2, -3.3f, 0},  {-7, -2.4f, 0}, {5.5f, 0.8f, 0}};
  for (const auto& p : spots) {
    finger.clickWorld(p);
    e.stepSeconds(0.15);
  }
}

// Next until the sound corner shows the board named `part`.
void cornerBoard(pf::Engine& e, pf::test::PointerDriver& finger, const std::string& part) {
  e.stepSeconds(1.5);
  // Five looks are enough to see each of the five boards once. The instance is fetched again on
  // each turn because nextBoard steps the engine. The search also gives up quietly when there is
  // no manager or no selected level, so the caller cannot tell whether the board was found.
  for (int i = 0; i < 5; ++i) {
    const SceneManagerSoundPortion* m = SceneManagerSoundPortion::instance.get();
    if (!m || !m->selectedLevel || m->selectedLevel->name.find(part) != std::string::npos) return;
    script::nextBoard(e, finger);
  }
}
}  // namespace

const std::vector<shell::TourView>& tourViews() {
  // Built on the first call and kept from then on, so the returned reference stays valid.
  static const std::vector<shell::TourView> views{
      {Constant::PIANO, "NotesRising",
       [](pf::World& w) {
         pf::Engine& e = pf::Engine::current();
         e.stepSeconds(2);
         // One point a frame for 72 frames, begun after 1.2 s, with the finger left down on the
         // last key.
         stroke(w, line(script::keyCentre(e, "c4"), script::keyCentre(e, "c5"), 72), 1.2f, false);
       }},
      {Constant::HOTAIRBALLON, "DayCreatures",
       [](pf::World&) {
         pf::Engine& e = pf::Engine::current();
         e.stepSeconds(4);
         balloonTaps(e);
       }},
      {Constant::HOTAIRBALLON, "Night",
       [](pf::World&) {
         pf::Engine& e = pf::Engine::current();
         // The taps are the same as in the day view; only the wait differs, 11 s here against 4 s
         // there.
         e.stepSeconds(11);
         balloonTaps(e);
       }},
      {shell::kFireworkLines, "Trail", [](pf::World& w) { stroke(w, arc({-6, -3, 0}, 11, 6, 90), 1.0f); }},
      {shell::kFireworkLines, "Burst", [](pf::World& w) { stroke(w, arc({-3, -2.5f, 0}, 5, 4, 20), 1.5f); }},
      {shell::kXylophone, "Labels",
       [](pf::World& w) {
         pf::Engine& e = pf::Engine::current();
         stroke(w, line(script::barCentre(e, "c4"), script::barCentre(e, "c5"), 60), 1.6f, false);
       }},
      {shell::kDanceParty, "FoxInOutfit",
       [](pf::World&) {
         pf::Engine& e = pf::Engine::current();
         pf::test::PointerDriver finger(e);
         e.stepSeconds(3);
         // The outfit is tapped before the part, and each call may wait up to 30 s for its bubble.
         script::tapDanceBubble(e, finger, script::Bubble::Outfit, 30);
         script::tapDanceBubble(e, finger, script::Bubble::Part, 30);
       }},
      {Constant::MUSICPARTY, "OpenStage",
       [](pf::World&) {
         pf::Engine& e = pf::Engine::current();
         pf::test::PointerDriver finger(e);
         script::openStage(e, finger);
       }},
      {Constant::MUSICPARTY, "BandPlaying",
       [](pf::World&) {
         pf::Engine& e = pf::Engine::current();
         pf::test::PointerDriver finger(e);
         script::openStage(e, finger);
         script::tapBand(e, finger);
       }},
      {Constant::MUSICROOM, "PigPlaying",
       [](pf::World&) {
         pf::Engine& e = pf::Engine::current();
         pf::test::PointerDriver finger(e);
         e.stepSeconds(3);
         script::giveInstrument(e, finger, 3);
       }},
      {shell::kSoundCorner, "HouseKeyLit",
       [](pf::World& w) {
         pf::Engine& e = pf::Engine::current();
         pf::test::PointerDriver finger(e);
         cornerBoard(e, finger, "house");
         // Pressed just before the shot, while its highlight shows.
         if (pf::Object* key = w.find("Key7")) stroke(w, {key->transform().position()}, 2.9f, false);
       }},
      {shell::kSoundCorner, "CarBoard",
       [](pf::World&) {
         pf::Engine& e = pf::Engine::current();
         pf::test::PointerDriver finger(e);
         cornerBoard(e, finger, "car");
         e.stepSeconds(0.5);
         script::pressKey(e, finger, 0);
         script::pressKey(e, finger, 3);
         // Long enough for the game to react to both presses, but short enough to leave them in
         // progress.
         e.stepSeconds(0.3);
       }},
  };
  return views;
}

}  // namespace music
