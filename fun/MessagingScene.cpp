// Scene data of messaging: the chat wall (a world-space canvas holding the bubbles, the holder low
// in view), the two bubble templates and the picture tray on the right, a column per kind.
#include <string>
#include <vector>

#include "fun/FunScenes.h"
#include "fun/MessagingGame.h"
#include "platform/core/world.h"
#include "platform/render/sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/widgets.h"
#include "shell/InGameNavigation.h"
#include "shell/SceneKit.h"

namespace fun {

namespace {

const std::vector<std::vector<std::string>> kKinds{
    {"grin", "joy", "love", "wink", "starry", "party", "tongue", "sleepy"},
    {"heart", "star", "rainbow", "unicorn", "teddy", "balloon", "cake", "sun"},
    {"car", "racer", "bus", "fire_engine", "police", "taxi", "tractor", "ambulance"},
    {"alien", "monster", "ufo", "robot", "ghost", "rocket", "planet", "octopus"}};

// The tray: four columns right of the chat, eight keys each, between the menu button and the
// bottom edge (canvas units, 720 high); its frame rims the keys by kRim.
constexpr float kTrayX = 450, kColumn = 80, kTopKey = 177, kRow = 68, kKey = 62, kRim = 10;
constexpr float kTrayTop = kTopKey + kKey / 2 + kRim, kTrayBottom = kTopKey - 7 * kRow - kKey / 2 - kRim;
static_assert(kTrayBottom > -360 + 10, "the tray's frame must stay on screen");
// The chat: bubbles start low in view and a third of the way in from the left.
constexpr pf::Vec3 kHolder{-2.2f, -3.6f, 0};
constexpr float kBubbleX = 1.6f;

pf::Object* bubbleTemplate(pf::World& w, const std::string& name, const std::string& frame, float x) {
  pf::Object* t = w.createTemplate(name);
  auto& rt = pf::ui::rect(*t);
  rt.setSizeDelta({256, 150});
  rt.setAnchoredPosition({x * 100, 0});
  pf::Image* boxImage = kit::image(*t, "Box", frame, {}, {256, 150});
  boxImage->raycastTarget = false;
  boxImage->object().transform().setLocalScale({0, 0, 1});
  pf::Object* character = kit::node(*t, "Character", {}, {100, 100});
  character->transform().setLocalScale({0, 0, 1});
  pf::Image* picture = kit::image(*character, "Message", "", {}, {100, 100});
  picture->raycastTarget = false;
  auto* m = t->add<MessagingGameMessage>();
  m->box = &boxImage->object();
  m->character = character;
  m->message = &picture->object();
  return t;
}

}  // namespace

void buildMessageing(pf::World& w) {
  kit::mainCamera(w, {0.9f, 0.95f, 1, 1});
  kit::eventSystem(w);
  kit::background(w, "fun_chat_wall");

  pf::Object* gameObj = w.create("Messageing");
  auto* game = gameObj->add<MessagingGameController>();

  pf::Canvas* chat = kit::worldCanvas(w, "Chat", {0, 0, 0}, {1000, 1000}, 0);
  pf::Object* holder = kit::node(chat->object(), "MessageHolder", {kHolder.x * 100, kHolder.y * 100}, {600, 150});
  game->messageholder = &holder->transform();
  game->messagebox1 = bubbleTemplate(w, "MessageBox1", "fun_chat_own", kBubbleX);
  game->messagebox2 = bubbleTemplate(w, "MessageBox2", "fun_chat_reply", -kBubbleX);

  std::vector<std::shared_ptr<pf::Sprite>>* pictures[] = {&game->smily, &game->sticker, &game->car, &game->alien};
  std::vector<pf::AudioClipPtr>* sounds[] = {&game->smilySound, &game->stickerSound, &game->carSound,
                                            &game->alienSound};
  void (MessagingGameController::*posts[])(int) = {
      &MessagingGameController::SmilyBtnClick, &MessagingGameController::StickerBtnClick,
      &MessagingGameController::CarBtnClick, &MessagingGameController::AlienBtnClick};

  pf::Canvas* tray = kit::canvas(w, "Tray", 5);
  kit::image(tray->object(), "TrayFrame", "fun_chat_tray", {kTrayX, (kTrayTop + kTrayBottom) / 2},
             {3 * kColumn + kKey + 2 * (kRim + 7), kTrayTop - kTrayBottom})
      ->raycastTarget = false;
  pf::Ref<MessagingGameController> ref = game;
  for (size_t k = 0; k < kKinds.size(); ++k) {
    for (size_t i = 0; i < kKinds[k].size(); ++i) {
      const std::string name = "fun_chat_" + kKinds[k][i];
      pictures[k]->push_back(pf::sprites::load(name));
      sounds[k]->push_back(kit::clip(name));
      pf::Vec2 at{kTrayX + (static_cast<float>(k) - 1.5f) * kColumn, kTopKey - kRow * static_cast<float>(i)};
      auto post = posts[k];
      int id = static_cast<int>(i);
      pf::Button* key = kit::button(tray->object(), "Key_" + kKinds[k][i], "fun_chat_key", at, {kKey, kKey},
                                    [ref, post, id] {
                                      if (ref) (ref.get()->*post)(id);
                                    });
      kit::image(key->object(), "Picture", name, {}, {kKey - 12, kKey - 12})->raycastTarget = false;
    }
  }

  shell::addInGameNavigation(w);
}

}  // namespace fun
