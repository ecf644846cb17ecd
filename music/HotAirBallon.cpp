/*
 * Turns taps on a scrolling landscape into creatures and tune notes, and runs the cycles that
 * change the landscape. The manager holds the shared state: tune position, hill pools, and the
 * land and day flags that its endless routines flip on timers. Ground, sky and hill objects take
 * the taps themselves, then call the manager to copy a creature and play the next note. Hills
 * leave a pool when activated and put themselves back at the end of their path. Strip elements
 * jump from the left end to the right, and ground elements read the manager's land flags only at
 * that moment, so a change of terrain enters from the right.
 */
#include "music/HotAirBallon.h"

#include <string>

#include "platform/anim/tween.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/physics2d.h"
#include "shell/FirebaseManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/Movers.h"
#include "shell/SoundManager.h"
#include "shell/Utilities.h"

namespace {
constexpr int kBackgroundTrack = 8;
// Sorting room per tap: a later creature covers an earlier one from the same object as long as its
// own parts span fewer than 20 orders.
constexpr int kOrderStep = 20;
constexpr float kTapBox = 0.2f;
constexpr float kOverlayFade = 2;
constexpr float kBalloonLeg = 4;
constexpr float kWrapX = -15;

pf::Vec3 tapWorldPoint() { return pf::Input::screenToWorld(pf::Input::mousePosition()); }

// A cast of zero length acts as an overlap test: it yields what the small box touches at the
// point. One object may appear more than once if it has several colliders.
std::vector<pf::Collider2D*> boxAt(pf::Vec2 world) {
  std::vector<pf::Collider2D*> out;
  for (const pf::RaycastHit2D& hit : pf::Physics2D::boxCastAll(world, {kTapBox, kTapBox}, 0, {0, 0}, 0))
    if (hit.collider) out.push_back(hit.collider);
  return out;
}

bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// Adds to the existing orders rather than replacing them, so the parts of one creature keep their
// stacking: on a third tap (by = 60) parts at 5 and 6 become 65 and 66. A null layer leaves the
// sorting layers alone.
void raiseOrders(pf::Object& o, int by, const std::string* layer) {
  for (pf::SpriteRenderer* r : PellowinNameSpace::PellowinExtension::ReturnSpriteRenderOfAllChildren(o.transform())) {
    if (layer) r->setSortingLayerName(*layer);
    r->setSortingOrder(r->sortingOrder() + by);
  }
}
}  // namespace

namespace {
// The start every ground and sky tap shares: nothing over UI; the hint goes; with taps on and
// no soap bubble near, true with the tap's world point.
bool groundOrSkyTap(HotAirBallonManager* m, pf::Vec3& tap) {
  if (IsPointerOverUI::IsPointerOverUIElement() || !m) return false;
  // Comes before the isClick test, so the hint goes even while taps are switched off.
  m->HideHint();
  if (!m->isClick) return false;
  tap = tapWorldPoint();
  return !HotAirBallonManager::NearSoapBubble({tap.x, tap.y});
}
}  // namespace

// ---- HotAirBallonManager -------------------------------------------------------------------

void HotAirBallonManager::awake() {
  if (!instance) instance = this;
}

void HotAirBallonManager::onDestroy() {
  // Only the registered manager clears the reference; a second one going away must not unhook the
  // first.
  if (instance.get() == this) instance = nullptr;
}

void HotAirBallonManager::start() {
  if (FirebaseManager* f = FirebaseManager::instance.get()) f->LogEventSceneName();
  if (SoundManager* s = SoundManager::instance.get()) s->PlayBackgroundMusic(kBackgroundTrack);
  startRoutine(MountainDelay());
  startRoutine(LandDelay());
  startRoutine(DayDelay());
  BallonMove();
  if (tapHandTutorial) tapHandTutorial->setActive(true);
}

const int32_t* HotAirBallonManager::tune(size_t& length) const {
  if (musicIndex == 1) {
    length = HAPPY_BIRTHDAY.size();
    return HAPPY_BIRTHDAY.data();
  }
  length = TWINKLE_TWINKLE.size();
  return TWINKLE_TWINKLE.data();
}

// tapSoundCount is the index of the next note and persists between taps, whichever object was
// tapped. A note number beyond tapSoundList is silent but still uses up its step. On the last note
// (index 28 of the 29 in HAPPY_BIRTHDAY) the count returns to 0 and a tune is drawn, which may be
// the same one again.
void HotAirBallonManager::PlayMusic() {
  size_t length = 0;
  const int32_t* notes = tune(length);
  if (tapSoundCount < 0 || static_cast<size_t>(tapSoundCount) >= length) tapSoundCount = 0;
  const auto note = static_cast<size_t>(notes[tapSoundCount]);
  if (SoundManager* s = SoundManager::instance.get(); s && note < tapSoundList.size())
    s->PlaySfxSound(tapSoundList[note], false, false, 0);
  if (static_cast<size_t>(++tapSoundCount) >= length) {
    tapSoundCount = 0;
    // The upper bound is exclusive, so this gives 0 or 1.
    musicIndex = pf::rnd::range(0, 2);
  }
}

void HotAirBallonManager::HideHint() {
  if (tapHandTutorial) tapHandTutorial->setActive(false);
}

bool HotAirBallonManager::NearSoapBubble(pf::Vec2 world) {
  for (pf::Collider2D* c : boxAt(world))
    if (c->object().compareTag("soapbubble")) return true;
  return false;
}

// Returns null for an empty list or a destroyed template, so callers must check. The copy is
// placed in world space first and parented afterwards with its world position kept; from then on
// it moves with the parent and is destroyed with it.
pf::Object* HotAirBallonManager::MakeCreature(const std::vector<pf::Ref<pf::Object>>& list, pf::Vec3 world,
                                              pf::Transform& parent) {
  if (list.empty()) return nullptr;
  const pf::Ref<pf::Object>& original = list[static_cast<size_t>(pf::rnd::range(0, static_cast<int>(list.size())))];
  if (!original) return nullptr;
  pf::Object* o = object().world().instantiate(*original, {world.x, world.y, 0}, pf::Quat::identity());
  o->transform().setParent(&parent, true);
  return o;
}

// The pool lists idle hills only. The front one is taken out before it is shown, and SetPosition
// appends it again when its trip ends, so hills are reused in turn. If all are still travelling,
// another copy is made and the pool grows by one for good.
void HotAirBallonManager::activateFromPool(std::vector<pf::Ref<pf::Object>>& pool, const pf::Object& original) {
  // Hills that came back destroyed (a scene change under way) are dropped.
  std::erase_if(pool, [](const pf::Ref<pf::Object>& o) { return !o; });
  if (pool.empty()) {
    pf::Object* copy = object().world().instantiate(original);
    copy->setActive(false);
    pool.emplace_back(copy);
  }
  pf::Ref<pf::Object> hill = pool.front();
  pool.erase(pool.begin());
  // Activation runs the hill's onEnable, which sets its mover going again.
  hill->setActive(true);
}

// Needs both templates, otherwise no hills appear at all. Three idle copies of each kind are made
// up front; the first pair sets off at once and another follows every 3 to 10 seconds.
pf::Routine HotAirBallonManager::MountainDelay() {
  if (mountain.size() < 2 || !mountain[0] || !mountain[1]) co_return;
  for (int i = 0; i < 3; ++i) {
    for (size_t kind = 0; kind < 2; ++kind) {
      pf::Object* copy = object().world().instantiate(*mountain[kind]);
      copy->setActive(false);
      (kind == 0 ? mountain1 : mountain2).emplace_back(copy);
    }
  }
  for (;;) {
    // Checked on each round because a template may have been destroyed during the wait.
    if (!mountain[0] || !mountain[1]) co_return;
    activateFromPool(mountain1, *mountain[0]);
    activateFromPool(mountain2, *mountain[1]);
    co_await pf::WaitForSeconds(pf::rnd::range(3.f, 10.f));
  }
}

pf::Routine HotAirBallonManager::LandDelay() {
  for (;;) {
    co_await pf::WaitForSeconds(pf::rnd::range(6.f, 8.f));
    isLand = !isLand;
    // Stays set until a ground element wraps and shows its shore piece; ParallexObject::Wrap
    // clears it.
    canTransit = true;
  }
}

void HotAirBallonManager::fadeOverlays(float alpha) {
  for (const auto& sky : daynightList) {
    if (!sky || sky->transform().childCount() == 0) continue;
    pf::Object& overlay = sky->transform().child(0)->object();
    auto* sprite = overlay.get<pf::SpriteRenderer>();
    if (!sprite) continue;
    // The overlay must be active before it fades in; the fade to day leaves it active until the
    // tween has completed.
    if (alpha > 0) overlay.setActive(true);
    // Stops an earlier fade on the same sprite, so two tweens never pull its alpha in different
    // directions.
    pf::tween::kill(*sprite);
    // The tween can outlive the manager, so the callback holds a checked reference instead of
    // this.
    pf::Ref<HotAirBallonManager> self = this;
    pf::tween::fade(*sprite, alpha, kOverlayFade).setTarget(sprite).onComplete([self, alpha] {
      // Only the fade to day puts the overlays away.
      if (!self || alpha > 0) return;
      for (const auto& s : self->daynightList)
        if (s && s->transform().childCount() > 0) s->transform().child(0)->object().setActive(false);
    });
  }
}

pf::Routine HotAirBallonManager::DayDelay() {
  for (;;) {
    co_await pf::WaitForSeconds(10);
    // The flag flips first and the fade then heads for the new state: alpha 0 for day, 1 for
    // night. From a day start, night begins to fall after 10 seconds.
    isday = !isday;
    fadeOverlays(isday ? 0.f : 1.f);
  }
}

// Each leg starts the next from its completion callback: 4 seconds to y 0, 4 seconds to y -1, then
// this method again, an 8-second cycle. It ends by itself once the balloon or the manager is gone.
void HotAirBallonManager::BallonMove() {
  if (!hotAirBallon) return;
  pf::Ref<HotAirBallonManager> self = this;
  pf::Transform& t = hotAirBallon->transform();
  pf::tween::moveY(t, 0, kBalloonLeg).setEase(pf::Ease::Linear).setTarget(&t).onComplete([self] {
    if (!self || !self->hotAirBallon) return;
    pf::Transform& b = self->hotAirBallon->transform();
    pf::tween::moveY(b, -1, kBalloonLeg).setEase(pf::Ease::Linear).setTarget(&b).onComplete([self] {
      if (self) self->BallonMove();
    });
  });
}

// ---- HotAirBallonLand ----------------------------------------------------------------------

void HotAirBallonLand::start() { hotAirBallonManager = HotAirBallonManager::instance; }

void HotAirBallonLand::onMouseDown() {
  HotAirBallonManager* m = hotAirBallonManager.get();
  if (!groundOrSkyTap(m, tapPoint_)) return;
  const pf::Vec2 at{tapPoint_.x, tapPoint_.y};
  // The note and the count come before the lookup, so an accepted tap moves the tune on even if no
  // land or water picture is found under it.
  m->PlayMusic();
  ++carFishCount;
  for (pf::Collider2D* c : boxAt(at)) {
    auto* sprite = c->object().get<pf::SpriteRenderer>();
    // The picture's name decides, not the object's, because Wrap swaps the sprite of the same
    // ground element between land and water. The first match among the hits wins.
    const std::string name = sprite && sprite->sprite ? sprite->sprite->name : "";
    if (contains(name, "land")) {
      LandObjCreate();
      return;
    }
    if (contains(name, "water")) {
      SeaObjCreate();
      return;
    }
  }
}

void HotAirBallonLand::create(const std::vector<pf::Ref<pf::Object>>& list) {
  HotAirBallonManager* m = hotAirBallonManager.get();
  if (!m) return;
  // Parented to this ground element, so the creature scrolls with it and is removed when the
  // element wraps.
  pf::Object* o = m->MakeCreature(list, tapPoint_, transform());
  static const std::string kLayer = "fruit";
  if (o) raiseOrders(*o, carFishCount * kOrderStep, &kLayer);
}

void HotAirBallonLand::LandObjCreate() {
  if (hotAirBallonManager) create(hotAirBallonManager->landObjList);
}

void HotAirBallonLand::SeaObjCreate() {
  if (hotAirBallonManager) create(hotAirBallonManager->seaObjList);
}

// ---- HotAirBallonSky -----------------------------------------------------------------------

void HotAirBallonSky::start() { hotAirBallonManager = HotAirBallonManager::instance; }

void HotAirBallonSky::onMouseDown() {
  if (!groundOrSkyTap(hotAirBallonManager.get(), tapPoint_)) return;
  const pf::Vec2 at{tapPoint_.x, tapPoint_.y};
  // Counted before the match, but the note is played in SkyObjCreate; a tap that matches neither
  // name therefore makes no sound.
  ++skyObjCount;
  for (pf::Collider2D* c : boxAt(at)) {
    const std::string& name = c->object().name;
    if (contains(name, "day")) {
      if (pf::Transform* p = transform().parent()) SkyObjCreate(*p);
      return;
    }
    if (contains(name, "night")) {
      SkyObjCreate(transform());
      return;
    }
  }
}

// The note plays even when no creature could be made. The null layer keeps the creature on its
// template's own sorting layer.
void HotAirBallonSky::SkyObjCreate(pf::Transform& p) {
  HotAirBallonManager* m = hotAirBallonManager.get();
  if (!m) return;
  if (pf::Object* o = m->MakeCreature(m->skyObjList, tapPoint_, p)) raiseOrders(*o, skyObjCount * kOrderStep, nullptr);
  m->PlayMusic();
}

// ---- HotAirBallonMountainPull --------------------------------------------------------------

void HotAirBallonMountainPull::awake() {
  // Looked up here rather than in start, because onEnable already uses it.
  moveObject = getComponent<MoveObject>();
  if (mounType == Types::moun1) {
    targetPos = {-20, -3, -0.01f};
    defaultPos = {20, -3, -0.01f};
  } else {
    targetPos1 = {-20, -3, -0.02f};
    defaultPos1 = {20, -3, -0.02f};
  }
}

void HotAirBallonMountainPull::start() { hotAirBallonManager = HotAirBallonManager::instance; }

void HotAirBallonMountainPull::onEnable() {
  if (moveObject) moveObject->isMoving = true;
}

// Runs every frame and acts only within 0.00001 units of the end point (1e-10 is the squared
// distance), so the mover has to finish exactly on it. A target that differs from the mover's,
// even slightly in z, would keep the hill from ever returning to its pool.
void HotAirBallonMountainPull::SetPosition() {
  HotAirBallonManager* m = hotAirBallonManager.get();
  if (!m) return;
  const bool first = mounType == Types::moun1;
  const pf::Vec3 end = first ? targetPos : targetPos1;
  const pf::Vec3 d = transform().position() - end;
  if (d.x * d.x + d.y * d.y + d.z * d.z >= 1e-10f) return;
  (first ? m->mountain1 : m->mountain2).emplace_back(&object());
  // Moving off the end point also keeps a repeated call from pooling the same hill twice.
  transform().setPosition(first ? defaultPos : defaultPos1);
  // The children are creatures from earlier taps; without this they would reappear on the hill's
  // next trip. The loop walks a copy, so destroying them cannot disturb it.
  for (pf::Transform* child : std::vector<pf::Transform*>(transform().children()))
    object().world().destroy(&child->object());
  object().setActive(false);
}

void HotAirBallonMountainPull::shake() {
  // Finishes a shake still in progress, so the new one starts from the resting scale and quick
  // taps do not leave the hill distorted.
  pf::tween::complete(transform());
  pf::tween::shakeScale(transform(), 0.2f, 0.2f, 10, 90, true).setTarget(&transform());
}

void HotAirBallonMountainPull::hillCreature(pf::Vec2 at, const std::string& layer) {
  HotAirBallonManager* m = hotAirBallonManager.get();
  if (!m) return;
  if (pf::Object* o = m->MakeCreature(m->hillObjList, {at.x, at.y, 0}, transform()))
    raiseOrders(*o, animalCount * kOrderStep, &layer);
}

void HotAirBallonMountainPull::onMouseDown() {
  HotAirBallonManager* m = hotAirBallonManager.get();
  if (IsPointerOverUI::IsPointerOverUIElement() || !m || !m->isClick) return;
  const pf::Vec3 tap = tapWorldPoint();
  const std::vector<pf::RaycastHit2D> hits = pf::Physics2D::raycastAll({tap.x, tap.y}, {0, 0}, 0);
  // A separate pass over all hits before anything happens: a soap bubble anywhere under the finger
  // cancels the tap, whatever its place in the list.
  for (const auto& hit : hits)
    if (hit.collider && hit.collider->object().compareTag("soapbubble")) return;
  for (const auto& hit : hits) {
    if (!hit.collider) continue;
    m->PlayMusic();
    ++animalCount;
    shake();
    const std::string& name = hit.collider->object().name;
    if (contains(name, "hill1")) {
      hillCreature(hit.point, "hill1");
      return;
    }
    if (contains(name, "hill2")) {
      m->PlayMusic();
      ++animalCount;
      shake();
      hillCreature(hit.point, "hill2");
      return;
    }
  }
}

// ---- HotAirBallonPrefab --------------------------------------------------------------------

void HotAirBallonPrefab::start() {
  render = getComponent<pf::Renderer>();
  // Falls back to the first child's renderer; if there is none either, the object is never removed
  // by fixedUpdate.
  if (!render && transform().childCount() > 0) render = transform().child(0)->object().get<pf::Renderer>();
}

void HotAirBallonPrefab::fixedUpdate() {
  if (render && !render->isVisible()) object().world().destroy(&object());
}

// ---- ParallexParent / ParallexObject -------------------------------------------------------

void ParallexParent::start() {
  // Expects the children in left-to-right order and evenly spaced, as only the first two are
  // measured. Elements at -12, -6, ... 18 give a distance of 6 and the one at 18 as lastElement.
  const int n = transform().childCount();
  if (n > 0) lastElement = transform().child(n - 1);
  if (n > 1) distance = transform().child(1)->localPosition().x - transform().child(0)->localPosition().x;
}

void ParallexObject::start() {
  if (pf::Transform* p = transform().parent()) parallexParent = p->object().get<ParallexParent>();
}

void ParallexObject::update() {
  auto* r = getComponent<pf::Renderer>();
  // Both tests matter: the position limits wrapping to the left end, and the visibility test keeps
  // an element on a wide view from vanishing while still in sight.
  if (transform().localPosition().x <= kWrapX && r && !r->isVisible()) Wrap();
}

void ParallexObject::Wrap() {
  ParallexParent* parent = parallexParent.get();
  if (!parent || !parent->lastElement) return;
  const pf::Vec3 here = transform().localPosition();
  // Measured from the last element's current position, not a fixed x, so the spacing holds while
  // the strip moves: with six elements 6 apart, one wrapping at -15 finds the last at 15 and goes
  // to 21.
  transform().setLocalPosition({parent->lastElement->localPosition().x + parent->distance, here.y, 0});
  parent->lastElement = &transform();
  transform().setAsLastSibling();
  const std::vector<pf::Transform*> children = transform().children();
  // Child 0 is the built-in night overlay or shore piece and must survive; anything after it was
  // added by taps.
  for (size_t i = 1; i < children.size(); ++i) object().world().destroy(&children[i]->object());
  if (types != Type::land) return;
  HotAirBallonManager* m = HotAirBallonManager::instance.get();
  if (!m) return;
  pf::Object* transit = children.empty() ? nullptr : &children[0]->object();
  // Hidden on every wrap, so a shore piece shown on an earlier round does not come back with the
  // element.
  if (transit) transit->setActive(false);
  if (auto* sprite = getComponent<pf::SpriteRenderer>(); sprite && m->landOseaImg.size() >= 2)
    sprite->sprite = m->landOseaImg[m->isLand ? 1 : 0];
  // Only the first ground element to wrap after a change shows a shore; clearing the flag keeps
  // the following ones plain. The two lists are indexed in opposite ways: when isLand is false the
  // ground takes landOseaImg[0] and the shore landTransitList[1].
  if (m->canTransit && transit) {
    transit->setActive(true);
    if (auto* piece = transit->get<pf::SpriteRenderer>(); piece && m->landTransitList.size() >= 2)
      piece->sprite = m->landTransitList[m->isLand ? 0 : 1];
    m->canTransit = false;
  }
}
