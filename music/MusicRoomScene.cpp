// Scene data of the music room: a room 48 units wide (almost three screens), the pig in the
// middle with its songs and instrument plays, the five instruments on the floor round it, and
// thirteen kinds of objects spread over the room: an owl, boxes whose lights chase, a frog, a
// spider, a phone, a radio, a gramophone, a clown, a lamp, a mushroom, a train, a honeycomb with
// its bees and a sunflower. Everything a child must reach stays above the advert band.
#include "music/MusicRoom.h"
#include "music/MusicSceneKit.h"
#include "music/MusicScenes.h"
#include "platform/physics/physics2d.h"
#include "shell/Characters.h"
#include "shell/InGameNavigation.h"
#include "shell/Movers.h"
#include "shell/SceneKit.h"

namespace music {

namespace {
using parts::look;

constexpr float kPictureUnits = 2.56f;  // a 256-pixel picture at scale 1
constexpr float kFloorY = -3.2f;

// An object whose child 0 "Anim" carries the animator moving its picture "Anim/Body"; the box
// collider is on the root, where the taps land.
pf::Object* animated(pf::World& w, const std::string& name, const std::string& picture, pf::Vec3 at, float height,
                     const std::vector<kit::CharacterState>& states, pf::Transform* parent = nullptr) {
  pf::Object* root = w.create(name, parent);
  root->transform().setPosition(at);
  root->add<pf::BoxCollider2D>()->setSize({height, height});
  pf::Object* anim = w.create("Anim", &root->transform());
  kit::worldSprite(w, kit::kCharacterBody, look(picture, {}, height / kPictureUnits, 20), &anim->transform());
  kit::animateCharacter(*anim, states, height);
  return root;
}

MusicRoomTapOnItem* thing(pf::World& w, const std::string& name, const std::string& picture, pf::Vec3 at, float height,
                          MusicRoomItem kind) {
  pf::Object* o = animated(w, name, picture, at, height, {{"idle", kit::Move::IdleBob}, {"play", kit::Move::Wiggle, "idle"}});
  auto* t = o->add<MusicRoomTapOnItem>();
  t->musicRoomItem = kind;
  t->item = kind;
  return t;
}

// The pig: states "0" to "6" sing, the five instrument states play, each showing what the pig
// holds.
pf::Object* pig(pf::World& w, MusicRoomController& c) {
  pf::Object* root = w.create("Pig");
  root->tag = "Player";
  root->transform().setPosition({0, -0.9f, 0});
  root->add<pf::BoxCollider2D>()->setSize({3.2f, 3.8f});
  pf::Object* anim = w.create("PigPlayer", &root->transform());
  pf::Object* body = w.create(kit::kCharacterBody, &anim->transform());
  kit::worldSprite(w, "Belly", look("room_pig_body", {0, -0.9f, 0}, 1, 18), &body->transform());
  kit::worldSprite(w, "Face", look("room_pig", {0, 0.6f, 0}, 1, 19), &body->transform());
  kit::worldSprite(w, "Held", look("room_notes", {1.3f, -0.6f, 0}, 0.5f, 21), &body->transform());
  const kit::Rest rest = kit::Rest::of(body->transform(), 3.8f);
  auto ctrl = std::make_shared<pf::AnimatorController>();
  const kit::Move songs[] = {kit::Move::Talk, kit::Move::IdleBob, kit::Move::WalkBounce, kit::Move::Talk,
                             kit::Move::DriveBounce, kit::Move::IdleBob, kit::Move::WalkBounce};
  auto state = [&](const std::string& name, kit::Move move, const std::string& held) {
    std::shared_ptr<pf::AnimationClip> clip = kit::makeClip(move, rest, kit::kCharacterBody);
    clip->loop = true;
    clip->keySprite(std::string(kit::kCharacterBody) + "/Held", 0, pf::sprites::load(held));
    ctrl->addState(name, clip);
  };
  for (int i = 0; i < 7; ++i) state(std::to_string(i), songs[i], "room_notes");
  state("sing", kit::Move::Talk, "room_mic");
  state("dram", kit::Move::DriveBounce, "room_drum");
  state("guiter", kit::Move::WalkBounce, "room_guitar");
  state("pompom", kit::Move::FlyFlutter, "room_pompom");
  state("jhunjhuni", kit::Move::DriveBounce, "room_rattle");
  c.pig = anim->add<pf::Animator>(ctrl);
  return root;
}

void instruments(pf::World& w, MusicRoomController& c, MusicRoomCharTap& pigTap) {
  const std::pair<const char*, float> kinds[] = {
      {"room_mic", -7.2f}, {"room_drum", -4.9f}, {"room_guitar", -2.6f}, {"room_pompom", 2.8f}, {"room_rattle", 5.1f}};
  for (int id = 1; id <= 5; ++id) {
    const auto& [picture, x] = kinds[id - 1];
    kit::WorldSprite s = kit::worldSprite(w, std::string("Instrument") + std::to_string(id),
                                          look(picture, {x, kFloorY, 0}, 0.6f, 25, kit::Collider::Box));
    s.object->add<MusicRoomDrag>()->itemId = id;
    c.musicItem.emplace_back(s.object);
    pigTap.musicDragItem.emplace_back(s.object);
  }
}

void objects(pf::World& w, MusicRoomController& c) {
  thing(w, "Owl", "room_owl", {-20.5f, 1.2f, 0}, 1.8f, MusicRoomItem::Owl)->Owl = kit::clip("room_owl_hoot");
  thing(w, "Spider", "room_spider", {-16.8f, 1.9f, 0}, 1.4f, MusicRoomItem::Spider)->Spider = kit::clip("room_spider_swish");
  for (int i = 0; i < 3; ++i) {
    kit::WorldSprite box = kit::worldSprite(w, "Box" + std::to_string(i + 1),
                                            look("room_box", {-20 + 1.9f * static_cast<float>(i), kFloorY + 0.1f, 0}, 0.62f, 20,
                                                 kit::Collider::Box));
    kit::WorldSprite light = kit::worldSprite(w, "Light", look("room_box_light", {0, 0.2f, 0}, 0.9f, 21), &box.object->transform());
    light.object->setActive(false);
    auto* t = box.object->add<MusicRoomTapOnItem>();
    t->musicRoomItem = t->item = MusicRoomItem::Box;
    c.allbox.emplace_back(box.object);
  }
  thing(w, "Phone", "room_phone", {-13.2f, -2.9f, 0}, 1.5f, MusicRoomItem::Phone);
  MusicRoomTapOnItem* comb = thing(w, "HoneyComb", "room_honeycomb", {-11, 1.3f, 0}, 1.8f, MusicRoomItem::HoneyComb);
  for (int k = 0; k < 3; ++k)
    w.create("BeeSpot" + std::to_string(k), &comb->transform())->transform().setLocalPosition({-0.5f + 0.5f * static_cast<float>(k), 0.2f, 0});
  // The radio keeps its two states and no "play" trigger.
  pf::Object* radio = animated(w, "Radio", "room_radio", {-7.4f, 1.0f, 0}, 1.7f,
                               {{"radioidel", kit::Move::IdleBob}, {"radioanimation", kit::Move::DriveBounce}});
  auto* r = radio->add<MusicRoomTapOnItem>();
  r->musicRoomItem = r->item = MusicRoomItem::Radio;
  thing(w, "Lamp", "room_light", {7.6f, 1.0f, 0}, 1.6f, MusicRoomItem::Light);
  thing(w, "Gramophone", "room_gramophone", {11, -2.6f, 0}, 2, MusicRoomItem::Gramaphone);
  thing(w, "Frog", "room_frog", {13.4f, -3.1f, 0}, 1.4f, MusicRoomItem::Frog)->Frog = kit::clip("room_frog_ribbit");
  thing(w, "Joker", "room_joker", {14.8f, 0.4f, 0}, 1.8f, MusicRoomItem::Joker);
  thing(w, "Train", "room_train", {17.6f, -2.8f, 0}, 2, MusicRoomItem::Train);
  thing(w, "Mushroom", "room_mushroom", {20.4f, -3, 0}, 1.5f, MusicRoomItem::Mashroom);
  thing(w, "Sunflower", "room_sunflower", {21.2f, 0.6f, 0}, 2, MusicRoomItem::Sunflower);
}

void sounds(MusicRoomController& c) {
  c.boxSound = kit::clips({"room_box_c", "room_box_e", "room_box_g"});
  c.Phone = kit::clip("room_phone_ring");
  c.Radio = kit::clip("room_radio");
  c.Gramaphone = kit::clip("room_gramophone_tune");
  c.Joker = kit::clip("room_joker_laugh");
  c.Light = kit::clip("room_light_click");
  c.Train = kit::clip("room_train_whistle");
  c.HoneyComb = kit::clip("room_honey_buzz");
  c.Sunflower = kit::clip("room_sunflower_sparkle");
  c.dragRight = kit::clip("room_well_done");
  c.singSound = kit::clip("room_sing");
  c.dram = kit::clip("room_drum");
  c.guiter = kit::clip("room_guitar");
  c.pompom = kit::clip("room_pompom");
  c.jhunjhuni = kit::clip("room_rattle");
  for (int i = 0; i < 7; ++i) c.pigSound.push_back(kit::clip("room_pig_song_" + std::to_string(i)));
}
}  // namespace

void buildMusicRoom(pf::World& w) {
  kit::mainCamera(w, {1, 0.9f, 0.8f, 1});
  kit::eventSystem(w);

  pf::Object* root = w.create("MusicRoom");
  auto* c = root->add<MusicRoomController>();
  c->bg = kit::worldSprite(w, "Room", look("room_background", {}, 2, -100)).object;
  pf::Object* p = pig(w, *c);
  instruments(w, *c, *p->add<MusicRoomCharTap>());
  objects(w, *c);
  sounds(*c);

  pf::Object* beeTemplate = w.createTemplate("Bee");
  kit::addSprite(*beeTemplate, look("room_bee", {}, 0.35f, 40));
  c->bee = beeTemplate;

  // The hand shows the way from the microphone to the pig.
  pf::Object* hand = parts::tapHand(w, "DragHand", {-7.2f, kFloorY, 0}, 0.7f);
  auto* path = hand->add<HandDrag>();
  path->startPos = {-7.2f, kFloorY, 0};
  path->endPos = {-0.6f, -1.2f, 0};
  path->animationTime = 1.4f;
  c->dragHand = hand;

  shell::addInGameNavigation(w);
}

}  // namespace music
