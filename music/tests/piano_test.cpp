// The piano in its scene: keys under one and two fingers, the mouse path, the decorations, the
// lion and the input gate.
#include <gtest/gtest.h>

#include "music/MusicScript.h"
#include "music/Piano.h"
#include "music_harness.h"
#include "platform/testing/tap.h"
#include "shell/Constant.h"
#include "shell/GameManager.h"

using namespace musictest;
namespace script = music::script;

namespace {

// Each test plays the piano by pointer or touch and reads the result from three places: the living
// notes, the lit keys and the piano's touchRecorder, which holds the key last taken by each touch.
// The mouse test loads the scene a second time and must then replace the piano pointer.
class PianoTest : public testing::Test {
 protected:
  void SetUp() override { open(); }
  // Both settings are global and outlive the harness, so they are put back here, where it happens
  // even after a failed assertion; otherwise the next test would inherit them.
  void TearDown() override {
    pf::Input::setMultiTouchEnabled(false);
    pf::app::setPlatform(pf::RuntimePlatform::Android);
  }
  void open() {
    h = start(Constant::PIANO);
    piano = h->findObjectOfType<Piano30>();
    ASSERT_NE(piano, nullptr);
    finger = std::make_unique<pf::test::PointerDriver>(h->engine());
  }

  pf::Vec3 key(const std::string& note) { return script::keyCentre(h->engine(), note); }
  // The recorder holds colliders, so the tests compare it with the key's collider and not with the
  // key object.
  pf::Collider2D* keyCollider(const std::string& note) {
    return h->world().find("Key_" + note)->get<pf::Collider2D>();
  }
  // A key's first child is its highlight, and the key counts as lit while that child is active.
  bool lit(const std::string& note) {
    return h->world().find("Key_" + note)->transform().child(0)->object().activeSelf();
  }
  // Each sounded key makes one note, but a note lives less than two seconds, so this equals the
  // number of keys sounded only within that time.
  int notes() { return static_cast<int>(h->world().findObjectsOfType<MusicalNotePrefab>().size()); }
  std::string litKeys() {
    std::string out;
    // The keys are listed from low to high whatever order they were pressed in: e4 and then c4
    // gives "c4 e4".
    for (const char* n : {"c4", "d4", "e4", "f4", "g4", "a4", "b4", "c5"})
      if (lit(n)) out += std::string(out.empty() ? "" : " ") + n;
    return out;
  }

  std::unique_ptr<pf::test::Harness> h;
  Piano30* piano = nullptr;
  std::unique_ptr<pf::test::PointerDriver> finger;
};

TEST_F(PianoTest, AGlideOverThreeKeysSoundsEachOnceAndLightsOnlyTheKeyUnderTheFinger) {
  finger->pressWorld(key("c4"));
  h->step();
  EXPECT_EQ(notes(), 1);
  EXPECT_EQ(litKeys(), "c4");
  finger->moveToWorld(key("d4"));
  h->step();
  EXPECT_EQ(litKeys(), "d4");
  EXPECT_TRUE(h->world().find("Key_d4")->get<pf::AudioSource>()->isPlaying());
  finger->moveToWorld(key("e4"));
  h->step();
  // Small moves inside a key neither sound it again nor darken it.
  finger->moveToWorld(key("e4") + pf::Vec3{0.2f, 0.3f, 0});
  h->step();
  // One press and two glides to new keys make three notes; the small move inside e4 adds none.
  EXPECT_EQ(notes(), 3);
  EXPECT_EQ(litKeys(), "e4");
  finger->releaseWorld(key("e4"));
  h->step(2);
  EXPECT_EQ(litKeys(), "");
  EXPECT_TRUE(piano->touchRecorder.empty());
  // A note rises and is gone after its life.
  h->engine().stepSeconds(2);
  EXPECT_EQ(notes(), 0);
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST_F(PianoTest, AGlideOntoAKeyAnotherFingerHoldsIsSilent) {
  // Must be on before the second touch begins, as TearDown leaves it off for each test.
  pf::Input::setMultiTouchEnabled(true);
  finger->touchBeginWorld(1, key("c4"));
  finger->touchBeginWorld(2, key("e4"));
  h->step();
  ASSERT_EQ(notes(), 2);
  finger->touchMoveWorld(2, key("c4"));
  h->step();
  EXPECT_EQ(notes(), 2) << "no note for a held key";
  // The index is the touch's place in the frame's list, so finger 1 is 0 and finger 2 is 1.
  ASSERT_EQ(piano->touchRecorder.size(), 2u);
  EXPECT_EQ(piano->touchRecorder[1].get(), keyCollider("e4")) << "the glider keeps its old key";
  // The record and the light part ways here: e4 stays recorded for finger 2 but is dark, and c4 is
  // lit by finger 1 alone.
  EXPECT_EQ(litKeys(), "c4");
  finger->touchEndWorld(1, key("c4"));
  finger->touchEndWorld(2, key("c4"));
  h->step(2);
  EXPECT_TRUE(piano->touchRecorder.empty());
  EXPECT_EQ(litKeys(), "");
}

TEST_F(PianoTest, OffTheKeysAndBackOntoItsKeyStaysSilentAndDark) {
  // A point below the keys, where no key is hit.
  const pf::Vec3 off{0, -4.4f, 0};
  finger->pressWorld(key("f4"));
  h->step();
  finger->moveToWorld(off);
  h->step();
  EXPECT_EQ(litKeys(), "");
  // The finger's record still names f4 while it is off the keys, so coming back is no change of
  // key and neither sounds nor lights it. A different key would have sounded.
  finger->moveToWorld(key("f4"));
  h->step();
  EXPECT_EQ(notes(), 1);
  EXPECT_EQ(litKeys(), "");
}

TEST_F(PianoTest, AReleaseOffTheKeysKeepsItsEntryUntilNoFingerIsDown) {
  pf::Input::setMultiTouchEnabled(true);
  const pf::Vec3 off{0, -4.4f, 0};
  finger->touchBeginWorld(1, key("c4"));
  finger->touchBeginWorld(2, key("g4"));
  h->step();
  finger->touchMoveWorld(1, off);
  h->step();
  finger->touchEndWorld(1, off);
  h->step(2);
  // Finger 1 was lifted where there was no key to clear, so its c4 entry is still there beside g4.
  EXPECT_EQ(piano->touchRecorder.size(), 2u) << "the entry stays while a finger is down";
  // This release misses the keys as well, so it is the absence of any finger that empties the
  // recorder, not a release over a key.
  finger->touchEndWorld(2, off);
  h->step(2);
  EXPECT_TRUE(piano->touchRecorder.empty());
  EXPECT_FALSE(piano->isTouching);
  EXPECT_EQ(litKeys(), "");
}

TEST_F(PianoTest, OnTheMousePathAReleaseOffTheKeysLeavesItsEntryAndTheNextPressLogsError) {
  // The keyboard reads the platform kind when its scene starts.
  pf::app::setPlatform(pf::RuntimePlatform::WindowsEditor);
  GameManager::instance->LoadScene(Constant::PIANO);
  // The wait ends as soon as the search no longer gives the old piano, which includes finding none
  // at all. The new one is therefore looked up only after pumpRoad.
  ASSERT_TRUE(h->stepUntil([&] { return h->findObjectOfType<Piano30>() != piano; }, 600));
  ASSERT_TRUE(kit::test::pumpRoad(*h));
  piano = h->findObjectOfType<Piano30>();
  ASSERT_EQ(piano->platform, pf::RuntimePlatform::WindowsEditor);
  const pf::Vec3 off{0, -4.4f, 0};
  finger->pressWorld(key("c4"));
  h->step();
  finger->moveToWorld(off);
  h->step();
  finger->releaseWorld(off);
  h->step(3);
  // Unlike on the touch path, the entry outlives the last release, even after three steps with
  // nothing pressed.
  ASSERT_EQ(piano->touchRecorder.size(), 1u);
  EXPECT_EQ(h->logText().find(" debug error\n"), std::string::npos);
  // The mouse has one entry, and it still holds c4. The press on d4 sounds the key, finds the
  // entry taken, logs the error and does not replace it.
  finger->pressWorld(key("d4"));
  h->step();
  EXPECT_NE(h->logText().find(" debug error\n"), std::string::npos);
  EXPECT_EQ(notes(), 2) << "the key has sounded all the same";
  EXPECT_EQ(piano->touchRecorder[0].get(), keyCollider("c4")) << "the earlier entry stays";
}

TEST_F(PianoTest, AMusicItemTappedWhileItsPartnerLoopsStopsThePartnerFirst) {
  auto* guitar = h->world().find("Guitar")->get<PianoGameItem>();
  auto* radio = h->world().find("Radio")->get<PianoGameItem>();
  ASSERT_TRUE(pf::test::tap(*h, "Guitar"));
  EXPECT_TRUE(guitar->isPlaying);
  EXPECT_TRUE(sfxPlays(guitar->audioClip));
  EXPECT_TRUE(guitar->ani->isInState("play"));
  EXPECT_FALSE(sound().asForBackground->isPlaying());
  // The order matters: stopping the guitar brings the background track back, and the radio has to
  // stop it again after that. The other way round, the track would play under the radio.
  ASSERT_TRUE(pf::test::tap(*h, "Radio"));
  EXPECT_FALSE(guitar->isPlaying);
  EXPECT_TRUE(guitar->ani->isInState("idle"));
  EXPECT_FALSE(sfxPlays(guitar->audioClip));
  EXPECT_TRUE(radio->isPlaying);
  EXPECT_TRUE(sfxPlays(radio->audioClip));
  EXPECT_FALSE(sound().asForBackground->isPlaying()) << "the tapped item stops the track the partner brought back";
  // A second tap stops it and brings the background track back.
  ASSERT_TRUE(pf::test::tap(*h, "Radio"));
  EXPECT_FALSE(radio->isPlaying);
  EXPECT_FALSE(sfxPlays(radio->audioClip));
  EXPECT_TRUE(sound().asForBackground->isPlaying());
}

TEST_F(PianoTest, EachLionTapStopsTheLionsLastClipAndTheHintGoesForGood) {
  auto* manager = PianoGameManager::instance.get();
  ASSERT_NE(manager, nullptr);
  // Entry 0 is left out, so four entries leave at least three clips to come up.
  ASSERT_GE(manager->lioSound.size(), 4u);
  EXPECT_TRUE(manager->tapLion->activeSelf());
  ASSERT_TRUE(pf::test::tap(*h, "Lion"));
  EXPECT_FALSE(manager->tapLion->activeSelf());
  // A copy, because the next tap overwrites lionPrevclip.
  pf::AudioClipPtr first = manager->lionPrevclip;
  ASSERT_TRUE(first);
  EXPECT_NE(first, manager->lioSound[0]) << "entry 0 is never played";
  EXPECT_TRUE(sfxPlays(first));
  // Tap until a different clip comes up: the first one has stopped.
  for (int i = 0; i < 20 && manager->lionPrevclip == first; ++i) ASSERT_TRUE(pf::test::tap(*h, "Lion"));
  // Stops the test if twenty taps brought no other clip, since the first one would then rightly be
  // playing.
  ASSERT_NE(manager->lionPrevclip, first);
  EXPECT_FALSE(sfxPlays(first));
  EXPECT_TRUE(sfxPlays(manager->lionPrevclip));
  EXPECT_FALSE(manager->tapLion->activeSelf());
}

TEST_F(PianoTest, TheInputGateStopsDecorationsButNotKeys) {
  auto* drum = h->world().find("Drum")->get<PianoGameItem>();
  GameManager::instance->disableClickOnScreen = true;
  ASSERT_TRUE(pf::test::tap(*h, "Drum"));
  EXPECT_FALSE(sfxPlays(drum->audioClip));
  // The gate is still closed here, and the key sounds all the same.
  finger->clickWorld(key("a4"));
  EXPECT_EQ(notes(), 1);
  GameManager::instance->disableClickOnScreen = false;
  ASSERT_TRUE(pf::test::tap(*h, "Drum"));
  EXPECT_TRUE(sfxPlays(drum->audioClip));
}

TEST_F(PianoTest, AScaleAndAGlidePlayEveryKeyTwice) {
  for (int round = 0; round < 2; ++round) {
    script::scale(h->engine(), *finger);
    // Lets the notes of the scale die, so that the count after the glide holds the glide's notes
    // alone.
    h->engine().stepSeconds(2);
    script::glide(h->engine(), *finger);
    EXPECT_GE(notes(), 8);
    h->engine().stepSeconds(2);
    EXPECT_EQ(notes(), 0);
    EXPECT_EQ(litKeys(), "");
  }
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

}  // namespace

namespace {

// The note's alpha at steps of its life: it fades in by tenths from 0.05 s, fades out by
// twentieths from 0.25 s, and the two alternate in between.
TEST_F(PianoTest, ANoteFadesInRisesAndFadesOutWithinItsLife) {
  finger->pressWorld(key("c4"));
  h->step();
  auto notesNow = h->world().findObjectsOfType<MusicalNotePrefab>();
  ASSERT_EQ(notesNow.size(), 1u);
  // A Ref turns false when its object is destroyed, which the last check relies on; a raw pointer
  // would dangle.
  pf::Ref<MusicalNotePrefab> note = notesNow[0];
  // The sprite may not be set after a single step, and the start height is then taken as 0.
  pf::Vec3 from = note->noteSprite ? note->noteSprite->transform().position() : pf::Vec3{};
  h->engine().stepSeconds(0.15);
  ASSERT_TRUE(note->noteSprite);
  EXPECT_GT(note->noteSprite->color.a, 0.05f);
  h->engine().stepSeconds(0.4);
  EXPECT_GT(note->noteSprite->color.a, 0.5f);
  EXPECT_GT(note->noteSprite->transform().position().y, from.y + 0.5f);
  // 0.15 + 0.4 + 0.8 = 1.35 s into its life the note is invisible but still exists. The last wait
  // brings it to 1.95 s, just past its end.
  h->engine().stepSeconds(0.8);
  ASSERT_TRUE(note);
  EXPECT_LE(note->noteSprite->color.a, 0.01f);
  h->engine().stepSeconds(0.6);
  EXPECT_FALSE(note) << "gone after 1.9 s";
}

}  // namespace
