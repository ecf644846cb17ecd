#pragma once
// The pop-it toy of a tracing item (child 4 of its root), its parts, bubbles and letter stickers.
#include <memory>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/render/sprite.h"

class PopsManager : public pf::Behaviour<PopsManager> {
 public:
  enum particleFlyOpt { BeeFly = 0, Jump = 1, KiteFly = 2, JumpAndRotate = 3, Left = 4 };

  PopsManager() = default;
  PopsManager(const PopsManager& o);
  bool wantsFrameCalls() const override { return false; }

  int ctr = 0;
  std::vector<pf::Ref<pf::Object>> popsParts;
  bool isDraw = false;
  bool is2ndRound = false;
  std::shared_ptr<pf::Sprite> particleSprite;
  pf::Routine hintsCoroutine;
  particleFlyOpt pfo = BeeFly;
  // Round 1 has begun; a later Init (the last dot of a letter that carries dots) is ignored.
  bool roundStarted = false;

  void start() override;
  void Init();
  void Init2();
  void EnebleNextPopPart();
  void DisablePopPart();
  void AlphabetPopitDisable();
  void AlphabetPopitClickable();
  // Ends the wait after each pop still running: the next bubbles take the finger at once.
  void CompletePendingPops();
  void ShowHandHits(pf::Object& hintsObj);
  pf::Routine DoPathAnim(std::vector<pf::Vec3> path);

 private:
  void TimedInit() { Init(); }
  void StartPart(pf::Object& part, bool round2);
  void Finish();
  void StopHint();
  pf::Object* hand() const;
};

class Pops : public pf::Behaviour<Pops> {
 public:
  bool wantsFrameCalls() const override { return false; }
  int ctr = 0;
  std::vector<pf::Ref<pf::Object>> path;
  void start() override;
  void EneblePop();
};

class MyPop : public pf::Behaviour<MyPop> {
 public:
  bool wantsFrameCalls() const override { return false; }
  bool isTouched = false;
  bool toggle = true;
  bool isLock = false;
  float spawanTime = 3;

  void onMouseDown() override;
  void onMouseUp() override;
  void onMouseExit() override;
  void onMouseOver() override;
  // The first-round pop, when the finger may pop this bubble now; true when it popped.
  bool Pop();
  void CompletePop();
  void PopVisible();
  void NextPop();
  pf::Routine ReSpawanPopit();
};

class MyPop2 : public pf::Behaviour<MyPop2> {
 public:
  bool wantsFrameCalls() const override { return false; }
  bool isTouched = false;
  void start() override;
  void onMouseDown() override;
  void onMouseUp() override;
  void onMouseOver() override;
  // The second-round pop, when the finger may pop this bubble now; true when it popped.
  bool Pop();
  void CompletePop();
  void PopVisible();
  void NextPop();
};

class AlphabetPopit : public pf::Behaviour<AlphabetPopit> {
 public:
  bool wantsFrameCalls() const override { return false; }
  void onMouseDown() override;
};

class MyParticle : public pf::Behaviour<MyParticle> {
 public:
  bool wantsFrameCalls() const override { return false; }
  void start() override;
};

// Unused variants of the toy (no scene carries them).
class Pops2 : public pf::Behaviour<Pops2> {
 public:
  bool wantsFrameCalls() const override { return false; }
  int ctr = 0;
  std::vector<pf::Ref<pf::Object>> path;
  void start() override;
  void EneblePop();
  void DoPathAnim() {}
};

class PopsManager2 : public pf::Behaviour<PopsManager2> {
 public:
  bool wantsFrameCalls() const override { return false; }
  int ctr = 0;
  std::vector<pf::Ref<pf::Object>> popsParts;
  void start() override;
  void Init();
  void EnebleNextPopPart();
};
