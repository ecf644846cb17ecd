// Scene data of the sound corner: the board "Board" of five levels 28 units apart, hidden at
// load ("house_level" with its bulb and light switch, "car_street_level", "farm_level",
// "jungle_level", "band_level"), ten things on each in two rows of five, the row of ten keys
// "Keys" (each with its picture and its highlight), and the next button at the top, clear of the
// in-game navigation. The keys sit above the advert band.
#include <algorithm>

#include "music/MusicSceneKit.h"
#include "music/MusicScenes.h"
#include "music/SoundCorner.h"
#include "shell/Characters.h"
#include "shell/InGameNavigation.h"
#include "shell/SceneKit.h"

namespace music {

namespace {
using parts::look;

constexpr int kKeys = 10;
// kLevelStep must equal the manager's xDistanceFromOneLevelToAnotherLevel, also 28; otherwise a
// slide would stop with the next board off centre.
constexpr float kLevelStep = 28, kKeyY = -3.55f, kKeyStep = 1.6f, kThing = 1.9f;

struct Level {
  const char* name;
  const char* background;
  const char* clipPrefix;
  // Must hold ten names, since board() reads indexes 0 to 9 without checking the size.
  std::vector<std::string> things;  // picture names after corner_thing_
};

// The order carries meaning: the first two boards are the ones play can open on, and in the house
// "radio" at 5 and "switch" at 7 are the indexes the key handling uses. The list is built on the
// first call and shared from then on.
const std::vector<Level>& levels() {
  static const std::vector<Level> all = {
      {"house_level", "corner_bg_house", "house",
       {"door", "mantelpiece-clock", "television", "couch-and-lamp", "bellhop-bell", "radio", "toilet", "switch", "shower",
        "alarm-clock"}},
      {"car_street_level", "corner_bg_street", "street",
       {"automobile", "racing-car", "bus", "police-car", "fire-engine", "ambulance", "taxi", "delivery-truck", "tractor",
        "motorcycle"}},
      {"farm_level", "corner_bg_farm", "farm", {"cow", "pig", "rooster", "horse", "duck", "ewe", "goat", "dog", "cat", "chicken"}},
      {"jungle_level", "corner_bg_jungle", "jungle",
       {"lion", "elephant", "monkey", "tiger", "wolf", "owl", "frog", "snake", "parrot", "bear"}},
      {"band_level", "corner_bg_band", "band",
       {"musical-keyboard", "guitar", "drum", "trumpet", "violin", "saxophone", "accordion", "banjo", "bell", "maracas"}},
  };
  return all;
}

// The object names the behaviours look for.
std::string objectName(const std::string& thing) {
  // ObjectClick recognises the sofa by this word in the object's name, which the picture's name
  // lacks.
  if (thing == "couch-and-lamp") return "sofa";
  if (thing == "radio") return "radio";
  if (thing == "switch") return "switch";
  return thing;
}

// Two rows of five: i = 7 falls in column 2 of the lower row, at x -6.4 + 3.2 * 2 = 0 and y -1.5.
pf::Vec3 slot(int i) { return {-6.4f + 3.2f * static_cast<float>(i % 5), i < 5 ? 1.2f : -1.5f, 0}; }

// A thing: its collider and ObjectClick on the root, its animator ("New State", "action") on
// child 0, which moves the picture "Body".
pf::Object* thing(pf::World& w, const std::string& name, const std::string& picture, pf::Vec3 at, int id,
                  pf::Transform* parent, bool loopAction) {
  pf::Object* root = w.create(name, parent);
  root->transform().setLocalPosition(at);
  root->add<pf::BoxCollider2D>()->setSize({kThing, kThing});
  auto* click = root->add<ObjectClick>();
  click->objectId = id;
  // Follows the same parity as the keys, so a car leaves by the same side whether its key or the
  // car itself is tapped.
  click->direction = id % 2 == 0 ? ObjectClick::movingDirection::LEFT : ObjectClick::movingDirection::RIGHT;
  pf::Object* anim = w.create("Anim", &root->transform());
  kit::worldSprite(w, kit::kCharacterBody, look(picture, {}, kThing / 2.56f, 10), &anim->transform());
  // A looping "action" names no following state and lasts until ToggleRadio plays "New State"; the
  // other things return there by themselves.
  kit::animateCharacter(*anim,
                        {{"New State", kit::Move::IdleBob},
                         {"action", loopAction ? kit::Move::DriveBounce : kit::Move::HappyJump, loopAction ? "" : "New State"}},
                        kThing);
  return root;
}

// The bulb: dim at rest, lit while it plays "action".
void lightUp(pf::Object& bulb) {
  // Relies on what thing() builds, the animator on child 0 with the picture below it, so it may
  // only be given an object made there.
  pf::Object& anim = bulb.transform().child(0)->object();
  pf::Transform* body = anim.transform().find(kit::kCharacterBody);
  const kit::Rest rest = kit::Rest::of(*body, kThing);
  auto dim = kit::makeClip(kit::Move::IdleBob, rest, kit::kCharacterBody);
  dim->keyColor(kit::kCharacterBody, 0, {0.55f, 0.55f, 0.6f, 1});
  auto lit = kit::makeClip(kit::Move::HappyJump, rest, kit::kCharacterBody);
  lit->keyColor(kit::kCharacterBody, 0, {1, 1, 1, 1});
  auto ctrl = std::make_shared<pf::AnimatorController>();
  // Replaces the controller from thing() but keeps its two state names, so the bulb is played like
  // any other thing. After one run of "action" it goes back to the dim state.
  ctrl->addState("New State", dim);
  ctrl->addState("action", lit);
  ctrl->addTransition("action", "New State").exitAt(1);
  anim.get<pf::Animator>()->setController(ctrl);
}

void board(pf::World& w, SceneManagerSoundPortion& m) {
  pf::Object* parent = w.create("Board");
  m.levelParent = parent;
  for (size_t k = 0; k < levels().size(); ++k) {
    const Level& def = levels()[k];
    pf::Object* level = w.create(def.name, &parent->transform());
    // Lines the boards up at x 0, 28, 56, 84 and 112; the last is also the place where the manager
    // parks a board that has left.
    level->transform().setLocalPosition({kLevelStep * static_cast<float>(k), 0, 0});
    kit::worldSprite(w, "Backdrop", look(def.background, {0, 0, 0}, 1, -50), &level->transform());
    auto* lm = level->add<LevelManager>();
    for (int i = 0; i < kKeys; ++i) {
      const std::string& t = def.things[static_cast<size_t>(i)];
      std::string picture = "corner_thing_" + t;
      // Picture names use underscores: "alarm-clock" becomes corner_thing_alarm_clock, while the
      // object keeps the hyphen.
      std::replace(picture.begin(), picture.end(), '-', '_');
      pf::Object* o = thing(w, objectName(t), picture, slot(i), i, &level->transform(), t == "radio");
      // Thing, key picture and clip are added in the same pass, so one index finds the three of
      // them. Clips are named by that index, such as corner_house_5 for the radio.
      lm->gameObjects.emplace_back(o);
      lm->buttonImages.push_back(pf::sprites::load(picture));
      lm->audioClips.push_back(kit::clip(std::string("corner_") + def.clipPrefix + "_" + std::to_string(i)));
      if (t == "switch") m.switchh = o;
    }
    if (std::string(def.name) == "house_level") {
      // Takes the switch's id 7, so a tap on the bulb lights and locks the same key. It is left
      // out of gameObjects, which has one entry per key, and is reached through m.bulb.
      m.bulb = thing(w, "bulb", "corner_thing_light_bulb", {0, 3.6f, 0}, 7, &level->transform(), false);
      lightUp(*m.bulb);
    }
    // Hidden once it is filled; the manager activates one board at a time, and that activation
    // makes its LevelManager report.
    level->setActive(false);
    m.levels.emplace_back(level);
  }
}

void keys(pf::World& w, SceneManagerSoundPortion& m) {
  pf::Object* row = w.create("Keys");
  // Puts the sprites of the row on one sorting layer, so the row has to be complete before its
  // start() runs.
  row->add<Character>();
  m.buttonParent = row;
  for (int i = 0; i < kKeys; ++i) {
    // Centres ten keys on x 0, from 1.6 * -4.5 = -7.2 to 7.2.
    const float x = kKeyStep * (static_cast<float>(i) - 4.5f);
    kit::WorldSprite key = kit::worldSprite(w, "Key" + std::to_string(i), look("corner_key", {x, kKeyY, 0}, 0.56f, 30, kit::Collider::Box),
                                            &row->transform());
    auto* click = key.object->add<ButtonClick>();
    click->buttonId = i;
    click->direction = i % 2 == 0 ? ButtonClick::movingDirection::LEFT : ButtonClick::movingDirection::RIGHT;
    m.buttons.emplace_back(key.object);
    kit::WorldSprite picture = kit::worldSprite(w, "Picture", look("", {0, 0.05f, 0}, 0.75f, 31), &key.object->transform());
    // Hidden until KeyButtonImageUpdate gives it the current board's picture and shows it.
    picture.object->setActive(false);
    m.buttonImages.emplace_back(picture.object);
    kit::WorldSprite white = kit::worldSprite(w, "White", look("corner_key_white", {}, 1, 32), &key.object->transform());
    white.object->add<WhiteButtonDeactive>();
    // Starts inactive, so that showing it on a tap enables it and sets off its timer.
    white.object->setActive(false);
    m.buttonWhiteImage.emplace_back(white.object);
  }
}
}  // namespace

void buildSoundCorner(pf::World& w) {
  kit::mainCamera(w, {0.95f, 0.9f, 0.8f, 1});
  kit::eventSystem(w);

  pf::Object* root = w.create("SoundCorner");
  auto* m = root->add<SceneManagerSoundPortion>();
  board(w, *m);
  keys(w, *m);
  m->sofaSound = kit::clip("corner_sofa");
  m->bulbSound = kit::clip("corner_bulb");
  m->btnTapAudio = kit::clip("corner_next_tap");

  pf::Canvas* c = kit::canvas(w, "SoundCornerCanvas", 10);
  // The button's callback holds a Ref because it can be called at any later time, when the manager
  // may be gone.
  pf::Ref<SceneManagerSoundPortion> ref = m;
  m->nextGameButton = kit::button(c->object(), "NextButton", "corner_next", {330, 285}, {110, 110}, [ref] {
    // The manager makes the button non-interactable while the boards slide, so a press in that
    // time does nothing.
    if (ref && ref->nextGameButton && ref->nextGameButton->interactable()) ref->OnNextLevelButtonClick();
  });
  kit::addButtonSounds(c->object());

  shell::addInGameNavigation(w);
}

}  // namespace music
