/*
 * Runs a looping fishing round through chained tweens and coroutines. start() sets the sea, the
 * boat and the fish spawner going; the boat's arrival calls the cloud, the cloud's arrival starts
 * ShapeAppear, and that picks the wanted shapes and opens taps. A tap on a fish goes through
 * OnTouch into OnFishTouch, which reels the fish in, judges it and, once selectedCloudShapes is
 * empty, clears the sea and sends the cloud round again. isTouchOff keeps one catch running at a
 * time, and selectedCloudShapes holds the shapes still wanted, which the spawner also reads.
 */
#include "shape/Fishing.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/tween.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "shape/ShapeCommon.h"
#include "shell/FirebaseManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SoundManager.h"
#include "shell/Utilities.h"

namespace {

SpriteRendererList renderersOf(pf::Object* o) {
  SpriteRendererList out;
  if (!o) return out;
  for (pf::SpriteRenderer* r : PellowinNameSpace::PellowinExtension::ReturnSpriteRenderOfAllChildren(o->transform()))
    out.emplace_back(r);
  return out;
}

float lengthOf(pf::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

void SceneManagerFishing::awake() {
  if (instance && instance.get() != this) {
    object().world().destroy(this);
    return;
  }
  instance = this;
  owner_ = true;
}

void SceneManagerFishing::onDestroy() {
  if (owner_ && instance.get() == this) instance = nullptr;
}

void SceneManagerFishing::start() {
  if (!owner_) return;
  if (pf::Camera* cam = pf::Camera::main()) {
    // Narrower screens put the fish lower: 4:3 (1.33) gives -4.3, 16:10 (1.6) gives -3, and from
    // 1.8 upward the header's -2.3 stays.
    const float aspect = cam->aspect();
    if (aspect < 1.55f)
      fishYPos = -4.3f;
    else if (aspect < 1.8f)
      fishYPos = -3.f;
  }
  Parallax();
  if (!waves.empty() && waves.front()) {
    const pf::Vec3 p = waves.front()->transform().position();
    waveStartPos = {p.x, p.y};
  }
  if (stickWire) {
    stickWireDefaultRotation = stickWire->transform().rotation();
    stickWireDefaultScale = stickWire->transform().localScale();
    scaleUpMultiplyValue = GetScaleUpMultiplyValue();
  }
  if (cloudThunder) {
    thunderCloudSpriterenderers = renderersOf(shape::childObject(*cloudThunder, 0));
    happyCloudSpriterenderers = renderersOf(shape::childObject(*cloudThunder, 1));
  }
  cloudRainSpriterenderers = renderersOf(cloudRain.get());
  DoFade(happyCloudSpriterenderers, 0, 0);
  isTouchOff = true;
  if (cloudThunder) {
    const pf::Vec3 p = cloudThunder->transform().position();
    cloudThunderDefaultPos = {p.x, p.y};
  }
  if (cloudRain) {
    const pf::Vec3 p = cloudRain->transform().position();
    cloudRainDefaultPos = {p.x, p.y};
  }
  coroutine = startRoutine(FishInstantiate());
  LionBoatMove();
  if (FirebaseManager::instance) FirebaseManager::instance->LogEventSceneName();
}

void SceneManagerFishing::update() {
  // While canMove is set the bait is off the line and copies the position of the line's end, so it
  // travels with the stretching line without being stretched itself.
  if (!canMove || !bait || !stickWire) return;
  if (pf::Object* end = shape::childObject(*stickWire, 0)) bait->transform().setPosition(end->transform().position());
}

float SceneManagerFishing::GetScaleUpMultiplyValue() const {
  if (!stickWire) return 1;
  auto* r = stickWire->get<pf::SpriteRenderer>();
  if (!r) return 1;
  const pf::Bounds b = r->bounds();
  const float diagonal = 2 * lengthOf({b.extents.x, b.extents.y});
  return diagonal > 0 ? stickWire->transform().localScale().x / diagonal : 1;
}

void SceneManagerFishing::DoFade(const SpriteRendererList& renderers, float value, float time) {
  for (const auto& r : renderers) {
    if (!r) continue;
    if (time <= 0) {
      pf::Color c = r->color;
      c.a = value;
      r->color = c;
    } else {
      pf::tween::fade(*r, value, time);
    }
  }
}

void SceneManagerFishing::FishLayerUpdate(const SpriteRendererList& renderers, int value) {
  for (const auto& r : renderers)
    if (r) r->setSortingOrder(r->sortingOrder() + value);
}

pf::Animator* SceneManagerFishing::boatAnimator() const {
  if (!lionBoat) return nullptr;
  pf::Object* c = shape::childObject(*lionBoat, 0);
  return c ? c->get<pf::Animator>() : nullptr;
}

void SceneManagerFishing::PlayBoat(const std::string& state) {
  if (pf::Animator* a = boatAnimator()) a->play(state, 0, true);
}

void SceneManagerFishing::RestartTimer() {
  StopTimer();
  timerCoroutine = startRoutine(BoatLionWaitTimer());
  hasTimer_ = true;
}

void SceneManagerFishing::StopTimer() {
  if (hasTimer_) stopRoutine(timerCoroutine);
  hasTimer_ = false;
}

// ---- The sea, the boat and the cloud ------------------------------------------------------

void SceneManagerFishing::Parallax() {
  pf::Ref<SceneManagerFishing> self(this);
  for (size_t i = 0; i < waves.size(); ++i) {
    if (!waves[i]) continue;
    // parallaxSpeed is a duration in seconds: 16 units in 2 seconds by default, and a larger value
    // makes the sea slower.
    auto t = pf::tween::moveX(waves[i]->transform(), 16, parallaxSpeed).setRelative().setEase(pf::Ease::Linear);
    // The last wave alone carries the completion, so the list is reordered and the next lap begun
    // once per lap.
    if (i + 1 != waves.size()) continue;
    t.onComplete([self] {
      if (!self || self->waves.empty()) return;
      auto& list = self->waves;
      if (list.back()) list.back()->transform().setPosition({self->waveStartPos.x, self->waveStartPos.y, 0});
      const size_t n = list.size();
      // The last wave has just gone back to the start, so it becomes the first. With three waves
      // at -16, 0 and 16 a lap takes them to 0, 16 and 32; the third returns to -16 and w0, w1, w2
      // becomes w2, w0, w1, again from left to right.
      if (n >= 2) {
        const auto old = list;
        list.front() = old[n - 1];
        list.back() = old[n - 2];
        if (n >= 3) list[n - 2] = old[0];
      }
      const bool again = !self->stopParallax;
      self->stopParallax = false;
      if (again) self->Parallax();
    });
  }
}

void SceneManagerFishing::StopParallax() {
  // Set before the tweens are completed, because the last wave's completion handler reads this
  // flag to decide on another lap, and clears it.
  stopParallax = true;
  for (const auto& wave : waves)
    if (wave) pf::tween::complete(wave->transform());
}

void SceneManagerFishing::LionBoatMove() {
  PlayBoat("boat idle");
  shape::sfx(boat);
  if (!lionBoat) return;
  pf::Ref<SceneManagerFishing> self(this);
  pf::tween::moveX(lionBoat->transform(), 3, 4.f).setEase(pf::Ease::Linear).onComplete([self] {
    if (!self) return;
    self->StopParallax();
    self->PlayBoat("boat animation");
    self->CloudThunderMove();
  });
}

void SceneManagerFishing::CloudThunderMove() {
  // The shapes appear by way of this tween's completion, so without a cloud or a sun taps stay
  // shut.
  if (!cloudThunder || !sun) return;
  pf::Ref<SceneManagerFishing> self(this);
  pf::tween::move(cloudThunder->transform(), sun->transform().position(), 1.5f).setEase(pf::Ease::Linear).onComplete([self] {
    if (!self || !self->cloudThunder) return;
    if (pf::Object* dark = shape::childObject(*self->cloudThunder, 0))
      if (auto* a = dark->get<pf::Animator>()) a->play("black cloud lighning", 0, true);
    shape::sfx(self->cloudeThunder);
    self->startRoutine(self->ShapeAppear());
  });
}

pf::Routine SceneManagerFishing::ShapeAppear() {
  co_await pf::WaitForSeconds(4.f);
  // Appends to selectedCloudShapes, so that list has to be empty here: it is for the first cloud,
  // and OnFishTouch sends the next one after the last catch.
  SlecetShapes();
  for (int i = 0; i < kCloudShapes; ++i) {
    const auto k = static_cast<size_t>(i);
    if (k < cloudShapes.size() && cloudShapes[k] && k < selectedCloudShapes.size()) {
      cloudShapes[k]->sprite = selectedCloudShapes[k];
      cloudShapes[k]->object().setActive(true);
    }
    if (SoundManager::instance) SoundManager::instance->PlayButtonSound(ButtonSoundType::Normal);
    co_await pf::WaitForSeconds(0.3f);
  }
  isTouchOff = false;
  RestartTimer();
}

void SceneManagerFishing::SlecetShapes() {
  tempCloudShapes = fishShapes;
  const int n = static_cast<int>(tempCloudShapes.size());
  // A partial shuffle: each step picks from the entries not yet taken, so no entry is drawn twice.
  // With n = 7 the draws come from indices 0-6, 1-6 and 2-6. It works on a copy because
  // FishInstantiate depends on the star staying last in fishShapes.
  for (int i = 0; i < kCloudShapes && i < n; ++i) {
    const int j = pf::rnd::range(i, n);
    std::swap(tempCloudShapes[static_cast<size_t>(i)], tempCloudShapes[static_cast<size_t>(j)]);
    selectedCloudShapes.push_back(tempCloudShapes[static_cast<size_t>(i)]);
  }
}

pf::Routine SceneManagerFishing::BoatLionWaitTimer() {
  for (;;) {
    co_await pf::WaitForSeconds(5.f);
    PlayBoat("boat no touch");
  }
}

// ---- Fish ------------------------------------------------------------------------------------

pf::Routine SceneManagerFishing::FishInstantiate() {
  co_await pf::WaitForSeconds(3.f);
  pf::World& w = object().world();
  for (;;) {
    // Five common fish, then a star: counter climbs from 0 to 5 over the five, and the next pass
    // sees 5, spawns the star and starts again from 0.
    const bool star = counter == 5;
    counter += 1;
    pf::Object* fish = nullptr;
    pf::Transform* parent = fishParent ? &fishParent->transform() : nullptr;
    const pf::Vec3 at{-15, fishYPos, 0};
    if (star) {
      counter = 0;
      if (starFishPrefab) fish = w.instantiate(*starFishPrefab, at, pf::Quat::identity(), parent);
    } else if (commonFishPrefab) {
      fish = w.instantiate(*commonFishPrefab, at, pf::Quat::identity(), parent);
      // The random draw below leaves out the last entry, the star: 7 shapes give indices 0 to 5.
      // With fewer than two shapes and none wanted, the picture stays null.
      std::shared_ptr<pf::Sprite> picture;
      // The fourth common fish carries a shape that is still wanted, so a right one keeps coming
      // round; a wanted star is left to the starfish. Before the first cloud has chosen, the list
      // is empty and the draw is random.
      if (counter == 4 && !selectedCloudShapes.empty() && selectedCloudShapes.back() != starFishSprite)
        picture = selectedCloudShapes.back();
      else if (fishShapes.size() > 1)
        picture = fishShapes[static_cast<size_t>(pf::rnd::range(0, static_cast<int>(fishShapes.size()) - 1))];
      // OnTouch::start reads the sprite from this same child path, so the picture has to be in
      // place before that runs.
      if (pf::Object* holder = shape::childObject(*fish, 0))
        if (pf::Object* shown = shape::childObject(*holder, 0))
          if (auto* r = shown->get<pf::SpriteRenderer>()) r->sprite = picture;
    }
    fishInstantiated = fish;
    if (fish) FishMove(*fish);
    co_await pf::WaitForSeconds(2.f);
    startRoutine(Delay1());
  }
}

void SceneManagerFishing::FishMove(pf::Object& fish) {
  // The swim is the fish's life: it ends at the far side, unless a tap took the fish off it.
  pf::Ref<pf::Object> f(&fish);
  pf::tween::moveX(fish.transform(), 15, 15.f).setEase(pf::Ease::Linear).onComplete([f] {
    if (f) f->world().destroy(f.get());
  });
}

pf::Routine SceneManagerFishing::Delay1() {
  co_await pf::WaitForSeconds(2.f);
  if (!hasDragShown && handDrag) {
    handDrag->setActive(true);
    hasDragShown = true;
  }
}

// One catch from tap to verdict. The arguments are taken by value because the routine still uses
// them after its waits, when the caller is long gone. The fish may have vanished during a wait, so
// its Ref is tested again.
pf::Routine SceneManagerFishing::OnFishTouch(std::shared_ptr<pf::Sprite> fishSprite, pf::Vec3 fishPosition,
                                             pf::Ref<pf::Object> fish, SpriteRendererList spriteRenderers) {
  if (handDrag) handDrag->setActive(false);
  isTouchOff = true;
  // Without this the swim would keep pulling the fish away from the hook and destroy it at the far
  // side.
  if (fish) pf::tween::kill(fish->transform());
  // Buys 5 seconds of quiet: a right catch takes 3.8 seconds and a wrong one 4.4, so the idle
  // animation does not cut into either.
  RestartTimer();
  FishLayerUpdate(spriteRenderers, 500);
  if (bait) bait->transform().setParent(nullptr, true);
  canMove = true;
  if (stickWire) {
    pf::Transform& line = stickWire->transform();
    const pf::Vec3 from = line.position();
    // The line's picture runs left from its pivot at the rod, so its x axis must point from the
    // fish back to the rod. With the rod at (1, 1) and the fish at (-2, -3), d is (3, 4): an angle
    // of 53 degrees and a length of 5.
    const pf::Vec2 d{from.x - fishPosition.x, from.y - fishPosition.y};
    line.setRotation(pf::Quat::euler(0, 0, std::atan2(d.y, d.x) * 180.f / 3.14159265f));
    pf::tween::scaleX(line, lengthOf(d) * scaleUpMultiplyValue, 0.5f);
  }
  if (pf::Animator* a = boatAnimator()) a->setEnabled(false);
  shape::sfx(rod);
  co_await pf::WaitForSeconds(0.5f);

  if (fish && stickWire && bait) {
    fish->transform().setRotation(pf::Quat::euler(0, 0, 55 + stickWire->transform().rotation().z));
    fish->transform().setParent(&bait->transform(), true);
    fish->transform().setPosition(bait->transform().position());
  }
  if (stickWire) pf::tween::scaleX(stickWire->transform(), stickWireDefaultScale.x, 0.8f).setEase(pf::Ease::Linear);
  co_await pf::WaitForSeconds(0.8f);

  if (pf::Animator* a = boatAnimator()) a->setEnabled(true);
  if (bait && stickWire) bait->transform().setParent(&stickWire->transform(), true);
  canMove = false;
  if (fish) fish->transform().setParent(nullptr, true);
  auto found = std::find(selectedCloudShapes.begin(), selectedCloudShapes.end(), fishSprite);
  if (fishSprite && found != selectedCloudShapes.end()) {
    if (SoundManager::instance) SoundManager::instance->PlayExpressionSound(true);
    // Together with the earlier 500 this leaves the parts 600 below their first layer, so a body
    // at 20 ends at -580, behind the boat.
    FishLayerUpdate(spriteRenderers, -1100);
    if (fish && lionBoat) {
      const pf::Vec3 b = lionBoat->transform().position();
      pf::tween::scale(fish->transform(), {0.5f, 0.5f, 1}, 0.5f);
      pf::tween::move(fish->transform(), {b.x, b.y - 2, 0}, 0.5f).setEase(pf::Ease::Linear).onComplete([fish] {
        if (fish) fish->world().destroy(fish.get());
      });
    }
    PlayBoat("boat happy");
    rightFishCatched = true;
    selectedCloudShapes.erase(found);
    co_await pf::WaitForSeconds(1.f);
    PlayBoat("boat animation");
    co_await pf::WaitForSeconds(0.5f);
    for (const auto& slot : cloudShapes)
      if (slot && slot->object().activeSelf() && slot->sprite == fishSprite) {
        slot->object().setActive(false);
        break;
      }
    co_await pf::WaitForSeconds(1.f);
  } else {
    PlayBoat("boat lightning");
    if (fish) {
      pf::tween::rotate(fish->transform(), {0, 0, -20}, 0.1f, pf::RotateMode::Full)
          .setRelative()
          .setLoops(-1, pf::LoopType::Incremental)
          .setEase(pf::Ease::Linear);
      pf::tween::moveY(fish->transform(), fish->transform().position().y - 10, 1.5f)
          .setEase(pf::Ease::Linear)
          .onComplete([fish] {
            if (fish) fish->world().destroy(fish.get());
          });
    }
    shape::sfx(wrongThunder);
    co_await pf::WaitForSeconds(2.1f);
    if (SoundManager::instance) shape::sfx(SoundManager::instance->boing);
    co_await pf::WaitForSeconds(1.f);
  }

  rightFishCatched = false;
  isTouchOff = false;
  if (!selectedCloudShapes.empty()) co_return;

  // The cloud is happy: the boat sails on to the next one.
  StopTimer();
  isTouchOff = true;
  DoFade(happyCloudSpriterenderers, 1, 0);
  DoFade(thunderCloudSpriterenderers, 0, 2);
  PlayBoat("boat idle");
  stopRoutine(coroutine);
  if (fishParent) {
    pf::World& w = object().world();
    pf::Transform& school = fishParent->transform();
    // Each swim drives its own fish towards x = 15 and would work against the slide of the parent.
    // The delayed destroy leaves the children in place while this loop counts them.
    for (int i = 0; i < school.childCount(); ++i) {
      pf::Object& f = school.child(i)->object();
      pf::tween::kill(f.transform());
      // Their swim ended with the kill; they go once they have slid away.
      w.destroy(&f, 3.f);
    }
    pf::tween::moveX(school, 35, 3.f).setRelative().setEase(pf::Ease::Linear);
  }
  shape::sfx(boat);
  Parallax();
  co_await pf::WaitForSeconds(6.f);

  coroutine = startRoutine(FishInstantiate());
  StopParallax();
  PlayBoat("boat animation");
  if (cloudThunder) {
    pf::Ref<SceneManagerFishing> self(this);
    pf::tween::move(cloudThunder->transform(), {cloudThunderDefaultPos.x, cloudThunderDefaultPos.y, 0}, 1.f)
        .setEase(pf::Ease::Linear)
        .onComplete([self] {
          // The faces change while the cloud is back at its starting place, before it sets out for
          // the sun again.
          if (!self) return;
          self->DoFade(self->happyCloudSpriterenderers, 0, 0);
          self->DoFade(self->thunderCloudSpriterenderers, 1, 0);
          self->CloudThunderMove();
        });
  }
}

// ---- A fish ---------------------------------------------------------------------------------

void OnTouch::start() {
  if (pf::Object* holder = shape::childObject(object(), 0))
    if (pf::Object* shown = shape::childObject(*holder, 0))
      if (auto* r = shown->get<pf::SpriteRenderer>()) sprite = r->sprite;
  spriteRenderers = renderersOf(&object());
}

void OnTouch::onMouseDown() {
  SceneManagerFishing* game = SceneManagerFishing::instance.get();
  if (!game || IsPointerOverUI::IsPointerOverUIElement() || game->isTouchOff) return;
  if (SoundManager::instance) SoundManager::instance->PlayButtonSound(ButtonSoundType::Normal);
  if (auto* c = object().get<pf::Collider2D>()) c->setEnabled(false);
  // Started on the manager, because the fish is destroyed while the routine is still running.
  game->startRoutine(game->OnFishTouch(sprite, transform().position(), pf::Ref<pf::Object>(&object()), spriteRenderers));
}

bool OnTouch::CheckValidTap() const {
  pf::Camera* cam = pf::Camera::main();
  if (!cam) return false;
  const pf::Vec3 v = cam->worldToViewportPoint(transform().position());
  return v.x > 0.15f && v.x < 0.85f;
}
