// Scene data of the piano: eight keys of the C major scale from C4 to C5 on a wooden body, the
// floating note, five decorations (two sound items, two music items that are each other's
// partners) and the lion with its hint hand. Everything a finger must reach stays between the
// in-game navigation at the top corners and the advert band at the bottom.
#include "music/MusicSceneKit.h"
#include "music/MusicScenes.h"
#include "music/Piano.h"
#include "platform/audio/source.h"
#include "shell/Characters.h"
#include "shell/InGameNavigation.h"
#include "shell/Movers.h"
#include "shell/SceneKit.h"

namespace music {

namespace {
using kit::Move;
using parts::look;

// Each name builds three others: "c4" gives the object Key_c4, the picture piano_key_c4 and the
// clip piano_c4.
constexpr const char* kKeys[] = {"c4", "d4", "e4", "f4", "g4", "a4", "b4", "c5"};
constexpr float kKeyStep = 1.3f;
constexpr float kKeyY = -1.1f;
constexpr float kNoteSpeed = 1.6f;

// The behaviour sits on the root, while the picture and the mover sit on the child "Note"; that is
// why MusicalNotePrefab looks for both in its children.
pf::Object* noteTemplate(pf::World& w) {
  pf::Object* t = w.createTemplate("MusicalNote");
  auto* note = t->add<MusicalNotePrefab>();
  for (const char* name : {"piano_note_single", "piano_note_double", "piano_note_bright"})
    note->musicalNoteSprites.push_back(pf::sprites::load(name));
  kit::WorldSprite picture = kit::worldSprite(w, "Note", look("piano_note_single", {}, 0.6f, 40),
                                           &t->transform());
  // fadeNoteIn writes its first alpha only after 0.05 s, so the picture must start transparent or
  // it would flash at full strength.
  picture.renderer->color = {1, 1, 1, 0};
  auto* mover = picture.object->add<MoveObject>();
  mover->speed = kNoteSpeed;
  mover->isMoving = true;
  // Stays off until MoveNotePrefab has given it a target; enabled earlier it would head for a
  // position nobody has set.
  mover->setEnabled(false);
  return t;
}

Piano30* keyboard(pf::World& w, pf::Transform& holder) {
  pf::Object* root = w.create("Keyboard", &holder);
  // The body hangs beside the keyboard root, not under it, which leaves the root with keys as its
  // only children.
  kit::worldSprite(w, "Body", look("piano_body", {0, 0.2f, 0}, 1, 0), &holder);
  auto* piano = root->add<Piano30>();
  // Centres the row on x 0: eight keys have seven gaps, so the first is at -1.3 * 7 / 2 = -4.55
  // and the last at 4.55.
  const float left = -kKeyStep * (std::size(kKeys) - 1) / 2;
  for (size_t i = 0; i < std::size(kKeys); ++i) {
    std::string name = kKeys[i];
    kit::WorldSprite key = kit::worldSprite(
        w, "Key_" + name,
        look("piano_key_" + name, {left + kKeyStep * static_cast<float>(i), kKeyY, 0}, 1, 10, kit::Collider::Box),
        &root->transform());
    key.object->add<pf::AudioSource>(kit::clip("piano_" + name));
    // Must remain the key's first child, since that is where the keyboard expects the highlight;
    // it starts hidden.
    kit::WorldSprite glow =
        kit::worldSprite(w, "Highlight", look("piano_key_highlight", {}, 1, 11), &key.object->transform());
    glow.object->setActive(false);
  }
  piano->musicNotePrefab = noteTemplate(w);
  return piano;
}

PianoGameItem* decoration(pf::World& w, const std::string& name, const std::string& picture, pf::Vec3 feet,
                          float height, const std::string& clip, bool music,
                          std::vector<kit::CharacterState> states = {}) {
  // Without states of its own a decoration gets "idle". Music items also need "play", because
  // TapAction switches between these two names.
  if (states.empty()) states.push_back({"idle", Move::IdleBob});
  if (music) states.push_back({"play", Move::Talk});
  kit::Character c = kit::character(w, name, picture, feet, height, states);
  auto* box = c.root->add<pf::BoxCollider2D>();
  box->setSize({height * 0.9f, height});
  // The position given is that of the feet, so the box is lifted by half its height. A height of
  // 1.8 gives a box 1.62 wide and 1.8 tall, centred 0.9 above the feet.
  box->setOffset({0, height / 2});
  auto* item = c.root->add<PianoGameItem>();
  if (!clip.empty()) item->audioClip = kit::clip(clip);
  item->offSfxMusic = music;
  return item;
}
}  // namespace

void buildPiano(pf::World& w) {
  kit::mainCamera(w, {0.55f, 0.35f, 0.7f, 1});
  kit::eventSystem(w);
  kit::background(w, "piano_background");

  pf::Object* scene = w.create("Piano");
  auto* manager = scene->add<PianoGameManager>();
  manager->lioSound = kit::clipList("pianoLionSound");
  keyboard(w, scene->transform());

  decoration(w, "Drum", "piano_drum", {-7.1f, -3.1f, 0}, 1.8f, "piano_drum_hit", false);
  decoration(w, "Maracas", "piano_maracas", {-7.1f, 0.2f, 0}, 1.7f, "piano_maracas_shake", false);
  decoration(w, "Trumpet", "piano_trumpet", {7.1f, 0.4f, 0}, 1.7f, "piano_trumpet_toot", false);
  PianoGameItem* guitar = decoration(w, "Guitar", "piano_guitar", {-2.6f, 2.1f, 0}, 1.9f, "piano_guitar_loop", true);
  PianoGameItem* radio = decoration(w, "Radio", "piano_radio", {2.6f, 2.1f, 0}, 1.7f, "piano_radio_loop", true);
  // The link has to go both ways, so that starting either tune stops the other.
  guitar->pianoGameItem = radio;
  radio->pianoGameItem = guitar;

  // The states "1" to "3" must match the numbers LionWOrk draws, and each falls back to "idle" by
  // itself. The clip name is empty because the voices come from the manager's lioSound.
  PianoGameItem* lion = decoration(w, "Lion", "piano_lion", {7.1f, -3.2f, 0}, 2.6f, "", false,
                                   {{"idle", Move::IdleBob},
                                    {"1", Move::HappyJump, "idle"},
                                    {"2", Move::Wiggle, "idle"},
                                    {"3", Move::SadDroop, "idle"}});
  lion->isLion = true;

  // Placed over the lion's box; the manager shows it at the start and the lion's first move hides
  // it.
  manager->tapLion = parts::tapHand(w, "TapLion", {7.6f, -2.6f, 0});

  shell::addInGameNavigation(w);
}

}  // namespace music
