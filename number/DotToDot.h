/*
 * Declares the manager that runs the game and the small components on toys, pictures, dots and
 * connector. Toys and dots reach the manager through its static instance, so one manager serves
 * the scene. All but LineDraw switch frame calls off and advance through input, tweens and
 * routines instead.
 */
#pragma once
// Number dot-to-dot: a pile of toys falls; a tapped toy grows and opens its dot picture; the child
// taps the numbered dots in order, the connector draws a line to each, the coloured picture shows
// and jumps into the basket. After every toy of a round the toys fall again, reshuffled.
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace pf {
class LineRenderer;
class SpriteRenderer;
}  // namespace pf

class ConnectTheDotNumberManager : public pf::Behaviour<ConnectTheDotNumberManager> {
 public:
  static inline pf::Ref<ConnectTheDotNumberManager> instance;
  // Templates, not live toys. This list, dotPrefabList and toySoundList share one index, the toy's
  // id.
  std::vector<pf::Ref<pf::Object>> toyList;
  std::vector<pf::Ref<pf::Object>> dotPrefabList;
  std::vector<pf::AudioClipPtr> toySoundList;
  std::vector<pf::Ref<pf::Object>> tempToyList;
  // The finished image on its way to the basket; it is part of the picture in tempDotPrefab.
  pf::Ref<pf::Object> currentTempToy;
  int currentToyId = 0;
  int toyCount = 0;
  pf::Ref<pf::Object> whiteScreen;
  // Taps count while this is true. It starts false, so none count before the first drop.
  bool onClickDisable = false;
  pf::Ref<pf::Object> tempDotPrefab;
  std::vector<pf::Ref<pf::Object>> tempCircle;
  pf::Ref<pf::Object> basketPos;
  pf::Ref<pf::Object> leoAnime;
  pf::AudioClipPtr allToyMoveAudio, toyDropAudio1, toyDropAudio2, wrongAudio, rightAudio, leoHappyAudio,
      toyMoveAudio, CompleteDotAudio, happyAudio, tapAudio, scaleIncreaseAudio, screenDownAudio;
  std::vector<pf::AudioClipPtr> numberAudioList;
  pf::Ref<pf::Object> particle;
  pf::Ref<pf::Object> endParticle;
  int howManyWantHand = 2;
  int handMakeCount = 1;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void start() override;
  void onDestroy() override;

  void ShuffleToys();
  pf::Routine CreateToys();
  pf::Routine MouseClickDisable();
  pf::Routine DelayForDestroyToy();
  void ColliderOnOrOff(bool state);
  void OpenConnectTheDotPrefab(pf::Object* obj);
  void AfterShowImage();

  // A toy was pressed (from ConnectTheDotNumberToy).
  void ToyTapped(pf::Object& toy, int id);
  void playSfx(const pf::AudioClipPtr& clip, float delay = 0, bool restart = false);

 private:
  pf::Routine SceneStart();
};

class ConnectTheDotNumberToy : public pf::Behaviour<ConnectTheDotNumberToy> {
 public:
  // Index into toyList, set by the manager on each copy it makes.
  int id = 0;
  bool wantsFrameCalls() const override { return false; }
  void onMouseDown() override;
};

class ConnectTheDot : public pf::Behaviour<ConnectTheDot> {
 public:
  // A dot's place here must equal its dotId, as the tap handler looks up dotId + 1.
  std::vector<pf::Ref<pf::Object>> dot;
  pf::Ref<pf::Object> connector;
  pf::Ref<pf::SpriteRenderer> image;
  pf::Ref<pf::Object> number;
  // Holds the dots in order, then the labels; child 1 must be dot 1.
  pf::Ref<pf::Object> circleparent;
  pf::Ref<pf::Object> whiteScreen;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void HandTutorialOn();
};

class ConnectTheDotDotTap : public pf::Behaviour<ConnectTheDotDotTap> {
 public:
  int dotId = 0;
  pf::Ref<ConnectTheDot> connectTheDot;
  pf::Ref<pf::SpriteRenderer> spriteRender;
  pf::Vec3 scale{1, 1, 1};
  // True while this dot is the next to tap; at most one dot of a picture is armed.
  bool tapThis = false;
  pf::Ref<pf::Object> hand;
  pf::Ref<pf::Object> tempHand;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void onMouseDown() override;
  void HandTutorial();
  void Animation();
};

class LineDraw : public pf::Behaviour<LineDraw> {
 public:
  void start() override;
  void fixedUpdate() override;

 private:
  pf::Ref<pf::LineRenderer> line;
  int i = 0;
  // Last recorded position, from which movement is measured.
  pf::Vec3 tempos;
};
