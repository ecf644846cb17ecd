/*
 * Drives a held pointer over the current item's dots and bubbles, stepping frames between moves so
 * the game can react. Targets are read from the item's children, so an item must already be on
 * screen. traceDots keeps one press across all strokes, while popRound presses anew for each part.
 */
#include "tracing/TracingScript.h"

#include "tracing/PaintManagerAlphabetAndNumber.h"

namespace tracing::script {

namespace {
pf::Vec3 at(const pf::Object& o) { return o.transform().position(); }
}  // namespace

std::vector<pf::Object*> childrenOf(pf::Object& o) {
  std::vector<pf::Object*> out;
  for (pf::Transform* t : o.transform().children()) out.push_back(&t->object());
  return out;
}

pf::Object& item() { return *SceneManagerAlphabetAndNumberTracing::instence->latterInstantiated; }
std::vector<pf::Object*> strokes() { return childrenOf(item().transform().child(3)->object()); }
std::vector<pf::Object*> parts() { return childrenOf(item().transform().child(4)->object()); }

std::vector<CircleTap*> dots(int stroke) {
  std::vector<CircleTap*> out;
  for (pf::Object* d : childrenOf(*strokes()[static_cast<size_t>(stroke)])) out.push_back(d->get<CircleTap>());
  return out;
}

// The limit counts across strokes: with maxDots 3 and a first stroke of two dots, the finger lifts
// after the second stroke's first dot.
void traceDots(pf::Engine& e, pf::test::PointerDriver& finger, int maxDots) {
  auto s = strokes();
  int done = 0;
  for (size_t i = 0; i < s.size() && (maxDots < 0 || done < maxDots); ++i) {
    e.stepFrames(2);  // the stroke's dots start
    for (CircleTap* d : dots(static_cast<int>(i))) {
      if (maxDots >= 0 && done >= maxDots) break;
      if (!finger.held())
        finger.pressWorld(at(d->object()));
      else
        finger.moveToWorld(at(d->object()));
      e.stepFrames(2);
      ++done;
    }
  }
  finger.release();
  e.stepFrames(2);
}

void popPart(pf::Engine& e, pf::test::PointerDriver& finger, pf::Object& part) {
  auto bubbles = childrenOf(part);
  // Needs a part with at least one bubble.
  finger.pressWorld(at(*bubbles[0]));
  e.stepFrames(1);
  for (size_t k = 1; k < bubbles.size(); ++k) {
    e.stepFrames(4);  // 0.05 s until the next bubble takes the finger
    finger.moveToWorld(at(*bubbles[k]));
    e.stepFrames(1);
  }
  // The last bubble gets the same wait before the finger lifts.
  e.stepFrames(4);
  finger.release();
  e.stepFrames(1);
}

void popRound(pf::Engine& e, pf::test::PointerDriver& finger) {
  for (pf::Object* p : parts()) popPart(e, finger, *p);
}

}  // namespace tracing::script
