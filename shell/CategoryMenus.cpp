/*
 * Turns a button index in a category menu into a scene load. PlayBtnClick holds the shared steps,
 * while each menu supplies its own ordered table through games() and may act just before loading
 * through beforeLoad(). The disableClickOnScreen flag on GameManager is shared by the menus and
 * blocks further choices once one is accepted.
 */
#include "shell/CategoryMenus.h"

#include "shell/Constant.h"
#include "shell/GameManager.h"
#include "shell/SoundManager.h"

void CategoryMenu::PlayBtnClick(int index) {
  GameManager* gm = GameManager::instance;
  if (!gm || gm->disableClickOnScreen) return;
  const auto& table = games();
  // A bad index leaves before the flag is set, so it does not block later clicks.
  if (index < 0 || index >= static_cast<int>(table.size())) return;
  // Set ahead of beforeLoad and LoadScene, so a second tap cannot start another load.
  gm->disableClickOnScreen = true;
  beforeLoad();
  gm->LoadScene(*table[static_cast<size_t>(index)]);
}

const std::vector<const std::string*>& AlphabetMenu::games() const {
  // Order matters here and in the tables below, because a button passes its position: index 2
  // opens ABCMATCHANDSTACK. The table is built on the first call and holds pointers, so the names
  // are not copied.
  static const std::vector<const std::string*> t{&Constant::AFORAPPLE, &Constant::FINDABC, &Constant::ABCMATCHANDSTACK,
                                                 &Constant::BALLONPOPALPHABET};
  return t;
}
const std::vector<const std::string*>& NumberMenu::games() const {
  static const std::vector<const std::string*> t{&Constant::LEARNCOUNTING, &Constant::NUMBERCOUNTING,
                                                 &Constant::LEARNINGGAME, &Constant::MATCHANDSTACK123,
                                                 &Constant::BALLONPOPNUMBER};
  return t;
}
const std::vector<const std::string*>& ShapeMenu::games() const {
  static const std::vector<const std::string*> t{&Constant::LEARNSHAPE, &Constant::CLOUDEFISHSHAPE,
                                                 &Constant::MONSTERSHAPE, &Constant::POPSHAPE};
  return t;
}
const std::vector<const std::string*>& ColorMenu::games() const {
  static const std::vector<const std::string*> t{&Constant::COLORINGACTIVITY, &Constant::POPCOLOR,
                                                 &Constant::COLORBEECATCHING, &Constant::LEARNCOLOR};
  return t;
}
const std::vector<const std::string*>& AnimalMenu::games() const {
  static const std::vector<const std::string*> t{&Constant::ANIMALSHADOMATCHING, &Constant::ANIMALCARE,
                                                 &Constant::CONNECTTHEDOT, &Constant::ANIMALPUZZEL};
  return t;
}
const std::vector<const std::string*>& VehicalsMenu::games() const {
  static const std::vector<const std::string*> t{&Constant::MATCHANDDRIVE, &Constant::SURPRISEEGG,
                                                 &Constant::SHADOWMATCH, &Constant::VEHICALSBALLONPOP};
  return t;
}
const std::vector<const std::string*>& MusicMenu::games() const {
  static const std::vector<const std::string*> t{&Constant::PIANO, &Constant::HOTAIRBALLON, &Constant::MUSICPARTY,
                                                 &Constant::MUSICROOM};
  return t;
}
void MusicMenu::beforeLoad() {
  // Runs before the scene load; a missing SoundManager skips the music change but not the game.
  if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(4);
}
const std::vector<const std::string*>& FungameMenu::games() const {
  // Eight entries make 0 to 7 valid: 7 opens WHACKMOLE, and 8 is rejected by PlayBtnClick.
  static const std::vector<const std::string*> t{
      &Constant::SCREENCLEANING, &Constant::HIPPOGAME, &Constant::FISHBUBBLEPOP, &Constant::HEDGEHOG,
      &Constant::HITTHEFLY,      &Constant::CAKEANDINSECTS, &Constant::MESSAGEING, &Constant::WHACKMOLE};
  return t;
}
