#pragma once
// Scene design: a level shows an empty scene and a tray of animals and objects. A piece held
// shows its spot as a pulsing shadow and takes the spot's size; dropped there it turns into the
// coloured picture and the tray refills. Placed animals move and sound at a tap. When every piece
// is placed, replay and next buttons lead, behind a growing cover, to the same level or the next.
#include <functional>
#include <vector>

#include "platform/anim/tween.h"
#include "platform/audio/clip.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace pf {
class Animator;
class Collider2D;
}  // namespace pf

class AnimalSceneDesignLevelController;

class AnimalSceneDesignSceneManager : public pf::Behaviour<AnimalSceneDesignSceneManager> {
 public:
  using my_del = std::function<void()>;

  static constexpr float kCoverScale = 30, kCoverSeconds = 0.8f;

  pf::Event<> disableButton;
  pf::Ref<AnimalSceneDesignLevelController> level_controller;
  std::vector<pf::Ref<pf::Object>> all_level;
  std::vector<pf::AudioClipPtr> boing;
  int level_count = 0;
  pf::Ref<pf::Object> level_obj;
  pf::Ref<pf::Object> hand;
  pf::Ref<pf::Object> particalEffect;
  pf::Ref<pf::Object> loading_Screen;
  pf::AudioClipPtr match_sound, tap;
  std::vector<pf::Ref<pf::Object>> buttList;

  static inline pf::Ref<AnimalSceneDesignSceneManager> instance;

  AnimalSceneDesignSceneManager() = default;
  // A copy starts with no subscribers.
  AnimalSceneDesignSceneManager(const AnimalSceneDesignSceneManager& o);
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  void Reset_Button_Press();
  void NextButtonPrass();
  void Loading_Screen_Appaer(my_del aa);
  void instantiate_next_level();
  void instantiate_Same_level();
  void ButtDestroy();

  static void Sfx(const pf::AudioClipPtr& clip, bool canPlaySameAudio = false);

 private:
  void ShowLevel();
};

class AnimalSceneDesignLevelController : public pf::Behaviour<AnimalSceneDesignLevelController> {
 public:
  pf::Event<int> obj_anim_event, obj_anim_event_off;
  std::vector<pf::Ref<pf::Object>> all_menu_obj_prefab;
  std::vector<pf::Vec3> allPosition;
  pf::Ref<pf::Object> replay_Button, next_Button;
  int totalnumberobj = 0;
  int count = 0;
  pf::Vec3 default_scale_obj;

  AnimalSceneDesignLevelController() = default;
  AnimalSceneDesignLevelController(const AnimalSceneDesignLevelController& o);
  bool wantsFrameCalls() const override { return false; }
  void start() override;

  void After_match(pf::Vec3 pos);
  void FireAnimationEvent(int id);
  void FireAnimationEvent_off(int id);

 private:
  // A copy of the first remaining piece at `pos` (with the sparkle as its child when `sparkle`).
  void TakePiece(pf::Vec3 pos, bool sparkle);
};

class AnimalSceneDesignDrag : public pf::Behaviour<AnimalSceneDesignDrag> {
 public:
  static constexpr int kHeldOrder = 2000;
  static constexpr float kBackSeconds = 0.5f, kGrowSeconds = 0.5f;

  int id = 0;
  pf::Vec3 mousepos;
  pf::Vec3 offset;
  pf::Vec3 defaualtPos;
  pf::Vec3 defscale;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void onMouseDown() override;
  void onMouseDrag() override;
  void onMouseUp() override;

  // Held by a finger whose press was taken (a press over UI is not).
  bool held() const { return held_; }

 private:
  void GoBack();
  bool held_ = false;
};

class AnimalSceneDesignDrop : public pf::Behaviour<AnimalSceneDesignDrop> {
 public:
  static constexpr float kPulse = 0.15f, kPulseSeconds = 0.4f;

  int id = 0;
  pf::Ref<pf::Animator> anim;
  bool is_animate = false;
  bool has_no_animation = false;
  bool dont_have_Sound = false;
  pf::Ref<pf::Collider2D> colliDer;
  pf::AudioClipPtr tap_sound;
  pf::Vec3 default_Scale;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void onDisable() override;
  void onMouseDown() override;

  void Obj_anim(int i);
  void Obj_anim_Off(int i);
  // The piece of this spot was dropped here.
  void Placed();

 private:
  void HideShadow();
  pf::Ref<AnimalSceneDesignLevelController> listening_;
  pf::Event<int>::Id onId_ = 0, offId_ = 0;
  pf::Tween pulse_;
};

class AnimalSceneDesignLodingScene : public pf::Behaviour<AnimalSceneDesignLodingScene> {
 public:
  static constexpr float kGrowSeconds = 1;

  bool replay = true;
  float ScaleSize = 1;
  pf::Ref<pf::Collider2D> col;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void onDisable() override;
  void onMouseDown() override;
  void DisableClick();

 private:
  bool listening_ = false;
  pf::Event<>::Id listener_ = 0;
};
