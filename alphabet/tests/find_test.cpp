// Find the letter in its real scene: the question and its repeat, wrong and right taps, the
// pulse, the leaf pile, the garbage and the creature, the letter's flight home, the switch.
#include <gtest/gtest.h>

#include <cmath>

#include "alphabet/AForApple.h"
#include "alphabet/FindAbc.h"
#include "alphabet_harness.h"
#include "platform/anim/tween.h"
#include "platform/audio/source.h"
#include "platform/render/sprite.h"
#include "platform/testing/tap.h"
#include "platform/ui/widgets.h"
#include "shell/Constant.h"
#include "shell/PressandHold.h"

using namespace alphabettest;
using Game = FindAbcController;
namespace script = alphabet::script;

namespace {

// Plays the letter-finding scene with real pointer input, stepping the engine by hand so that
// timings can be checked. SetUp starts a fresh scene for each fixture test, and the helpers reach
// the controller through its static instance, so they work only once the scene is started. A round
// goes in order: asking() waits for the spoken question, key() answers it, a leaf pile then hides
// garbage or the letter, and pileReady() waits until that pile can be tapped. State carries over
// between rounds inside one test, so the order of the helper calls matters.
struct Find : ::testing::Test {
  std::unique_ptr<pf::test::Harness> h;
  std::unique_ptr<pf::test::PointerDriver> finger;
  void SetUp() override {
    h = start(Constant::FINDABC);
    finger = std::make_unique<pf::test::PointerDriver>(h->engine());
  }
  Game& game() { return *Game::instance; }
  void key(int letter) { script::tapUi(h->engine(), *finger, *game().allKeys[static_cast<size_t>(letter)]); }
  // The next letter, wrapping from 25 to 0, so it can never equal the wanted one.
  int wrongKey() { return (game().keysId + 1) % 26; }
  // The pulse runs on this child and not on the key itself, so tween and scale checks have to go
  // through here.
  pf::Transform& keyLetter(int i) {
    return game().allKeys[static_cast<size_t>(i)]->transform().child(0)->object().transform();
  }
  pf::AudioSource& voice() { return *game().getComponent<pf::AudioSource>(); }
  // Both conditions are needed: the lock is already open while the lion walks in, before the
  // letter is spoken. A failed ASSERT here leaves only this helper, and the calling test runs on.
  void asking() {
    ASSERT_TRUE(script::waitFor(
        h->engine(), [&] { return !game().isLock && voice().isPlaying(); }, 20));
  }
  // Plays rounds through until a pile hides the wanted kind (1 garbage, 2 the letter).
  void pileWith(int kind) {
    // Which kind a round brings is not known beforehand, so a pile of the other kind is played to
    // its end to let the next question come. Twelve rounds is the limit, so a kind that never
    // turns up fails the test instead of looping for ever.
    for (int round = 0; round < 12; ++round) {
      asking();
      ASSERT_TRUE(script::answer(h->engine(), *finger));
      if (game().itemType == kind) return;
      script::finishPile(h->engine(), *finger);
    }
    FAIL() << "no pile with " << kind;
  }
  FindAbcTapOnLeaf& pile() { return *game().leaf->get<FindAbcTapOnLeaf>(); }
  void pileReady() {
    // The pile's collider is off until it has arrived, and taps before that are ignored.
    auto* box = game().leaf->get<pf::BoxCollider2D>();
    ASSERT_TRUE(script::waitFor(
        h->engine(), [&] { return box->enabled(); }, 6));
  }
};

TEST_F(Find, TheLionWalksInAsksAndSaysTheLetterEveryFiveSeconds) {
  int asked = game().keysId;
  EXPECT_FALSE(game().isLock);
  h->seconds(2.05);
  EXPECT_NEAR(game().lion->transform().position().x, 0, 1e-3f);
  EXPECT_TRUE(sfxPlays(game().findlatter));
  EXPECT_TRUE(h->stepUntil([&] { return game().lionClip->isInState("play"); }, 20)) << "the lion talks";
  h->seconds(2.1);
  EXPECT_TRUE(voice().isPlaying());
  EXPECT_EQ(voice().clip(), game().alphabetSound[static_cast<size_t>(asked)]);
  // Stopping the clip by hand means that any later playing must be a new start. The 4.8 s that
  // follow fall short of the five second repeat, and 0.3 s more goes past it.
  voice().stop();
  h->seconds(4.8);
  EXPECT_FALSE(voice().isPlaying());
  h->seconds(0.3);
  EXPECT_TRUE(voice().isPlaying()) << "again 5 s later";
}

TEST_F(Find, WithSoundOffOnlyTheLettersNameIsStillSaid) {
  sound()._soundToggle = false;
  h->seconds(4.2);
  EXPECT_FALSE(sfxPlays(game().findlatter));
  EXPECT_TRUE(voice().isPlaying());
  voice().stop();
  h->seconds(5.05);
  EXPECT_TRUE(voice().isPlaying());
  key(wrongKey());
  // The wrong tap above must stay silent too: clips 3 to 5 are checked because the toggle mutes
  // them while the letter's name still plays.
  for (int i = 3; i < 6; ++i) EXPECT_FALSE(sfxPlays(sound().expressionSound[static_cast<size_t>(i)]));
}

TEST(FindZ, ZIsAskedWithTheUkNameWhenUsEnglishIsOff) {
  for (bool usa : {true, false}) {
    // Each pass starts its own scene, so the question of the first cannot leak into the second.
    auto h = start(Constant::FINDABC);
    data().isUsaEnglish = usa;
    Game& g = *Game::instance;
    // Set before any time passes, because the clip is picked when the letter is spoken, after the
    // lion has walked in.
    g.keysId = 25;  // the round asks Z
    h->seconds(4.2);
    auto* voice = g.getComponent<pf::AudioSource>();
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_EQ(voice->clip(), usa ? g.alphabetSound[25] : g.zuk) << usa;
  }
}

TEST_F(Find, ATapBeforeTheQuestionCounts) {
  h->seconds(0.5);  // the lion is still walking in
  int asked = game().keysId;
  key(asked);
  EXPECT_TRUE(game().isLock);
  EXPECT_EQ(game().counter, 0);
  h->seconds(2.3);
  EXPECT_FALSE(game().allKeys[static_cast<size_t>(asked)]->activeSelf()) << "the key hops away";
  // Some voice clip may still be playing here, so only one that began less than a second ago would
  // show that the question routine ran on.
  EXPECT_FALSE(voice().isPlaying() && voice().time() < 1.f) << "the question routine is stopped";
}

TEST_F(Find, TheRightKeyHopsAwaySpinningAndFallsOffTheBottom) {
  asking();
  int asked = game().keysId;
  pf::Vec3 home = game().allKeys[static_cast<size_t>(asked)]->transform().position();
  key(asked);
  ASSERT_TRUE(script::waitFor(
      h->engine(), [&] { return !game().allKeys[static_cast<size_t>(asked)]->activeSelf(); }, 3));
  // The hopping letter is a separate object added as the controller's last child. It is fetched as
  // soon as the key goes inactive, before anything else can be appended behind it.
  pf::Transform& hop = *game().transform().child(game().transform().childCount() - 1);
  EXPECT_EQ(hop.object().get<pf::Image>()->sprite,
            game().allKeys[static_cast<size_t>(asked)]->get<pf::Image>()->sprite);
  EXPECT_NEAR((hop.position() - home).length(), 0, 0.05f) << "it starts where the key was";
  EXPECT_TRUE(sfxPlays(game().boing));
  float a0 = hop.eulerAngles().z;
  h->step(3);  // 0.05 s: 22.5 degrees at 450 a second
  // Angles wrap at 360 and the spin may go either way. From 350 to 12.5 the difference is 337.5,
  // and the smaller of 337.5 and 360 - 337.5 gives the true 22.5.
  float turned = std::fmod(std::fabs(hop.eulerAngles().z - a0) + 360.f, 360.f);
  EXPECT_NEAR(std::min(turned, 360.f - turned), 22.5f, 2.f);
  // The reference turns empty when the object is destroyed, which the last check relies on. The
  // plain reference hop must not be touched after that.
  pf::Ref<pf::Object> copy(&hop.object());
  float top = hop.position().y;
  // Samples one second in 0.05 s steps and keeps the highest point, since the exact moment of the
  // peak is not known.
  for (int k = 0; k < 20; ++k) {
    h->seconds(0.05);
    top = std::max(top, hop.position().y);
  }
  EXPECT_NEAR(top, home.y + 2, 0.3f) << "a hop of 2 up";
  EXPECT_NEAR(std::fabs(hop.position().x - home.x), 3, 0.3f) << "to one side, 2 x 1.5";
  // This brings the hop to about 2.85 s, so the copy still exists for the position check. The next
  // 0.3 s takes it past its three seconds.
  h->seconds(1.8);
  EXPECT_LT(hop.position().y, -5.f) << "then off the bottom";
  h->seconds(0.3);
  EXPECT_FALSE(copy) << "gone after 3 s";
}

TEST_F(Find, SillyObjectsStackWithoutTheExtraGap) {
  data().isLongPress = false;
  ASSERT_TRUE(pf::test::tap(*h, "SillyButton"));
  EXPECT_TRUE(game().isLockSilly);
  EXPECT_EQ(game().sillyBtnImage->sprite, game().sillyBtnSleep);
  auto sillies = h->world().findObjectsOfType<DestroySillyObject>();
  ASSERT_EQ(sillies.size(), 1u);
  int renderers = static_cast<int>(sillies[0]->object().getAllInChildren<pf::SpriteRenderer>(true).size());
  // The layer starts at 500 and rises by the renderer count alone: an object with 4 renderers
  // leaves 504.
  EXPECT_EQ(game().layer, 500 + renderers);
  h->seconds(2.05);
  EXPECT_FALSE(game().isLockSilly);
  EXPECT_EQ(game().sillyBtnImage->sprite, game().sillyBtn);
}

TEST_F(Find, TheThirdWrongTapPulsesTheRightKeyAndTheRightTapStopsIt) {
  asking();
  int right = game().keysId;
  key(wrongKey());
  // The reaction to a wrong tap varies, so any one of the lion's two states or the two sounds is
  // enough.
  EXPECT_TRUE(game().lionClip->isInState("wrong") || game().lionClip->isInState("ooo") ||
              sfxPlays(sound().expressionSound[4]) || sfxPlays(sound().expressionSound[5]));
  key(wrongKey());
  EXPECT_FALSE(pf::tween::isTweening(keyLetter(right)));
  key(wrongKey());
  EXPECT_EQ(game().counter, 3);
  // The pulse starts from scale one, so it needs a moment before growth can be measured.
  h->seconds(0.15);
  EXPECT_TRUE(pf::tween::isTweening(keyLetter(right)));
  EXPECT_GT(keyLetter(right).localScale().x, 1.01f);
  key(wrongKey());
  EXPECT_EQ(game().counter, 4);
  EXPECT_EQ(pf::tween::kill(keyLetter(right), false) > 0, true);
  // Put one pulse back, as the fourth tap left it, and end it with the right tap.
  pf::tween::scale(keyLetter(right), 1.2f, 0.3f).setLoops(-1, pf::LoopType::Yoyo).setTarget(&keyLetter(right));
  h->seconds(0.1);
  key(right);
  EXPECT_FALSE(pf::tween::isTweening(keyLetter(right)));
  // Stopping the tween is not enough: cut off midway it would leave the letter somewhere between 1
  // and 1.2.
  EXPECT_EQ(keyLetter(right).localScale(), pf::Vec3::one());
  EXPECT_EQ(game().counter, 0);
}

TEST_F(Find, TheFourthWrongTapAddsNoSecondPulse) {
  asking();
  int right = game().keysId;
  for (int i = 0; i < 4; ++i) key(wrongKey());
  // kill returns how many tweens it ended, so a second pulse started by the fourth tap would show
  // as 2.
  int pulses = pf::tween::kill(keyLetter(right), false);
  EXPECT_EQ(pulses, 1);
}

TEST_F(Find, KeysAreIgnoredWhileThePileIsOut) {
  pileWith(2);
  int before = game().keysId;
  int count = game().counter;
  key(wrongKey());
  key(before);
  EXPECT_EQ(game().counter, count);
  EXPECT_FALSE(game().lionClip->isInState("wrong"));
  EXPECT_EQ(game().keysId, before);
}

TEST_F(Find, TheLetterUnderThePileFliesHomeAndTheNextRoundBegins) {
  pileWith(2);
  ASSERT_TRUE(game().keys);
  EXPECT_TRUE(game().handTap && !game().handTap->activeSelf());
  h->seconds(3.1);
  EXPECT_TRUE(game().handTap->activeSelf()) << "the tap hint once the card has grown";
  pileReady();
  script::clearPile(h->engine(), *finger);
  EXPECT_FALSE(game().handTap->activeSelf());
  EXPECT_TRUE(game().hasTapShown);
  EXPECT_TRUE(sfxPlays(game().youFoundIt));
  int asked = game().keysId;
  // Read before the letter flies, so that a key put back even slightly out of place is noticed.
  pf::Vec3 home = game().allKeys[static_cast<size_t>(asked)]->transform().position();
  h->seconds(4.1);
  EXPECT_FALSE(game().keys);
  EXPECT_TRUE(game().allKeys[static_cast<size_t>(asked)]->activeSelf());
  EXPECT_EQ(game().allKeys[static_cast<size_t>(asked)]->transform().position(), home);
  // The creature leaves and the next question comes.
  EXPECT_TRUE(sfxPlays(game().byebye));
  asking();
  EXPECT_FALSE(game().dustbin);
}

TEST_F(Find, GarbageLetGoOffTheCreatureGlidesHomeToBeTakenAgain) {
  pileWith(1);
  pileReady();
  script::clearPile(h->engine(), *finger);
  EXPECT_TRUE(sfxPlays(game().itsaTrash));
  EXPECT_TRUE(game().handDrag->activeSelf());
  ASSERT_TRUE(game().garbage);
  // Valid only until the garbage is fed to the creature, after which game().garbage is empty.
  pf::Object& trash = *game().garbage;
  pf::Vec3 home = trash.transform().position();
  finger->pressWorld(home);
  h->step();
  finger->moveToWorld(home + pf::Vec3{0, 2, 0});
  h->step(2);
  EXPECT_NEAR(trash.transform().position().y, home.y + 2, 0.05f);
  finger->release();
  h->step(2);
  EXPECT_EQ(game().itemType, 1) << "a miss does not feed the creature";
  h->seconds(1.5);
  EXPECT_NEAR((trash.transform().position() - home).length(), 0, 1e-3f) << "back home";
  // The collider has to be on again, or the garbage could not be picked up for the feeding below.
  EXPECT_TRUE(trash.get<pf::BoxCollider2D>()->enabled());
  script::feedGarbage(h->engine(), *finger);
  EXPECT_FALSE(game().garbage) << "eaten";
  EXPECT_TRUE(sfxPlays(sound().chewing));
  // Eating turns the round from garbage to letter without a new question: a second pile comes out
  // with the card under it.
  EXPECT_EQ(game().itemType, 2);
  EXPECT_FALSE(game().handDrag->activeSelf());
  ASSERT_TRUE(game().keys) << "the letter under a new pile";
}

TEST_F(Find, APileWithOneLeafLeftFinishesWithTheNextTap) {
  pileWith(2);
  pileReady();
  // Leave an odd number of leaves: the last tap finds one.
  pf::Object* extra = game().leaf->transform().child(0)->object().world().create("OddLeaf", &game().leaf->transform());
  pile().allLeafs.emplace_back(extra);
  // Leaves go two a tap, so this guards the setup: with 11 leaves, five taps take ten and the
  // sixth finds one.
  ASSERT_EQ(pile().allLeafs.size() % 2, 1u);
  script::clearPile(h->engine(), *finger);
  EXPECT_TRUE(pile().allLeafs.empty());
  EXPECT_FALSE(game().leaf->get<pf::BoxCollider2D>()->enabled());
  EXPECT_TRUE(game().hasTapShown) << "the pile is finished";
  EXPECT_TRUE(sfxPlays(game().youFoundIt));
}

TEST_F(Find, APileTakesTwoLeavesATapAndIgnoresTapsWhileItBlows) {
  pileWith(2);
  size_t leaves = pile().allLeafs.size();
  finger->clickWorld(game().leaf->transform().position());
  EXPECT_FALSE(pile().isLock) << "not yet arrived";
  pileReady();
  finger->clickWorld(game().leaf->transform().position());
  EXPECT_TRUE(pile().isLock);
  EXPECT_TRUE(pile().stick->activeSelf());
  // This tap falls while the lock is held. Had it counted, four leaves would be gone after the
  // wait instead of two.
  finger->clickWorld(game().leaf->transform().position());
  h->seconds(0.6);
  EXPECT_EQ(pile().allLeafs.size(), leaves - 2) << "the tap while it blew did nothing";
  EXPECT_FALSE(pile().stick->activeSelf());
}

TEST_F(Find, TheCardKeepsItsFormWhenTheKeysSwitch) {
  pileWith(2);
  // Looks the sprite up afresh on each call, so the same check serves before and after the switch.
  auto cardLetter = [&] { return game().keys->transform().child(0)->object().get<pf::Image>()->sprite; };
  int asked = game().keysId;
  EXPECT_EQ(cardLetter(), game().capsAlphabetSprite[static_cast<size_t>(asked)]);
  data().isLongPress = false;
  ASSERT_TRUE(PressandHold::findAbcChangeCaps);
  PressandHold::findAbcChangeCaps();
  EXPECT_FALSE(game().isCaps);
  // Only the keys change to small letters, while the card already out keeps its capital.
  EXPECT_EQ(cardLetter(), game().capsAlphabetSprite[static_cast<size_t>(asked)]);
  EXPECT_EQ(keyLetter(asked).object().get<pf::Image>()->sprite, game().smallAlphabetSprite[static_cast<size_t>(asked)]);
  EXPECT_EQ(game().capsSmallBtn->sprite, game().capsImage);
}

TEST_F(Find, TwoRoundsOneThroughGarbageOneNot) {
  bool garbage = false, letter = false;
  for (int round = 0; round < 12 && !(garbage && letter); ++round) {
    asking();
    ASSERT_TRUE(script::answer(h->engine(), *finger));
    (game().itemType == 1 ? garbage : letter) = true;
    script::finishPile(h->engine(), *finger);
    EXPECT_FALSE(game().keys) << "the letter is home";
  }
  EXPECT_TRUE(garbage && letter);
  EXPECT_EQ(errorLines(*h), "");
  EXPECT_EQ(warningLines(*h), "");
}

}  // namespace
