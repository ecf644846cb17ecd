// The ten activities of learn shapes: the spawners of the controller and the taps on their items.
#include "platform/anim/tween.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "shape/LearnShape.h"
#include "shape/ShapeCommon.h"
#include "shell/GameManager.h"
#include "shell/Movers.h"
#include "shell/SoundManager.h"

using shape::childObject;

namespace {

// Picks one of indices 0 to 9, since the upper bound of the integer range is exclusive. A list
// with six colours therefore gives white for draws 6 to 9, and a missing GameManager gives white
// every time.
pf::Color paletteColour() {
  const int i = pf::rnd::range(0, 10);
  if (!GameManager::instance || static_cast<int>(GameManager::instance->allColorForGame.size()) <= i)
    return pf::Color::white();
  return pf::Color(GameManager::instance->allColorForGame[static_cast<size_t>(i)]);
}

void tint(pf::Object* o, pf::Color c) {
  if (!o) return;
  if (auto* r = o->get<pf::SpriteRenderer>()) r->color = c;
}

void setOrder(pf::Object* o, int order) {
  if (!o) return;
  if (auto* r = o->get<pf::SpriteRenderer>()) r->setSortingOrder(order);
}

// Takes a pointer to member rather than a clip, so the check for a missing SoundManager is made
// here once and callers get a null clip instead of dereferencing nothing.
pf::AudioClipPtr named(pf::AudioClipPtr SoundManager::*clip) {
  return SoundManager::instance ? SoundManager::instance.get()->*clip : nullptr;
}

void disableBox(pf::Object& o) {
  if (auto* box = o.get<pf::BoxCollider2D>()) box->setEnabled(false);
}

}  // namespace

// ---- Spawners -------------------------------------------------------------------------------

pf::Routine LearnShapeController::BalloonStream(const pf::Ref<pf::Object>& prefab, int id, bool bubbleAlpha) {
  // Thirty floaters 0.8 s apart take 24 s, and the 8 s wait after the loop brings the closing
  // ClickOnShapeBtn call to about 32 s.
  int count = 30, layer = 0;
  float ypos = 0;
  while (count > 0) {
    count -= 1;
    co_await pf::WaitForSeconds(0.8f);
    pf::Object* b = Spawn(prefab, {pf::rnd::range(-7.f, 7.f), -6, ypos});
    if (b) {
      if (auto* mover = b->get<MoveObject>()) {
        // Each copy gets its own speed and target. The targets span x -2 to 2 while the starts
        // span -7 to 7, so the floaters drift towards the middle as they rise.
        mover->speed = pf::rnd::range(1.f, 2.f);
        mover->newPosition = {pf::rnd::range(-2.f, 2.f), 8, 0};
      }
      // Each floater takes two sorting orders, one for its look and the next for the shine on it:
      // 1 and 2, then 3 and 4, up to 59 and 60. This keeps a shine above its own look but below
      // the floaters that come later.
      pf::Object* look = childObject(*b, 0);
      layer += 1;
      setOrder(look, layer);
      layer += 1;
      if (look) setOrder(childObject(*look, 0), layer);
      pf::Color c = paletteColour();
      // Only the alpha changes, to about 0.78. The same colour then goes to the look and to child
      // 1, the burst, so a popped floater keeps its colour.
      if (bubbleAlpha) c.a = 200.f / 255.f;
      tint(look, c);
      tint(childObject(*b, 1), c);
      object().world().destroy(b, 10.f);
    }
    // This value is passed as z, so each floater starts 0.1 nearer to negative z than the one
    // before, down to -2.9 for the thirtieth.
    ypos -= 0.1f;
  }
  co_await pf::WaitForSeconds(8.f);
  ClickOnShapeBtn(id);
}

// The prefab travels by reference through a routine that suspends, so it must be a field of the
// controller; a temporary would be gone after the first wait.
pf::Routine LearnShapeController::CreateBubble() { return BalloonStream(bubble, 0, true); }
pf::Routine LearnShapeController::CreateHeartShapeBallon() { return BalloonStream(heartBallonPrefab, 2, false); }

pf::Routine LearnShapeController::CreateKite() {
  // Doubles as loop counter and target x: the values 3, 0 and -3 give three kites side by side,
  // one every 2 s.
  int count = 3;
  while (count >= -3) {
    if (pf::Object* k = Spawn(kite, {pf::rnd::range(-7.f, 7.f), -6, 0}))
      pf::tween::move(k->transform(), {static_cast<float>(count), 1, 0}, 2.f);
    count -= 3;
    Say(named(&SoundManager::kite));
    co_await pf::WaitForSeconds(2.f);
  }
}

pf::Routine LearnShapeController::LayOut(const pf::Ref<pf::Object>& prefab, const pf::Ref<pf::Object>& places,
                                         int firstLayer, int layerStep) {
  // Places one copy of the prefab on each child of the places object, in child order. The layer
  // advances even when a spawn yields nothing, so the layer still follows the position.
  int count = 0, layer = firstLayer;
  while (places && count < places->transform().childCount()) {
    co_await pf::WaitForSeconds(0.4f);
    // The places object can be destroyed during the wait, so it is tested again before its
    // children are read.
    if (!places) break;
    if (SoundManager::instance) SoundManager::instance->PlayButtonSound(ButtonSoundType::Normal);
    pf::Vec3 at = places->transform().child(count)->position();
    at.z = 0;
    // The factor 500 leaves a wide gap between neighbours for the orders of an item's own parts.
    // Eggs go 500, 1000 and so on up to 4500; eight gift boxes go from 5000 down to 1500.
    if (pf::Object* o = Spawn(prefab, at)) shape::addSortingOrder(*o, layer * 500);
    count += 1;
    layer += layerStep;
  }
}

pf::Routine LearnShapeController::CreateEgg() { return LayOut(egg, eggPos, 1, 1); }
// The negative step puts earlier boxes in front of later ones, so the upper row, laid out first,
// draws over the lower one.
pf::Routine LearnShapeController::CreateGiftBox() { return LayOut(giftBox, giftbospos, 10, -1); }

pf::Routine LearnShapeController::CreateBirdHouse() {
  static const pf::Vec2 kPlaces[3] = {{3, 0}, {0, 2}, {-3, -2}};
  // Walks the table from its end, so the houses rise at x -3, then 0, then 3, each straight up
  // from y -6 in its own column.
  int count = 2;
  while (count >= 0) {
    const pf::Vec2 p = kPlaces[count];
    if (pf::Object* h = Spawn(birdHouse, {p.x, -6, 0})) pf::tween::move(h->transform(), {p.x, p.y, 0}, 2.f);
    count -= 1;
    Say(named(&SoundManager::boing));
    co_await pf::WaitForSeconds(2.f);
  }
}

pf::Routine LearnShapeController::CreateStarFish() {
  static const float kStart[2] = {14, -14};
  // The loop includes zero, so 51 starfish are spawned, at random gaps of 0.5 to 1 s.
  int count = 50, layer = 1;
  while (count >= 0) {
    const float s = kStart[pf::rnd::range(0, 2)];
    if (pf::Object* f = Spawn(starFish, {s, pf::rnd::range(-3.5f, 2.f), 0})) {
      // The start x is negated for the target: a fish starting at 14 swims to -14 and the other
      // way round, in 10 s.
      pf::tween::moveX(f->transform(), -s, 10.f);
      shape::addSortingOrder(*f, layer * 50, true);
    }
    count -= 1;
    layer += 1;
    co_await pf::WaitForSeconds(pf::rnd::range(0.5f, 1.f));
  }
  co_await pf::WaitForSeconds(5.f);
  ClickOnShapeBtn(8);
}

pf::Routine LearnShapeController::CreateWatermelonBaloon() {
  int count = 50, layer = 0;
  while (count > 0) {
    count -= 1;
    co_await pf::WaitForSeconds(0.8f);
    // Kept in a variable because it also decides the sideways push: a melon starting left of
    // centre is thrown right and the other way round, so its arc crosses the screen.
    const float x = pf::rnd::range(-7.f, 7.f);
    if (pf::Object* m = Spawn(watermelonPrefab, {x, -6, 0})) {
      if (auto* body = m->get<pf::Rigidbody2D>())
        body->addForce({x < 0 ? 5.f : -5.f, pf::rnd::range(10.f, 15.f)}, pf::ForceMode2D::Impulse);
      layer += 1;
      setOrder(childObject(*m, 0), layer);
      object().world().destroy(m, 10.f);
    }
  }
  co_await pf::WaitForSeconds(8.f);
  ClickOnShapeBtn(9);
}

void LearnShapeController::CreateHoneyComb() {
  pf::Object* comb = Spawn(honeyComb, honeyComb ? honeyComb->transform().position() : pf::Vec3{});
  if (!comb) return;
  pf::Ref<pf::Object> c(comb);
  // The template has scale 0 and its collider switched off. The comb grows to full size first and
  // only then accepts taps; the Ref guards against it being destroyed while it grows.
  pf::tween::scale(comb->transform(), pf::Vec3::one(), 1.f).onComplete([c] {
    if (c)
      if (auto* box = c->get<pf::BoxCollider2D>()) box->setEnabled(true);
  });
}

void LearnShapeController::CreateBricksWall() {
  pf::Object* wall = Spawn(brickswall, brickswall ? brickswall->transform().position() : pf::Vec3{});
  if (!wall) return;
  pf::Object* animals = childObject(*wall, 1);
  if (!animals || animals->transform().childCount() == 0) return;
  // The range ends at the child count, which is exclusive, so every animal can be drawn; the test
  // above rules out an empty range.
  pf::Object* animal = childObject(*animals, pf::rnd::range(0, animals->transform().childCount()));
  animal->setActive(true);
  pf::Object* body = childObject(*animal, 0);
  animalAnimator = body ? body->get<pf::Animator>() : nullptr;
  // The animal stands still behind the bricks until the tenth brick is tapped, when TapOnItem
  // enables this animator again.
  if (animalAnimator) animalAnimator->setEnabled(false);
}

// ---- Item taps ------------------------------------------------------------------------------

void LearnShapeTapOnItem::TapOnItem(LearnShapeController& c) {
  pf::World& w = object().world();
  // The tween callbacks below run seconds later, when the controller or the item may be gone, so
  // they capture these Refs and test them instead of using raw pointers.
  pf::Ref<LearnShapeController> ctrl(&c);
  pf::Ref<pf::Object> self(&object());
  // The numbers are those given to tapItem when the templates are built. The big shapes carry 0 to
  // 9 and so end in the default branch.
  switch (itemType) {
    case 10:
    case 12: {  // a bubble or a heart balloon bursts
      if (auto* a = object().get<pf::Animator>()) a->setEnabled(false);
      if (pf::Object* look = childObject(object(), 0)) look->setActive(false);
      if (pf::Object* burst = childObject(object(), 1)) burst->setActive(true);
      // Without its collider a burst floater takes no second tap during the 8 s before it is
      // destroyed.
      if (auto* col = object().get<pf::Collider2D>()) col->setEnabled(false);
      w.destroy(&object(), 8.f);
      break;
    }
    case 11: {  // a kite flies away
      c.Say(named(&SoundManager::boing));
      c.Say(named(&SoundManager::kite));
      pf::tween::move(transform(), {pf::rnd::range(-15.f, 15.f), 10, 0}, 3.f).setEase(pf::Ease::Linear);
      disableBox(object());
      // Runs alongside the flight with the same 3 s length, and its completion reports and removes
      // the kite. The 3 passed to ItemFinished equals the number of kites CreateKite sends up.
      pf::tween::scale(transform(), pf::Vec3::one(), 3.f).onComplete([ctrl, self] {
        if (ctrl) ctrl->ItemFinished(1, 3);
        if (self) self->world().destroy(self.get());
      });
      break;
    }
    case 13: TapOnHoneyComb(c); break;
    case 14: {  // an egg hatches and its chick walks off
      c.Say(named(&SoundManager::eggCrack));
      if (pf::Object* whole = childObject(object(), 1)) whole->setActive(false);
      if (pf::Object* cracked = childObject(object(), 0)) cracked->setActive(true);
      if (auto* col = object().get<pf::Collider2D>()) col->setEnabled(false);
      shape::addSortingOrder(object(), c.eggTapCounter * 50, true);
      // The draw is 1 or 2, so either side is equally likely. The chick leaves after 1 s and walks
      // for 3 s, so the egg is reported 4 s after the tap; the 9 equals the number of egg places.
      pf::tween::moveX(transform(), pf::rnd::range(1, 3) == 1 ? -15.f : 15.f, 3.f)
          .setDelay(1.f)
          .setEase(pf::Ease::Linear)
          .onComplete([ctrl, self] {
            if (self) self->world().destroy(self.get());
            if (ctrl) ctrl->ItemFinished(4, 9);
          });
      break;
    }
    case 15: {  // a bird comes out of its house
      // Draws 1, 2 or 3, each of which has its own transition out of the "inside" state.
      if (pf::Object* bird = childObject(object(), 0))
        if (auto* a = bird->get<pf::Animator>()) a->setInteger("play", pf::rnd::range(1, 4));
      c.Say(named(&SoundManager::bird));
      disableBox(object());
      // The bird performs for 9 s, then the house drops for 1 s, so it is reported ten seconds
      // after the tap.
      pf::tween::moveY(transform(), -10, 1.f).setDelay(9.f).onComplete([ctrl, self] {
        if (ctrl) ctrl->ItemFinished(5, 3);
        if (self) self->world().destroy(self.get());
      });
      break;
    }
    case 16: {  // a brick falls out of the wall
      disableBox(object());
      pf::tween::scale(transform(), pf::Vec3::zero(), 0.5f);
      c.Say(named(&SoundManager::boing));
      if (c.isLock) break;
      c.eggTapCounter += 1;
      // The wall has ten bricks and each loses its collider when tapped, so it counts at most
      // once. The counter must stand at 0 when the wall appears for the tenth brick to match.
      if (c.eggTapCounter == 10) {
        if (c.animalAnimator) c.animalAnimator->setEnabled(true);
        // The brick has already shrunk to nothing in 0.5 s, so this tween serves as a timer: 1 s
        // of delay and 4 s of running give the animal 5 s to cheer.
        pf::tween::scale(transform(), pf::Vec3::zero(), 4.f).setDelay(1.f).onComplete([ctrl] {
          if (ctrl) ctrl->ClickOnShapeBtn(6);
        });
      }
      break;
    }
    case 17: {  // a gift box opens on its toy
      c.Say(named(&SoundManager::boing));
      if (pf::Object* lid = childObject(object(), 0))
        if (auto* a = lid->get<pf::Animator>()) a->setTrigger("play");
      disableBox(object());
      if (pf::Object* toys = childObject(object(), 1)) {
        // The bound matches the six toys in the gift box template and must change with them.
        if (pf::Object* toy = childObject(*toys, pf::rnd::range(0, 6))) {
          toy->setActive(true);
          pf::tween::scale(toy->transform(), pf::Vec3::one(), 1.f);
          pf::tween::moveY(toy->transform(), toy->transform().position().y + 1, 1.f);
        }
      }
      // With no duration the box vanishes at once after 7 s, which is the time the toy stays on
      // show.
      pf::tween::scale(transform(), pf::Vec3::zero(), 0.f).setDelay(7.f).onComplete([ctrl, self] {
        if (self) self->world().destroy(self.get());
        if (ctrl) ctrl->ItemFinished(7, 8);
      });
      break;
    }
    case 18: {  // a starfish swims off
      // Ends the slow crossing begun in CreateStarFish; otherwise two tweens would write the same
      // x.
      pf::tween::kill(object());
      pf::tween::moveX(transform(), pf::rnd::range(1, 3) == 1 ? 14.f : -14.f, 1.f);
      disableBox(object());
      c.Say(named(&SoundManager::boing));
      break;
    }
    case 19: {  // a watermelon splits
      if (auto* a = object().get<pf::Animator>()) a->setEnabled(false);
      if (pf::Object* whole = childObject(object(), 0)) whole->setActive(false);
      if (pf::Object* open = childObject(object(), 1)) open->setActive(true);
      if (pf::Object* splash = childObject(object(), 2)) {
        splash->setActive(true);
        // It stays where the melon split, and goes with the activity's other objects.
        splash->transform().setParent(c.referenceHolder ? &c.referenceHolder->transform() : nullptr, true);
        if (auto* r = splash->get<pf::SpriteRenderer>()) pf::tween::fade(*r, 0, 2.f);
      }
      // Children 3 to 5 are the three pairs of pieces, and the upper bound 6 is exclusive.
      if (pf::Object* halves = childObject(object(), pf::rnd::range(3, 6))) {
        halves->setActive(true);
        pf::Object* a = childObject(*halves, 0);
        pf::Object* b = childObject(*halves, 1);
        // One draw sets distance, time and direction together: either A goes to 2 and B to -2 in 1
        // s, or A goes to -3 and B to 3 in 3 s.
        const bool near = pf::rnd::range(1, 3) == 1;
        const float d = near ? 2.f : 3.f, t = near ? 1.f : 3.f;
        if (a) pf::tween::localMoveX(a->transform(), near ? d : -d, t);
        if (b) pf::tween::localMoveX(b->transform(), near ? -d : d, t);
      }
      disableBox(object());
      // Removes only the body, so gravity and the throw stop and the pieces part where the melon
      // was hit. The melon itself goes with the 10 s timer set at its spawn.
      if (auto* body = object().get<pf::Rigidbody2D>()) w.destroy(body);
      break;
    }
    default: break;
  }
}

void LearnShapeTapOnItem::TapOnHoneyComb(LearnShapeController& c) {
  const int n = transform().childCount();
  // Finishes the punch of the previous tap, so a quick second tap starts from the resting position
  // and the comb does not creep away.
  pf::tween::complete(object());
  pf::tween::punchPosition(transform(), {0.3f, 0.3f, 1}, 0.5f, 10, 1);
  c.Say(named(&SoundManager::boing));
  // The last child is the honey pot, not a cell. With eight children, taps one to seven reveal
  // cells 0 to 6 and the eighth finishes the comb.
  if (counter < n - 1) {
    pf::Object* cell = childObject(object(), counter);
    cell->setActive(true);
    if (c.bee) object().world().instantiate(*c.bee, cell->transform().position(), pf::Quat::identity());
    counter += 1;
    return;
  }
  // Ends the punch started a few lines above, so it does not run together with the shrinking.
  pf::tween::complete(object());
  disableBox(object());
  pf::Ref<LearnShapeController> ctrl(&c);
  pf::Ref<pf::Object> self(&object());
  pf::tween::scale(transform(), pf::Vec3::zero(), 1.f).onComplete([ctrl, self] {
    if (ctrl) ctrl->ClickOnShapeBtn(3);
    if (self) self->world().destroy(self.get());
  });
}
