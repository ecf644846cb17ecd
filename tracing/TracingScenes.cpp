// Scene data of the tracing game: item templates (fill, picture layer, hand, outline, dots, pop-it)
// and the screen around them.
#include "tracing/TracingScenes.h"

#include <string>

#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "shell/InGameNavigation.h"
#include "shell/SceneKit.h"
#include "tracing/HintWorkAnim.h"
#include "tracing/PaintManagerAlphabetAndNumber.h"
#include "tracing/PopsManager.h"
#include "tracing/SceneManagerAlphabetAndNumberTracing.h"
#include "tracing/TracingShapes.h"

namespace tracing {

namespace {

// Counts the pen looks: both pop-it sprite lists and the colour page's buttons use it, so each
// index below it needs a tracing_popit_ and a tracing_popit_clicked_ picture.
constexpr int kPenLooks = 8;
constexpr int kGlitters = 6;
constexpr int kPatterns = 6;
// Dots sit a little behind the bubbles at the same places, so a press goes to the bubble.
constexpr float kDotDepth = 0.1f;

// Position and scale are relative to the parent, and a null parent, as for the background, makes a
// top-level object. The renderer is returned so that callers can go on to its object. A null
// sprite is allowed: the Pressed and Sticker children start without a picture.
pf::SpriteRenderer* spriteObject(pf::World& w, const std::string& name, pf::Transform* parent,
                                 std::shared_ptr<pf::Sprite> sprite, int order, pf::Vec3 pos = {}, float scale = 1) {
  pf::Object* o = w.create(name, parent);
  o->transform().setLocalPosition(pos);
  o->transform().setLocalScale({scale, scale, 1});
  auto* r = o->add<pf::SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->setSortingOrder(order);
  return r;
}

// The hand's fingertip is its position.
std::shared_ptr<pf::Sprite> handSprite() {
  auto s = pf::sprites::load("tracing_hand");
  // Without the picture there is no texture or rectangle to build from, so the null sprite goes
  // back as it is and the hand is still created.
  if (!s) return s;
  // Same texture and rectangle under a new pivot, 0.42 across and 0.92 along the height, so
  // placing the hand on a dot puts the fingertip there and not the picture's middle.
  return pf::Sprite::create(s->texture(), s->rect(), {0.42f, 0.92f}, s->pixelsPerUnit());
}

// Builds one item as a template. The root's children are found by index elsewhere (the scripted
// finger takes child 3 for the strokes and child 4 for the pop-it), so the order of creation below
// must stay: Picture, Hand, Outline, Dots, PopIt.
pf::Object* itemTemplate(pf::World& w, const TracingShape& shape, bool isNumber, int index) {
  // A one-character string, so that the + in the names below joins text; adding a char to a string
  // literal would move the pointer instead.
  std::string glyph(1, shape.glyph);
  pf::Object* root = w.createTemplate((isNumber ? "Number" : "Letter") + glyph);
  auto* fill = root->add<pf::SpriteRenderer>();
  fill->sprite = pf::sprites::load(shape.picture);
  fill->setSortingOrder(0);
  auto* painter = root->add<PaintManagerAlphabetAndNumber>();

  // 0: picture layer; its child 0 shows once the item has turned in.
  pf::Object* picture = w.create("Picture", &root->transform());
  // Every number shares the yellow star, while a letter has its own sticker: 'B' loads
  // tracing_sticker_B.
  std::string decor = isNumber ? "star_yellow" : "tracing_sticker_" + glyph;
  spriteObject(w, "Decor", &picture->transform(), pf::sprites::load(decor), 3, {4.1f, 4.1f, 0}, isNumber ? 0.7f : 0.6f);

  // 1: the hint hand.
  pf::SpriteRenderer* hand = spriteObject(w, "Hand", &root->transform(), handSprite(), 2500, {}, 0.8f);
  hand->object().add<HintWorkAnim>();
  painter->trace_hand = &hand->object();

  // 2: the outline (its white inside is cut away).
  std::string outline = (isNumber ? "tracing_number_outline_" : "tracing_letter_outline_") + glyph;
  spriteObject(w, "Outline", &root->transform(), pf::sprites::load(outline), 1)->object().add<CreateOutline>();

  // 3: the dots, one stroke after the other. A letter's dots paint it while it is popped; they are
  // not drawn.
  pf::Object* holder = w.create("Dots", &root->transform());
  auto dot = pf::sprites::load("tracing_dot");
  auto highlight = pf::sprites::load("tracing_dot_highlight");
  // The pop-it below walks the same strokes and points, so dot k of stroke s and bubble k of part
  // s share their x and y.
  for (size_t s = 0; s < shape.strokes.size(); ++s) {
    pf::Object* stroke = w.create("Stroke" + std::to_string(s), &holder->transform());
    stroke->add<SetHintAnimPath>();
    for (size_t k = 0; k < shape.strokes[s].size(); ++k) {
      pf::Vec2 p = shape.strokes[s][k];
      pf::Object* d = w.create("Dot" + std::to_string(k), &stroke->transform());
      d->transform().setLocalPosition({p.x, p.y, kDotDepth});
      d->transform().setLocalScale({0.5f, 0.5f, 1});
      d->add<pf::CircleCollider2D>()->setRadius(1);
      d->add<CircleTap>();
      if (isNumber) {
        // Orders 5 and 6 put the dot and its highlight over the fill (0), the outline (1) and the
        // decor (3).
        d->add<pf::SpriteRenderer>()->sprite = dot;
        d->get<pf::SpriteRenderer>()->setSortingOrder(5);
        spriteObject(w, "Highlight", &d->transform(), highlight, 6)->object().setActive(false);
      } else {
        // A letter's dot gets an empty Highlight, so child 0 exists on the dots of both games.
        w.create("Highlight", &d->transform())->setActive(false);
      }
    }
    // Only the first stroke starts active; the later ones wait to be switched on in turn.
    if (s > 0) stroke->setActive(false);
  }

  // 4: the pop-it: one part per stroke, one bubble per point.
  pf::Object* popit = w.create("PopIt", &root->transform());
  auto* toy = popit->add<PopsManager>();
  if (!isNumber) {
    toy->particleSprite = pf::sprites::load("tracing_sticker_" + glyph);
    // Spreads the fly options over the alphabet: E (index 4) gets 4 and F (index 5) starts again
    // at 0. The cast checks nothing, so the 5 must not exceed the number of values in
    // particleFlyOpt.
    toy->pfo = static_cast<PopsManager::particleFlyOpt>(index % 5);
  }
  auto marker = pf::sprites::load("tracing_marker");
  for (size_t s = 0; s < shape.strokes.size(); ++s) {
    pf::Object* part = w.create("Part" + std::to_string(s), &popit->transform());
    part->add<Pops>();
    for (size_t k = 0; k < shape.strokes[s].size(); ++k) {
      pf::Vec2 p = shape.strokes[s][k];
      pf::Object* b = w.create("Bubble" + std::to_string(k), &part->transform());
      b->transform().setLocalPosition({p.x, p.y, 0});
      b->transform().setLocalScale({0.8f, 0.8f, 1});
      auto* look = b->add<pf::SpriteRenderer>();
      look->setSortingOrder(10);
      // The look and, below, the collider start disabled, so activating the part alone neither
      // shows a bubble nor lets it take a press.
      look->setEnabled(false);
      auto* c = b->add<pf::CircleCollider2D>();
      c->setRadius(0.6f);
      c->setEnabled(false);
      b->add<MyPop>();
      if (!isNumber) b->add<MyPop2>()->setEnabled(false);
      // A bubble's children are Marker 0, Particle 1, Pressed 2 and, for letters only, Sticker 3.
      // Add new ones after these to keep the indexes.
      spriteObject(w, "Marker", &b->transform(), marker, 500, {}, 0.45f)->object().setActive(false);
      w.create("Particle", &b->transform())->add<MyParticle>();
      // Order 11 is one above the bubble's own 10, so the pressed picture covers it once it has a
      // sprite and is active.
      spriteObject(w, "Pressed", &b->transform(), nullptr, 11)->object().setActive(false);
      if (!isNumber) {
        pf::SpriteRenderer* st = spriteObject(w, "Sticker", &b->transform(), nullptr, 500, {}, 0.75f);
        auto* sc = st->object().add<pf::CircleCollider2D>();
        sc->setRadius(0.7f);
        sc->setEnabled(false);
        st->object().add<AlphabetPopit>();
        st->object().setActive(false);
      }
    }
    // Unlike the strokes, all parts start inactive, the first one too.
    part->setActive(false);
  }
  return root;
}

// Entry i is the picture named prefix + i, so a button's index can pick from the list directly.
std::vector<std::shared_ptr<pf::Sprite>> looks(const std::string& prefix, int n) {
  std::vector<std::shared_ptr<pf::Sprite>> out;
  for (int i = 0; i < n; ++i) out.push_back(pf::sprites::load(prefix + std::to_string(i)));
  return out;
}

}  // namespace

// Builds either game from the same code: the flag chooses the items and is passed on to the game
// component, while sounds, pictures and buttons are set up alike. The game component is created
// before the canvas because the button callbacks and the panel fields need it.
void buildTracingScene(pf::World& w, bool isNumberGame) {
  pf::Camera* cam = kit::mainCamera(w, {0.98f, 0.96f, 0.88f, 1});
  cam->orthographicSize = 5.5f;
  kit::eventSystem(w);
  spriteObject(w, "Background", nullptr, pf::sprites::load("tracing_background"), -100, {}, 1.6f);

  pf::Object* snapCam = w.create("SnapshotCamera");
  snapCam->transform().setPosition({0, 0, -10});
  auto* snap = snapCam->add<pf::Camera>();
  snap->orthographicSize = 5.5f;
  // Copied from the main camera, with the same size of 5.5 above, so a snapshot matches the view
  // on screen; change both cameras together.
  snap->backgroundColor = cam->backgroundColor;
  snapCam->setActive(false);

  pf::Object* bgLine = w.create("BgLine");
  auto guide = pf::sprites::load("tracing_guide_line");
  // Bottom, middle and top guide. The top one lies 0.66 em above the baseline, about 1352 of the
  // 2048 font units, close to the upper ends of most letter stems at 1365. The middle one is fixed
  // at 0 and does not follow the baseline.
  const float ys[] = {kTracingBaselineY, 0.f, kTracingBaselineY + 0.66f * kTracingUnitsPerEm};
  for (int i = 0; i < 3; ++i) spriteObject(w, "Line" + std::to_string(i), &bgLine->transform(), guide, -50, {0, ys[i], 0});

  pf::Object* gameObj = w.create("TracingGame");
  auto* game = gameObj->add<SceneManagerAlphabetAndNumberTracing>();
  // The callbacks copy this reference and test it before each call, so a press does nothing once
  // the reference is empty.
  pf::Ref<SceneManagerAlphabetAndNumberTracing> g = game;
  game->isNumberGame = isNumberGame;
  game->bgLine = bgLine;
  game->screensortcam = snap;
  game->sndPopit1 = kit::clip("popit1");
  game->sndPopit2 = kit::clip("popit2");
  game->alphabetPopitSnd = kit::clip("stickerFly");
  std::vector<std::string> names;
  for (char c = 'a'; c <= 'z'; ++c) names.push_back(std::string("letter_") + c);
  game->alphabetSndList = kit::clips(names);
  // The list is reused; without clearing it the number sounds would begin with the 26 letter
  // names.
  names.clear();
  // Names come from the same shape list as allNumbers below, so both follow one order.
  for (const TracingShape& s : TracingNumberShapes()) names.push_back(std::string("number_") + s.glyph);
  game->numberSndList = kit::clips(names);
  game->popitSprite = looks("tracing_popit_", kPenLooks);
  game->popitSpriteClicked = looks("tracing_popit_clicked_", kPenLooks);
  for (char c = 'A'; c <= 'Z'; ++c) game->alphabetTextureSprite.push_back(pf::sprites::load(std::string("tracing_letter_bubble_") + c));
  game->allGliters = looks("tracing_glitter_", kGlitters);
  game->allPatterns = looks("tracing_pattern_", kPatterns);
  // Index 0 is off and 1 is on, here and in the outline pair; both buttons are created with their
  // "on" picture.
  game->hintOffOn = {pf::sprites::load("tracing_hint_off"), pf::sprites::load("tracing_hint_on")};
  game->outlineOnOff = {pf::sprites::load("tracing_outline_off"), pf::sprites::load("tracing_outline_on")};

  // Only the scene's own kind of item is built.
  if (isNumberGame) {
    int i = 0;
    for (const TracingShape& s : TracingNumberShapes()) game->allNumbers.emplace_back(itemTemplate(w, s, true, i++));
  } else {
    int i = 0;
    // The index chooses a letter's fly option; for numbers itemTemplate ignores it.
    for (const TracingShape& s : TracingLetterShapes()) game->allAlphabetsCapital.emplace_back(itemTemplate(w, s, false, i++));
  }
  for (const char* mini : {"tracing_mini_confetti", "tracing_mini_balloon"}) {
    pf::Object* t = w.createTemplate(mini);
    t->add<pf::SpriteRenderer>()->sprite = pf::sprites::load(mini);
    // Above the hand's 2500, the highest order within an item.
    t->get<pf::SpriteRenderer>()->setSortingOrder(3000);
    game->miniGamePrefabs.emplace_back(t);
  }

  // The screen around the item.
  pf::Canvas* canvas = kit::canvas(w, "TracingCanvas", 0);
  pf::Object& ui = canvas->object();
  kit::button(ui, "BackButton", "button_back", {-570, 290}, {100, 100}, [g] { if (g) g->BackButton(); });
  game->hintButton = kit::button(ui, "HintButton", "tracing_hint_on", {-570, 160}, {100, 100}, [g] {
                       if (g) g->ActiveDeactiveHandTutorial();
                     })->object().get<pf::Image>();
  game->outlineButton = kit::button(ui, "OutlineButton", "tracing_outline_on", {-570, 40}, {100, 100}, [g] {
                          if (g) g->ActiveDeactiveOutline();
                        })->object().get<pf::Image>();
  kit::button(ui, "ClearButton", "tracing_button_clear", {-570, -80}, {100, 100}, [g] { if (g) g->OnClearButtonClick(); });
  kit::button(ui, "CameraButton", "tracing_button_camera", {-570, -200}, {100, 100}, [g] { if (g) g->Camera(); });
  game->prevButton = &kit::button(ui, "PrevButton", "button_back", {-290, -245}, {120, 120}, [g] {
                        if (g) g->PrevButton();
                      })->object();
  game->nextButton = &kit::button(ui, "NextButton", "button_next", {420, -245}, {120, 120}, [g] {
                        if (g) g->NextButton();
                      })->object();
  game->prevButton->setActive(false);
  game->nextButton->setActive(false);

  kit::button(ui, "OptionButton", "tracing_button_options", {570, 290}, {100, 100}, [g] { if (g) g->OptionButtonClick(); });
  pf::Object* options = kit::node(ui, "OptionPanel", {430, 290}, {120, 110});
  const char* tabs[] = {"tracing_tab_colours", "tracing_tab_glitters", "tracing_tab_patterns"};
  for (int i = 0; i < 3; ++i)
    kit::button(*options, "Tab" + std::to_string(i), tabs[i], {-110.f * static_cast<float>(i), 0}, {95, 95}, [g, i] {
      // The tab number is also the index into allTab, so the pages below must be created in the
      // order of the tabs: colours, glitters, patterns.
      if (g) g->OptionSelect(i);
    });
  options->setActive(false);
  game->optionPanel = options;

  auto page = [&](const std::string& name) {
    pf::Object* p = kit::node(ui, name, {530, 20}, {200, 420});
    game->allTab.emplace_back(p);
    return p;
  };
  pf::Object* colours = page("ColorPage");
  for (int i = 0; i < kPenLooks; ++i) {
    // Two columns, filled row by row: i = 5 is column 1, row 2, which gives x = 45 and y = -30.
    // The divisions and remainders are meant to be on integers.
    pf::Vec2 pos{-45.f + 90.f * static_cast<float>(i % 2), 150.f - 90.f * static_cast<float>(i / 2)};
    pf::Button* b = kit::button(*colours, "Color" + std::to_string(i), "tracing_popit_" + std::to_string(i), pos, {80, 80},
                                [g, i] { if (g) g->SelectColor(i); });
    // The shade lies on the button and must not catch the press meant for it.
    kit::image(b->object(), "Shade", "tracing_shade", {4, -4}, {30, 30})->raycastTarget = false;
    game->colorBtn.emplace_back(&b->object());
  }
  auto fillPage = [&](const std::string& name, const std::string& prefix, int n, bool glitter) {
    pf::Object* p = page(name);
    // A reference, so that the buttons are added to the game's own list and not to a copy.
    std::vector<pf::Ref<pf::Object>>& list = glitter ? game->gliterBtn : game->patternBtn;
    for (int i = 0; i < n; ++i) {
      pf::Vec2 pos{-45.f + 90.f * static_cast<float>(i % 2), 150.f - 90.f * static_cast<float>(i / 2)};
      pf::Button* b = kit::button(*p, name + std::to_string(i), prefix + std::to_string(i), pos, {80, 80}, [g, i, glitter] {
        if (!g) return;
        if (glitter) g->SelectGliter(i); else g->SelectPattern(i);
      });
      pf::Image* mark = kit::image(b->object(), "Chosen", "tracing_chosen_mark", {26, -26}, {36, 36});
      mark->raycastTarget = false;
      // The first glitter and the first pattern are marked as chosen from the start.
      mark->object().setActive(i == 0);
      list.emplace_back(&b->object());
    }
    // Both fill pages start hidden, which leaves the colour page, tab 0, as the one showing.
    p->setActive(false);
  };
  fillPage("GliterPage", "tracing_glitter_", kGlitters, true);
  fillPage("PatternPage", "tracing_pattern_", kPatterns, false);

  game->savePanel = kit::yesNoPanel(ui, "SavePanel", "tracing_button_camera", [g] { if (g) g->SaveYes(); },
                          [g] { if (g) g->CloseSavePanel(); });
  game->exitPanel = kit::yesNoPanel(ui, "ExitPanel", "button_home", [g] { if (g) g->BackYesButtonClick(); },
                          [g] { if (g) g->CloseBackButton(); });

  // The tracing buttons hold the top corners, so the home and menu buttons sit at the bottom,
  // above the banner's band and clear of Previous and Next.
  shell::addInGameNavigation(w, {-440, -245}, {570, -245});

  pf::Image* overlay = kit::fillImage(ui, "Overlay", "tracing_overlay");
  // Fully transparent and, below, inactive, so nothing shows until the overlay is switched on and
  // its alpha raised.
  overlay->color = {1, 1, 1, 0};
  overlay->object().add<DisableObjects>()->disableTime = 1.2f;
  overlay->object().setActive(false);
  game->overlay = &overlay->object();
}

void registerScenes(pf::World& world) {
  // The two entries share one builder and differ in the flag their lambda passes.
  world.addToBuild({kLetterScene, "tracing/scenes/AlphabetTracing.scene", [](pf::World& w) { buildTracingScene(w, false); }});
  world.addToBuild({kNumberScene, "tracing/scenes/NumberTracing.scene", [](pf::World& w) { buildTracingScene(w, true); }});
}

}  // namespace tracing
