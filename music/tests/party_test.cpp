// The music party in its scene: the cord and curtain, the first band's lock, the background
// track against the instruments, the shared tap lock, the mood and band switches, and a round of
// both modes and a swap by real taps.
#include <gtest/gtest.h>

#include "music/MusicParty.h"
#include "music/MusicScript.h"
#include "music_harness.h"
#include "shell/Constant.h"

using namespace musictest;
namespace script = music::script;

namespace {

// member() looks these names up under whichever band is active, so the one list serves both bands.
constexpr const char* kBand[] = {"Guitar", "Drum", "Saxophone", "Mic"};

// Each test starts the scene afresh and drives it by taps through one pointer. Either band may be
// on stage after the curtain opens, so the tests ask band() and member() instead of naming a band,
// and compare with the band they saw first.
class PartyTest : public testing::Test {
 protected:
  void SetUp() override {
    h = start(Constant::MUSICPARTY);
    c = MusicPartyController::instance.get();
    ASSERT_NE(c, nullptr);
    finger = std::make_unique<pf::test::PointerDriver>(h->engine());
  }

  // Null while neither band is active.
  pf::Object* band() { return c->cow->activeSelf() ? c->cow.get() : c->cat->activeSelf() ? c->cat.get() : nullptr; }
  // Needs a band on stage, as band() is not checked here. The same name gives another object after
  // a swap, so anything needed from the old band must be taken before it.
  MusicPartyTap* member(const std::string& name) {
    pf::Transform* t = band()->transform().find(name);
    return t ? t->object().get<MusicPartyTap>() : nullptr;
  }
  // A failed assertion leaves only this helper; the test that called it runs on, so the name is
  // printed to show which tap missed.
  void tap(const std::string& name) { ASSERT_TRUE(script::tapObject(h->engine(), *finger, name)) << name; }
  // A tap, then the shared lock waited out.
  void tapAndWait(const std::string& name) {
    // 0.6 s is enough: the lock test below has taps dropped 0.2 s after the first and taken again
    // at 0.6 s.
    tap(name);
    h->engine().stepSeconds(0.6);
  }
  // The clip is compared too, so another track on the same source does not count.
  bool trackPlays() {
    return sound().asForBackground->isPlaying() && sound().asForBackground->clip() == sound().bgClips[8];
  }
  void open() {
    script::openStage(h->engine(), *finger);
    ASSERT_NE(band(), nullptr);
  }

  // Members are destroyed in reverse order, so the pointer driver goes before the harness whose
  // engine it was given.
  std::unique_ptr<pf::test::Harness> h;
  MusicPartyController* c = nullptr;
  std::unique_ptr<pf::test::PointerDriver> finger;
};

TEST_F(PartyTest, TheCordOpensTheCurtainOnOneBandOnceAndTheButtonsComeAfter) {
  EXPECT_TRUE(c->puliTap->activeSelf());
  EXPECT_FALSE(c->charBtn->object().activeSelf());
  tap("PullCord");
  EXPECT_FALSE(c->puliTap->activeSelf());
  h->engine().stepSeconds(0.55);
  ASSERT_NE(band(), nullptr);
  // Unequal flags mean that exactly one band is on stage.
  EXPECT_NE(c->cow->activeSelf(), c->cat->activeSelf());
  // The picture names the band on stage.
  EXPECT_EQ(c->charBtn->object().get<pf::Image>()->sprite, c->charBtnImage[c->cow->activeSelf() ? 1 : 0]);
  EXPECT_FALSE(c->moodChangeBtn->activeSelf());
  // The buttons are still hidden 0.55 s after the pull and are there by 0.55 + 1.5 = 2.05 s.
  h->engine().stepSeconds(1.5);
  EXPECT_TRUE(c->moodChangeBtn->activeSelf());
  EXPECT_TRUE(c->charBtn->object().activeSelf());
  h->engine().stepSeconds(2);
  EXPECT_NEAR(c->part1->transform().localScale().x, 0, 1e-4);
  EXPECT_NEAR(c->part2->transform().localScale().x, 0, 1e-4);
  // A second pull does nothing.
  const bool cow = c->cow->activeSelf();
  c->puliBtn->transform().setPosition({3.8f, 2, 0});
  EXPECT_FALSE(c->puliBtn->interactable());
  h->engine().stepSeconds(1);
  EXPECT_EQ(c->cow->activeSelf(), cow);
  EXPECT_NE(c->cow->activeSelf(), c->cat->activeSelf());
}

TEST_F(PartyTest, TheFirstBandAnswersOnlyAfterItsThreeSecondLockAndTheOtherBandAtOnce) {
  tap("PullCord");
  // A tap 2.5 s after the pull is dropped and leaves the count at 0; the next one, at about 2.5 +
  // 1.2 = 3.7 s, is taken.
  h->engine().stepSeconds(2.5);
  tap("Guitar");
  EXPECT_FALSE(member("Guitar")->isPlaying);
  EXPECT_EQ(c->playingInstrumentCount, 0);
  h->engine().stepSeconds(1.2);
  tapAndWait("Guitar");
  EXPECT_TRUE(member("Guitar")->isPlaying);
  EXPECT_TRUE(sfxPlays(member("Guitar")->musicSound));
  EXPECT_TRUE(c->isChange);
  // Only the 0.6 s shared lock is waited out after the swap, far less than three seconds, so a
  // playing drum shows that the second band has no opening lock.
  tapAndWait("CharacterButton");
  tapAndWait("Drum");
  EXPECT_TRUE(member("Drum")->isPlaying);
}

TEST_F(PartyTest, TheTrackComesBackOnlyWhenTheLastInstrumentStops) {
  open();
  EXPECT_TRUE(trackPlays());
  tapAndWait("Guitar");
  tapAndWait("Drum");
  EXPECT_EQ(c->playingInstrumentCount, 2);
  EXPECT_FALSE(sound().asForBackground->isPlaying());
  EXPECT_TRUE(sfxPlays(member("Guitar")->musicSound));
  EXPECT_TRUE(sfxPlays(member("Drum")->musicSound));
  // The count drops from 2 to 1 here, and the track must stay silent until it reaches 0.
  tapAndWait("Guitar");
  EXPECT_FALSE(sfxPlays(member("Guitar")->musicSound));
  EXPECT_FALSE(sound().asForBackground->isPlaying());
  EXPECT_TRUE(member("Guitar")->animator->isInState("idel"));
  tapAndWait("Drum");
  EXPECT_EQ(c->playingInstrumentCount, 0);
  EXPECT_TRUE(trackPlays());
}

TEST_F(PartyTest, OfTwoTapsWithinTheLockOnlyTheFirstCounts) {
  open();
  tap("Guitar");
  h->engine().stepSeconds(0.2);
  tap("Drum");
  tap("MoodButton");
  tap("CharacterButton");
  // This also shows that the dropped CharacterButton tap made no swap: member() would otherwise
  // find the other band's guitar, which is not playing.
  EXPECT_TRUE(member("Guitar")->isPlaying);
  EXPECT_FALSE(member("Drum")->isPlaying);
  EXPECT_FALSE(c->isSingingState);
  EXPECT_EQ(c->playingInstrumentCount, 1);
  h->engine().stepSeconds(0.4);
  tap("Drum");
  EXPECT_TRUE(member("Drum")->isPlaying);
}

TEST_F(PartyTest, SwitchingToSingingStopsTheLoopsAndSingsOnce) {
  open();
  tapAndWait("Guitar");
  tapAndWait("Saxophone");
  tapAndWait("MoodButton");
  EXPECT_TRUE(c->isSingingState);
  for (const char* name : kBand) {
    // The singing mode has its own states, "sidel" at rest and "stap" while singing, where the
    // instruments use "idel" and "tap".
    EXPECT_TRUE(member(name)->animator->isInState("sidel")) << name;
    EXPECT_FALSE(member(name)->isPlaying) << name;
    EXPECT_FALSE(sfxPlays(member(name)->musicSound)) << name;
  }
  tapAndWait("Mic");
  EXPECT_TRUE(member("Mic")->animator->isInState("stap"));
  EXPECT_TRUE(sfxPlays(member("Mic")->aniSound));
  // No wait is needed after this tap: the second tap must stop the song and bring the rest state
  // back at once.
  tap("Mic");
  EXPECT_TRUE(member("Mic")->animator->isInState("sidel"));
  EXPECT_FALSE(sfxPlays(member("Mic")->aniSound));
}

TEST_F(PartyTest, TheBandSwapStopsEverySoundReturnsToInstrumentsAndRestartsTheTrack) {
  open();
  const bool cowFirst = c->cow->activeSelf();
  tapAndWait("MoodButton");
  tapAndWait("Mic");
  ASSERT_TRUE(sfxPlays(member("Mic")->aniSound));
  // Kept before the swap, because member("Mic") finds the other band's singer afterwards.
  const pf::AudioClipPtr song = member("Mic")->aniSound;
  tapAndWait("CharacterButton");
  EXPECT_EQ(c->cow->activeSelf(), !cowFirst);
  EXPECT_EQ(c->cat->activeSelf(), cowFirst);
  // Picture 1 goes with the cow and 0 with the cat, so a swap away from the cow must show 0.
  EXPECT_EQ(c->charBtn->object().get<pf::Image>()->sprite, c->charBtnImage[cowFirst ? 0 : 1]);
  EXPECT_FALSE(sfxPlays(song));
  EXPECT_FALSE(c->isSingingState);
  EXPECT_TRUE(trackPlays());
  tapAndWait("Guitar");
  EXPECT_TRUE(member("Guitar")->animator->isInState("tap"));
  // This swap is made while the guitar plays, so the track has to return although nobody tapped
  // the guitar to stop it.
  tapAndWait("CharacterButton");
  EXPECT_EQ(c->cow->activeSelf(), cowFirst);
  EXPECT_TRUE(trackPlays());
}

// The switches stop every loop, so they zero the count: the next instrument to stop brings the
// track back.
class PartySwitchTest : public PartyTest, public testing::WithParamInterface<const char*> {};

TEST_P(PartySwitchTest, AfterASwitchMadeWhileInstrumentsPlayedTheTrackComesBackAgain) {
  open();
  tapAndWait("Guitar");
  tapAndWait("Drum");
  tapAndWait(GetParam());
  // The mood switch leaves the band singing, and a tap would then start a song and no instrument.
  // The band swap returns to instruments by itself.
  if (c->isSingingState) tapAndWait("MoodButton");
  EXPECT_EQ(c->playingInstrumentCount, 0);
  // If the count had stayed at 2, the saxophone would take it to 3 and back to 2, and the track
  // would never return. From 0 it goes to 1 and back to 0.
  tapAndWait("Saxophone");
  EXPECT_FALSE(sound().asForBackground->isPlaying());
  tapAndWait("Saxophone");
  EXPECT_TRUE(trackPlays());
}

// The button's name becomes the end of the test's name, so a new value may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Switches, PartySwitchTest, testing::Values("MoodButton", "CharacterButton"),
                         [](const testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

TEST_F(PartyTest, ARoundOfBothModesAndASwapByRealTaps) {
  open();
  // The second round starts from what the first left behind, so a leftover count or loop shows up
  // there.
  for (int round = 0; round < 2; ++round) {
    script::musicParty(h->engine(), *finger);
    EXPECT_EQ(c->playingInstrumentCount, 0) << "round " << round;
    EXPECT_TRUE(trackPlays()) << "round " << round;
  }
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

}  // namespace
