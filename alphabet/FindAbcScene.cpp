// Scene data of find the letter: the lion, the keyboard, the leaf pile, the dustbin creature,
// the garbage, the letter card and the two hint hands.
#include "alphabet/AlphabetSceneKit.h"
#include "alphabet/AlphabetScenes.h"
#include "alphabet/FindAbc.h"
#include "platform/anim/animator.h"
#include "platform/audio/source.h"
#include "platform/physics/physics2d.h"
#include "platform/ui/rect_transform.h"
#include "shell/Characters.h"
#include "shell/InGameNavigation.h"
#include "shell/Movers.h"
#include "shell/SceneKit.h"

namespace alphabet {

namespace {
using kit::Move;

// The pile and the creature sit inside the band a dragged piece may reach.
const pf::Vec3 kPile{-1.8f, -0.9f, 0};
const pf::Vec3 kCreature{3.9f, -0.6f, 0};
// Also sizes the offset table in leafPile. Raising it without adding offsets there would pile the
// extra leaves on one default position.
constexpr int kLeaves = 8;
// In canvas units. The keyboard takes it as is and the card divides it by 100, so a change here
// keeps both the same size.
constexpr float kKey = 105;

// The root has one collider of 3.4 by 2.3 units for the whole pile and the leaves are added as
// plain sprites, so a press anywhere in that box goes to FindAbcTapOnLeaf and not to a single
// leaf.
pf::Object* leafPile(pf::World& w) {
  pf::Object* t = w.createTemplate("LeafPile");
  t->transform().setPosition(kPile);
  t->add<pf::BoxCollider2D>()->setSize({3.4f, 2.3f});
  auto* pile = t->add<FindAbcTapOnLeaf>();
  static const char* kLooks[] = {"abc_leaf_fallen", "abc_leaf_maple", "abc_leaf_blown"};
  static const pf::Vec3 kAt[kLeaves] = {{-1.1f, -0.5f, 0}, {0, -0.6f, 0},    {1.1f, -0.5f, 0}, {-0.6f, 0.1f, 0},
                                        {0.6f, 0.1f, 0},   {-1.2f, 0.5f, 0}, {0, 0.6f, 0},     {1.2f, 0.5f, 0}};
  for (int i = 0; i < kLeaves; ++i) {
    pf::SpriteRenderer* leaf = scene::sprite(w, "Leaf" + std::to_string(i), &t->transform(), kLooks[i % 3], 10 + i,
                                             kAt[i], 1.1f, "Foreground");
    // Gives a scattered look that is the same on each run: the angle stays between -45 and 44
    // degrees. Leaf 0 gets -45, leaf 1 gets 47 - 45 = 2, and leaf 2 gets 94 % 90 - 45 = -41.
    leaf->object().transform().setLocalEulerAngles({0, 0, static_cast<float>((i * 47) % 90 - 45)});
    pile->allLeafs.emplace_back(&leaf->object());
  }
  pf::SpriteRenderer* stick =
      scene::sprite(w, "Stick", &t->transform(), "abc_broom", 30, {1.6f, 0.9f, 0}, 0.9f, "Foreground");
  stick->object().setActive(false);
  pile->stick = &stick->object();
  // Arrival: the pile drops in from above and settles.
  auto arrive = std::make_shared<pf::AnimationClip>("arrive", false);
  // The keys hold full positions, not offsets, so the clip puts the pile at kPile wherever it was
  // placed before. It falls from y 6 to -0.9 in 0.6 seconds, bounces up to -0.6 and rests at -0.9
  // again after one second.
  arrive->key("", pf::AnimProperty::Position, 0, {kPile.x, 6, 0})
      .key("", pf::AnimProperty::Position, 0.6f, {kPile.x, kPile.y, 0})
      .key("", pf::AnimProperty::Position, 0.8f, {kPile.x, kPile.y + 0.3f, 0})
      .key("", pf::AnimProperty::Position, 1.f, {kPile.x, kPile.y, 0});
  auto ctrl = std::make_shared<pf::AnimatorController>();
  ctrl->addState("arrive", arrive);
  pile->animator = t->add<pf::Animator>(ctrl);
  return t;
}

// The collider and the drop target stay on the root while the animated picture hangs below it, so
// jumps and wiggles do not shift the area where garbage can be dropped.
pf::Object* creature(pf::World& w) {
  pf::Object* t = w.createTemplate("DustbinCreature");
  t->transform().setPosition(kCreature);
  t->add<pf::BoxCollider2D>()->setSize({2.4f, 2.6f});
  t->add<FindAbcDrop>();
  // Child 0 carries the animator; it moves the picture below it.
  pf::Object* creature = w.create("Creature", &t->transform());
  scene::sprite(w, kit::kCharacterBody, &creature->transform(), "abc_creature", 5, {}, 0.9f, "Character");
  kit::animateCharacter(*creature,
                        {{"appear", Move::Appear, "idle"},
                         {"idle", Move::IdleBob},
                         {"talk", Move::Talk},
                         {"happy", Move::HappyJump, "idle"},
                         {"angry", Move::Wiggle, "idle"},
                         {"eating", Move::Eat, "idle"},
                         {"exit", Move::Disappear}},
                        2.7f);
  return t;
}

// Makes one template per kind, all resting at the pile's centre so that a spawned piece starts out
// covered by leaves.
std::vector<pf::Ref<pf::Object>> garbage(pf::World& w) {
  std::vector<pf::Ref<pf::Object>> out;
  for (const char* kind : {"banana", "newspaper", "can", "box", "sock", "bone"}) {
    pf::Object* t = w.createTemplate(std::string("Garbage_") + kind);
    t->transform().setPosition(kPile);
    t->transform().setLocalScale({0.8f, 0.8f, 1});
    auto* r = t->add<pf::SpriteRenderer>();
    r->sprite = pf::sprites::load(std::string("abc_garbage_") + kind);
    r->setSortingOrder(5);
    auto* box = t->add<pf::BoxCollider2D>();
    box->setSize({1.8f, 1.8f});
    // Starts disabled, so a piece cannot be picked up until its collider is switched on. With the
    // 0.8 scale the box covers 1.44 units a side.
    box->setEnabled(false);
    t->add<FindAbcDrag>();
    out.emplace_back(t);
  }
  return out;
}

// The card: a key of its own on a world-space canvas, under the leaves until it flies home. Its
// canvas counts in world units, so at scale 1 it has a key's size (keys are 105 units on a
// canvas of 100 units to a world unit, at scale 1 on it).
pf::Object* letterCard(pf::World& w) {
  pf::Object* t = w.createTemplate("LetterCard");
  t->transform().setPosition(kPile);
  // 105 / 100 makes the card 1.05 world units wide, and the letter on it takes 0.78 of that, about
  // 0.82.
  pf::ui::rect(*t).setSizeDelta({kKey / 100, kKey / 100});
  auto* canvas = t->add<pf::Canvas>();
  canvas->renderMode = pf::RenderMode::WorldSpace;
  canvas->setSortingOrder(5);
  auto* img = t->add<pf::Image>();
  img->sprite = pf::sprites::load(scene::keyPicture(0));
  // Neither the card nor its letter catches UI pointer rays, so the card does not block input
  // meant for what lies around it.
  img->raycastTarget = false;
  kit::image(*t, "Letter", "capital_a", {0, 0}, {0.78f * kKey / 100, 0.78f * kKey / 100})->raycastTarget = false;
  return t;
}

pf::Object* hand(pf::World& w, const std::string& name) {
  pf::SpriteRenderer* r =
      scene::sprite(w, name, nullptr, "abc_hand", 200, kPile + pf::Vec3{0.4f, -0.6f, 0}, 0.7f, "UI");
  // Both hint hands start hidden; the controller holds them and has to activate one to show it.
  r->object().setActive(false);
  return &r->object();
}
}  // namespace

void buildFindAbc(pf::World& w) {
  kit::mainCamera(w, {0.85f, 0.95f, 1, 1});
  kit::eventSystem(w);
  kit::background(w, "abc_background_find");

  pf::Object* gameObj = w.create("FindAbc");
  auto* game = gameObj->add<FindAbcController>();
  // The key and button callbacks capture this Ref instead of the raw pointer, so a tap that comes
  // after the controller is gone fails the check and does nothing.
  pf::Ref<FindAbcController> g = game;
  gameObj->add<pf::AudioSource>();
  game->capsAlphabetSprite = scene::letterSprites(true);
  game->smallAlphabetSprite = scene::letterSprites(false);
  // Loads the list once and assigns it to both fields.
  game->alphabetSound = game->alphabetAudio = kit::clipList("alphabetSound");
  game->zuk = kit::clip("zuk");
  game->findlatter = kit::clip("findlatter");
  game->youFoundIt = kit::clip("youFoundIt");
  game->itsaTrash = kit::clip("itsaTrash");
  game->byebye = kit::clip("byebye");
  game->boing = kit::clip("boing");
  game->letsSeeWhatisHiding = {kit::clip("letsSeeWhatisHiding")};
  game->capsImage = pf::sprites::load("abc_button_caps");
  game->smallImage = pf::sprites::load("abc_button_small");
  game->sillyBtn = pf::sprites::load("abc_button_silly");
  game->sillyBtnSleep = pf::sprites::load("abc_button_silly_sleep");
  game->leafPrefab = leafPile(w);
  game->dustbinPrefab = creature(w);
  game->allGarbage = garbage(w);
  game->alphabetPrefab = letterCard(w);
  game->sillyPrefabs = scene::sillyTemplates(w);

  // The lion is built at x -14, far to the left of the pile at -1.8. Nothing in this function
  // brings it in, so it stays there until it is moved.
  kit::Character lion = kit::character(w, "Lion", "abc_lion", {-14, -1.1f, 0}, 3.2f,
                                       {{"idle", Move::IdleBob},
                                        {"play", Move::Talk},
                                        {"wrong", Move::SadDroop, "idle"},
                                        {"ooo", Move::Wiggle, "idle"},
                                        {"correct", Move::HappyJump, "idle"},
                                        {"amazing", Move::HappyJump, "idle"}});
  // Puts the lion's picture on the same sorting layer and order as the creature's.
  lion.body->get<pf::SpriteRenderer>()->setSortingLayerName("Character");
  lion.body->get<pf::SpriteRenderer>()->setSortingOrder(5);
  game->lion = lion.root;
  game->lionClip = lion.animator;

  // The keyboard: on a world-space canvas on the UI layer, so its keys and the card share units.
  pf::Canvas* keysCanvas = kit::worldCanvas(w, "Keyboard", {0, -3.1f, 0}, {1500, 240}, 10, nullptr, "UI");
  keysCanvas->setSortingLayerName("UI");
  game->allKeyParent = &keysCanvas->object();
  // Each key reports its id to TapOnKey, and the returned list lets the controller reach the key
  // objects themselves.
  game->allKeys = scene::keyboard(keysCanvas->object(), {0, 0}, kKey, 113, [g](int id) {
    if (g) g->TapOnKey(id);
  });

  game->handTap = hand(w, "HandTap");
  auto tap = std::make_shared<pf::AnimationClip>("tap", true);
  // The first and last keys are both 0.7, the hand's own scale, so the looping press shows no jump
  // when it starts over after 0.8 seconds.
  tap->key("", pf::AnimProperty::Scale, 0, {0.7f, 0.7f, 1})
      .key("", pf::AnimProperty::Scale, 0.4f, {0.55f, 0.55f, 1})
      .key("", pf::AnimProperty::Scale, 0.8f, {0.7f, 0.7f, 1});
  auto tapCtrl = std::make_shared<pf::AnimatorController>();
  tapCtrl->addState("tap", tap);
  game->handTap->add<pf::Animator>(tapCtrl);
  game->handDrag = hand(w, "HandDrag");
  auto* drag = game->handDrag->add<HandDrag>();
  // The same point where hand() places the picture, so the hint does not jump when it starts. It
  // travels from (-1.4, -1.5) to (4.2, -1.2), from the pile to the creature, in 1.5 seconds.
  drag->startPos = kPile + pf::Vec3{0.4f, -0.6f, 0};
  drag->endPos = kCreature + pf::Vec3{0.3f, -0.6f, 0};
  drag->animationTime = 1.5f;

  pf::Canvas* canvas = kit::canvas(w, "ButtonsCanvas", 10);
  game->capsSmallBtn = scene::capsButton(canvas->object(), {-420, 292}, 8);
  // The chain goes from the button to its object and keeps the Image found there, which is where
  // the awake and asleep pictures can be swapped.
  game->sillyBtnImage = kit::button(canvas->object(), "SillyButton", "abc_button_silly", {420, 292}, {110, 110},
                                    [g] {
                                      if (g) g->SillyBtn();
                                    })
                            ->object()
                            .get<pf::Image>();

  shell::addInGameNavigation(w);
}

}  // namespace alphabet
