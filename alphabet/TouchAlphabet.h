/*
 * Declares one manager that holds the state of a round and three small behaviours that turn taps
 * into calls on it. The scene builder fills the public lists before the game starts, and entries
 * at the same index belong together. The behaviours reach the manager through its static instance
 * and do nothing when it is empty.
 */
#pragma once
// Touch the alphabet: a monkey shows and says a letter; the child taps it on the rising balloons
// and on the boards of three windows that open and shut in turn. Finding the window letter fills
// the windows with animals; the third right tap ends the letter and the monkey brings the next.
#include <memory>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/clip.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/physics/physics2d.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

class TouchAlphabetTap;

// Owns the round: which letter is sought, how many right taps it has had, the window pace and the
// animals to remove afterwards.
class TouchAlphabetSceneManager : public pf::Behaviour<TouchAlphabetSceneManager> {
 public:
  // Set in awake and emptied in onDestroy by the manager that holds it.
  static inline pf::Ref<TouchAlphabetSceneManager> instance;
  // Parallel to allBaloonColors; the two are shuffled together for each letter.
  std::vector<std::shared_ptr<pf::Sprite>> allBaloonSprit;
  // Parallel to alphabetAudioClip and indexed by count.
  std::vector<std::shared_ptr<pf::Sprite>> allAlphabetSprit;
  std::vector<pf::AudioClipPtr> alphabetAudioClip;
  std::vector<pf::Ref<pf::Object>> allAnimalsPrefab;
  std::vector<pf::Ref<pf::Object>> openWindow;
  std::vector<pf::Ref<pf::Object>> closeWindow;
  // Fixed places under the balloon parent, from which the balloons take their positions.
  std::vector<pf::Ref<pf::Transform>> allBaloonGameObjectPosition;
  std::vector<pf::Ref<pf::SpriteRenderer>> windowGameObj;
  // Shares its index with alphabetOnBaloonSpriteRenderers; 0 and 1 get the right letter.
  std::vector<pf::Ref<pf::SpriteRenderer>> allBaloonGameObj;
  std::vector<pf::Ref<pf::SpriteRenderer>> alphabetOnBaloonSpriteRenderers;
  std::vector<pf::Ref<pf::SpriteRenderer>> alphabetWindowSpriteRenderers;
  std::vector<pf::Ref<TouchAlphabetTap>> allBallonscript;
  std::vector<pf::Color> allBaloonColors;
  // Must equal the right letters dealt, which is two balloons and one window. With a higher number
  // the letter could not be finished.
  int countNumberOfAlphabet = 3;
  pf::Ref<pf::BoxCollider2D> monkeyCol;
  pf::Ref<pf::SpriteRenderer> instanceOnBode;
  pf::Ref<pf::Object> ballonParent;
  pf::Ref<pf::Object> baloonPopPartical;
  pf::Ref<pf::Animator> monkeyAnim;
  pf::AudioClipPtr touchClip;
  pf::AudioClipPtr oh_no, ohooo;
  pf::AudioClipPtr amazing, awsome;
  pf::AudioClipPtr very_good, you_are_the_best, lets_try_another;
  pf::Ref<pf::Object> hand;
  float openCloseDuraction = 0.6f;
  float windowOpenDuraction = 4;
  float windowQuickCloseTime = 0.2f;
  // Turns true at the first right tap and stays so; it ends the hint and starts the shuffling of
  // balloon places.
  bool needHandGasture = false;
  bool letSpawnTheAnimal = false;
  bool letsSpawnNewAlphabet = false;
  int count = 0;
  // Right taps for the current letter, back to 0 when the next one is prepared.
  int onMouseDownGameObject = 0;
  std::vector<pf::Ref<pf::Object>> gameObjNeedToDestroy;
  std::vector<std::shared_ptr<pf::Sprite>> allAlphaSpritTemp;
  bool animalSpawned = false;
  // Seconds since the last release or repeated prompt.
  float checkMouseButtonDown = 0;
  pf::Routine coroutinWindowOpenClose;
  // The normal open time and step time, kept while the windows run fast.
  float temp = 0, temp2 = 0;

  void awake() override;
  void start() override;
  void onDestroy() override;
  void update() override;

  void StartFunction();
  pf::Routine AlphabetOnMonkey();
  void PlaySound();
  void BallonSpritChange();
  void BallonsAlphabetSpritChange();
  void AlphabetOnWindow();
  pf::Routine WindowOpenAndClose();
  void TapMatched(pf::Object& object, int id, bool IsOnBaloon);
  void AfterMatched(pf::Vec3 at, int id);
  void CallCheckNewGame();
  pf::Routine WindowClosedSpawnNew();
  pf::Routine OtherBallonsPop();
  pf::Routine ClearBallonsOnScrene();
  pf::Routine WindowClosedSpawnAnimal();
  void AnimalSpawn();
  void BallonAnimPlay();
  void HandGasture();

  void sfx(const pf::AudioClipPtr& clip, float delay = 0);

 private:
  void showWindow(size_t i, bool open);
  void shuffleWindowContents();
  // True from the end of one letter until AlphabetOnMonkey begins the next.
  bool letterEnded_ = false;
};

class TouchAlphabetTap : public pf::Behaviour<TouchAlphabetTap> {
 public:
  // False for window boards, whose right tap also brings the animals.
  bool IsOnBaloon = false;
  pf::AudioClipPtr alphabetSound;
  // Index of this object's picture and tint in the shuffled balloon lists.
  int id = 0;
  // Position of the tapped letter in the manager's list, used to find its spoken name.
  int index2 = 0;
  pf::Ref<pf::Collider2D> objColider;
  pf::Ref<pf::SpriteRenderer> spr;
  pf::Ref<pf::SpriteRenderer> sprChild;

  // Taps, tweens and their callbacks drive this class, so it asks for no frame calls.
  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void ObjUpDown();
  void onMouseDown() override;
};

class TouchAlphabetAniamlSound : public pf::Behaviour<TouchAlphabetAniamlSound> {
 public:
  pf::AudioClipPtr animalSound;
  pf::Ref<pf::Collider2D> col;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void onMouseDown() override;

 private:
  // Delayed by onMouseDown to make the animal tappable again.
  void colliderOn();
};

class TouchAlphabetMonkey : public pf::Behaviour<TouchAlphabetMonkey> {
 public:
  bool wantsFrameCalls() const override { return false; }
  void onMouseDown() override;
};
