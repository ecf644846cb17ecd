#pragma once
// Colour bee catching: bees of ten colours fly across to the right; a splash shows the wanted
// colour and a voice asks for a bee of it. A tapped bee draws the lion's leap; a bee of the
// wanted colour goes into the jar of five places, and a full jar lets its bees escape.
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/render/renderer.h"

class ColorBeeCatchingController : public pf::Behaviour<ColorBeeCatchingController> {
 public:
  static inline pf::Ref<ColorBeeCatchingController> instance;

  pf::Ref<pf::Object> bee;
  pf::Ref<pf::Object> lion;
  pf::Ref<pf::Object> colorSplash;
  pf::Ref<pf::Animator> lionAnim;
  pf::Ref<pf::Animator> jarAnim;
  std::vector<pf::Ref<pf::SpriteRenderer>> beePartForColorInLion;
  std::vector<pf::Ref<pf::SpriteRenderer>> beeInJar;
  int beeForCaughtColorId = 0;
  bool isLock = false;
  pf::Vec3 colorSplashPos;
  int numberOfBeeCaught = 0;
  pf::Ref<pf::Object> handDrag;
  bool hasDragShown = false;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void start() override;
  void onDestroy() override;

  void TapOnBee(pf::Object& go, int colorId);
  void CreateColorBeeForCaught();
  pf::Routine CreateBee();
  pf::Routine PlayHiSound();
  pf::Routine CatchBeeSound();
  pf::Routine TapOnBeeCoroutine(pf::Ref<pf::Object> go, int colorId);

  // Entry `id` of the game colours (white when there is none).
  static pf::Color gameColour(int id);

 private:
  void splashTo(float x);
  void showPlace(size_t i, bool on);
};

class ColorBeeCatchingBee : public pf::Behaviour<ColorBeeCatchingBee> {
 public:
  std::vector<pf::Ref<pf::SpriteRenderer>> beePartForColor;
  int colorId = 0;

  bool wantsFrameCalls() const override { return false; }
  void SetBeeColor(int id);
  bool CheckValidTap() const;
  void onMouseDown() override;
};
