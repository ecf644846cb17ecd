#pragma once
// Learn counting: number keys open one counting card at a time; the card shows its pictures one
// by one while its numeral grows and a voice counts along.
#include <memory>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/render/sprite.h"

namespace pf {
class SpriteRenderer;
}

class LearnCountingController : public pf::Behaviour<LearnCountingController> {
 public:
  std::vector<std::shared_ptr<pf::Sprite>> numberSpriteForScreen;
  std::vector<pf::AudioClipPtr> numberAudio;
  std::vector<pf::Ref<pf::Object>> numberPrefabs;
  static inline pf::Ref<LearnCountingController> instance;
  pf::Ref<pf::Object> objectHolder;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void start() override;

  void ClickOnKeys(int id);
};

class ReadNumber : public pf::Behaviour<ReadNumber> {
 public:
  static constexpr float kSecondsPerPicture = 2;

  std::vector<pf::Ref<pf::Object>> items;
  pf::Ref<pf::SpriteRenderer> number;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  pf::Routine ShowCounting();
};
