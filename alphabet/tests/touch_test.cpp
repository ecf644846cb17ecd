// Touch the alphabet in its real scene: the letter order, the wrong letters, right and wrong taps,
// the windows and their animals, the letter's end and the idle repeat.
#include <gtest/gtest.h>

#include "alphabet/TouchAlphabet.h"
#include "alphabet_harness.h"
#include "alphabet/AlphabetSceneKit.h"
#include "platform/anim/tween.h"
#include "platform/audio/source.h"

#include <set>

using namespace alphabettest;
using Game = TouchAlphabetSceneManager;
namespace script = alphabet::script;

namespace {

// Starts the touch scene for each test and reads letters through the names of the sprites on show,
// so the tests check what a child sees and not an index.
struct Touch : ::testing::Test {
  std::unique_ptr<pf::test::Harness> h;
  std::unique_ptr<pf::test::PointerDriver> finger;
  void SetUp() override {
    h = start(alphabet::kTouchAlphabet);
    finger = std::make_unique<pf::test::PointerDriver>(h->engine());
  }
  Game& game() { return *Game::instance; }
  std::string name(const pf::Ref<pf::SpriteRenderer>& r) { return r->sprite->name; }
  std::string balloonLetter(size_t i) { return name(game().alphabetOnBaloonSpriteRenderers[i]); }
  std::string current() { return game().instanceOnBode->sprite->name; }
  bool ready() {
    // Both conditions count: the monkey must take taps, and the balloons must have stopped moving,
    // because a tap is aimed at the position a balloon has at that moment.
    return script::waitFor(h->engine(), [&] {
      return game().monkeyCol->enabled() && !pf::tween::isTweening(game().ballonParent->transform());
    }, 6);
  }
  void tapBalloon(size_t i) {
    finger->clickWorld(game().allBaloonGameObj[i]->transform().position());
    h->step(2);
  }
};

TEST_F(Touch, AComesFirstAndTheSeriesRepeatsAfterTwentySix) {
  ASSERT_TRUE(ready());
  EXPECT_EQ(current(), "capital_a");
  std::vector<std::string> first;
  for (const auto& s : game().allAlphabetSprit) first.push_back(s->name);
  std::set<std::string> all(first.begin(), first.end());
  // Twenty-six different names in the set mean that no letter comes twice in the series.
  EXPECT_EQ(all.size(), 26u);
  // The last character of the sprite name gives the letter's place in the alphabet: for capital_f,
  // 'f' - 'a' is 5. The sound at entry 5 must be that letter's name, wherever the letter stands in
  // the series.
  EXPECT_EQ(game().alphabetAudioClip[5], alphabet::scene::letterNames()[static_cast<size_t>(first[5].back() - 'a')])
      << "names move with their pictures";
  // The order was copied before play, so each round is compared with the series as it stood at the
  // start. After the 26th letter the count must be back at 0.
  for (int letter = 0; letter < 26; ++letter) {
    ASSERT_EQ(current(), first[static_cast<size_t>(letter)]) << letter;
    ASSERT_TRUE(script::playTouchLetter(h->engine(), *finger)) << letter;
  }
  EXPECT_EQ(game().count, 0);
  EXPECT_EQ(current(), "capital_a") << "the same series again";
  EXPECT_EQ(errorLines(*h), "");
  EXPECT_EQ(warningLines(*h), "");
}

TEST_F(Touch, TheWrongLettersAreTakenByListOrder) {
  ASSERT_TRUE(ready());
  const auto& list = game().allAlphabetSprit;
  // For A: balloons 2-4 take the first three letters after A, the boards the first two from entry 1.
  EXPECT_EQ(balloonLetter(0), "capital_a");
  EXPECT_EQ(balloonLetter(1), "capital_a");
  // A is entry 0 of the list, so balloon 2 shows entry 1 and balloon 4 shows entry 3.
  for (size_t i = 2; i < 5; ++i) EXPECT_EQ(balloonLetter(i), list[i - 1]->name);
  EXPECT_EQ(name(game().alphabetWindowSpriteRenderers[0]), "capital_a");
  EXPECT_EQ(name(game().alphabetWindowSpriteRenderers[1]), list[1]->name);
  EXPECT_EQ(name(game().alphabetWindowSpriteRenderers[2]), list[2]->name);
  ASSERT_TRUE(script::playTouchLetter(h->engine(), *finger));
  ASSERT_TRUE(ready());
  // For any later letter A is a wrong balloon letter.
  EXPECT_EQ(balloonLetter(2), "capital_a");
}

TEST_F(Touch, AWrongTapSaysItsLetterShakesAndTheMonkeySaysNo) {
  ASSERT_TRUE(ready());
  tapBalloon(2);
  // The frames run inside the tap may already have brought the state up, so it is tested at once
  // before up to 20 more frames are allowed.
  EXPECT_TRUE(game().monkeyAnim->isInState("monkey_no") ||
              h->stepUntil([&] { return game().monkeyAnim->isInState("monkey_no"); }, 20));
  auto* tap = game().allBaloonGameObj[2]->object().get<TouchAlphabetTap>();
  // The sound is looked up by the tapped balloon's own index, because a wrong tap names the letter
  // that was touched and not the one asked for.
  EXPECT_TRUE(sfxPlays(game().alphabetAudioClip[static_cast<size_t>(tap->index2)]));
  EXPECT_FALSE(tap->objColider->enabled());
  h->seconds(0.35);
  EXPECT_TRUE(tap->objColider->enabled()) << "tappable again after the shake";
  // A wrong tap must not count towards the three right ones.
  EXPECT_EQ(game().onMouseDownGameObject, 0);
}

TEST_F(Touch, NoMonkeyNoAfterTheThirdRightTap) {
  ASSERT_TRUE(ready());
  // Balloons 0 and 1 carry the right letter, and the window letter makes the third right tap. The
  // wrong tap on balloon 3 comes after that, when the monkey must no longer answer it.
  tapBalloon(0);
  tapBalloon(1);
  ASSERT_EQ(game().onMouseDownGameObject, 2);
  ASSERT_TRUE(script::tapWindowLetter(h->engine(), *finger));
  ASSERT_EQ(game().onMouseDownGameObject, 3);
  h->step(30);
  tapBalloon(3);
  h->step(30);
  EXPECT_FALSE(game().monkeyAnim->isInState("monkey_no"));
}

TEST_F(Touch, FindingTheWindowLetterFillsTheWindowsWithAnimalsButNotWhenFoundLast) {
  ASSERT_TRUE(ready());
  ASSERT_TRUE(script::tapWindowLetter(h->engine(), *finger));
  ASSERT_TRUE(script::waitFor(h->engine(), [&] { return game().animalSpawned; }, 2));
  EXPECT_EQ(game().gameObjNeedToDestroy.size(), 3u);
  ASSERT_TRUE(script::waitFor(h->engine(), [&] { return game().openWindow[0]->activeSelf(); }, 8))
      << "the windows open again with animals";
  // The two right balloons complete the three taps, so the game moves on to the next letter.
  tapBalloon(0);
  tapBalloon(1);
  // Next letter: the window letter last.
  ASSERT_TRUE(script::waitFor(h->engine(), [&] { return game().count == 1 && game().monkeyCol->enabled(); }, 10));
  ASSERT_TRUE(ready());
  tapBalloon(0);
  tapBalloon(1);
  ASSERT_TRUE(script::tapWindowLetter(h->engine(), *finger));
  // The letter's index is kept so the loop can watch every frame until the game moves on. The
  // clock limit ends the loop if that never happens, and a window that opened for only one frame
  // would still be caught.
  const int letter = game().count;
  bool shown = false;
  while (game().count == letter && h->engine().clock().time() < 400) {
    h->step();
    for (const auto& w : game().openWindow) shown = shown || (w->activeSelf() && game().animalSpawned);
  }
  EXPECT_FALSE(shown) << "no animal was in sight";
}

TEST_F(Touch, TheMonkeyAndTheWindowAnimalsAnswerATap) {
  ASSERT_TRUE(ready());
  // Other sounds are stopped first, so the clip heard next comes from the tap.
  SoundManager::instance->StopAllSfx();
  finger->clickWorld(game().monkeyAnim->transform().position() + pf::Vec3{0.6f, 1.5f, 0});
  h->step(2);
  EXPECT_TRUE(sfxPlays(game().touchClip));
  h->seconds(0.8);
  EXPECT_TRUE(sfxPlays(game().alphabetAudioClip[static_cast<size_t>(game().count)])) << "then the letter";

  ASSERT_TRUE(script::tapWindowLetter(h->engine(), *finger));
  ASSERT_TRUE(script::waitFor(h->engine(), [&] { return game().animalSpawned && game().openWindow[0]->activeSelf(); }, 8));
  pf::Object* animal = nullptr;
  // The animal in the first window is found by its place: a squared distance below 0.0001 means
  // within 0.01 units of the window.
  for (const auto& a : game().gameObjNeedToDestroy)
    if ((a->transform().position() - game().openWindow[0]->transform().position()).sqrLength() < 1e-4f) animal = a.get();
  ASSERT_NE(animal, nullptr);
  auto* voice = animal->get<TouchAlphabetAniamlSound>();
  finger->clickWorld(animal->transform().position());
  h->step(2);
  EXPECT_TRUE(sfxPlays(voice->animalSound));
  // The animal takes no further tap while its collider is off, and 1.55 s later it must take one
  // again.
  EXPECT_FALSE(voice->col->enabled());
  h->seconds(1.55);
  EXPECT_TRUE(voice->col->enabled());
}

TEST_F(Touch, TenSecondsWithoutAReleaseRepeatTheLetter) {
  ASSERT_TRUE(ready());
  SoundManager::instance->StopAllSfx();
  // The 5 s before the release make the test tell: without a restart the repeat would come 5 s
  // into the 9.5 s wait. With it, 9.5 s stay quiet and the clip plays by 10.1 s.
  h->seconds(5);
  finger->clickWorld({0, -3.5f, 0});  // a release restarts the count
  h->seconds(9.5);
  EXPECT_FALSE(sfxPlays(game().touchClip));
  h->seconds(0.6);
  EXPECT_TRUE(sfxPlays(game().touchClip));
}

}  // namespace
