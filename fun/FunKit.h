#pragma once
// Small helpers the fun games share: a clip on the sound service's effect sources, a random clip of
// a list, a collider switch, a hint hand shown tapping at a point.
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/random.h"
#include "platform/physics/physics2d.h"
#include "shell/Movers.h"
#include "shell/SoundManager.h"

namespace fun {

// Plays `clip` once, now; with `again` it may start while the same clip still sounds.
inline void sfx(const pf::AudioClipPtr& clip, bool again = false) {
  if (SoundManager::instance && clip) SoundManager::instance->PlaySfxSound(clip, false, again, 0);
}

// Plays a clip of `list` drawn uniformly; nothing for an empty list.
inline void sfxAny(const std::vector<pf::AudioClipPtr>& list) {
  if (list.empty()) return;
  sfx(list[static_cast<size_t>(pf::rnd::range(0, static_cast<int>(list.size())))]);
}

inline void setActive(const pf::Ref<pf::Object>& o, bool on) {
  if (o) o->setActive(on);
}

inline void setCollider(pf::Object& o, bool on) {
  if (auto* c = o.get<pf::Collider2D>()) c->setEnabled(on);
}

// Shows `hand` (a HandDrag hint) tapping at `at`: it moves from up right of the point onto it.
inline void showHintAt(pf::Object& hand, pf::Vec3 at) {
  pf::Vec3 to{at.x + 0.2f, at.y - 0.3f, hand.transform().position().z};
  pf::Vec3 from{to.x + 0.5f, to.y - 0.5f, to.z};
  hand.setActive(false);
  hand.transform().setPosition(from);
  if (auto* d = hand.get<HandDrag>()) {
    d->startPos = from;
    d->endPos = to;
  }
  hand.setActive(true);
}

}  // namespace fun
