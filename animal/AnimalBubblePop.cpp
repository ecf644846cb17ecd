/*
 * Runs a game in which popped head bubbles fill animal outlines. The manager deals animals onto
 * places at start and keeps sending up heads of those still unfinished. A popped bubble raises its
 * id through the manager's event; the outline with that id reveals or fills itself, and once full
 * it destroys itself and calls Finished, which shows the animal and stops its heads. When the
 * count reaches eight, isActive lets the finished animals react to taps. The id ties bubble,
 * outline and animal together.
 */
#include "animal/AnimalBubblePop.h"

#include <algorithm>
#include <utility>

#include "animal/Shuffle.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/render/renderer.h"
#include "shell/FirebaseManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SceneKit.h"
#include "shell/SoundManager.h"

namespace {

constexpr int kAnimalTrack = 5;
constexpr int kAnimals = 8;
constexpr float kRiseSeconds = 5, kHeadEvery = 0.7f, kFullMask = 1.6f, kGrowSeconds = 1;
constexpr float kRunTo = 20, kRunSeconds = 2;

void sfx(const pf::AudioClipPtr& clip) {
  if (SoundManager::instance && clip) SoundManager::instance->PlaySfxSound(clip, false, false, 0);
}

// Gives -1 for a missing head or one without a tap component; scene ids start at 0, so -1 matches
// no animal.
int idOf(const pf::Ref<pf::Object>& head) {
  auto* t = head ? head->get<AnimalBubblePopTap>() : nullptr;
  return t ? t->id : -1;
}

}  // namespace

// ---- the controller ------------------------------------------------------------------------

void AnimalBubblePopManager::awake() { instance = this; }

void AnimalBubblePopManager::onDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void AnimalBubblePopManager::start() {
  if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(kAnimalTrack);
  // Shuffle has to come first: it fills the lists that CreateHead and ActiveBodyShadow read, and
  // CreateHead ends at once on an empty emptyHead.
  Shuffle();
  startRoutine(CreateHead());
  ActiveBodyShadow();
  if (FirebaseManager::instance) FirebaseManager::instance->LogEventSceneName();
}

void AnimalBubblePopManager::FireEvent(int id) {
  clickOnBubble.raise(id);
}

void AnimalBubblePopManager::Shuffle() {
  kit::shuffleByKeys(shapePosition);
  const int n = static_cast<int>(std::min({shapes.size(), animalHead.size(), shapesShadow.size()}));
  for (int k = 0; k < n; ++k) {
    // The same j serves the three lists, so index k still names one animal in shapes, animalHead
    // and shapesShadow. The places were shuffled on their own.
    const int j = pf::rnd::range(0, n);
    std::swap(shapes[k], shapes[j]);
    std::swap(animalHead[k], animalHead[j]);
    std::swap(shapesShadow[k], shapesShadow[j]);
  }
  for (int k = 0; k < std::min(n, kAnimals); ++k) {
    emptyHead.push_back(animalHead[k]);
    emptyShape.push_back(shapes[k]);
    emptyShadow.push_back(shapesShadow[k]);
  }
}

pf::Routine AnimalBubblePopManager::CreateHead() {
  pf::World& w = object().world();
  while (!emptyHead.empty()) {
    kit::shuffleByKeys(emptyHead);
    const size_t pass = emptyHead.size();
    // A pass ends early when the last animal is finished during it.
    for (size_t r = 0; r < pass && !emptyHead.empty(); ++r) {
      // The pick may repeat within a pass. The reference is used up before the wait, because
      // Finished can erase from emptyHead while this routine sleeps.
      const auto& pick = emptyHead[static_cast<size_t>(pf::rnd::range(0, static_cast<int>(emptyHead.size())))];
      if (pick) {
        const pf::Vec3 from{pf::rnd::range(-6.5f, 5.f), -12, -1};
        pf::Object* head = w.instantiate(*pick, from, pf::Quat::identity());
        storeHead.push_back(head);
        pf::Ref<pf::Object> ref = head;
        // Climbs 23 units from y -12 to y 11 in 5 s, drifting up to 3 units sideways. A bubble
        // popped on the way is already gone, hence the check on ref.
        pf::tween::move(head->transform(), from + pf::Vec3{pf::rnd::range(-3.f, 3.f), 23, 0}, kRiseSeconds)
            .setEase(pf::Ease::Linear)
            .onComplete([ref] {
              if (ref) ref->world().destroy(ref.get());
            });
      }
      // The wait also follows a null pick, so a list of null heads cannot spin without yielding.
      co_await pf::WaitForSeconds(kHeadEvery);
    }
  }
}

void AnimalBubblePopManager::ActiveBodyShadow() {
  pf::World& w = object().world();
  for (size_t k = 0; k < emptyShadow.size() && k < shapePosition.size(); ++k) {
    if (emptyShadow[k]) w.instantiate(*emptyShadow[k], shapePosition[k], pf::Quat::identity());
    if (k < emptyShape.size() && emptyShape[k]) {
      pf::Object* a = w.instantiate(*emptyShape[k], shapePosition[k], pf::Quat::identity());
      // The animal stays hidden at its outline's place until Finished finds it by animationId.
      a->setActive(false);
      animalAnimationList.push_back(a);
    }
  }
}

void AnimalBubblePopManager::TutorialHand() {
  if (shapePosition.empty() || !tutorialHand) return;
  const int k = pf::rnd::range(0, static_cast<int>(shapePosition.size()));
  if (isClick) return;
  pf::Object* hand = object().world().instantiate(*tutorialHand, shapePosition[static_cast<size_t>(k)],
                                                  pf::Quat::identity());
  storeHand = hand;
  if (auto* r = hand->get<pf::SpriteRenderer>()) r->setSortingLayerName("UI");
}

void AnimalBubblePopManager::Finished(int id) {
  for (const auto& a : animalAnimationList) {
    auto* anim = a ? a->get<AnimalBubblePopAnimation>() : nullptr;
    if (!anim || anim->animationId != id) continue;
    if (particle) object().world().instantiate(*particle, a->transform().position(), pf::Quat::identity());
    sfx(completeAudio);
    a->setActive(true);
    ++countAnimal;
    break;
  }
  // Drops the heads with this id so no new ones rise; once the last animal is done the list is
  // empty and CreateHead ends.
  emptyHead.erase(std::remove_if(emptyHead.begin(), emptyHead.end(), [id](const auto& h) { return idOf(h) == id; }),
                  emptyHead.end());
  // Compared with the constant, not with the number of outlines, so the scene needs at least eight
  // places and eight entries in each animal list.
  if (countAnimal == kAnimals) {
    TutorialHand();
    isActive = true;
  }
}

// ---- an outline ----------------------------------------------------------------------------

void AnimalBubblePopShape::onEnable() {
  if (AnimalBubblePopManager* m = AnimalBubblePopManager::instance.get(); m && !listening_) {
    pf::Ref<AnimalBubblePopShape> self = this;
    listener_ = m->clickOnBubble.subscribe([self](int i) {
      if (self) self->TapOnAnimalHeadBubble(i);
    });
    listening_ = true;
  }
  if (shadow) shadow->setActive(false);
}

void AnimalBubblePopShape::onDisable() {
  if (AnimalBubblePopManager* m = AnimalBubblePopManager::instance.get(); m && listening_)
    m->clickOnBubble.unsubscribe(listener_);
  listening_ = false;
}

// The first matching pop only reveals the silhouette; later ones grow the mask. With step 3 an
// outline takes four pops.
void AnimalBubblePopShape::TapOnAnimalHeadBubble(int i) {
  if (i != id) return;
  if (shadow && !shadow->activeSelf()) {
    shadow->setActive(true);
    return;
  }
  if (!mask) return;
  // A pop during a growth finishes that growth first; otherwise the new target would be counted
  // from a half-grown mask.
  if (grow_.isActive()) grow_.complete();
  AnimalBubblePopManager* m = AnimalBubblePopManager::instance.get();
  if (!m || !mask || fillCount >= m->step) return;
  // With step 3 a growth adds 1.6 / 3, about 0.533, so the height goes 0, 0.533, 1.067, 1.6.
  const float to = mask->transform().localScale().y + kFullMask / static_cast<float>(m->step);
  pf::Ref<AnimalBubblePopShape> self = this;
  grow_ = pf::tween::scaleY(mask->transform(), to, kGrowSeconds).onComplete([self] {
    AnimalBubblePopManager* mg = AnimalBubblePopManager::instance.get();
    if (!self || !mg) return;
    // The count rises when a growth ends, not when the bubble is popped.
    if (++self->fillCount != mg->step) return;
    const int myId = self->id;
    self->object().world().destroy(&self->object());
    mg->Finished(myId);
  });
}

// ---- a head bubble -------------------------------------------------------------------------

void AnimalBubblePopTap::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  AnimalBubblePopManager* m = AnimalBubblePopManager::instance.get();
  if (!m) return;
  const pf::Vec3 at = transform().position();
  m->FireEvent(id);
  if (m->blust) {
    m->blust->transform().setPosition(at);
    m->object().world().instantiate(*m->blust, at, pf::Quat::identity());
  }
  object().world().destroy(&object());
}

// ---- a finished animal ---------------------------------------------------------------------

void AnimalBubblePopAnimation::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  AnimalBubblePopManager* m = AnimalBubblePopManager::instance.get();
  if (!m || !m->isActive) return;
  sfx(animalSound);
  // Off until the animal is home again, since a second tap midway would take the wrong place as
  // home.
  if (coll) coll->setEnabled(false);
  m->isClick = true;
  if (m->storeHand) m->object().world().destroy(m->storeHand.get());
  const pf::Vec3 p = transform().position();
  // An animal at x 1.8 tagged right runs to 20, is put at -20 and runs back to 1.8, 2 s for each
  // leg.
  const float away = object().compareTag("right") ? kRunTo : -kRunTo;
  pf::Ref<AnimalBubblePopAnimation> self = this;
  pf::tween::moveX(transform(), away, kRunSeconds).onComplete([self, p, away] {
    if (!self) return;
    self->transform().setPosition({-away, p.y, 0});
    pf::tween::moveX(self->transform(), p.x, kRunSeconds).onComplete([self] {
      if (self && self->coll) self->coll->setEnabled(true);
    });
  });
}
