/*
 * Runs rounds of a dot-to-dot game as a chain in which each step starts the next from a tween
 * callback or a routine. The manager drops the toys, a tap grows one and slides in its picture,
 * and the dots then arm one another in order until the last one hands the finished image back to
 * the manager. currentToyId links toy, picture and sound, while currentTempToy, tempDotPrefab and
 * tempCircle hold what is on show. Callbacks capture Refs and test them, because an object may be
 * gone by the time its tween ends.
 */
#include "number/DotToDot.h"

#include <string>
#include <utility>

#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/core/engine.h"
#include "platform/physics/physics2d.h"
#include "platform/render/line.h"
#include "platform/render/renderer.h"
#include "platform/ui/text_mesh.h"
#include "shell/FirebaseManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SoundManager.h"

namespace {

pf::Object* childAt(pf::Object& o, int k) {
  return o.transform().childCount() > k ? &o.transform().child(k)->object() : nullptr;
}

void tint(pf::Object* o, pf::Color c) {
  if (o)
    if (auto* r = o->get<pf::SpriteRenderer>()) r->color = c;
}

}  // namespace

// ---- controller ----------------------------------------------------------------------------

void ConnectTheDotNumberManager::awake() {
  // The first manager stays; a later one removes its own object and never becomes the instance.
  if (instance && instance.get() != this) {
    object().world().destroy(&object());
    return;
  }
  instance = this;
}

void ConnectTheDotNumberManager::onDestroy() {
  // A rejected duplicate is destroyed too, so clear the instance only if it is this one. Otherwise
  // toys and dots would lose the surviving manager.
  if (instance.get() == this) instance = nullptr;
}

// A null clip or an absent sound manager is skipped silently, so callers pass unset clips without
// testing them.
void ConnectTheDotNumberManager::playSfx(const pf::AudioClipPtr& clip, float delay, bool restart) {
  if (SoundManager::instance && clip) SoundManager::instance->PlaySfxSound(clip, false, restart, delay);
}

void ConnectTheDotNumberManager::start() { startRoutine(SceneStart()); }

pf::Routine ConnectTheDotNumberManager::SceneStart() {
  if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(1);
  co_await pf::WaitForSecondsRealtime(1.f);
  ShuffleToys();
  if (FirebaseManager::instance) FirebaseManager::instance->LogEventSceneName();
}

// Swaps toy, picture and sound of the same index together, since one id looks up all three. Keep
// the lists equally long: a swap that falls outside a shorter list is left out, and the entries
// would no longer match.
void ConnectTheDotNumberManager::ShuffleToys() {
  if (leoAnime)
    if (pf::Object* c = childAt(*leoAnime, 0))
      if (auto* a = c->get<pf::Animator>()) a->setEnabled(true);
  const int n = static_cast<int>(toyList.size());
  pf::Random& random = pf::Engine::current().random();
  for (int i = 0; i < n; ++i) {
    const auto j = static_cast<size_t>(random.range(0, n));
    const auto k = static_cast<size_t>(i);
    std::swap(toyList[k], toyList[j]);
    if (j < dotPrefabList.size() && k < dotPrefabList.size()) std::swap(dotPrefabList[k], dotPrefabList[j]);
    if (j < toySoundList.size() && k < toySoundList.size()) std::swap(toySoundList[k], toySoundList[j]);
  }
  startRoutine(CreateToys());
}

// The flag reads backwards: false blocks taps in ToyTapped, true lets them in. The 5 seconds
// outlast the drop of the toys, as five toys spaced 0.2 seconds apart take 1 second to appear.
pf::Routine ConnectTheDotNumberManager::MouseClickDisable() {
  onClickDisable = false;
  co_await pf::WaitForSecondsRealtime(5.f);
  onClickDisable = true;
}

pf::Routine ConnectTheDotNumberManager::CreateToys() {
  playSfx(allToyMoveAudio, 0.7f);
  startRoutine(MouseClickDisable());
  pf::Random& random = pf::Engine::current().random();
  pf::World& w = object().world();
  for (size_t i = 0; i < toyList.size(); ++i) {
    if (toyList[i]) {
      const float x = random.range(-5.7f, 5.f);
      pf::Object* toy = w.instantiate(*toyList[i], pf::Vec3{x, 7, 0}, pf::Quat::identity());
      // The id is an index into the freshly shuffled list, so it holds only until the next
      // ShuffleToys.
      if (auto* t = toy->get<ConnectTheDotNumberToy>()) t->id = static_cast<int>(i);
      tempToyList.emplace_back(toy);
    }
    co_await pf::WaitForSecondsRealtime(0.2f);
  }
  playSfx(toyDropAudio1, 0.5f);
  playSfx(toyDropAudio2, 3.5f);
}

// Freezes or frees the pile. A dynamic body without its collider would fall through the floor, so
// both change together. Toys already tapped are still listed, but their Refs are empty, hence the
// test.
void ConnectTheDotNumberManager::ColliderOnOrOff(bool state) {
  for (auto& t : tempToyList) {
    if (!t) continue;
    if (auto* c = t->get<pf::CircleCollider2D>()) c->setEnabled(state);
    if (auto* b = t->get<pf::Rigidbody2D>())
      b->setBodyType(state ? pf::RigidbodyType2D::Dynamic : pf::RigidbodyType2D::Static);
  }
}

// Replaces the tapped toy with a fresh copy and grows that one. The copy is not in tempToyList, so
// ColliderOnOrOff(true) cannot wake it, and with its collider off it takes no further taps.
void ConnectTheDotNumberManager::ToyTapped(pf::Object& toy, int id) {
  if (IsPointerOverUI::IsPointerOverUIElement() || !onClickDisable) return;
  if (id < 0 || static_cast<size_t>(id) >= toyList.size() || !toyList[static_cast<size_t>(id)]) return;
  // Freezing the pile also stops taps on the other toys until this picture is finished.
  ColliderOnOrOff(false);
  ++toyCount;
  currentToyId = id;
  pf::World& w = object().world();
  const pf::Vec3 at = toy.transform().position();
  w.destroy(&toy);
  pf::Object* copy = w.instantiate(*toyList[static_cast<size_t>(id)], at, pf::Quat::identity());
  if (auto* t = copy->get<ConnectTheDotNumberToy>()) t->id = id;
  if (auto* b = copy->get<pf::Rigidbody2D>()) b->setBodyType(pf::RigidbodyType2D::Static);
  if (auto* r = copy->get<pf::SpriteRenderer>()) r->setSortingOrder(49);
  if (auto* c = copy->get<pf::CircleCollider2D>()) c->setEnabled(false);
  playSfx(tapAudio);
  playSfx(scaleIncreaseAudio, 0.2f);
  pf::tween::scale(copy->transform(), pf::Vec3{2, 2, 2}, 2.f);
  pf::Ref<ConnectTheDotNumberManager> self(this);
  pf::Ref<pf::Object> grown(copy);
  pf::tween::move(copy->transform(), pf::Vec3{0, 0, 0}, 2.f).onComplete([self, grown] {
    if (self && grown) self->OpenConnectTheDotPrefab(grown.get());
  });
}

// Slides the picture from its prefab's own position to the centre in 1.2 seconds. Meanwhile
// ConnectTheDot::start fills tempCircle, and the callback goes through that list to make the dots
// tappable.
void ConnectTheDotNumberManager::OpenConnectTheDotPrefab(pf::Object* obj) {
  if (currentToyId < 0 || static_cast<size_t>(currentToyId) >= dotPrefabList.size()) return;
  const pf::Ref<pf::Object>& prefab = dotPrefabList[static_cast<size_t>(currentToyId)];
  if (!prefab) return;
  pf::World& w = object().world();
  pf::Object* picture = w.instantiate(*prefab, prefab->transform().position(), pf::Quat::identity());
  tempDotPrefab = picture;
  playSfx(screenDownAudio);
  pf::Ref<ConnectTheDotNumberManager> self(this);
  pf::Ref<pf::Object> grown(obj);
  pf::Ref<pf::Object> pic(picture);
  pf::tween::move(picture->transform(), pf::Vec3{0, 0, 0}, 1.2f).onComplete([self, grown, pic] {
    if (!self) return;
    for (auto& d : self->tempCircle)
      if (d)
        if (auto* c = d->get<pf::Collider2D>()) c->setEnabled(true);
    // The grown toy waits at the centre until the picture has arrived there, and is removed only
    // then.
    if (grown) grown->world().destroy(grown.get());
    if (pic)
      if (auto* ctd = pic->get<ConnectTheDot>()) ctd->HandTutorialOn();
  });
}

void ConnectTheDotNumberManager::AfterShowImage() { startRoutine(DelayForDestroyToy()); }

// Leaves the finished picture up for 1 second, then plays the toy's sound and sends the image to
// the basket. The jump takes 2 seconds and the fall 1, and both run alongside the rest of this
// routine.
pf::Routine ConnectTheDotNumberManager::DelayForDestroyToy() {
  co_await pf::WaitForSeconds(1.f);
  if (whiteScreen) whiteScreen->setActive(false);
  if (currentToyId >= 0 && static_cast<size_t>(currentToyId) < toySoundList.size())
    playSfx(toySoundList[static_cast<size_t>(currentToyId)]);
  co_await pf::WaitForSeconds(0.7f);
  playSfx(leoHappyAudio);
  if (leoAnime)
    if (pf::Object* c = childAt(*leoAnime, 0))
      if (auto* a = c->get<pf::Animator>()) a->play("lion-hello");
  playSfx(toyMoveAudio, 0.5f);
  if (currentTempToy && basketPos) {
    const pf::Vec3 basket = basketPos->transform().position();
    pf::Ref<ConnectTheDotNumberManager> self(this);
    pf::Ref<pf::Object> toy = currentTempToy;
    pf::tween::scale(toy->transform(), pf::Vec3{0.4f, 0.4f, 0.4f}, 2.f);
    // Ends 2 units above the basket, so that the second tween can lower the toy straight in.
    pf::tween::jump(toy->transform(), basket + pf::Vec3{0, 2, 0}, 2.f, 1, 2.f).onComplete([self, toy, basket] {
      if (!self || !toy) return;
      if (auto* r = toy->get<pf::SpriteRenderer>()) r->setSortingOrder(2);
      pf::tween::move(toy->transform(), basket, 1.f).onComplete([self] {
        if (!self) return;
        pf::World& w = self->object().world();
        if (self->currentTempToy) w.destroy(self->currentTempToy.get());
        // The flying image is a child of this picture, so the picture must outlive the flight.
        // After that the pile is freed for the next tap.
        if (self->tempDotPrefab) w.destroy(self->tempDotPrefab.get());
        self->ColliderOnOrOff(true);
      });
    });
  }
  // toyCount rises with each accepted tap, so with five toys this holds after the fifth. The two
  // waits add up to 5 seconds against 3 for the flight, so the picture is gone before new toys
  // fall.
  if (toyCount == static_cast<int>(toyList.size())) {
    toyCount = 0;
    playSfx(happyAudio);
    co_await pf::WaitForSeconds(1.f);
    if (endParticle) object().world().instantiate(*endParticle, endParticle->transform().position(), pf::Quat::identity());
    co_await pf::WaitForSeconds(4.f);
    ShuffleToys();
  }
}

// ---- toy -----------------------------------------------------------------------------------

void ConnectTheDotNumberToy::onMouseDown() {
  if (auto* game = ConnectTheDotNumberManager::instance.get()) game->ToyTapped(object(), id);
}

// ---- picture -------------------------------------------------------------------------------

void ConnectTheDot::start() {
  auto* game = ConnectTheDotNumberManager::instance.get();
  // Forget the previous picture's dots, so that only this picture's are enabled when it arrives.
  if (game) game->tempCircle.clear();
  if (connector) connector->setActive(false);
  if (!circleparent || !number) return;
  pf::World& w = object().world();
  for (auto& d : dot) {
    if (!d) continue;
    auto* tap = d->get<ConnectTheDotDotTap>();
    // Dot 0 gets no number and stays out of tempCircle, so its collider is not switched on; the
    // connector returns there by itself at the end.
    if (!tap || tap->dotId == 0) continue;
    // Labels are added to circleparent after the dots, so child 1 is still dot 1 for
    // HandTutorialOn, and hiding circleparent hides the numbers as well.
    pf::Object* label = w.instantiate(*number, d->transform().position(), pf::Quat::identity(),
                                      &circleparent->transform());
    if (auto* t = label->get<pf::TextMesh>()) t->text = std::to_string(tap->dotId);
    if (game) game->tempCircle.push_back(d);
  }
}

void ConnectTheDot::HandTutorialOn() {
  if (!circleparent) return;
  if (pf::Object* d = childAt(*circleparent, 1))
    if (auto* tap = d->get<ConnectTheDotDotTap>()) tap->HandTutorial();
}

// ---- dot -----------------------------------------------------------------------------------

void ConnectTheDotDotTap::start() {
  // A dot takes no taps while the picture is sliding in; OpenConnectTheDotPrefab switches the
  // colliders on afterwards.
  if (auto* c = getComponent<pf::Collider2D>()) c->setEnabled(false);
  for (pf::Transform* p = transform().parent(); p && !connectTheDot; p = p->parent())
    connectTheDot = p->object().get<ConnectTheDot>();
  spriteRender = getComponent<pf::SpriteRenderer>();
  // Store the resting scale before Animation() starts to change it, because the tap handler
  // restores it.
  scale = transform().localScale();
  // Only dot 1 starts armed; each later dot is armed by the one before it.
  if (dotId == 1) {
    Animation();
    tapThis = true;
  }
}

void ConnectTheDotDotTap::HandTutorial() {
  if (!hand) return;
  const pf::Vec3 p = transform().position();
  tempHand = object().world().instantiate(*hand, pf::Vec3{p.x + 0.5f, p.y - 0.6f, p.z}, pf::Quat::identity());
}

// Starts the pulse that marks the dot to tap and updates the hand counters. From their defaults 1
// and 2, the first call raises handMakeCount to 2 and the next sets howManyWantHand to 1. So 2 <=
// 2 lets the first correct tap remove the hand, while later 2 <= 1 fails and a hand leaves by its
// own timer.
void ConnectTheDotDotTap::Animation() {
  if (auto* game = ConnectTheDotNumberManager::instance.get()) {
    if (game->handMakeCount < game->howManyWantHand)
      ++game->handMakeCount;
    else
      game->howManyWantHand = 1;
  }
  // The pulse loops without end, so it is tagged with the object by which the tap handler later
  // kills it.
  pf::tween::scale(transform(), pf::Vec3{0.5f, 0.5f, 0}, 0.5f)
      .setEase(pf::Ease::Linear)
      .setLoops(-1, pf::LoopType::Yoyo)
      .setTarget(&object());
}

void ConnectTheDotDotTap::onMouseDown() {
  auto* game = ConnectTheDotNumberManager::instance.get();
  if (IsPointerOverUI::IsPointerOverUIElement() || !game || !connectTheDot) return;
  if (!tapThis) {
    game->playSfx(game->wrongAudio);
    return;
  }
  if (game->handMakeCount <= game->howManyWantHand && tempHand) object().world().destroy(tempHand.get());
  game->playSfx(game->rightAudio, 0, true);
  ConnectTheDot& pic = *connectTheDot;
  // dotId doubles as the index in dot. The kite has four dots, so last is 3 and the taps go 1, 2,
  // 3.
  const int last = static_cast<int>(pic.dot.size()) - 1;
  pf::Object* connector = pic.connector.get();
  if (!connector) return;
  if (dotId != last) connector->setActive(true);
  // The sprite was hidden when the previous dot was reached; the drawn line stays visible between
  // taps.
  if (auto* r = connector->get<pf::SpriteRenderer>()) r->setEnabled(true);
  if (dotId >= 0 && static_cast<size_t>(dotId) < game->numberAudioList.size())
    game->playSfx(game->numberAudioList[static_cast<size_t>(dotId)]);
  pf::Ref<ConnectTheDotDotTap> self(this);
  pf::Ref<ConnectTheDot> picture(&pic);
  pf::tween::move(connector->transform(), transform().position(), 0.7f)
      .setEase(pf::Ease::Linear)
      .onStart([self] {
        // Disarmed as the connector sets off, so a second tap on this dot counts as wrong and does
        // not restart the move.
        if (self) self->tapThis = false;
      })
      .onComplete([self, picture, last] {
        if (!self || !picture) return;
        // Kill the pulse before restoring the scale, or the tween would overwrite it.
        pf::tween::kill(self->object());
        self->transform().setLocalScale(self->scale);
        tint(&self->object(), {0, 1, 0, 1});
        pf::Object* conn = picture->connector.get();
        if (self->dotId != last) {
          // The next dot is armed only once the connector has arrived, so two strokes cannot
          // overlap.
          const auto next = static_cast<size_t>(self->dotId + 1);
          if (next < picture->dot.size() && picture->dot[next])
            if (auto* tap = picture->dot[next]->get<ConnectTheDotDotTap>()) {
              tap->Animation();
              tap->tapThis = true;
            }
          if (conn)
            if (auto* r = conn->get<pf::SpriteRenderer>()) r->setEnabled(false);
          return;
        }
        if (!conn || picture->dot.empty() || !picture->dot[0]) return;
        // After the last tap the connector travels on to dot 0 unaided and closes the outline.
        pf::tween::move(conn->transform(), picture->dot[0]->transform().position(), 0.7f)
            .setEase(pf::Ease::Linear)
            .onComplete([picture] {
              auto* game = ConnectTheDotNumberManager::instance.get();
              if (!picture || !game) return;
              tint(picture->dot[0].get(), {0, 1, 0, 1});
              if (picture->connector) picture->connector->setActive(false);
              if (picture->circleparent) picture->circleparent->setActive(false);
              if (picture->image) {
                picture->image->object().setActive(true);
                // This and whiteScreen must be set before AfterShowImage, whose routine flies the
                // one to the basket and hides the other.
                game->currentTempToy = &picture->image->object();
              }
              if (game->particle)
                game->object().world().instantiate(*game->particle, pf::Vec3{0, 0, 0}, pf::Quat::identity());
              game->playSfx(game->CompleteDotAudio);
              game->whiteScreen = picture->whiteScreen;
              game->AfterShowImage();
            });
      });
}

// ---- line trail ----------------------------------------------------------------------------

void LineDraw::start() {
  line = getComponent<pf::LineRenderer>();
  tempos = transform().position();
}

// Adds a point for each physics step in which the object has moved, so a resting connector does
// not pile up equal points. i is both the number of points so far and the next index: with i = 4,
// the count becomes 5 and index 4 is written.
void LineDraw::fixedUpdate() {
  if (!line) return;
  const pf::Vec3 p = transform().position();
  if (pf::Vec3::distance(p, tempos) <= 0.00001f) return;
  // Grow the line first, since the new index must exist before it is set.
  line->setPositionCount(i + 1);
  line->setPosition(i, p);
  tempos = p;
  ++i;
}
