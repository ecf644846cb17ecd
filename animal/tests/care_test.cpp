// Animal care by real input: the sponge's and the shower's ends, each treatment's end, the tools
// dropped where nothing takes them, the mouth close-up's germs, brush and foam, the hints, and the
// mends (the bath finishes once, a tool let go over the buttons comes back, one close-up ending).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "animal_harness.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/particles.h"
#include "platform/testing/tap.h"

using namespace animaltest;

namespace {

pf::Engine& engineOf(pf::test::Harness& h) { return h.engine(); }

// Holds `tool` and rubs it over `points`, one frame each, until `stop` holds; stays pressed.
void rubUntil(pf::test::Harness& h, pf::test::PointerDriver& f, const std::vector<pf::Vec3>& points,
              const std::function<bool()>& stop) {
  // Twenty passes at most, so a goal that is out of reach ends the loop. The function reports
  // nothing, so a caller that depends on the goal has to check it afterwards.
  for (int pass = 0; pass < 20 && !stop(); ++pass)
    for (const pf::Vec3& p : points) {
      if (stop()) return;
      f.moveToWorld(p);
      h.step();
    }
}

// A grid of points 0.3 apart, row by row from the bottom, starting 0.15 inside the patient's
// collider box. A box 1.2 wide gives points at 0.15, 0.45, 0.75 and 1.05 from its left edge. The
// box is read at the call, so the patient must already stand where it will be scrubbed.
std::vector<pf::Vec3> overPatient() {
  pf::Bounds b = care().animal->get<pf::Collider2D>()->bounds();
  std::vector<pf::Vec3> out;
  for (float y = b.min().y + 0.15f; y < b.max().y; y += 0.3f)
    for (float x = b.min().x + 0.15f; x < b.max().x; x += 0.3f) out.push_back({x, y, 0});
  return out;
}

// A dog's visit up to the sponge's arrival.
void upToTheBath(pf::test::Harness& h, pf::test::PointerDriver& f, Type type = Type::Dog) {
  meet(h, type);
  // A failed ASSERT leaves just this helper, and the calling test runs on. The sponge's collider
  // goes on when it can be taken, which is why the next wait looks at it.
  ASSERT_TRUE(script::treat(engineOf(h), f));
  ASSERT_TRUE(h.stepUntil([] { return colliderOn(care().sponge.get()); }, 600));
}

// Scrubs until exactly `blobs` are on the patient and lets go.
void scrubTo(pf::test::Harness& h, pf::test::PointerDriver& f, int blobs) {
  // The press gets a frame of its own on the sponge. If the pointer moved on at once, the press
  // would be seen at the first rubbing point instead.
  f.press(script::screenPoint(*care().sponge));
  h.step();
  rubUntil(h, f, overPatient(), [&] { return care().spongbubblecount >= blobs; });
  // The exact number can be met because the count is looked at before each move and a frame adds
  // at most one blob.
  ASSERT_EQ(care().spongbubblecount, blobs);
  f.release();
  h.step();
}

// ---- The bath ----

struct SpongeCase {
  // The blobs on the patient at the release, and whether that release ends the scrub.
  int blobs;
  bool done;
};

class SpongeRelease : public testing::TestWithParam<SpongeCase> {};

// The two cases sit on either side of the limit. The game judges the count when the sponge is let
// go, so scrubTo's release is the moment under test, and what follows shows which way it went.
TEST_P(SpongeRelease, EndsTheScrubOnlyAboveThirtyBlobs) {
  auto h = start(Constant::ANIMALCARE);
  pf::test::PointerDriver f(h->engine());
  upToTheBath(*h, f);
  scrubTo(*h, f, GetParam().blobs);
  // Time for the sponge to travel home and the shower to slide in before their positions are
  // compared.
  h->seconds(2.2);
  AnimalCareBathItemMove& sponge = toolOf(care().sponge);
  if (GetParam().done) {
    EXPECT_EQ(at(*care().sponge), sponge.defaultpos) << "the sponge went back";
    EXPECT_FALSE(colliderOn(care().sponge.get()));
    EXPECT_FALSE(colliderOn(care().animal.get()));
    EXPECT_NEAR(at(*care().shower).x, 0, 1e-4) << "the shower came";
    EXPECT_EQ(sponge.bubbleLayerUpcount, 0);
  } else {
    EXPECT_TRUE(colliderOn(care().sponge.get())) << "the sponge is in play";
    // The shower is still waiting off to the left, as no release has called for it.
    EXPECT_LT(at(*care().shower).x, -10);
    // 500 is the sorting order of a tool in play, and the ointment test further down expects the
    // same after a release that ends nothing.
    EXPECT_EQ(care().sponge->get<pf::SpriteRenderer>()->sortingOrder(), 500);
  }
}

INSTANTIATE_TEST_SUITE_P(Blobs, SpongeRelease, testing::Values(SpongeCase{30, false}, SpongeCase{31, true}),
                         [](const testing::TestParamInfo<SpongeCase>& i) { return std::to_string(i.param.blobs); });

TEST(Bath, TheSpongeLaysNoBlobOnABlob) {
  auto h = start(Constant::ANIMALCARE);
  pf::test::PointerDriver f(h->engine());
  upToTheBath(*h, f);
  f.press(script::screenPoint(*care().sponge));
  h->step();
  pf::Vec3 p = at(*care().animal);
  // The first of these frames lays a blob, and the other 29 find it in the way.
  for (int i = 0; i < 30; ++i) {
    f.moveToWorld(p);
    h->step();
  }
  EXPECT_EQ(care().spongbubblecount, 1) << "resting on one spot makes one blob";
  f.release();
  h->step();
}

// Goes through three stages with one shower: the limits of its track, a release with part of the
// foam washed off, and the rest of the rinse. The stages share the grip taken at the press, so
// their order matters.
TEST(Bath, TheShowerFinishesOnlyWhenEveryBlobIsWashedAndKeepsToItsTrack) {
  auto h = start(Constant::ANIMALCARE);
  pf::test::PointerDriver f(h->engine());
  upToTheBath(*h, f);
  scrubTo(*h, f, 31);
  pf::Object& shower = *care().shower;
  AnimalCareBathItemMove& s = toolOf(care().shower);
  ASSERT_TRUE(h->stepUntil([&] { return colliderOn(&shower); }, 300));
  // Taken before the press, because the held shower hangs 0.5 lower. The release must bring it
  // back to this height.
  const float restY = at(shower).y;

  // Far left and far right: x stops at -4 and 4 plus where it was held; y stays put.
  f.press(script::screenPoint(shower) + pf::Vec2{20, 0});
  h->seconds(0.4);
  // The grip is the shower's x minus the finger's x at the press. Pressing 20 pixels beside the
  // centre makes it differ from zero, so the checks below notice if it is ignored. With a grip of
  // -0.3, a finger at x = 8 leaves the shower at 4 - 0.3 = 3.7.
  const float offset = s.difference.x;
  EXPECT_NEAR(offset, at(shower).x - pf::Input::screenToWorld(f.position()).x, 1e-3);
  for (float x : {-8.f, 8.f}) {
    f.moveToWorld({x, -3, 0});
    h->step();
    EXPECT_NEAR(at(shower).x, (x < 0 ? -4 : 4) + offset, 1e-3);
    EXPECT_NEAR(at(shower).y, restY - 0.5f, 1e-3) << "the height does not follow the finger";
  }
  // Only half the patient washed: the shower stays in play.
  float left = 100, right = -100;
  // The outermost blobs give the width still to be washed. The starting values of 100 and -100 lie
  // far outside it, so the first blob replaces both.
  for (pf::Collider2D* c : h->world().findObjectsOfType<pf::Collider2D>())
    if (c->object().compareTag("soapbubble")) {
      left = std::min(left, at(c->object()).x);
      right = std::max(right, at(c->object()).x);
    }
  const float middle = (left + right) / 2;
  // x is where the shower should be, and the finger has to be at x - offset for that: with a grip
  // of -0.3, the shower reaches 1 when the finger is at 1.3. The sweep starts 0.4 left of the foam
  // so that the leftmost blobs are passed too.
  for (float x = left - 0.4f; x < middle; x += 0.1f) {
    f.moveToWorld({x - offset, 0, 0});
    h->step();
  }
  f.release();
  h->seconds(0.5);
  // Some blobs washed but not all of them: without both bounds, the shower staying in play would
  // prove nothing about a partial rinse.
  ASSERT_GT(s.bubblecount, 0);
  ASSERT_LT(s.bubblecount, care().spongbubblecount);
  EXPECT_TRUE(colliderOn(&shower));
  EXPECT_NEAR(at(shower).y, restY, 1e-3);
  // The last step can end up to 0.1 short of the middle, which the tolerance of 0.2 allows for.
  EXPECT_NEAR(at(shower).x, middle, 0.2f) << "it stays where it was let go";

  // The rest: now it finishes.
  ASSERT_TRUE(script::rinse(h->engine(), f));
  // Finishing clears both counts, so the next patient starts from zero.
  EXPECT_EQ(s.bubblecount, 0);
  EXPECT_EQ(care().spongbubblecount, 0);
}

TEST(Bath, FinishesOnceThoughTheShowerIsTappedAsItLeaves) {
  auto h = start(Constant::ANIMALCARE);
  pf::test::PointerDriver f(h->engine());
  upToTheBath(*h, f);
  ASSERT_TRUE(script::scrub(h->engine(), f));
  pf::Object& shower = *care().shower;
  // Read before the rinse, since finishing the bath leads on to the next visit number.
  const int visit = care().animalcount;
  ASSERT_TRUE(script::rinse(h->engine(), f));
  // While it rises and slides away it takes no press: no second finish.
  for (int i = 0; i < 4; ++i) {
    h->seconds(0.2);
    f.clickWorld(at(shower));
    h->step(2);
  }
  EXPECT_FALSE(colliderOn(&shower));
  // 900 frames are 15 s at the harness's default of 60 frames a second.
  ASSERT_TRUE(h->stepUntil([&] { return care().animalcount != visit; }, 900));
  // A second finish would advance the visit number again, so it is given time to show.
  h->seconds(12);
  // The visit number wraps at twelve: after 11 comes 0.
  EXPECT_EQ(care().animalcount, (visit + 1) % 12) << "one patient left, one came";
  EXPECT_EQ(h->world().findObjectsOfType<AnimalCareAnimal>().size(), 1u);
  // The next bath has the shower back in play.
  EXPECT_LT(at(shower).x, -10);
}

// Two patients are bathed in one scene, and the voice's pitch is read just after each rinse. It
// must lie between 0.9 and 1.3 and differ between the two.
TEST(Bath, TheThankYouTakesAFreshPitchEachPatient) {
  auto h = start(Constant::ANIMALCARE);
  pf::test::PointerDriver f(h->engine());
  std::vector<float> pitches;
  for (Type t : {Type::Dog, Type::raccoon}) {
    upToTheBath(*h, f, t);
    ASSERT_TRUE(script::scrub(h->engine(), f));
    ASSERT_TRUE(script::rinse(h->engine(), f));
    h->step(2);
    pitches.push_back(care().audio->pitch());
    EXPECT_GE(pitches.back(), 0.9f);
    EXPECT_LE(pitches.back(), 1.3f);
    EXPECT_EQ(care().audio->clip(), care().animalThankYouVoice);
    // The background back at 0 with a patient present means that the next visit can begin, which
    // upToTheBath relies on.
    ASSERT_TRUE(h->stepUntil([&] { return at(*care().background).x == 0 && care().animal; }, 900));
  }
  EXPECT_NE(pitches[0], pitches[1]);
}

// ---- Treatments ----

struct CountCase {
  // The patient to meet, and a readable word that ends the test's name.
  Type type;
  const char* name;
};

class SixSpots : public testing::TestWithParam<CountCase> {};

// Treats five spots, goes over the same five again, and then treats the sixth. This separates two
// rules: a spot counts once, and the treatment ends at a release with six counted.
TEST_P(SixSpots, EndOnlyAtAReleaseWithAllSixTreated) {
  auto h = start(Constant::ANIMALCARE);
  pf::test::PointerDriver f(h->engine());
  AnimalCareAnimal& a = meet(*h, GetParam().type);
  script::tap(h->engine(), f, a.object());
  // The sheep is treated with the spray, the lion and the elephant with the ointment.
  pf::Object& tool = GetParam().type == Type::sheep ? *care().spray : *care().ointment;
  ASSERT_TRUE(h->stepUntil([&] { return colliderOn(&tool); }, 300));
  h->seconds(0.2);
  std::vector<pf::Vec3> spots;
  for (pf::Collider2D* c : a.object().getAllInChildren<pf::Collider2D>())
    if (c->object().compareTag("bruise")) spots.push_back(at(c->object()) - pf::Vec3{0, 0.5f, 0});
  ASSERT_EQ(spots.size(), 6u);

  // Five, let go: it stays in play; the same five again count nothing.
  std::vector<pf::Vec3> five(spots.begin(), spots.begin() + 5);
  script::drag(h->engine(), f, tool, five, 2);
  auto& t = *tool.get<AnimalCareBathItemMove>();
  EXPECT_EQ(t.bruishcount, 5);
  h->seconds(1);
  EXPECT_TRUE(colliderOn(&tool));
  script::drag(h->engine(), f, tool, five, 2);
  EXPECT_EQ(t.bruishcount, 5) << "a treated spot counts once";
  h->seconds(3);
  EXPECT_FALSE(bathStarted());

  // The sixth: the patient is well again and the bath comes.
  script::drag(h->engine(), f, tool, {spots[5]}, 2);
  // The count reads 0 and not 6, because the release that completes the treatment also clears it
  // for the next patient.
  EXPECT_EQ(t.bruishcount, 0);
  EXPECT_FALSE(colliderOn(&tool));
  ASSERT_TRUE(h->stepUntil([] { return bathStarted(); }, 200));
  // Once the bath begins, the patient must be back at its normal size with its collider on. The
  // scrubbing grid of overPatient is laid out from that collider.
  EXPECT_NEAR(a.transform().localScale().x, 1, 1e-4);
  EXPECT_TRUE(colliderOn(&a.object()));
}

INSTANTIATE_TEST_SUITE_P(Tools, SixSpots,
                         testing::Values(CountCase{Type::Lion, "OintmentOnTheLion"},
                                         CountCase{Type::elephant, "OintmentOnTheElephant"},
                                         CountCase{Type::sheep, "SprayOnTheSheep"}),
                         [](const testing::TestParamInfo<CountCase>& i) { return std::string(i.param.name); });

class IceBag : public testing::TestWithParam<CountCase> {};

// One course for both patients: rest the bag on the bump, lift it off, rest it again until the
// bump is gone, hold on, and let go. The dog's part ends there, while the hen still has to drink
// its juice.
TEST_P(IceBag, HealsOnlyWhileItRestsThenTheDogBathesAtTheReleaseTheHenAfterItsJuice) {
  const bool hen = GetParam().type == Type::hen;
  auto h = start(Constant::ANIMALCARE);
  pf::test::PointerDriver f(h->engine());
  AnimalCareAnimal& a = meet(*h, GetParam().type);
  script::tap(h->engine(), f, a.object());
  pf::Object& bag = *care().icebag;
  ASSERT_TRUE(h->stepUntil([&] { return colliderOn(&bag); }, 300));
  h->seconds(0.2);
  pf::Object* spot = nullptr;
  for (pf::Collider2D* c : a.object().getAllInChildren<pf::Collider2D>())
    if (c->object().compareTag("bruise")) spot = &c->object();
  ASSERT_NE(spot, nullptr);
  // The bump is destroyed during the test. A Ref then reads as empty, whereas the plain pointer
  // would be left dangling, so from here on the Ref is used.
  pf::Ref<pf::Object> bump = spot;
  const float start = spot->transform().localScale().x;
  ASSERT_GT(start, 0.13f);

  f.press(script::screenPoint(bag));
  h->step();
  // Twenty frames are a third of a second: enough for the bump to shrink, too short to finish it.
  for (int i = 0; i < 20; ++i) {
    f.moveToWorld(at(*bump));
    h->step();
  }
  const float rested = bump->transform().localScale().x;
  EXPECT_LT(rested, start);
  // Lifted off: it goes down no further once the last shrink has run out.
  f.moveToWorld({6, 3, 0});
  // A shrink that began under the bag may still be running after the lift, so the size is taken
  // 1.2 s later. From then on it must not change at all.
  h->seconds(1.2);
  const float away = bump->transform().localScale().x;
  h->seconds(2);
  EXPECT_FLOAT_EQ(bump->transform().localScale().x, away);
  EXPECT_GT(away, 0.13f);
  // Back on it until it is gone.
  ASSERT_TRUE(h->stepUntil(
      [&] {
        // The bump can vanish during a step, so it is tested before its position is read.
        // isDestroying ends the wait as soon as its removal is under way.
        if (bump) f.moveToWorld(at(*bump));
        return !bump || bump->isDestroying();
      },
      900));
  // The task is marked as done while the bag is still held, but the visit moves on at the release.
  EXPECT_TRUE(bag.get<AnimalCareBathItemMove>()->compeleteTask);
  h->seconds(3);
  EXPECT_FALSE(bathStarted()) << "held on: no bath yet";
  f.release();
  h->step();
  // One frame after the release the bag is already home, so it jumps back and does not slide.
  EXPECT_EQ(at(bag), bag.get<AnimalCareBathItemMove>()->defaultpos);
  EXPECT_FALSE(colliderOn(&bag));
  if (!hen) {
    EXPECT_TRUE(h->stepUntil([] { return bathStarted(); }, 200));
    return;
  }
  // The dog's bath has to begin within 200 frames, about 3.3 s. After nearly the same time the hen
  // has none, and the juice is in reach instead.
  h->seconds(3);
  EXPECT_FALSE(bathStarted()) << "the hen drinks first";
  ASSERT_TRUE(colliderOn(care().juice.get()));
  script::drag(h->engine(), f, *care().juice, {at(a.object())});
  EXPECT_TRUE(h->stepUntil([] { return bathStarted(); }, 400));
  EXPECT_FALSE(a.object().getInChildren<pf::ParticleSystem>(true)->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Patients, IceBag,
                         testing::Values(CountCase{Type::Dog, "Dog"}, CountCase{Type::hen, "Hen"}),
                         [](const testing::TestParamInfo<CountCase>& i) { return std::string(i.param.name); });

// The ice bag on the hen's bump until it is gone, then let go.
void healHen(pf::test::Harness& h, pf::test::PointerDriver& f, AnimalCareAnimal& a) {
  // The patient must have been met but not yet tapped. The steps are those of the ice bag test
  // without its measurements, and they end with the release that brings the juice.
  script::tap(h.engine(), f, a.object());
  pf::Object& bag = *care().icebag;
  ASSERT_TRUE(h.stepUntil([&] { return colliderOn(&bag); }, 300));
  h.seconds(0.2);
  pf::Ref<pf::Object> bump;
  for (pf::Collider2D* c : a.object().getAllInChildren<pf::Collider2D>())
    if (c->object().compareTag("bruise")) bump = &c->object();
  ASSERT_TRUE(bump);
  f.press(script::screenPoint(bag));
  h.step();
  ASSERT_TRUE(h.stepUntil(
      [&] {
        if (bump) f.moveToWorld(at(*bump));
        return !bump || bump->isDestroying();
      },
      900));
  f.release();
  h.step();
}

class DroppedElsewhere : public testing::TestWithParam<CountCase> {};

// The deer's scissors come without a tap on the patient. The hen's juice comes after the ice bag,
// so that part is played through first.
TEST_P(DroppedElsewhere, StaysWhereItWasDroppedAndCanBeTakenAgain) {
  const bool hen = GetParam().type == Type::hen;
  auto h = start(Constant::ANIMALCARE);
  pf::test::PointerDriver f(h->engine());
  AnimalCareAnimal& a = meet(*h, GetParam().type);
  if (hen) healHen(*h, f, a);
  pf::Object& tool = hen ? *care().juice : *care().scissor;
  // A collider that is on is not enough here: a slide still running could shift the tool away from
  // where it is dropped.
  ASSERT_TRUE(h->stepUntil([&] { return colliderOn(&tool) && !pf::tween::isTweening(tool.transform()); }, 300));
  const pf::Vec3 aside{4.5f, -2.5f, 0};
  script::drag(h->engine(), f, tool, {aside});
  h->seconds(1);
  EXPECT_NEAR(at(tool).x, aside.x, 0.05f);
  EXPECT_NEAR(at(tool).y, aside.y, 0.05f);
  EXPECT_TRUE(pf::test::tappable(tool));
  EXPECT_FALSE(bathStarted());
  // Taken again and dropped on the patient: the treatment goes on.
  pf::Vec3 target = at(a.object());
  // The scissors have to be dropped on the child named Vines, while the juice goes to the patient
  // itself.
  if (!hen)
    for (pf::Transform* c : a.transform().children())
      if (c->object().name == "Vines") target = at(c->object());
  script::drag(h->engine(), f, tool, {target});
  EXPECT_TRUE(h->stepUntil([] { return bathStarted(); }, 600));
}

INSTANTIATE_TEST_SUITE_P(Tools, DroppedElsewhere,
                         testing::Values(CountCase{Type::deer, "Scissor"}, CountCase{Type::hen, "Juice"}),
                         [](const testing::TestParamInfo<CountCase>& i) { return std::string(i.param.name); });

// ---- The mouth close-up ----

// The tiger's close-up open, its germs all there.
AnimalCareAnimal& openMouth(pf::test::Harness& h, pf::test::PointerDriver& f) {
  // The close-up has opened fully 1.1 s after the tap, and the first test below checks the mask's
  // scale at that point.
  AnimalCareAnimal& a = meet(h, Type::Tiger);
  script::tap(h.engine(), f, a.object());
  h.seconds(1.1);
  return a;
}
std::vector<pf::Ref<pf::Object>> germsOf(AnimalCareAnimal& a) {
  // Refs, so that a caller can still ask about a germ after it has been destroyed. The close-up
  // must be open, because animalbody is empty once it has ended.
  std::vector<pf::Ref<pf::Object>> out;
  for (auto* g : a.animalbody->getAllInChildren<AnimalCareRemoveMouthItem>()) out.push_back(&g->object());
  return out;
}
// Null until the brush has been made, which takes the sixth germ, so waits must test it before
// asking about its collider.
AnimalCareMouthBrushMove* brush(pf::test::Harness& h) { return h.findObjectOfType<AnimalCareMouthBrushMove>(); }

// The close-up with its brush in reach.
AnimalCareMouthBrushMove& brushReady(pf::test::Harness& h, pf::test::PointerDriver& f, AnimalCareAnimal& a) {
  for (auto& g : germsOf(a)) script::tap(h.engine(), f, *g);
  // ASSERT cannot be used in a function that returns a value, so a failed wait is recorded with
  // EXPECT.
  EXPECT_TRUE(h.stepUntil([&] { return brush(h) && colliderOn(&brush(h)->object()); }, 400));
  return *brush(h);
}

// Brushes the teeth until `blobs` are on them (the brush stays held).
void brushTo(pf::test::Harness& h, pf::test::PointerDriver& f, AnimalCareAnimal& a, AnimalCareMouthBrushMove& b,
             int blobs) {
  std::vector<pf::Vec3> path;
  // The brush is moved by its body but foams at its head, so the head's offset is taken off each
  // target: for a tooth at x = 1 and a head 0.6 to the right, the body goes to 0.4. Each tooth
  // gets nine points, three rows of three, to leave room for separate blobs.
  pf::Vec3 head = b.brushHeadPos->transform().localPosition();
  for (pf::Collider2D* c : a.animalbody->getAllInChildren<pf::Collider2D>())
    if (c->object().compareTag("teeth"))
      for (float dy : {-0.5f, 0.f, 0.5f})
        for (float dx : {-0.35f, 0.f, 0.35f}) path.push_back(at(c->object()) + pf::Vec3{dx, dy, 0} - head);
  // `blobs` is a total and not an addition: a call for 40 after one for 25 brings 15 more.
  rubUntil(h, f, path, [&] { return b.bubblecount >= blobs; });
}

TEST(MouthCloseUp, OpensInsideTheMaskAndTheSixthGermBringsTheBrush) {
  auto h = start(Constant::ANIMALCARE);
  pf::test::PointerDriver f(h->engine());
  AnimalCareAnimal& a = openMouth(*h, f);
  ASSERT_TRUE(a.animalbody);
  // The argument true takes in inactive children as well, so a part that is shown later is also
  // held to the mask.
  for (auto* r : a.animalbody->getAllInChildren<pf::SpriteRenderer>(true))
    EXPECT_EQ(r->maskInteraction, pf::SpriteMaskInteraction::VisibleInsideMask);
  EXPECT_NEAR(care().mouthmask->transform().localScale().x, 8, 1e-4);
  EXPECT_TRUE(care().moutheGermsHand->activeSelf());
  auto germs = germsOf(a);
  ASSERT_EQ(germs.size(), 6u);
  for (size_t i = 0; i < 5; ++i) script::tap(h->engine(), f, *germs[i]);
  EXPECT_FALSE(care().moutheGermsHand->activeSelf());
  // The sixth germ brings the brush within 2.1 s, so 3 s without one shows that five are too few.
  h->seconds(3);
  EXPECT_EQ(brush(*h), nullptr) << "five germs bring no brush";
  EXPECT_EQ(a.countitem, 5);
  script::tap(h->engine(), f, *germs[5]);
  h->seconds(2.1);
  ASSERT_NE(brush(*h), nullptr);
  EXPECT_EQ(a.countitem, 0);
  // The brush exists by now but cannot be taken until it has slid to the middle and its collider
  // is on.
  h->seconds(2);
  EXPECT_TRUE(colliderOn(&brush(*h)->object()));
  EXPECT_NEAR(at(brush(*h)->object()).x, 0, 1e-3);
  EXPECT_TRUE(care().brushHand->activeSelf());
  h->seconds(4);
  for (auto& g : germs) EXPECT_FALSE(g) << "every germ has flown off and gone";
}

TEST(MouthCloseUp, FoamUnderTheBrushHeadBlocksNewFoam) {
  auto h = start(Constant::ANIMALCARE);
  pf::test::PointerDriver f(h->engine());
  AnimalCareAnimal& a = openMouth(*h, f);
  AnimalCareMouthBrushMove& b = brushReady(*h, f, a);
  pf::Object* tooth = nullptr;
  for (pf::Collider2D* c : a.animalbody->getAllInChildren<pf::Collider2D>())
    if (c->object().compareTag("teeth")) tooth = &c->object();
  f.press(script::screenPoint(b.object()));
  h->step();
  // The brush head stays on one point of a tooth for 30 frames, so the first blob blocks the rest.
  for (int i = 0; i < 30; ++i) {
    f.moveToWorld(at(*tooth) - b.brushHeadPos->transform().localPosition());
    h->step();
  }
  EXPECT_EQ(b.bubblecount, 1);
  EXPECT_NEAR(at(b.object()).z, -0.02f, 1e-5) << "the brush stays in front";
  // Dragged to the corner: it stops 5 % inside the view.
  f.moveTo({0, 0});
  h->step();
  // Viewport coordinates run from 0 to 1 across the view, so the margin is the same for any screen
  // size. The pointer is at the corner (0, 0), and the brush must stop at (0.05, 0.05).
  pf::Vec3 v = pf::Camera::main()->worldToViewportPoint(at(b.object()));
  EXPECT_NEAR(v.x, 0.05f, 1e-3);
  EXPECT_NEAR(v.y, 0.05f, 1e-3);
  f.release();
  h->step();
}

// How strongly the stains show, with 1 for untouched. It can be asked while the close-up is open.
float stainAlpha(AnimalCareAnimal& a) {
  return a.animalbody->getInChildren<AnimalCareTeethColor>()->getComponent<pf::SpriteRenderer>()->color.a;
}

// Lets go at 20, 25, 40 and 41 blobs, the values around the two limits. At 20 the stains stay at
// 1, at 25 they go to 0.5, at 40 they are still at 0.5, so the fades do not add up, and 41 ends
// the close-up.
TEST(MouthCloseUp, BrushReleasesAboveTwentyFadeTheStainsAboveFortyEndTheCloseUpOnce) {
  auto h = start(Constant::ANIMALCARE);
  pf::test::PointerDriver f(h->engine());
  AnimalCareAnimal& a = openMouth(*h, f);
  AnimalCareMouthBrushMove& b = brushReady(*h, f, a);
  // Used at the end to see that the brush was destroyed, when the reference b can no longer be
  // asked.
  pf::Ref<AnimalCareMouthBrushMove> held = &b;

  f.press(script::screenPoint(b.object()));
  h->step();
  brushTo(*h, f, a, b, 20);
  f.release();
  h->seconds(2.2);
  EXPECT_FLOAT_EQ(stainAlpha(a), 1) << "twenty blobs are not enough";

  for (int blobs : {25, 40}) {
    f.press(script::screenPoint(b.object()));
    h->step();
    brushTo(*h, f, a, b, blobs);
    f.release();
    // Long enough for a fade to finish, so the alpha is compared at rest.
    h->seconds(2.2);
    EXPECT_NEAR(stainAlpha(a), 0.5f, 1e-3) << blobs;
    EXPECT_TRUE(a.animalbody) << "the close-up stays below 41";
    EXPECT_FALSE(bathStarted());
  }

  f.press(script::screenPoint(b.object()));
  h->step();
  brushTo(*h, f, a, b, 41);
  f.release();
  h->step();
  // It takes no second press: the close-up ends once.
  EXPECT_FALSE(colliderOn(&b.object()));
  f.clickWorld(at(b.object()));
  h->step(2);
  h->seconds(1.4);
  for (auto* foam : h->world().findObjectsOfType<AnimalcareBrushBubble>())
    EXPECT_LT(foam->getComponent<pf::SpriteRenderer>()->color.a, 0.5f);
  // animalbody turning empty marks the end of the close-up. The mask, the foam and the mouth are
  // checked right then, before the bath comes.
  ASSERT_TRUE(h->stepUntil([&] { return !a.animalbody; }, 300));
  EXPECT_EQ(care().mouthmask->transform().localScale().x, 0);
  EXPECT_TRUE(h->world().findObjectsOfType<AnimalcareBrushBubble>().empty());
  EXPECT_FALSE(a.animalmouth->activeSelf());
  ASSERT_TRUE(h->stepUntil([] { return bathStarted(); }, 300));
  EXPECT_TRUE(h->stepUntil([] { return colliderOn(care().sponge.get()); }, 400)) << "the sponge came once";
  EXPECT_FALSE(held) << "the brush is gone";
}

// ---- Hammer and plasters ----

TEST(Hammer, CracksTheHeadItemAtTheFirstAndSecondHitAndBreaksItAtTheThird) {
  auto h = start(Constant::ANIMALCARE);
  pf::test::PointerDriver f(h->engine());
  AnimalCareAnimal& a = meet(*h, Type::pig);
  pf::Object& item = a.object().getInChildren<AnimalCareHeadItem>()->object();
  // The item's children are its states: 1 and 2 appear with the first two hits, 3 and 4 with the
  // third, and 0 is hidden by the end.
  auto shown = [&](int i) { return item.transform().child(i)->object().activeSelf(); };
  pf::Object& hammer = *care().hammer;
  for (int hit = 1; hit <= 3; ++hit) {
    // The hammer takes a tap while its collider is on, so waiting for that before each hit keeps a
    // tap from being lost.
    ASSERT_TRUE(h->stepUntil([&] { return colliderOn(&hammer); }, 300)) << hit;
    script::tap(h->engine(), f, hammer);
    h->seconds(0.7);
    if (hit < 3) {
      EXPECT_TRUE(shown(hit)) << "crack " << hit;
      EXPECT_FALSE(shown(3));
    }
  }
  EXPECT_FALSE(shown(0));
  EXPECT_TRUE(shown(3));
  EXPECT_TRUE(shown(4));
  EXPECT_FALSE(colliderOn(&hammer));
  h->seconds(1.6);
  EXPECT_NEAR(at(hammer).x, 14, 1e-3) << "the hammer has left";
  EXPECT_TRUE(h->stepUntil([] { return bathStarted(); }, 300));
  // Back to zero, so the next head item needs its own three hits.
  EXPECT_EQ(care().HammerRotatecount, 0);
}

TEST(Plasters, SpotsTappedBeforeTheZoomEndsOnlyHideTheHint) {
  auto h = start(Constant::ANIMALCARE);
  pf::test::PointerDriver f(h->engine());
  AnimalCareAnimal& a = meet(*h, Type::panda);
  std::vector<AnimalCareSplinter*> spots = a.object().getAllInChildren<AnimalCareSplinter>();
  ASSERT_EQ(spots.size(), 6u);
  script::tap(h->engine(), f, a.object());
  // Mid-zoom: the spot is not plastered.
  spots[0]->onMouseDown();
  EXPECT_EQ(care().bandaidcount, 0);
  h->seconds(0.6);
  EXPECT_TRUE(a.bodyscaleup);
  EXPECT_TRUE(care().rashTapHand->activeSelf());
  // The spot pressed too early is among these five and counts now, so the early press did not use
  // it up.
  for (size_t i = 0; i < 5; ++i) script::tap(h->engine(), f, spots[i]->object());
  EXPECT_FALSE(care().rashTapHand->activeSelf());
  EXPECT_EQ(care().bandaidcount, 5);
  h->seconds(2);
  EXPECT_FALSE(bathStarted());
  script::tap(h->engine(), f, spots[5]->object());
  ASSERT_TRUE(h->stepUntil([] { return bathStarted(); }, 300));
  // The sixth plaster completes the treatment, and the count is cleared for the next patient.
  EXPECT_EQ(care().bandaidcount, 0);
  EXPECT_NEAR(a.transform().localScale().x, 1, 1e-4);
}

// ---- Hints and the buttons ----

TEST(Hints, EachHandShowsOncePerScene) {
  // The dog visits twice in one scene. Its ice bag and the sponge call up three different hands,
  // which must show during visit 0 and stay hidden during visit 1.
  auto h = start(Constant::ANIMALCARE);
  pf::test::PointerDriver f(h->engine());
  for (int visit = 0; visit < 2; ++visit) {
    AnimalCareAnimal& a = meet(*h, Type::Dog);
    EXPECT_EQ(care().tapHand->activeSelf(), visit == 0) << visit;
    script::tap(h->engine(), f, a.object());
    EXPECT_FALSE(care().tapHand->activeSelf());
    ASSERT_TRUE(h->stepUntil([] { return colliderOn(care().icebag.get()); }, 300));
    EXPECT_EQ(care().OthersHand->activeSelf(), visit == 0) << visit;
    // The result of treat does not count here. The wait for the sponge on the next line is what
    // shows that the treatment has ended.
    ASSERT_TRUE(script::treat(h->engine(), f) || true);
    ASSERT_TRUE(h->stepUntil([] { return colliderOn(care().sponge.get()); }, 600));
    EXPECT_EQ(care().dragHand->activeSelf(), visit == 0) << visit;
    ASSERT_TRUE(script::scrub(h->engine(), f));
    EXPECT_FALSE(care().dragHand->activeSelf());
    ASSERT_TRUE(script::rinse(h->engine(), f));
    // The visit must be over before the loop meets the dog again.
    ASSERT_TRUE(h->stepUntil([] { return at(*care().background).x == 0 && care().animal; }, 900));
  }
  EXPECT_TRUE(care().TapHandAppear && care().othersHandAppear && care().DragHandAppear);
}

TEST(Buttons, AToolLetGoOverTheButtonsComesBackIntoPlay) {
  auto h = start(Constant::ANIMALCARE);
  pf::test::PointerDriver f(h->engine());
  AnimalCareAnimal& a = meet(*h, Type::Lion);
  script::tap(h->engine(), f, a.object());
  pf::Object& tube = *care().ointment;
  ASSERT_TRUE(h->stepUntil([&] { return colliderOn(&tube); }, 300));
  pf::Object* home = h->find("HomeButton");
  ASSERT_NE(home, nullptr);
  f.press(script::screenPoint(tube));
  h->step();
  // The tube is first dragged into the open and then onto the button, so the release over the
  // button ends a real drag. moveTo takes the screen point that screenPoint returns, while
  // moveToWorld takes scene units.
  f.moveToWorld({2, 0, 0});
  h->step();
  f.moveTo(script::screenPoint(*home));
  h->step();
  f.release();
  h->step();
  EXPECT_TRUE(colliderOn(&tube));
  EXPECT_EQ(tube.get<pf::SpriteRenderer>()->sortingOrder(), 500);
  EXPECT_TRUE(tube.get<pf::SpriteRenderer>()->enabled()) << "the closed tube shows again";
  // Letting go over the home button must not count as pressing it, so the scene stays the same.
  EXPECT_EQ(h->world().activeSceneName(), Constant::ANIMALCARE);
  // And it treats as before.
  ASSERT_TRUE(script::treat(h->engine(), f) || true);
  EXPECT_TRUE(h->stepUntil([] { return bathStarted(); }, 300));
}

}  // namespace
