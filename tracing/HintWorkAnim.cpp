/*
 * Loops a hint hand along a list of points: each pass is one linear tween, and its end handler
 * puts the hand back on the first point and starts the next pass. A starting stroke fills the
 * hand's path with its own dots and restarts the loop.
 */
#include "tracing/HintWorkAnim.h"

#include "platform/anim/tween.h"
#include "platform/core/engine.h"

namespace {

// One pass along `path`, then `again` at its end (from the first point).
template <class C>
void passAlong(C& self, const std::vector<pf::Vec3>& path, float perPoint) {
  if (path.empty()) return;
  pf::Ref<C> ref = &self;
  pf::tween::path(self.transform(), path, perPoint * static_cast<float>(path.size()))
      .setEase(pf::Ease::Linear)
      .onComplete([ref] {
        // The hand may be destroyed, or its path emptied, while the tween runs.
        if (!ref || ref->path.empty()) return;
        ref->transform().setPosition(ref->path.front());
        ref->DoPathAnim();
      });
}

}  // namespace

void HintWorkAnim::DoPathAnim() { passAlong(*this, path, 0.2f); }

void MyHandHints::DoPathAnim() { passAlong(*this, path, 0.2f); }

void SetHintAnimPath::start() {
  pf::Transform* holder = transform().parent();
  pf::Transform* root = holder ? holder->parent() : nullptr;
  if (!root || root->childCount() < 2) return;
  hintWorkAnim = root->child(1)->object().get<HintWorkAnim>();
  if (!hintWorkAnim) return;
  hintWorkAnim->path.clear();
  for (pf::Transform* dot : transform().children()) hintWorkAnim->path.push_back(dot->position());
  // Without this the old tween would go on moving the hand, and its end handler would start a
  // second loop.
  pf::tween::kill(hintWorkAnim->object());
  if (!hintWorkAnim->path.empty()) hintWorkAnim->transform().setPosition(hintWorkAnim->path.front());
  hintWorkAnim->DoPathAnim();
}

void Popit::onMouseDown() { pf::log::debug("Popit down..."); }
