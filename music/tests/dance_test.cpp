// The dance party in its scene: the spawner's pass over its three lists, the part bubbles'
// pictures in the first pass and after, the blinking outfit against part and outfit taps, the
// music box in the intro, the frog, and two passes played by real taps.
#include <gtest/gtest.h>

#include <set>

#include "music/DanceParty.h"
#include "music/MusicScript.h"
#include "music_harness.h"
#include "shell/InGameNavigation.h"

using namespace musictest;
namespace script = music::script;

namespace {

constexpr double kIntro = 2.8;

class DanceTest : public testing::Test {
 protected:
  void SetUp() override {
    h = start(shell::kDanceParty);
    m = DanceMusicalSceneManager::instance.get();
    ASSERT_NE(m, nullptr);
    finger = std::make_unique<pf::test::PointerDriver>(h->engine());
  }

  // Live bubbles (copies of the templates), oldest first.
  std::vector<pf::Object*> bubbles() {
    std::vector<pf::Object*> out;
    for (pf::Object* o : h->world().objectsInOrder())
      if (!o->isTemplate() && (o->get<DanceMusicalBubbalObject>() || o->get<DanceMusicalAnimationPlay>() || o->get<DanceMusicalFrog>()))
        out.push_back(o);
    return out;
  }
  // Bubbles made since the last call that have started (a part bubble has its picture by then).
  std::vector<pf::Object*> newBubbles() {
    std::vector<pf::Object*> out;
    uint64_t newest = lastSeen_;
    for (pf::Object* b : bubbles()) {
      if (b->creationOrder() <= lastSeen_) continue;
      if (auto* part = b->get<DanceMusicalBubbalObject>(); part && part->id <= 6 && !part->spr) continue;
      out.push_back(b);
      newest = std::max(newest, b->creationOrder());
    }
    lastSeen_ = newest;
    return out;
  }
  // A still bubble made from a template at `at`, for a tap that cannot miss.
  pf::Object* stillBubble(const pf::Ref<pf::Object>& templ, pf::Vec3 at) {
    pf::Object* b = h->world().instantiate(*templ, at, pf::Quat::identity());
    h->step();
    return b;
  }
  DanceMusicalBubbalObject* templateWithId(int id) {
    for (auto* list : {&m->otherObjects, &m->dressObjects})
      for (const auto& t : *list)
        if (auto* b = t->get<DanceMusicalBubbalObject>(); b && b->id == id) return b;
    return nullptr;
  }
  std::shared_ptr<pf::Sprite> shirt() { return m->gameObjectBodyRef[0]->sprite; }
  std::shared_ptr<pf::Sprite> outfitShirt(size_t k) { return m->foxDress[k].foxDressData[0]; }

  std::unique_ptr<pf::test::Harness> h;
  DanceMusicalSceneManager* m = nullptr;
  std::unique_ptr<pf::test::PointerDriver> finger;

 private:
  uint64_t lastSeen_ = 0;
};

TEST_F(DanceTest, APassOfTwentyTakesDanceMovesOnThirdsAndOutfitsOnFifths) {
  ASSERT_EQ(m->allObjects, 20);
  ASSERT_GE(m->foxDress.size(), 6u);
  // Spawns come one a `bubbleSpawnSpeed` from the end of the intro; note which list each took.
  std::string kinds;
  h->engine().stepSeconds(kIntro - 0.05);
  while (kinds.size() < 20 && h->engine().clock().time() < 80) {
    h->step();
    for (pf::Object* b : newBubbles()) {
      auto* part = b->get<DanceMusicalBubbalObject>();
      kinds += b->get<DanceMusicalAnimationPlay>() ? 'D' : (part && part->id > 6) ? 'W' : 'o';
    }
  }
  //              i = 0123456789...
  EXPECT_EQ(kinds, "oooDoWDooDWoDooDooDo");
  // The pass ends with the wait after its last bubble.
  EXPECT_FALSE(m->randomDress);
  h->engine().stepSeconds(m->bubbleSpawnSpeed);
  EXPECT_TRUE(m->randomDress);
}

TEST_F(DanceTest, PartBubblesShowTheirFirstPictureInTheFirstPassAndARandomOneAfter) {
  h->engine().stepSeconds(kIntro);
  // The first pass: every part bubble shows entry 0 of its template's list.
  int firstPass = 0;
  while (!m->randomDress) {
    h->step();
    for (pf::Object* b : newBubbles()) {
      auto* part = b->get<DanceMusicalBubbalObject>();
      if (!part || part->id > 6) continue;
      ASSERT_EQ(part->spr->sprite, templateWithId(part->id)->ownSprit[0]);
      ++firstPass;
    }
  }
  EXPECT_GE(firstPass, 7);
  // Later passes: a random one, so some bubbles show another picture of their list.
  int later = 0, other = 0;
  const double until = h->engine().clock().time() + 2 * 20 * m->bubbleSpawnSpeed;
  while (h->engine().clock().time() < until) {
    h->step();
    for (pf::Object* b : newBubbles()) {
      auto* part = b->get<DanceMusicalBubbalObject>();
      if (!part || part->id > 6) continue;
      const auto& own = templateWithId(part->id)->ownSprit;
      EXPECT_NE(std::find(own.begin(), own.end(), part->spr->sprite), own.end());
      ++later;
      other += part->spr->sprite != own[0] ? 1 : 0;
    }
  }
  EXPECT_GE(later, 14);
  EXPECT_GT(other, 0);
}

TEST_F(DanceTest, APartTapKeepsTheBlinkingOutfitAndAnOutfitTapEndsIt) {
  h->engine().stepSeconds(kIntro);
  DanceMusicalBubbalObject* blinkTemplate = templateWithId(8);
  ASSERT_NE(blinkTemplate, nullptr);
  finger->clickWorld(stillBubble(&blinkTemplate->object(), {-3, 0, 0})->transform().position());
  ASSERT_TRUE(m->lightningDress);
  std::set<std::shared_ptr<pf::Sprite>> shown;
  for (int i = 0; i < 60; ++i) {
    h->step();
    shown.insert(shirt());
  }
  EXPECT_EQ(shown, (std::set{outfitShirt(1), outfitShirt(4)}));

  // A hat: the fox wears it, and the outfit goes on blinking.
  DanceMusicalBubbalObject* hat = templateWithId(0);
  finger->clickWorld(stillBubble(&hat->object(), {3, 0, 0})->transform().position());
  EXPECT_TRUE(m->lightningDress);
  EXPECT_EQ(h->world().find("Fox/Body/Hat")->get<pf::SpriteRenderer>()->sprite, hat->ownSprit[0]);
  shown.clear();
  for (int i = 0; i < 60; ++i) {
    h->step();
    shown.insert(shirt());
  }
  EXPECT_EQ(shown.size(), 2u);

  // Outfit 2: the blinking stops on it.
  finger->clickWorld(stillBubble(&templateWithId(9)->object(), {0, 1, 0})->transform().position());
  EXPECT_FALSE(m->lightningDress);
  for (int i = 0; i < 60; ++i) {
    h->step();
    ASSERT_EQ(shirt(), outfitShirt(2));
  }
}

TEST_F(DanceTest, PartTapsDressEveryMatchingBodyObjectAndVoicesComeInTurn) {
  h->engine().stepSeconds(kIntro);
  DanceMusicalBubbalObject* shoes = templateWithId(3);
  const size_t voices = m->exprectionSound.size();
  ASSERT_GE(voices, 2u);
  for (size_t tap = 0; tap <= voices; ++tap) {
    finger->clickWorld(stillBubble(&shoes->object(), {-2, 1, 0})->transform().position());
    EXPECT_TRUE(sfxPlays(m->exprectionSound[tap % voices])) << "tap " << tap;
    h->engine().stepSeconds(2.5);
  }
  EXPECT_EQ(h->world().find("Fox/Body/ShoeLeft")->get<pf::SpriteRenderer>()->sprite, shoes->ownSprit[0]);
  EXPECT_EQ(h->world().find("Fox/Body/ShoeRight")->get<pf::SpriteRenderer>()->sprite, shoes->ownSprit[0]);
}

TEST_F(DanceTest, AMusicBoxTapInTheIntroPlaysTuneTwoUntilTheIntroDrawsOne) {
  h->engine().stepSeconds(0.5);
  finger->clickWorld(h->world().find("MusicBox")->transform().position());
  EXPECT_EQ(m->rand, 1);
  EXPECT_EQ(sound().asForBackground->clip(), m->danceMusics[1]);
  h->engine().stepSeconds(kIntro);
  EXPECT_EQ(sound().asForBackground->clip(), m->danceMusics[static_cast<size_t>(m->rand)]);
  // Each later tap swaps.
  const int before = m->rand;
  finger->clickWorld(h->world().find("MusicBox")->transform().position());
  EXPECT_EQ(m->rand, 1 - before);
  EXPECT_EQ(sound().asForBackground->clip(), m->danceMusics[static_cast<size_t>(1 - before)]);
}

TEST_F(DanceTest, AFrogBubbleBringsTheFrogInAndOutAndADanceBubblePlaysItsMove) {
  h->engine().stepSeconds(kIntro);
  pf::Object* frog = h->world().find("Frog");
  for (const auto& t : m->otherObjects) {
    auto* f = t->get<DanceMusicalFrog>();
    if (!f) continue;
    finger->clickWorld(stillBubble(t, {0, 1.5f, 0})->transform().position());
    h->engine().stepSeconds(1.6);
    EXPECT_NEAR(frog->transform().position().x, f->left ? -3.75f : 3.75f, 1e-3);
    h->engine().stepSeconds(3);
    EXPECT_NEAR(std::fabs(frog->transform().position().x), 15, 1e-3);
  }
  auto* move = m->danceObject[0]->get<DanceMusicalAnimationPlay>();
  finger->clickWorld(stillBubble(m->danceObject[0], {2, 1.5f, 0})->transform().position());
  h->step();
  EXPECT_TRUE(m->foxAnimation->isInState(move->aniamtionName));
}

TEST_F(DanceTest, TwoPassesByRealTapsTapEveryKindAndLeaveNoError) {
  h->engine().stepSeconds(kIntro);
  for (int round = 0; round < 2; ++round) {
    for (auto kind : {script::Bubble::Part, script::Bubble::Outfit, script::Bubble::Dance, script::Bubble::Frog})
      EXPECT_TRUE(script::tapDanceBubble(h->engine(), *finger, kind, 40)) << "round " << round;
    EXPECT_GT(script::danceParty(h->engine(), *finger, 1), 4);
  }
  EXPECT_TRUE(m->randomDress);
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

}  // namespace
