#pragma once
// Letter matching: two columns of four items; the child draws a line from an item to the one of
// the same letter on the other side, and the item hops along it to its partner, a note of a tune
// at each hop. Sets go capital-capital, capital-small, capital-picture, then mixed for ever.
#include <memory>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/clip.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/physics/physics2d.h"
#include "platform/render/line.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"

class LetterMatchObj;

class SceneManagerLetterMaching : public pf::Behaviour<SceneManagerLetterMaching> {
 public:
  static inline pf::Ref<SceneManagerLetterMaching> instence;
  using Templates = std::vector<pf::Ref<pf::Object>>;

  std::vector<pf::Ref<pf::Transform>> left_side_All_Position;
  std::vector<pf::Ref<pf::Transform>> right_side_All_Position;
  std::vector<pf::Color> all_letter_color;
  std::vector<int> randomNum;
  std::vector<pf::Ref<pf::Object>> all_spwn_Obj;
  pf::Ref<pf::LineRenderer> line;
  float total_Time = 2;
  int round_Count = 0;
  int match_Count = 0;
  Templates all_Caps_letter_prefab;
  Templates all_Small_letter_prefab;
  Templates all_letter_Obj_prefab;
  pf::Ref<pf::ParticleSystem> particle_effect;
  float delay_jump_time = 0.5f;
  int piano_sound_count = 0;
  pf::Ref<pf::Object> sparkParticle;
  pf::Ref<pf::Object> blast_particle;
  pf::Ref<pf::Object> handDrag;
  bool isHandOn = false;
  pf::AudioClipPtr colorFillSound;
  pf::AudioClipPtr colorRemoveSound;
  pf::AudioClipPtr right_sound;
  pf::AudioClipPtr wrong_sound;
  pf::AudioClipPtr jump_sound;
  pf::AudioClipPtr match_sound;
  pf::AudioClipPtr cheer_Sound;
  std::vector<pf::AudioClipPtr> piano_Sound;
  std::vector<pf::AudioClipPtr> win_sound;
  std::vector<pf::AudioClipPtr> letter_Sound;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void start() override;
  void onDestroy() override;

  void SpawnRandomRound(const Templates& first, const Templates& second, const Templates* third);
  void SpwanThreeList(const Templates& l1, const Templates& l2, int num);
  void Next_Round();
  void After_win();
  void Check_round();
  void HandDragTutorial();
  void ColliderOnOff(bool on);
  void SetLineRendereColor(int id);
  void Jump_particle_Enable(bool on, pf::Vec3 at, int id);
  void Jump_particle(pf::Vec3 target, float time);
  void Piano_Sound_Play();
  void PlayLetterSound(int id);
  void MatchComple(LetterMatchObj& obj, LetterMatchObj& obj2);

  void sfx(const pf::AudioClipPtr& clip, bool loop = false, bool same = false, float delay = 0);
  // The hint is dismissed by the first press.
  void dismissHint();
};

class LetterMatchObj : public pf::Behaviour<LetterMatchObj> {
 public:
  static constexpr float kStep = 0.1f;      // points of a line lie this far apart
  static constexpr float kMinGrowth = 0.3f; // the line grows only by more than this
  static constexpr int kPointsPerHop = 10;

  pf::Ref<pf::SpriteRenderer> sprite;
  int id = 0;
  pf::Ref<pf::Collider2D> colliDer;
  pf::Ref<pf::LineRenderer> line;
  bool draw = false;
  bool finish = false;
  pf::Routine coroutine2;
  float time = 0;
  pf::Ref<pf::Animator> anim;
  std::vector<pf::Vec3> jumpArr;
  int jumpcount = 1;
  bool left_obj = false;
  pf::Ref<LetterMatchObj> match_Obj;
  pf::Vec3 mousePos;
  pf::Vec3 newPos;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void onMouseDown() override;
  void onMouseDrag() override;
  void onMouseUp() override;
  void Jump(int count, float time);
  pf::Routine Delay();
  void OnReacchLetterSound();

  // Hop targets and time per hop for a line of `points` points ending at the partner.
  static int hopTargets(int points);
  static float hopTime(float totalTime, int targets);

 private:
  void arrive();
  bool pressed_ = false;
};
