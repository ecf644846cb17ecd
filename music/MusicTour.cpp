#include "music/MusicTour.h"

#include <memory>

#include "music/MusicScript.h"
#include "platform/core/engine.h"
#include "platform/core/world.h"
#include "shell/Constant.h"

namespace music {

namespace {
// The tour shoots a view a few seconds after opening it, longer than a note lives: this finger
// glides over the keys from `after` seconds on, so notes are in the air at the shot.
class TourGlide : public pf::Behaviour<TourGlide> {
 public:
  float after = 1.2f, seconds = 1.2f;

  void update() override {
    pf::Engine& e = pf::Engine::current();
    elapsed_ += e.clock().deltaTime();
    if (elapsed_ < after || done_) return;
    if (!finger_) {
      finger_ = std::make_shared<pf::test::PointerDriver>(e);
      from_ = script::keyCentre(e, "c4");
      to_ = script::keyCentre(e, "c5");
      finger_->pressWorld(from_);
      return;
    }
    float t = std::min(1.f, (elapsed_ - after) / seconds);
    finger_->moveToWorld(from_ + (to_ - from_) * t);
    if (t >= 1) done_ = true;
  }

 private:
  float elapsed_ = 0;
  bool done_ = false;
  std::shared_ptr<pf::test::PointerDriver> finger_;
  pf::Vec3 from_, to_;
};
}  // namespace

const std::vector<shell::TourView>& tourViews() {
  static const std::vector<shell::TourView> views{
      {Constant::PIANO, "NotesRising",
       [](pf::World& w) {
         pf::Engine& e = pf::Engine::current();
         e.stepSeconds(2);
         w.create("TourGlide")->add<TourGlide>();
       }},
  };
  return views;
}

}  // namespace music
