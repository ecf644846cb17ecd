/*
 * Lays out a contact sheet of character moves, one row per move, with ten lions in each row frozen
 * at rising times. buildCharacterDemo gives the sheet its label holder before asking for page 0,
 * because ShowPage writes labels only when that holder is set. ShowPage clears what the last page
 * left, then adds a HeldPose to each new character, and its start does the freezing. The pages
 * after the first are offered by characterDemoViews, whose actions find the sheet in the world and
 * call ShowPage on it.
 */
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/render/line.h"
#include "shell/CharacterDemo.h"
#include "shell/Characters.h"
#include "shell/SceneKit.h"

// ShowPage fills in state and time after adding this component, so start has to run later than the
// add. Speed drops to 0 last, once the animation stands at time, and the pose then stays put.
void HeldPose::start() {
  auto* a = getComponent<pf::Animator>();
  if (!a) return;
  a->play(state, 0, true);
  a->advance(0);  // shows the state's start
  a->advance(time);
  a->setSpeed(0);
}

namespace {
// Size 5 means 5 units above and below the centre, so 720 / 10 = 72 pixels per unit. It places
// canvas labels beside characters that stand in world units.
constexpr float kPixelsPerUnit = 72;  // a camera of size 5 on the 720-high reference screen
constexpr int kFrames = 10;
constexpr float kHeight = 1.0f;
constexpr float kFrameStep = 1.45f;
constexpr float kRowStep = 1.4f;
constexpr float kFirstRowFeet = 2.9f;
constexpr float kLeft = -8.6f;
}  // namespace

// Rounds up, so a partly filled last page counts as a page.
int CharacterSheet::pageCount() {
  const int n = static_cast<int>(kit::allMoves().size());
  return (n + kMovesPerPage - 1) / kMovesPerPage;
}

void CharacterSheet::ShowPage(int page) {
  pf::World& w = object().world();
  auto clear = [&w](pf::Transform& parent) {
    // Works on a copy of the child list, so destroying children cannot disturb the loop.
    const std::vector<pf::Transform*> old = parent.children();
    for (pf::Transform* child : old) w.destroy(&child->object());
  };
  clear(transform());
  if (labels) clear(labels->transform());

  // Each character gets the full list of moves under their data names; HeldPose later picks its
  // state by that same name.
  std::vector<kit::CharacterState> states;
  for (kit::Move m : kit::allMoves()) states.push_back({kit::moveData(m).name, m});
  const auto& moves = kit::allMoves();
  for (int row = 0; row < kMovesPerPage; ++row) {
    const size_t i = static_cast<size_t>(page * kMovesPerPage + row);
    // The last page may have fewer moves than rows, and a page past the end just leaves the sheet
    // empty.
    if (i >= moves.size()) break;
    const kit::MoveData& data = kit::moveData(moves[i]);
    const float feet = kFirstRowFeet - kRowStep * static_cast<float>(row);
    if (labels)
      kit::text(*labels, std::string("Label") + data.name, data.name,
                {(kLeft + 1.2f) * kPixelsPerUnit, (feet + 0.5f) * kPixelsPerUnit}, {170, 40}, 24);

    pf::Object* ground = w.create(std::string("Ground") + data.name);
    ground->transform().setParent(&transform(), false);
    auto* line = ground->add<pf::LineRenderer>();
    line->setPositionCount(2);
    line->setPosition(0, {kLeft + 2.4f, feet, 0});
    // The line runs from -6.2 to 8.5, a little past the first and last characters at -5.4 and
    // 7.65.
    line->setPosition(1, {kLeft + 2.6f + kFrameStep * kFrames, feet, 0});
    line->startWidth = line->endWidth = 0.04f;
    line->startColor = line->endColor = {0.55f, 0.65f, 0.45f, 1};

    // The last key's time is the length of the move, so a move needs at least one key. With length
    // 1, a loop is shown at 0, 0.1 up to 0.9, and other moves at 0, 1/9 up to 1.
    const float len = data.keys.back().time;
    for (int f = 0; f < kFrames; ++f) {
      // A loop's last frame would repeat its first: loops show one cycle without its end.
      const float t = len * static_cast<float>(f) / static_cast<float>(data.loop ? kFrames : kFrames - 1);
      const float x = kLeft + 3.2f + kFrameStep * static_cast<float>(f);
      kit::Character c = kit::character(w, std::string(data.name) + std::to_string(f), "animal_lion",
                                        {x, feet, 0}, kHeight, states, &transform());
      auto* hold = c.root->add<HeldPose>();
      hold->state = data.name;
      hold->time = t;
    }
  }
}

namespace shell {

void buildCharacterDemo(pf::World& w) {
  kit::mainCamera(w, {0.93f, 0.96f, 0.88f, 1});
  pf::Canvas* canvas = kit::canvas(w, "DemoCanvas", 0);
  kit::text(canvas->object(), "Title", "Character moves, start to end", {0, 330}, {900, 50}, 30);
  auto* sheet = w.create("Sheet")->add<CharacterSheet>();
  sheet->labels = kit::fill(canvas->object(), "Labels");
  sheet->ShowPage(0);
}

const std::vector<TourView>& characterDemoViews() {
  // Built once, on the first call. Page 0 is left out because the scene opens on it, so the first
  // view is page index 1, named "Page2".
  static const std::vector<TourView> views = [] {
    std::vector<TourView> v;
    for (int p = 1; p < CharacterSheet::pageCount(); ++p)
      v.push_back({kCharacterDemoScene, "Page" + std::to_string(p + 1), [p](pf::World& w) {
                     if (auto* s = w.findObjectOfType<CharacterSheet>()) s->ShowPage(p);
                   }});
    return v;
  }();
  return views;
}

}  // namespace shell
