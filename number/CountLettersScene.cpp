// Scene data of count the letters: the truck with its ten letters, the mailbox with its slot and
// the counter, two ropes of five birds, Santa, the UFO with its two doors, the hints.
#include <string>
#include <utility>

#include "number/CountLetters.h"
#include "number/NumberSceneKit.h"
#include "number/NumberScenes.h"
#include "platform/anim/animator.h"
#include "platform/physics/physics2d.h"
#include "platform/render/renderer.h"
#include "platform/ui/text_mesh.h"
#include "shell/InGameNavigation.h"
#include "shell/SceneKit.h"

namespace number {

namespace {

// Letters, mailbox, birds, Santa and UFO doors all share this id, so any letter fits any of them.
// What decides is lvl and whether the letter has been posted.
constexpr int kLetterId = 1;
// Has to agree with totalCount in SceneManagerCount, which is 10 by default. With fewer letters
// the count up would run out of letters before it could finish.
constexpr int kLetters = 10;
// Parked far left: letters parked at the letter holder stay out of sight and reach.
const pf::Vec3 kTruckHome{-26, -1.7f, 0};
// The counter and all the hints are placed from this point, so they follow if the mailbox is
// moved.
const pf::Vec3 kMailbox{4.6f, -1.0f, 0};

using Clip = std::shared_ptr<pf::AnimationClip>;

// A looping swing that starts and ends upright, so the loop has no jump. With 3 degrees and 1.6 s
// it is at 3 after 0.4 s, at -3 after 1.2 s and at 0 again after 1.6 s.
Clip sway(const std::string& name, float degrees, float period) {
  auto c = std::make_shared<pf::AnimationClip>(name, true);
  c->key("", pf::AnimProperty::Rotation, 0, {0, 0, 0})
      .key("", pf::AnimProperty::Rotation, period * 0.25f, {0, 0, degrees})
      .key("", pf::AnimProperty::Rotation, period * 0.75f, {0, 0, -degrees})
      .key("", pf::AnimProperty::Rotation, period, {0, 0, 0});
  return c;
}

// One rise and fall with the top halfway: height 0.25 and period 1 peak at 0.5 s. Without the loop
// it is a single hop, as for the mailbox's reaction.
Clip bob(const std::string& name, float height, float period, bool loop = true) {
  auto c = std::make_shared<pf::AnimationClip>(name, loop);
  c->key("", pf::AnimProperty::LocalPosition, 0, {0, 0, 0})
      .key("", pf::AnimProperty::LocalPosition, period * 0.5f, {0, height, 0})
      .key("", pf::AnimProperty::LocalPosition, period, {0, 0, 0});
  return c;
}

// Sets both rotation and position to zero, since the clip played before may have been a sway or a
// bob and either would leave its own pose behind.
Clip still(const std::string& name) {
  auto c = std::make_shared<pf::AnimationClip>(name, false);
  c->key("", pf::AnimProperty::Rotation, 0, {0, 0, 0}).key("", pf::AnimProperty::LocalPosition, 0, {0, 0, 0});
  return c;
}

// Each state takes the name of its clip, so the strings the game passes to play() and the names in
// addTransition() must match the clip names exactly.
std::shared_ptr<pf::AnimatorController> states(std::initializer_list<Clip> clips,
                                               std::initializer_list<const char*> triggers = {}) {
  auto ctrl = std::make_shared<pf::AnimatorController>();
  for (const char* t : triggers) ctrl->addParameter(t, pf::ParamType::Trigger);
  for (const Clip& c : clips) ctrl->addState(c->name, c);
  return ctrl;
}

// The truck: the root moves; child 0 (its collider) holds the picture with the animator; child 1
// holds the letters.
pf::Object* truck(pf::World& w, SceneManagerCount& game) {
  auto anim = states({bob("vehicle coming", 0.08f, 0.3f), sway("leo hi animation", 3, 1.6f),
                      bob("leo happy", 0.35f, 0.5f), bob("leaving", 0.08f, 0.3f), still("parked")},
                     {"BACK", "HALT"});
  // The game never plays leaving or parked by name. BACK is fired when the truck drives off and
  // HALT when it is home again.
  anim->addTransition("leo happy", "leaving").when("BACK");
  anim->addTransition("leo hi animation", "leaving").when("BACK");
  anim->addTransition("leaving", "parked").when("HALT");
  pf::Object* t = w.create("Truck");
  t->transform().setPosition(kTruckHome);
  pf::Object* body = w.create("Body", &t->transform());
  auto* box = body->add<pf::BoxCollider2D>();
  box->setSize({3.6f, 2.4f});
  kit::WorldSprite pic = kit::worldSprite(w, "Picture", desc("vehicle_truck", {}, 1.6f, 5, "Character", anim),
                                          &body->transform());
  pic.object->transform().setLocalScale({-1.6f, 1.6f, 1});  // faces right, the way it drives
  // Must be created after Body, because the controller finds both by child index.
  pf::Object* holder = w.create("LetterHolder", &t->transform());
  holder->transform().setLocalPosition({0.5f, 1.0f, 0});
  auto bobbing = states({bob("letter animation", 0.25f, 1.0f), still("letterOffset")});
  for (int i = 0; i < kLetters; ++i) {
    pf::Object* l = w.create("Letter" + std::to_string(i + 1), &holder->transform());
    // This renderer is the still picture of the letter. LetterPop() switches it off in favour of
    // the child named Bobbing, which must be child 0.
    auto* r = l->add<pf::SpriteRenderer>();
    r->sprite = pf::sprites::load("number_letter");
    r->setSortingLayerName("Character");
    l->add<pf::BoxCollider2D>()->setSize({1.4f, 1.1f});
    auto* drag = l->add<ItemDrag>();
    drag->id = kLetterId;
    kit::worldSprite(w, "Bobbing", desc("number_letter", {}, 1, 0, "Character", bobbing), &l->transform());
    // The order in this list is the order in which the letters pop up, as the controller uses its
    // counter as the index.
    game.dragLetterList.emplace_back(l);
  }
  return t;
}

// The mailbox: collider and target on the root; child 0 the picture and its animator, child 1
// the slot front the letters hide behind, child 2 the point inside.
pf::Object* mailbox(pf::World& w, SceneManagerCount& game) {
  pf::Object* m = w.create("Mailbox");
  m->transform().setPosition(kMailbox);
  m->add<pf::BoxCollider2D>()->setSize({2.6f, 3.0f});
  auto* target = m->add<MyTargetDropArea>();
  target->id = kLetterId;
  target->categoryId = 0;
  auto reactions = states({still("letter_box_idle"), bob("letter_box_reaction", 0.2f, 0.4f, false),
                           sway("letter_box_happy", 6, 0.8f), sway("letter_box_bye", 10, 0.5f)});
  kit::worldSprite(w, "Picture", desc("number_mailbox", {}, 1.2f, 20, "Character", reactions), &m->transform());
  // Order 45 puts the slot front above the mailbox picture at 20 and above a letter coming out at
  // 41, but below the counter, which Init() sets to 46.
  kit::worldSprite(w, "Slot", desc("number_mail_slot", {0.05f, 0.25f, 0}, 0.6f, 45, "Character"), &m->transform());
  // Posted letters become children of this point, which lies at world y -0.55. They sink to -0.3
  // below it, at -0.85, and come out at 0.3 above it, at -0.25.
  pf::Object* pos = w.create("MailPos", &m->transform());
  pos->transform().setLocalPosition({0.05f, 0.45f, 0});
  game.mailbox = m;
  game.mailPosHolder = pos;
  return m;
}

// A rope of five birds (children 0 to 4), the line and its knot; it waits above the screen.
pf::Object* rope(pf::World& w, const std::string& name, float x) {
  pf::Object* r = w.create(name);
  // Height 10 is also where the controller pulls the ropes up to, so each visit starts from the
  // same place.
  r->transform().setPosition({x, 10, 0});
  auto perched = states({sway("blue_bird_one_idle", 4, 1.4f), bob("blue_bird_fly", 0.3f, 0.25f)}, {"IDLE"});
  // At the end of a count down IDLE is fired on all birds; this transition makes it matter for
  // those still in the flying state.
  perched->addTransition("blue_bird_fly", "blue_bird_one_idle").when("IDLE");
  for (int i = 0; i < 5; ++i) {
    pf::Object* b = w.create("Bird" + std::to_string(i + 1));
    b->transform().setParent(&r->transform(), false);
    // Spaces the birds evenly round the rope's centre, at x -3.6, -1.8, 0, 1.8 and 3.6.
    b->transform().setLocalPosition({-3.6f + 1.8f * static_cast<float>(i), 0.55f, 0});
    b->add<pf::BoxCollider2D>()->setSize({1.4f, 1.4f});
    b->add<Bird>()->id = kLetterId;
    kit::worldSprite(w, "Picture", desc("number_bird", {}, 0.8f, 30, "Character", perched), &b->transform());
  }
  // Line and Knot must come after the birds and stay the only extra children, because birdCount()
  // takes the number of children less two: 7 gives 5.
  kit::worldSprite(w, "Line", desc("number_rope", {0, 0, 0}, 1, 25, "Character"), &r->transform());
  kit::worldSprite(w, "Knot", desc("number_mail_slot", {-4.9f, 0, 0}, 0.2f, 26, "Character"), &r->transform());
  return r;
}

pf::Object* santa(pf::World& w) {
  pf::Object* s = w.create("Santa");
  s->transform().setPosition({-14, -1.0f, 0});
  s->transform().setLocalScale({1.3f, 1.3f, 1});
  s->add<pf::BoxCollider2D>()->setSize({2.3f, 2.5f});
  s->add<Santa>()->id = kLetterId;
  auto walk = states({still("santa idle"), bob("santa walk", 0.15f, 0.5f), bob("santa happy", 0.4f, 0.5f),
                      sway("santa_letter_drop", 8, 0.6f)},
                     {"WALK", "IDLE"});
  walk->addTransition("santa idle", "santa walk").when("WALK");
  // Santa leaves in the happy state, so WALK has to work from there as well as from idle when he
  // comes back in a later cycle.
  walk->addTransition("santa happy", "santa walk").when("WALK");
  walk->addTransition("santa walk", "santa idle").when("IDLE");
  // Needs no trigger: after the letter drop has played, Santa goes back to idle by himself.
  walk->addTransition("santa_letter_drop", "santa idle").exitAt(1);
  // Child 0 carries the animator; its scale turns Santa round, so it stays at 1.
  kit::worldSprite(w, "Picture", desc("number_santa", {}, 1, 30, "Character", walk), &s->transform());
  return s;
}

// A template because the two door classes share no base of their own; all it asks of Door is an id
// and a pathsObj array of three. The path points are children of the door, so they travel with the
// UFO and are right wherever it stops.
template <class Door>
void ufoDoor(pf::World& w, pf::Object& ufo, const std::string& name, pf::Vec3 at, pf::Vec2 size,
             std::array<pf::Vec3, 3> path) {
  pf::Object* d = w.create(name, &ufo.transform());
  d->transform().setLocalPosition(at);
  d->add<pf::BoxCollider2D>()->setSize(size);
  auto* door = d->add<Door>();
  door->id = kLetterId;
  for (size_t i = 0; i < 3; ++i) {
    pf::Object* p = w.create("Path" + std::to_string(i + 1), &d->transform());
    p->transform().setLocalPosition(path[i]);
    door->pathsObj[i] = p;
  }
}

pf::Object* ufo(pf::World& w) {
  pf::Object* u = w.create("Ufo");
  // The same point the controller sends the UFO to when it leaves, so later visits start where the
  // first one did.
  u->transform().setPosition({-10.64f, 11.26f, 0});
  u->add<Ufo>()->id = kLetterId;
  kit::worldSprite(w, "Picture", desc("number_ufo", {}, 1.5f, 10, "Character",
                                      states({bob("ufo hover", 0.2f, 1.6f)})),
                   &u->transform());
  // With the door's own offset added, the upper path runs down through 1.6, 1.3 and 0.3 above the
  // UFO's centre, and the lower one up through -2.6, -1.6 and -0.6. Either way the letter moves
  // towards the middle.
  ufoDoor<Ufo_upper>(w, *u, "Upper", {0, 0.9f, 0}, {2.0f, 1.2f}, {{{0, 0.7f, 0}, {0, 0.4f, 0}, {0, -0.6f, 0}}});
  ufoDoor<Ufo_lower>(w, *u, "Lower", {0, -2.2f, 0}, {2.6f, 1.6f}, {{{0, -0.4f, 0}, {0, 0.6f, 0}, {0, 1.6f, 0}}});
  return u;
}

// A hint: a hand sliding from `from` to `to`, under a root the game grows in and shrinks away.
pf::Object* hint(pf::World& w, const std::string& name, pf::Vec3 from, pf::Vec3 to) {
  pf::Object* root = w.create(name);
  pf::Object* hand = hintHand(w, from, to);
  hand->transform().setParent(&root->transform(), true);
  // The hand is kept active so that the root alone decides whether the hint shows. The root starts
  // inactive, which is also how shrinkAway knows there is nothing to hide.
  hand->setActive(true);
  root->setActive(false);
  return root;
}

}  // namespace

// The controller is created before the props, because truck() and mailbox() write their objects
// straight into its fields.
void buildCountTheLetters(pf::World& w) {
  kit::mainCamera(w, {0.7f, 0.88f, 0.98f, 1});
  kit::eventSystem(w);
  kit::background(w, "number_background_letters")->setSortingLayerName("Background");

  pf::Object* gameObj = w.create("CountTheLetters");
  auto* game = gameObj->add<SceneManagerCount>();
  game->trackSndIn = kit::clip("carRunning");
  game->santaSndIn = kit::clip("fx_door_bell");
  game->ufoSndIn = kit::clip("fx_ufo");
  game->ufoSnd = kit::clip("fx_rocket");
  game->birdFlySnd = kit::clip("bird");
  game->tutorialSnd = kit::clip("swipe");
  game->ropeSnd1 = kit::clip("fx_slide");
  game->dragSnd1 = kit::clip("fx_pop");
  game->dragSnd2 = kit::clip("buttonSound2");
  game->wrongSnd = kit::clip("boing");
  game->numberSndList = numberVoices(kLetters);
  game->expressSnd = kit::clipList("expressionSound");

  game->truck = truck(w, *game);
  mailbox(w, *game);
  pf::Object* counter = w.create("Counter");
  counter->transform().setPosition({kMailbox.x, 2.0f, 0});
  auto* no = counter->add<pf::TextMesh>();
  no->text = "0";
  no->fontSize = 120;
  no->characterSize = 0.03f;
  no->color = {0.85f, 0.2f, 0.2f, 1};
  no->setSortingLayerName("Character");
  game->no = no;

  // The ropes are 0.6 apart in x, so the birds of one do not hang exactly above those of the
  // other.
  game->rope1 = rope(w, "Rope1", -2.8f);
  game->rope2 = rope(w, "Rope2", -2.2f);
  for (int i = 0; i < 5; ++i) {
    pf::Object* p = w.create("FlyPoint" + std::to_string(i + 1));
    // Gives x -8, -4, 0, 4 and 8 with y changing between 7 and 7.5. BirdFlyAway() picks one of the
    // first five entries at random.
    p->transform().setPosition({-8.f + 4.f * static_cast<float>(i), 7.f + 0.5f * static_cast<float>(i % 2), 0});
    game->birdFlyPos.emplace_back(p);
  }
  game->santa = santa(w);
  game->ufo = ufo(w);

  // Comes to (4.6, -0.6): the end of the posting hint and the start of the three collector hints,
  // whose hands move the opposite way.
  const pf::Vec3 slot = kMailbox + pf::Vec3{0, 0.4f, 0};
  game->myTutorial = hint(w, "Tutorial", {-1.9f, 0.2f, 0}, slot);
  game->tutorial_bird = hint(w, "TutorialBird", slot, {-2.4f, 2.6f, 0});
  game->tutorial_santa = hint(w, "TutorialSanta", slot, {-0.7f, -0.6f, 0});
  game->tutorial_ufo = hint(w, "TutorialUfo", slot, {-1.6f, 2.8f, 0});

  shell::addInGameNavigation(w);
}

}  // namespace number
