// Scene data of the xylophone: eight rainbow bars from C4 to C5 on a wooden frame, each with its
// highlight, its note name and one note per sound set (xylophone, glockenspiel, marimba); the
// three set buttons with their samples and the marker; the label button; the floating note,
// the spark and the falling decorations. Bars and buttons stay clear of the in-game navigation
// at the top corners and the advert band at the bottom.
#include "music/MusicSceneKit.h"
#include "music/MusicScenes.h"
#include "music/Xylophone.h"
#include "platform/audio/source.h"
#include "shell/InGameNavigation.h"
#include "shell/SceneKit.h"

namespace music {

namespace {
using parts::look;

constexpr const char* kNotes[] = {"c4", "d4", "e4", "f4", "g4", "a4", "b4", "c5"};
constexpr const char* kSets[] = {"xylophone", "glockenspiel", "marimba"};
constexpr float kBarStep = 1.45f, kBarsX = -0.8f, kBarsY = -0.4f;
constexpr float kTallest = 5.2f, kShortest = 3.3f;

float barHeight(size_t i) { return kTallest - (kTallest - kShortest) * static_cast<float>(i) / 7.f; }

pf::Object* note(pf::World& w) {
  pf::Object* t = w.createTemplate("XyloNote");
  t->add<XylophoneMusicalNotePrefab>();
  kit::WorldSprite picture = kit::worldSprite(w, "Note", look("piano_note_single", {}, 0.8f, 40), &t->transform());
  picture.renderer->color = {1, 1, 1, 0};
  return t;
}

std::vector<pf::Ref<pf::Object>> decorations(pf::World& w) {
  std::vector<pf::Ref<pf::Object>> out;
  const std::pair<const char*, float> kinds[] = {{"star", -4}, {"balloon", 3}, {"notes", -1}, {"rainbow", 5}};
  for (const auto& [kind, x] : kinds) {
    pf::Object* t = w.createTemplate(std::string("Falling_") + kind);
    kit::addSprite(*t, look(std::string("xylophone_falling_") + kind, {x, 6.5f, 0}, 0.55f, 45));
    t->add<FallingDecoration>();
    out.emplace_back(t);
  }
  return out;
}

XylophoneManager* bars(pf::World& w) {
  kit::worldSprite(w, "FrameTop", look("xylophone_rail", {kBarsX, kBarsY + 1.6f, 0}, 1, 0));
  kit::worldSprite(w, "FrameBottom", look("xylophone_rail", {kBarsX, kBarsY - 1.6f, 0}, 1, 0));
  pf::Object* root = w.create("Bars");
  auto* xylo = root->add<XylophoneManager>();
  for (size_t i = 0; i < std::size(kNotes); ++i) {
    const std::string n = kNotes[i];
    const float x = kBarsX + kBarStep * (static_cast<float>(i) - 3.5f);
    const float stretch = barHeight(i) / kTallest;
    kit::WorldSprite bar =
        kit::worldSprite(w, "Bar_" + n, look("xylophone_bar_" + n, {x, kBarsY, 0}, 1, 10, kit::Collider::Box), &root->transform());
    bar.object->transform().setLocalScale({1, stretch, 1});
    for (const char* set : kSets) bar.object->add<pf::AudioSource>(kit::clip(std::string("xylo_") + set + "_" + n));
    kit::WorldSprite glow = kit::worldSprite(w, "Highlight", look("xylophone_bar_glow", {}, 1, 11), &bar.object->transform());
    glow.object->setActive(false);
    // The name keeps its shape on the stretched bar.
    kit::WorldSprite label = kit::worldSprite(
        w, "Label", look("xylophone_label_" + n.substr(0, 1), {0, -kTallest / 2 + 0.75f, 0}, 0.5f, 12), &bar.object->transform());
    label.object->transform().setLocalScale({0.5f, 0.5f / stretch, 1});
    label.object->setActive(false);
    xylo->cDE.emplace_back(label.object);
  }
  xylo->musicNotePrefab = note(w);
  for (const char* name : {"piano_note_single", "piano_note_double", "piano_note_bright"})
    xylo->musicalNoteSprites.push_back(pf::sprites::load(name));
  xylo->sparkPartical = parts::sparkBurst(w, "Spark", "fireworklines_spark", 14, 3, 0.28f, 50);
  xylo->fallingObjectPrefabs = decorations(w);
  xylo->tapAudio = kit::clip("fx_pop");
  xylo->doReMiImage = {pf::sprites::load("xylophone_labels_on"), pf::sprites::load("xylophone_labels_off")};
  return xylo;
}

void soundSets(pf::World& w, XylophoneManager& xylo) {
  pf::Object* root = w.create("SoundSets");
  auto* selector = root->add<XyloButtonOnClick>();
  selector->keys = &xylo.object();
  for (size_t i = 0; i < std::size(kSets); ++i) {
    const std::string set = kSets[i];
    kit::WorldSprite b = kit::worldSprite(
        w, "Set_" + set, look("xylophone_set_" + set, {6.7f, 1.9f - 1.8f * static_cast<float>(i), 0}, 1, 10, kit::Collider::Circle),
        &root->transform());
    // The chosen set sits pressed in; the others stand out.
    b.object->transform().setLocalScale(i == 0 ? pf::Vec3{1, 1, 1} : pf::Vec3{1.2f, 1.2f, 1});
    b.object->add<pf::AudioSource>(kit::clip("xylo_sample_" + set));
  }
  kit::WorldSprite marker = kit::worldSprite(w, "Selected", look("xylophone_marker", {}, 1, 9),
                                             &root->transform().child(0)->transform());
  selector->selectedButtonImage = marker.object;
}
}  // namespace

void buildXylophone(pf::World& w) {
  kit::mainCamera(w, {1, 0.93f, 0.85f, 1});
  kit::eventSystem(w);
  kit::background(w, "xylophone_background");

  XylophoneManager* xylo = bars(w);
  soundSets(w, *xylo);

  pf::Canvas* c = kit::canvas(w, "XylophoneCanvas", 10);
  pf::Ref<XylophoneManager> ref = xylo;
  pf::Button* labels = kit::button(c->object(), "DoReMiButton", "xylophone_labels_on", {-560, -20}, {140, 140}, [ref] {
    if (ref) ref->ToggleDoReMiButton();
  });
  xylo->dOReMiButton = &labels->object();
  kit::addButtonSounds(c->object());

  shell::addInGameNavigation(w);
}

}  // namespace music
