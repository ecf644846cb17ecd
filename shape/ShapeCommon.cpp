/*
 * Small helpers for the shape scenes: child lookup, sorting shifts, a point query for colliders,
 * and sound calls that do nothing without a clip.
 */
#include "shape/ShapeCommon.h"

#include "platform/audio/source.h"
#include "platform/input/input.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

#include <cmath>
#include "shell/SoundManager.h"
#include "shell/Utilities.h"

namespace shape {

pf::Object* childObject(const pf::Object& o, int i) {
  if (i < 0 || i >= o.transform().childCount()) return nullptr;
  return &o.transform().child(i)->object();
}

// A negative value undoes a shift, but with activeOnly just for the renderers active both times.
void addSortingOrder(const pf::Object& o, int value, bool activeOnly) {
  for (pf::SpriteRenderer* r : PellowinNameSpace::PellowinExtension::ReturnSpriteRenderOfAllChildren(o.transform())) {
    if (activeOnly && !r->object().activeInHierarchy()) continue;
    r->setSortingOrder(r->sortingOrder() + value);
  }
}

std::vector<pf::Collider2D*> collidersAt(pf::Vec3 p) {
  std::vector<pf::Collider2D*> out;
  // A ray of zero length reports the colliders that cover the point itself; z plays no part.
  for (const auto& hit : pf::Physics2D::raycastAll({p.x, p.y}, {0, 0}, 0))
    if (hit.collider) out.push_back(hit.collider);
  return out;
}

void sfx(const pf::AudioClipPtr& clip) {
  if (SoundManager::instance && clip) SoundManager::instance->PlaySfxSound(clip, false, false, 0);
}

void playOn(pf::AudioSource* source, const pf::AudioClipPtr& clip) {
  if (!source || !clip) return;
  // Replaces the clip the source held before.
  source->setClip(clip);
  source->play();
}

}  // namespace shape
