// Scene data of learn counting: ten number keys along the bottom, ten counting cards (card k has
// k pictures of one kind in rows of five and a numeral beside them), the digits and the voices.
#include <string>

#include "number/LearnCounting.h"
#include "number/NumberSceneKit.h"
#include "number/NumberScenes.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "shell/InGameNavigation.h"
#include "shell/SceneKit.h"

namespace number {

namespace {

constexpr int kCards = 10;
// Card k shows k of these.
const char* const kKinds[kCards] = {"fruit_apple",      "fruit_banana",  "fruit_strawberry", "animal_chick",
                                    "fruit_orange",     "animal_fish",   "fruit_cherries",   "animal_ladybird",
                                    "fruit_pear",       "fruit_lemon"};
const pf::Vec3 kCardCentre{-1.6f, 1.0f, 0};
constexpr float kPictureStep = 1.6f;
const pf::Vec3 kNumeralPlace{5.0f, 1.0f, 0};

pf::Object* cardTemplate(pf::World& w, int count, const std::string& kind) {
  pf::Object* card = w.createTemplate("Card" + std::to_string(count));
  card->transform().setPosition(kCardCentre);
  kit::worldSprite(w, "Frame", desc("number_card", {}, 1, 0), &card->transform());
  auto* read = card->add<ReadNumber>();
  int rows = count > 5 ? 2 : 1;
  for (int i = 0; i < count; ++i) {
    int row = i / 5, inRow = std::min(5, count - row * 5);
    float x = (static_cast<float>(i % 5) - static_cast<float>(inRow - 1) / 2.f) * kPictureStep;
    float y = rows == 1 ? 0.f : (row == 0 ? 0.85f : -0.85f);
    kit::WorldSprite p = kit::worldSprite(
        w, "Item" + std::to_string(i + 1), desc(kind, {x, y, 0}, 0.52f, 2),
        &card->transform());
    p.object->setActive(false);
    read->items.emplace_back(p.object);
  }
  // The numeral stands beside the pictures; its child 0 is the units digit of 10 and on.
  kit::WorldSprite numeral = kit::worldSprite(
      w, "Number", desc("", kNumeralPlace - kCardCentre, 0, 3), &card->transform());
  kit::WorldSprite units =
      kit::worldSprite(w, "Units", desc("", {1.15f, 0, 0}, 1, 3), &numeral.object->transform());
  units.object->setActive(false);
  read->number = numeral.renderer;
  return card;
}

}  // namespace

void buildLearnCounting(pf::World& w) {
  kit::mainCamera(w, {0.98f, 0.93f, 0.8f, 1});
  kit::eventSystem(w);
  kit::background(w, "number_background_count")->setSortingLayerName("Background");

  pf::Object* gameObj = w.create("LearnCounting");
  auto* game = gameObj->add<LearnCountingController>();
  game->numberSpriteForScreen = digitSprites();
  game->numberAudio = kit::clipList("numberSound");
  for (int k = 1; k <= kCards; ++k) game->numberPrefabs.emplace_back(cardTemplate(w, k, kKinds[k - 1]));

  // The keys: a row along the bottom, above the banner advert's band.
  pf::Canvas* ui = kit::canvas(w, "Keys", 5);
  constexpr float kKey = 92, kStep = 108;
  for (int k = 0; k < kCards; ++k) {
    std::string n = std::to_string(k + 1);
    pf::Button* key = kit::button(ui->object(), "Key" + n, "number_key",
                                  {(static_cast<float>(k) - 4.5f) * kStep, -250}, {kKey, kKey},
                                  [k] {
                                    if (LearnCountingController::instance) LearnCountingController::instance->ClickOnKeys(k);
                                  });
    kit::image(key->object(), "Numeral", "numeral_" + n, {0, 2}, {70, 70})->raycastTarget = false;
  }
  kit::addButtonSounds(ui->object());

  shell::addInGameNavigation(w);
}

}  // namespace number
