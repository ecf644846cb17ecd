#pragma once
// Animal care: ill animals come one after another to the doctor; the child treats each with the
// tool its illness needs (the tiger's and cow's teeth in a mouth close-up), scrubs it foamy with
// the sponge, rinses it with the shower and hears its thanks; then the next one walks in.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace pf {
class Animator;
class AudioSource;
class Collider2D;
class SpriteRenderer;
}  // namespace pf

class AnimalCareAnimal;

class AnimalCareManger : public pf::Behaviour<AnimalCareManger> {
 public:
  pf::Ref<pf::Object> background;
  std::vector<pf::Ref<pf::Object>> animalprefab;
  int animalcount = 0;
  pf::Vec2 animalpos{-15, -1};
  pf::Ref<pf::Object> animal;
  pf::Ref<AnimalCareAnimal> animalCareAnimal;
  pf::Ref<pf::Object> blackscreen;
  pf::Ref<pf::Object> shower, sponge;
  pf::Ref<pf::Object> Bubble;
  pf::Ref<pf::Object> icebag, ointment, hammer, spray;
  int spongbubblecount = 0;
  pf::Ref<pf::Object> mouthmask;
  pf::Ref<pf::Object> scissor, juice;
  int HammerRotatecount = 0, bandaidcount = 0;
  pf::Ref<pf::Object> animaldoctor;
  pf::Ref<pf::Animator> animalanim;
  float itemMoveXpos = 5.5f;
  std::vector<pf::AudioClipPtr> animalNameSound;
  pf::AudioClipPtr spongesound, showersound, animalappearSound, doctorappearsSound, doctorvoicesound,
      animalBathVoice, animalThankYouVoice, bgMoveSound, ItemAppearSound, itemExitSound, icedropsound,
      icedropsound1, juicesound, scrissorSound, sparkleSound, bandaidSound, ointmentTapSound;
  pf::Ref<pf::AudioSource> audio;
  pf::Ref<pf::Object> tapHand, dragHand, hammarTapHand, OthersHand, moutheGermsHand, brushHand, rashTapHand,
      scrissorHand;
  bool TapHandAppear = false, DragHandAppear = false, hammarHandAppear = false, othersHandAppear = false,
       germsHandAppear = false, brushHandAppear = false, rashHandAppear = false, ScrissorHandAppear = false;

  static inline pf::Ref<AnimalCareManger> instance;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void start() override;

  void AnimalShuffel();
  void AnimalInstantiate();
  void NextAnimalInstantiate();
  void BgMove();
  pf::Routine AnimalExitSound();
  void BodyTapHandShow();
  void SpongDragHandShow();
  void HammarHandShow();
  void OthersHandShow();
  void GermHandShow();
  void BrushHandShow();
  void RashTapHandShow();
  void ScrissorHandShow();
  void StopShowHand(pf::Object* obj);

  // Plays a clip on the sound service's effect sources (looped when asked).
  static void Sfx(const pf::AudioClipPtr& clip, bool loop = false);
  static void StopSfx(const pf::AudioClipPtr& clip);
  // Slides a tool in to `x` and makes it usable (the hint for the ice bag, ointment and spray).
  void ToolArrive(pf::Object& tool, float x, float seconds, bool othersHint);

 private:
  void spawn();
  void showHand(const pf::Ref<pf::Object>& hand, bool& shown);
};

class AnimalCareAnimal : public pf::Behaviour<AnimalCareAnimal> {
 public:
  enum class Type { Tiger = 0, Cow, Dog, Lion, elephant, hen, deer, sheep, raccoon, cat, pig, panda };

  Type types = Type::Dog;
  pf::Ref<pf::Object> animalbodyprefab, animalbody;
  pf::Ref<pf::Object> brushprefab;
  int countitem = 0;
  pf::Ref<pf::Object> busket1, busket2;
  pf::Ref<pf::Object> animalmouth;
  bool bodyscaleup = false;
  bool splintertap = false;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void onMouseDown() override;

  pf::Routine DoctorExit();
  void BrushInstantiate();
  void SceneOff();

  // The patient's own collider, on its root.
  void setColliderOn(bool on);
  void hideBaskets();

 private:
  pf::Routine Arrive();
  void zoom(pf::Vec3 scale, float seconds);
};

class AnimalCareBathItemMove : public pf::Behaviour<AnimalCareBathItemMove> {
 public:
  enum class Type { Sponge = 0, Shower, icebag, ointment, spray, scissor, juice };

  pf::Vec3 mousepos, difference;
  Type types = Type::Sponge;
  int bubblecount = 0;
  int bruishcount = 0;
  int bubbleLayerUpcount = 0;
  pf::Vec3 defaultpos;
  bool compeleteTask = false;
  pf::Ref<pf::Collider2D> objcollider;
  pf::Ref<pf::SpriteRenderer> objSpriteRender;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void onMouseDown() override;
  void onMouseDrag() override;
  void onMouseUp() override;

  void MouseDownFunction();
  void MouseDragFunction();
  pf::Vec3 ClampToWindow() const;
  void StopShowHand();
  void IdleAnimation();
  void RemoveHeadInjuryDog();
  void RemoveHeadInjuryHen();
  void DestroyBruish();
  void DestroyBug();
  pf::Routine VinesCut();
  void juice();

  // The first child: the tool's look while in use.
  pf::Object* inUse() const;
  void setColliderOn(bool on);
  // Back in play: in front no more, and it can be taken again.
  void BackInPlay();

 private:
  void iceStep(float shrink, bool hen);
  void finishBath();
  // Set while the shower slides away after the last blob: it takes no press until the next bath.
  bool finishing_ = false;
};

class AnimalCareHammer : public pf::Behaviour<AnimalCareHammer> {
 public:
  pf::AudioClipPtr hammarSound;
  pf::Ref<pf::Collider2D> objCollider;
  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void onMouseDown() override;
};

class AnimalCareHeadItem : public pf::Behaviour<AnimalCareHeadItem> {
 public:
  pf::AudioClipPtr glassBreakSound;
  void update() override;
};

class AnimalCareSplinter : public pf::Behaviour<AnimalCareSplinter> {
 public:
  bool wantsFrameCalls() const override { return false; }
  void onMouseDown() override;
};

class AnimalCareRemoveMouthItem : public pf::Behaviour<AnimalCareRemoveMouthItem> {
 public:
  pf::Ref<pf::Collider2D> objcollider;
  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void onMouseDown() override;
};

class AnimalCareMouthBrushMove : public pf::Behaviour<AnimalCareMouthBrushMove> {
 public:
  pf::Vec3 mousepos, difference;
  pf::Ref<pf::Object> bubbleprefab, bubbleObj;
  int bubbleLayerUpcount = 0;
  static inline pf::Event<> theetcolor, theetcolor1, bubbledestroy;
  int bubblecount = 0;
  pf::Ref<pf::Object> brushHeadPos;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void onMouseDown() override;
  void onMouseDrag() override;
  void onMouseUp() override;
  pf::Routine SceneDelay();

 private:
  bool ending_ = false;
};

class AnimalcareBrushBubble : public pf::Behaviour<AnimalcareBrushBubble> {
 public:
  bool wantsFrameCalls() const override { return false; }
  void onEnable() override;
  void onDisable() override;
  void BubbleDestroy();

 private:
  pf::Event<>::Id sub_ = 0;
};

class AnimalCareTeethColor : public pf::Behaviour<AnimalCareTeethColor> {
 public:
  bool wantsFrameCalls() const override { return false; }
  void onEnable() override;
  void onDisable() override;
  void ColorChange();
  void ColorChange1();

 private:
  pf::Event<>::Id sub_ = 0, sub1_ = 0;
};
