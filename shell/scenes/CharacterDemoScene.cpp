#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/render/line.h"
#include "shell/CharacterDemo.h"
#include "shell/Characters.h"
#include "shell/SceneKit.h"

void HeldPose::start() {
  auto* a = getComponent<pf::Animator>();
  if (!a) return;
  a->play(state, 0, true);
  a->advance(0);  // shows the state's start
  a->advance(time);
  a->setSpeed(0);
}

namespace shell {

namespace {
constexpr float kPixelsPerUnit = 72;  // a camera of size 5 on the 720-high reference screen
constexpr int kFrames = 6;
constexpr float kHeight = 0.95f;
constexpr float kFrameStep = 0.95f;
constexpr float kRowStep = 1.4f;
constexpr float kFirstRowFeet = 2.9f;
constexpr int kRowsPerColumn = 6;
}  // namespace

void buildCharacterDemo(pf::World& w) {
  kit::mainCamera(w, {0.93f, 0.96f, 0.88f, 1});
  pf::Canvas* canvas = kit::canvas(w, "DemoCanvas", 0);
  kit::text(canvas->object(), "Title", "Character moves, start to end", {0, 330}, {900, 50}, 30);

  std::vector<kit::CharacterState> states;
  for (kit::Move m : kit::allMoves()) states.push_back({kit::moveData(m).name, m});

  const auto& moves = kit::allMoves();
  for (size_t i = 0; i < moves.size(); ++i) {
    const kit::MoveData& data = kit::moveData(moves[i]);
    const int column = static_cast<int>(i) / kRowsPerColumn, row = static_cast<int>(i) % kRowsPerColumn;
    const float left = column == 0 ? -8.6f : 0.3f;
    const float feet = kFirstRowFeet - kRowStep * static_cast<float>(row);
    kit::text(canvas->object(), std::string("Label") + data.name, data.name,
              {(left + 1.1f) * kPixelsPerUnit, (feet + 0.45f) * kPixelsPerUnit}, {160, 40}, 22);

    pf::Object* ground = w.create(std::string("Ground") + data.name);
    auto* line = ground->add<pf::LineRenderer>();
    line->setPositionCount(2);
    line->setPosition(0, {left + 2.2f, feet, 0});
    line->setPosition(1, {left + 2.4f + kFrameStep * kFrames, feet, 0});
    line->startWidth = line->endWidth = 0.04f;
    line->startColor = line->endColor = {0.55f, 0.65f, 0.45f, 1};

    const float len = data.keys.back().time;
    for (int f = 0; f < kFrames; ++f) {
      // A loop's last frame would repeat its first: loops show one cycle without its end.
      const float t = len * static_cast<float>(f) / static_cast<float>(data.loop ? kFrames : kFrames - 1);
      const float x = left + 2.8f + kFrameStep * static_cast<float>(f);
      kit::Character c = kit::character(w, std::string(data.name) + std::to_string(f), "animal_lion",
                                        {x, feet, 0}, kHeight, states);
      auto* hold = c.root->add<HeldPose>();
      hold->state = data.name;
      hold->time = t;
    }
  }
}

}  // namespace shell
