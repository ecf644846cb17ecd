// Scene data of animal care: the sliding room and bath, the doctor, the twelve patients with
// their spots, insects, vines, head items and rash spots, the tiger's and cow's mouth close-ups
// with their brushes, the tools, the foam, the mask and cover, the clips and the eight hands.
#include <cmath>
#include <string>
#include <vector>

#include "animal/AnimalCare.h"
#include "animal/AnimalScenes.h"
#include "platform/audio/source.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"
#include "shell/Characters.h"
#include "shell/InGameNavigation.h"
#include "shell/Movers.h"
#include "shell/SceneKit.h"

namespace animal {

namespace {

using Type = AnimalCareAnimal::Type;

// A 1280 x 720 picture at 100 px a unit, stretched over the 17.8 x 10 view.
constexpr float kScreenScale = 10.f / 7.2f;
// Sorting orders, back to front.
constexpr int kPatientOrder = 10, kPartOrder = 20, kFoamOrder = 40, kToolOrder = 500, kCloseUpOrder = 2000,
              kHandOrder = 6000, kCoverOrder = 8000;
// Patients stand 3 units tall.
constexpr float kPatientHeight = 3;

using kit::spriteSpec;

// Hangs a picture under `parent` and hands back the bare object, so a caller can chain
// `setActive(false)` or go on adding components to it.
pf::Object* sprite(pf::World& w, const std::string& name, pf::Object& parent, const kit::SpriteSpec& s) {
  return kit::worldSprite(w, name, s, &parent.transform()).object;
}

// A "Look" child holding an animator whose states move its "Body" picture.
pf::Object* animatedLook(pf::World& w, pf::Object& parent, const std::string& picture, int order, float height,
                         const std::vector<kit::CharacterState>& states, const char* name = "Look") {
  // The picture sits one level below the animated object, so its moves stay apart from the owner's
  // root, where the collider and the game component live.
  pf::Object* look = w.create(name, &parent.transform());
  sprite(w, kit::kCharacterBody, *look, spriteSpec(picture, {}, 1, order));
  kit::animateCharacter(*look, states, height);
  return look;
}

struct Spot {
  float x, y;
};

// Builds what the patients share; `addTreatmentParts` must run afterwards on the same root. The
// children made here come in the order Look, Thermometer, Sweat, and the hen's serving point
// counts on being the next one, so a child added or removed here shifts it.
pf::Object* patientTemplate(pf::World& w, const std::string& name, Type type) {
  pf::Object* root = w.createTemplate(name);
  root->tag = "animal";
  auto* box = root->add<pf::BoxCollider2D>();
  box->setSize({2.5f, 2.7f});
  // Taps wait for the doctor to leave.
  box->setEnabled(false);
  // The type is stored on the component, while the parts for that type are chosen by a separate
  // argument to `addTreatmentParts`; the two must agree, and both come from the same `kPatients`
  // row.
  root->add<AnimalCareAnimal>()->types = type;
  // The patient's name is part of the picture's name: "tiger" loads "care_patient_tiger". Renaming
  // a row in `kPatients` therefore also changes which picture and which name clip are asked for.
  animatedLook(w, *root, "care_patient_" + name, kPatientOrder, kPatientHeight,
               {{"idle", kit::Move::IdleBob},
                {"happy", kit::Move::HappyJump, "idle"},
                {"bath", kit::Move::Wiggle, "idle"},
                {"drink", kit::Move::Eat, "idle"}});
  // Signs of being ill: a thermometer and a drop of sweat, gone when the treatment starts.
  auto* a = root->get<AnimalCareAnimal>();
  a->busket1 = sprite(w, "Thermometer", *root, spriteSpec("care_thermometer", {-1.1f, 0.9f, 0}, 0.7f, kPartOrder));
  a->busket2 = sprite(w, "Sweat", *root, spriteSpec("care_sweat", {0.9f, 1.2f, 0}, 0.6f, kPartOrder));
  return root;
}

// Places one touchable spot per entry of `at`, named Spot0, Spot1 and so on. A null `tag` leaves
// the spot untagged, and an empty `cream` gives it no child; otherwise the cream is its first
// child, hidden until the spot is treated.
void addSpots(pf::World& w, pf::Object& root, const std::vector<Spot>& at, const std::string& picture, float scale,
              const char* tag, const std::string& cream) {
  int i = 0;
  for (const Spot& s : at) {
    // Layers inside a patient: body 10, thermometer and sweat 20, spot 21, cream 22. Bath foam at
    // 40 lies over them all.
    pf::Object* spot = sprite(w, "Spot" + std::to_string(i++), root,
                              spriteSpec(picture, {s.x, s.y, 0}, scale, kPartOrder + 1, kit::Collider::Circle));
    if (tag) spot->tag = tag;
    if (!cream.empty()) {
      pf::Object* c = sprite(w, "Cover", *spot, spriteSpec(cream, {}, 1.1f, kPartOrder + 2));
      c->setActive(false);
    }
  }
}

// Shared by bruises, insects and rash. The points run from -0.9 to 0.8 across and -0.7 to 0.8 up,
// well inside the patient's 2.5 x 2.7 box, so in these places a tap could hit either the spot or
// the body once both colliders are on.
const std::vector<Spot> kSixSpots{{-0.7f, 0.5f}, {0.2f, 0.8f}, {0.8f, 0.1f}, {-0.4f, -0.4f}, {0.4f, -0.7f}, {-0.9f, -0.6f}};

// Builds the close-up as a template of its own, not as a child of the patient; the patient keeps a
// reference to it in `animalbodyprefab`. Layers go mouth 2000, teeth 2001, stains 2002, germs
// 2010, leaving room below the foam at 2100 and the brush at 2200.
pf::Object* mouthCloseUp(pf::World& w, const std::string& name) {
  pf::Object* root = w.createTemplate(name + "Mouth");
  sprite(w, "Mouth", *root, spriteSpec("care_mouth", {}, kScreenScale, kCloseUpOrder));
  const float xs[] = {-3.3f, -2, -0.7f, 0.7f, 2, 3.3f};
  int stains = 0;
  for (int row = 0; row < 2; ++row) {
    float y = row == 0 ? 2.0f : -1.2f;
    for (int i = 0; i < 6; ++i) {
      // Numbered row by row: the third tooth of the lower row has row 1 and i 2, so it becomes
      // Tooth8.
      pf::Object* tooth = sprite(w, "Tooth" + std::to_string(row * 6 + i), *root,
                                 spriteSpec("care_tooth", {xs[i], y, 0}, 1, kCloseUpOrder + 1, kit::Collider::Box));
      tooth->tag = "teeth";
      // A checkerboard: the upper row is stained at i 0, 2 and 4, the lower at 1, 3 and 5, which
      // gives Tooth0, 2, 4, 7, 9 and 11.
      if ((i + row) % 2 == 0) {
        // The stain gets no collider of its own; touches are found through the tooth beneath it,
        // which has the box and the "teeth" tag.
        pf::Object* stain = sprite(w, "Stain", *tooth, spriteSpec("care_stain", {0.15f, -0.2f, 0}, 0.6f, kCloseUpOrder + 2));
        stain->add<AnimalCareTeethColor>();
        ++stains;
      }
    }
  }
  // Read in step with `germs` below: entry i tints germ i. Both lists need at least as many
  // entries as the loop runs, six.
  const pf::Color tints[] = {{0.6f, 1, 0.5f, 1}, {1, 0.8f, 0.4f, 1}, {0.7f, 0.7f, 1, 1},
                             {1, 0.6f, 0.8f, 1}, {0.5f, 1, 1, 1},   {1, 1, 0.5f, 1}};
  const Spot germs[] = {{-3, 2.4f}, {0.4f, 1.6f}, {3, 2.3f}, {-2.3f, -1.0f}, {0.9f, -1.5f}, {3.2f, -0.8f}};
  for (int i = 0; i < 6; ++i) {
    pf::Object* g = sprite(w, "Germ" + std::to_string(i), *root,
                           spriteSpec("care_germ", {germs[i].x, germs[i].y, 0}, 0.9f, kCloseUpOrder + 10, kit::Collider::Circle));
    g->get<pf::SpriteRenderer>()->color = tints[i];
    // The germ is removed by a tap, which needs the circle collider asked for in its sprite spec.
    g->add<AnimalCareRemoveMouthItem>();
  }
  return root;
}

// Makes the toothbrush for one mouth. It waits at x 12, beyond the right edge of the view at 8.9,
// with its collider off so it can't be taken before it is brought in. `foam` is kept by reference,
// so that template has to exist before any brush is made.
pf::Object* brushTemplate(pf::World& w, const std::string& name, pf::Object& foam) {
  pf::Object* root = w.createTemplate(name + "Brush");
  kit::addSprite(*root, spriteSpec("care_toothbrush", {12, 0, 0}, 1, kCloseUpOrder + 200, kit::Collider::Box));
  root->get<pf::Collider2D>()->setEnabled(false);
  auto* brush = root->add<AnimalCareMouthBrushMove>();
  brush->bubbleprefab = &foam;
  // The bristles, at the top left of the picture.
  brush->brushHeadPos = w.create("BrushHead", &root->transform());
  brush->brushHeadPos->transform().setLocalPosition({-0.5f, 0.9f, 0});
  return root;
}

// Used for both foams: the brush's at order 2100, above the close-up, and the bath's at order 40,
// above the patient but under the tools. The shine takes the next order up, so keep that one free.
pf::Object* foamTemplate(pf::World& w, const std::string& name, int order, float scale) {
  pf::Object* t = w.createTemplate(name);
  kit::addSprite(*t, spriteSpec("care_foam", {}, scale, order, kit::Collider::Circle));
  // A blob keeps the next one off only near its middle, so foam builds up where the finger rubs.
  t->get<pf::CircleCollider2D>()->setRadius(0.3f);
  t->tag = "soapbubble";
  sprite(w, "Shine", *t, spriteSpec("care_foam_shine", {-0.2f, 0.2f, 0}, 0.6f, order + 1));
  return t;
}

// The patients' own parts.
void addTreatmentParts(pf::World& w, pf::Object& root, Type type, pf::Object& brushFoam, pf::Object& mouthFoam) {
  (void)mouthFoam;
  // Needs a root from `patientTemplate`, since the component is used without a check. Each patient
  // type has a case here; a new type without one would arrive with nothing to treat.
  auto* a = root.get<AnimalCareAnimal>();
  switch (type) {
    case Type::Tiger:
    case Type::Cow: {
      // Mouth and brush are separate templates; the small germ cloud below is the part that stays
      // on the patient itself.
      a->animalbodyprefab = mouthCloseUp(w, root.name);
      a->brushprefab = brushTemplate(w, root.name, brushFoam);
      a->animalmouth = sprite(w, "MouthGerms", root, spriteSpec("care_germ_cloud", {-1.0f, 0.2f, 0}, 0.6f, kPartOrder));
      break;
    }
    case Type::Dog:
      addSpots(w, root, {{-0.7f, 0.9f}}, "care_bruise", 0.45f, "bruise", "");
      break;
    case Type::hen: {
      // The serving point is the fourth child.
      pf::Object* serve = w.create("ServePoint", &root.transform());
      serve->transform().setLocalPosition({-1.5f, 1.6f, 0});
      addSpots(w, root, {{-0.3f, 1.0f}}, "care_bruise", 0.4f, "bruise", "");
      pf::Object* sick = w.create("Sick", &root.transform());
      sick->transform().setLocalPosition({0, 1.4f, 0});
      auto* ps = sick->add<pf::ParticleSystem>();
      ps->sprite = pf::sprites::load("care_sweat");
      // Three drops a second, living 0.8 to 1.2 seconds, keep about three in the air at a time.
      ps->rateOverTime = 3;
      ps->startLifetime = {0.8f, 1.2f};
      ps->startSpeed = {0.5f, 1};
      ps->startSize = {0.25f, 0.4f};
      ps->shapeAngle = 30;
      ps->fadeOut = true;
      ps->setSortingOrder(kPartOrder + 3);
      break;
    }
    case Type::Lion:
    case Type::elephant:
      // Unlike the dog's and hen's single bruise, these get a hidden cream cover, shown as the
      // ointment is put on.
      addSpots(w, root, kSixSpots, "care_bruise", 0.4f, "bruise", "care_cream");
      break;
    case Type::sheep: {
      const char* bugs[] = {"care_insect_mosquito", "care_insect_fly", "care_insect_bug", "care_insect_ladybird"};
      int i = 0;
      for (const Spot& s : kSixSpots) {
        // Six places share four pictures, so the list wraps: insects 4 and 5 are a mosquito and a
        // fly again.
        pf::Object* bug = sprite(w, "Insect" + std::to_string(i), root,
                                 spriteSpec(bugs[i % 4], {s.x, s.y, 0}, 0.55f, kPartOrder + 1, kit::Collider::Circle));
        // Insects carry the same tag as bruises, so the tag alone doesn't tell which of the two a
        // tool has touched.
        bug->tag = "bruise";
        ++i;
      }
      break;
    }
    case Type::deer: {
      // One collider serves the whole tangle. The cut look and the two halves are hidden children
      // one layer above it, ready for the steps of the cutting.
      pf::Object* vines = sprite(w, "Vines", root, spriteSpec("care_vines", {0.1f, -0.5f, 0}, 1, kPartOrder + 1, kit::Collider::Box));
      sprite(w, "Cut", *vines, spriteSpec("care_vines_cut", {}, 1, kPartOrder + 2))->setActive(false);
      sprite(w, "Left", *vines, spriteSpec("care_vines_half", {-0.45f, 0, 0}, 1, kPartOrder + 2))->setActive(false);
      pf::Object* right = sprite(w, "Right", *vines, spriteSpec("care_vines_half", {0.45f, 0, 0}, 1, kPartOrder + 2));
      // One half picture does for both sides; this one is mirrored.
      right->get<pf::SpriteRenderer>()->flipX = true;
      right->setActive(false);
      break;
    }
    case Type::cat:
    case Type::pig: {
      // The stages of breaking are children in a fixed order: whole, two cracks, two halves, with
      // just the first visible at the start. The item has no collider, because the child taps the
      // hammer instead.
      pf::Object* item = w.create("HeadItem", &root.transform());
      item->transform().setLocalPosition({-0.5f, 1.3f, 0});
      item->add<AnimalCareHeadItem>()->glassBreakSound = kit::clip("care_glass_break");
      sprite(w, "Whole", *item, spriteSpec("care_bucket", {}, 0.8f, kPartOrder + 1));
      sprite(w, "Crack1", *item, spriteSpec("care_crack", {-0.3f, 0.1f, 0}, 0.7f, kPartOrder + 2))->setActive(false);
      sprite(w, "Crack2", *item, spriteSpec("care_crack", {0.35f, -0.1f, 0}, 0.7f, kPartOrder + 2))->setActive(false);
      // The halves are the same bucket picture, smaller and tipped 30 degrees outwards to either
      // side.
      pf::Object* l = sprite(w, "HalfLeft", *item, spriteSpec("care_bucket", {-0.3f, 0, 0}, 0.55f, kPartOrder + 1));
      l->transform().setLocalEulerAngles({0, 0, 30});
      l->setActive(false);
      pf::Object* r = sprite(w, "HalfRight", *item, spriteSpec("care_bucket", {0.3f, 0, 0}, 0.55f, kPartOrder + 1));
      r->transform().setLocalEulerAngles({0, 0, -30});
      r->setActive(false);
      break;
    }
    case Type::raccoon:
    case Type::panda: {
      int i = 0;
      for (const Spot& s : kSixSpots) {
        // Drawn in towards the middle by a tenth: the first spot, at (-0.7, 0.5), becomes (-0.63,
        // 0.45). The rash has no tag; it answers taps through its own component.
        pf::Object* rash = sprite(w, "Rash" + std::to_string(i++), root,
                                  spriteSpec("care_rash", {s.x * 0.9f, s.y * 0.9f, 0}, 0.4f, kPartOrder + 1, kit::Collider::Circle));
        rash->add<AnimalCareSplinter>();
        sprite(w, "Plaster", *rash, spriteSpec("care_plaster", {}, 1, kPartOrder + 2))->setActive(false);
      }
      break;
    }
  }
}

struct PatientData {
  const char* name;
  Type type;
};
// Same order as the `Type` enum. Prefabs and name clips are pushed in this order too, so one index
// picks a patient and its spoken name.
const PatientData kPatients[] = {{"tiger", Type::Tiger},       {"cow", Type::Cow},   {"dog", Type::Dog},
                                 {"lion", Type::Lion},         {"elephant", Type::elephant},
                                 {"hen", Type::hen},           {"deer", Type::deer}, {"sheep", Type::sheep},
                                 {"raccoon", Type::raccoon},   {"cat", Type::cat},   {"pig", Type::pig},
                                 {"panda", Type::panda}};

// Makes a tool whose picture and collider sit on its root, parked at `rest` with the collider off
// until it arrives. Children added by the caller matter: the first one is taken as the look while
// in use, as with the shower's water, the ointment's open tube and the spray's mist.
pf::Object* tool(pf::World& w, const std::string& name, const std::string& picture, pf::Vec3 rest,
                 AnimalCareBathItemMove::Type type, float scale = 1) {
  pf::Object* t = kit::worldSprite(w, name, spriteSpec(picture, rest, scale, kToolOrder, kit::Collider::Box)).object;
  t->get<pf::Collider2D>()->setEnabled(false);
  t->add<AnimalCareBathItemMove>()->types = type;
  return t;
}

// A tool whose picture an animator moves while in use (the scissor's snips, the juice's pour).
pf::Object* animatedTool(pf::World& w, const std::string& name, const std::string& picture, pf::Vec3 rest,
                         AnimalCareBathItemMove::Type type) {
  // The root carries the collider and the picture is its first child, which is what `inUse`
  // returns, so the tool can be dragged while the child plays its move.
  pf::Object* t = w.create(name);
  t->transform().setPosition(rest);
  t->add<pf::BoxCollider2D>()->setSize({1.6f, 1.6f});
  pf::Object* look = animatedLook(w, *t, picture, kToolOrder, 1.6f, {{"idle", kit::Move::Talk}}, "InUse");
  // Held still until the tool is in use. Unlike `tool`, this function leaves the collider on, so
  // the caller decides.
  look->get<pf::Animator>()->setEnabled(false);
  t->add<AnimalCareBathItemMove>()->types = type;
  return t;
}

// Makes a hint hand that glides from `from` to `to` in `seconds`. It starts hidden, and the
// manager shows it when its hint is due.
pf::Object* hand(pf::World& w, const std::string& name, pf::Vec3 from, pf::Vec3 to, float seconds) {
  pf::Object* h = kit::worldSprite(w, name, spriteSpec("care_hand", from, 0.9f, kHandOrder)).object;
  auto* drag = h->add<HandDrag>();
  drag->startPos = from;
  drag->endPos = to;
  drag->animationTime = seconds;
  h->setActive(false);
  return h;
}
// A hand that taps at `at`.
pf::Object* tapHand(pf::World& w, const std::string& name, pf::Vec3 at) {
  // The offsets put the hand below and right of the target so that its finger points there. For a
  // target of (-1.3, -0.6) it moves from (-1.0, -1.5) up to (-1.1, -1.1).
  return hand(w, name, at + pf::Vec3{0.3f, -0.9f, 0}, at + pf::Vec3{0.2f, -0.5f, 0}, 0.5f);
}

}  // namespace

// Builds the whole scene and fills the manager's references. Templates come before what refers to
// them: the brush foam has to be ready when the tiger's and cow's brushes are made in the patient
// loop.
void buildAnimalCare(pf::World& w) {
  kit::mainCamera(w, {0.85f, 0.95f, 1, 1});
  kit::eventSystem(w);

  pf::Object* bg = w.create("Background");
  sprite(w, "Room", *bg, spriteSpec("care_room", {}, kScreenScale, -100));
  // Room and bath share one parent, so sliding it 30 units left brings the bath to the middle.
  // Each picture is about 17.8 wide, so the bath starts at about x 21 and stays out of sight until
  // then.
  sprite(w, "Bath", *bg, spriteSpec("care_bath", {30, 0, 0}, kScreenScale, -100));

  pf::Object* doctor = w.create("Doctor");
  doctor->transform().setPosition({16, -0.8f, 0});
  pf::Object* inner = w.create("DoctorBody", &doctor->transform());
  animatedLook(w, *inner, "care_doctor", 5, 3.6f, {{"idle", kit::Move::IdleBob}, {"doctorTalk", kit::Move::Talk}});

  pf::Object* game = w.create("AnimalCareManger");
  auto* m = game->add<AnimalCareManger>();
  game->add<pf::AudioSource>();
  m->background = bg;
  m->animaldoctor = doctor;

  pf::Object* brushFoam = foamTemplate(w, "BrushFoam", kCloseUpOrder + 100, 0.7f);
  // Just the brush's foam listens for the event that clears it; the bath's foam below is the plain
  // template.
  brushFoam->add<AnimalcareBrushBubble>();
  m->Bubble = foamTemplate(w, "Bubble", kFoamOrder, 0.8f);
  for (const PatientData& p : kPatients) {
    pf::Object* t = patientTemplate(w, p.name, p.type);
    addTreatmentParts(w, *t, p.type, *brushFoam, *m->Bubble);
    m->animalprefab.push_back(t);
    m->animalNameSound.push_back(kit::clip(std::string("care_name_") + p.name));
  }

  m->itemMoveXpos = 5.5f;
  m->sponge = tool(w, "Sponge", "care_sponge", {12, -1.2f, 0}, AnimalCareBathItemMove::Type::Sponge);
  m->shower = tool(w, "Shower", "care_shower", {-15, 3.2f, 0}, AnimalCareBathItemMove::Type::Shower);
  sprite(w, "Water", *m->shower, spriteSpec("care_water", {-0.3f, -1.9f, 0}, 1, kToolOrder - 1))->setActive(false);
  m->icebag = tool(w, "IceBag", "care_icebag", {12, 0.5f, 0}, AnimalCareBathItemMove::Type::icebag);
  m->ointment = tool(w, "Ointment", "care_ointment", {12, 0.5f, 0}, AnimalCareBathItemMove::Type::ointment);
  sprite(w, "Open", *m->ointment, spriteSpec("care_ointment_open", {}, 1, kToolOrder))->setActive(false);
  m->spray = tool(w, "Spray", "care_spray", {12, 0.5f, 0}, AnimalCareBathItemMove::Type::spray);
  sprite(w, "Mist", *m->spray, spriteSpec("care_mist", {0, 1.3f, 0}, 0.8f, kToolOrder + 1))->setActive(false);
  m->scissor = animatedTool(w, "Scissor", "care_scissor", {12, 0.5f, 0}, AnimalCareBathItemMove::Type::scissor);
  // The scissor can be taken as soon as it has slid in; until then its place at x 12 keeps it out
  // of reach. The juice is closed explicitly below.
  m->scissor->get<pf::Collider2D>()->setEnabled(true);
  m->juice = animatedTool(w, "Juice", "care_juice", {-16, 2.2f, 0}, AnimalCareBathItemMove::Type::juice);
  m->juice->get<pf::Collider2D>()->setEnabled(false);

  // The hammer rests raised and strikes the patient's head item at -15 degrees.
  pf::Object* hammer = w.create("Hammer");
  // The object is the pivot and the head hangs off it at (-2.4, -1.5). Turned to -90 degrees, the
  // head stands 2.4 above the pivot; at -15 it has swung down to about 0.8 below. Changing the
  // offset or either angle moves the point of impact.
  hammer->transform().setPosition({14, -0.4f, 0});
  hammer->transform().setEulerAngles({0, 0, -90});
  pf::Object* head = sprite(w, "Look", *hammer, spriteSpec("care_hammer", {-2.4f, -1.5f, 0}, 1.5f, kToolOrder));
  head->transform().setLocalEulerAngles({0, 0, 60});
  auto* hc = hammer->add<pf::CircleCollider2D>();
  hc->setRadius(1.6f);
  // Same offset as the picture, so the touch area turns with the head; move them together.
  hc->setOffset({-2.4f, -1.5f});
  hc->setEnabled(false);
  hammer->add<AnimalCareHammer>()->hammarSound = kit::clip("care_hammer");
  m->hammer = hammer;

  pf::Object* mask = w.create("MouthMask");
  mask->add<pf::SpriteMask>()->sprite = pf::sprites::load("care_mask");
  // Scale zero keeps the mask closed, and the cover below likewise invisible, though both stay
  // active; growing them is what brings them in.
  mask->transform().setLocalScale({0, 0, 0});
  m->mouthmask = mask;
  // Uses the mask's shape, tinted nearly black, at order 8000 so that it also hides the hint hands
  // at 6000.
  pf::Object* cover = kit::worldSprite(w, "BlackScreen", spriteSpec("care_mask", {}, 1, kCoverOrder)).object;
  cover->get<pf::SpriteRenderer>()->color = {0.05f, 0.05f, 0.1f, 1};
  cover->transform().setLocalScale({0, 0, 0});
  m->blackscreen = cover;

  m->tapHand = tapHand(w, "TapHand", {-1.3f, -0.6f, 0});
  // Drag hints for tools start at x 5.5, the value of `itemMoveXpos`; if tools are to stop
  // elsewhere, these starts must follow.
  m->dragHand = hand(w, "DragHand", {5.5f, -1.6f, 0}, {-1.3f, -1.4f, 0}, 1.5f);
  m->hammarTapHand = tapHand(w, "HammerHand", {0.9f, 2.0f, 0});
  m->OthersHand = hand(w, "OthersHand", {5.5f, 0, 0}, {-1.3f, 0, 0}, 1.5f);
  // Points at (0.4, 1.6), the place of the second germ in `mouthCloseUp`; moving that germ means
  // moving this hint.
  m->moutheGermsHand = tapHand(w, "GermsHand", {0.4f, 1.6f, 0});
  m->brushHand = hand(w, "BrushHand", {0, -0.4f, 0}, {-3, 1.2f, 0}, 1.5f);
  m->rashTapHand = tapHand(w, "RashHand", {-1.3f, -0.6f, 0});
  m->scrissorHand = hand(w, "ScissorHand", {5.5f, 0, 0}, {-1.2f, -1.5f, 0}, 1.5f);

  m->spongesound = kit::clip("fx_scrub");
  m->showersound = kit::clip("fx_water_shower");
  m->animalappearSound = kit::clip("care_appear");
  m->doctorappearsSound = kit::clip("care_doctor_steps");
  m->doctorvoicesound = kit::clip("care_doctor_voice");
  m->animalBathVoice = kit::clip("care_bath_voice");
  m->animalThankYouVoice = kit::clip("care_thank_you");
  m->bgMoveSound = kit::clip("care_bg_move");
  m->ItemAppearSound = kit::clip("care_item_appear");
  m->itemExitSound = kit::clip("care_item_exit");
  m->icedropsound = kit::clip("care_ice");
  m->icedropsound1 = kit::clip("care_ice_drip");
  m->juicesound = kit::clip("care_juice");
  m->scrissorSound = kit::clip("fx_scissors");
  m->sparkleSound = kit::clip("care_sparkle");
  m->bandaidSound = kit::clip("care_plaster");
  m->ointmentTapSound = kit::clip("care_ointment_tap");

  shell::addInGameNavigation(w);
}

}  // namespace animal
