// Scene data of the music party: the stage behind a red curtain (two halves that fold to the
// screen's edges and a top piece), the pull cord with its hint, the cow band and the cat band
// (hidden until the cord is pulled), each of four players with a guitar, a drum, a saxophone and
// a microphone, and the mood and character buttons at the bottom corners, above the advert band.
#include <cctype>

#include "music/MusicParty.h"
#include "music/MusicSceneKit.h"
#include "music/MusicScenes.h"
#include "platform/physics/physics2d.h"
#include "shell/Characters.h"
#include "shell/InGameNavigation.h"
#include "shell/SceneKit.h"

namespace music {

namespace {
using parts::look;

constexpr float kHalfWidth = 8.9f;
constexpr const char* kInstruments[] = {"guitar", "drum", "saxophone", "mic"};
constexpr const char* kInstrumentPictures[] = {"party_guitar", "party_drum", "party_saxophone", "party_microphone"};

std::shared_ptr<pf::AnimatorController> playerStates(pf::Transform& body) {
  return kit::characterController({{"idel", kit::Move::IdleBob},
                                   {"tap", kit::Move::DriveBounce},
                                   {"sidel", kit::Move::IdleBob},
                                   {"stap", kit::Move::Talk}},
                                  kit::Rest::of(body, 3.6f), kit::kCharacterBody);
}

pf::Object* band(pf::World& w, const std::string& animal) {
  pf::Object* root = w.create(animal == "cow" ? "CowBand" : "CatBand");
  for (int i = 0; i < 4; ++i) {
    const std::string kind = kInstruments[i];
    pf::Object* member = w.create(std::string(1, static_cast<char>(std::toupper(kind[0]))) + kind.substr(1), &root->transform());
    member->transform().setPosition({-5.4f + 3.6f * static_cast<float>(i), -1.3f, 0});
    member->add<pf::BoxCollider2D>()->setSize({2.8f, 4});
    auto* tap = member->add<MusicPartyTap>();
    tap->musicTypes = static_cast<MusicPartyTap::Types>(i);
    tap->musicSound = kit::clip("party_" + animal + "_" + kind);
    tap->aniSound = kit::clip("party_song_" + animal + "_" + kind);
    pf::Object* player = w.create("Player", &member->transform());
    pf::Object* body = w.create(kit::kCharacterBody, &player->transform());
    kit::worldSprite(w, "Torso", look("party_" + animal + "_body", {0, -0.8f, 0}, 0.85f, 10), &body->transform());
    kit::worldSprite(w, "Face", look("party_" + animal + "_face", {0, 0.7f, 0}, 0.75f, 11), &body->transform());
    kit::worldSprite(w, "Instrument", look(kInstrumentPictures[i], {0.35f, -1.0f, 0}, 0.62f, 12), &body->transform());
    player->add<pf::Animator>(playerStates(body->transform()));
  }
  root->setActive(false);
  return root;
}

void curtain(pf::World& w, MusicPartyController& c) {
  for (float side : {-1.f, 1.f}) {
    pf::Object* half = w.create(side < 0 ? "CurtainLeft" : "CurtainRight");
    half->transform().setPosition({side * kHalfWidth, 0, 0});
    kit::worldSprite(w, "Cloth", look("party_curtain", {-side * kHalfWidth / 2, 0, 0}, 1, 50), &half->transform());
    (side < 0 ? c.part1 : c.part2) = half;
  }
  c.part3 = kit::worldSprite(w, "CurtainTop", look("party_valance", {0, 4.4f, 0}, 1, 55)).object;
}
}  // namespace

void buildMusicParty(pf::World& w) {
  kit::mainCamera(w, {0.2f, 0.1f, 0.3f, 1});
  kit::eventSystem(w);
  kit::background(w, "party_background");
  kit::worldSprite(w, "Stage", look("party_stage", {0, -3.6f, 0}, 1, -10));

  pf::Object* root = w.create("MusicParty");
  auto* c = root->add<MusicPartyController>();
  c->cow = band(w, "cow");
  c->cat = band(w, "cat");
  curtain(w, *c);
  c->puliSound = kit::clip("party_cord_pull");
  c->curtainSound = kit::clip("party_curtain_open");

  // The cord hangs in front of the curtain, clear of the menu button above it.
  pf::Canvas* stage = kit::worldCanvas(w, "CordCanvas", {0, 0, 0}, {1780, 1000}, 60);
  pf::Ref<MusicPartyController> ref = c;
  c->puliBtn = kit::button(stage->object(), "PullCord", "party_cord", {380, 280}, {70, 400}, [ref] {
    if (ref) ref->PuliBtnClick();
  });
  c->puliTap = parts::tapHand(w, "PullHint", {4.4f, 1.2f, 0});

  pf::Canvas* ui = kit::canvas(w, "PartyCanvas", 10);
  pf::Button* mood = kit::button(ui->object(), "MoodButton", "party_mood", {-540, -215}, {150, 150}, [ref] {
    if (ref) ref->MoodChangeBtnClick();
  });
  mood->object().setActive(false);
  c->moodChangeBtn = &mood->object();
  c->charBtn = kit::button(ui->object(), "CharacterButton", "party_char_cow", {540, -215}, {150, 150}, [ref] {
    if (ref) ref->CharacterChangeBtn();
  });
  c->charBtn->object().setActive(false);
  c->charBtnImage = {pf::sprites::load("party_char_cat"), pf::sprites::load("party_char_cow")};
  kit::addButtonSounds(ui->object());

  shell::addInGameNavigation(w);
}

}  // namespace music
