/*
 * Plays sounds through a fixed set of audio sources, with two switches that are mirrored in the
 * save record. awake picks the lasting instance and fills the sources; Initialize must follow once
 * GameManager exists, to take over the saved switches and start the music. Until then the toggles
 * work but are not saved. Pooled effects go to the first idle source of 1 to 6, while source 7
 * takes the overflow and the monster and bee sounds.
 */
#include "shell/SoundManager.h"

#include "platform/core/engine.h"
#include "shell/DataHelper.h"
#include "shell/GameManager.h"

void SoundManager::awake() {
  if (instance) {
    object().world().destroy(&object());
    return;
  }
  instance = this;
  object().world().dontDestroyOnLoad(&object());
  // Sources by their order on the object: buttons, background, then effects 1 to 7.
  auto all = object().getAll<pf::AudioSource>();
  // This order must match the order of the sources on the object, or clips would play through the
  // wrong one. With fewer than nine sources the remaining fields stay unset, so users test them
  // first.
  pf::Ref<pf::AudioSource>* slots[] = {&asForButtons, &asForBackground, &asForAnySFX1, &asForAnySFX2, &asForAnySFX3,
                                       &asForAnySFX4, &asForAnySFX5,    &asForAnySFX6, &asForAnySFX7};
  for (size_t i = 0; i < std::size(slots) && i < all.size(); ++i) *slots[i] = all[i];
}

// Entries can be null when the object has too few sources.
std::vector<pf::AudioSource*> SoundManager::firstSix() const {
  return {asForAnySFX1.get(), asForAnySFX2.get(), asForAnySFX3.get(),
          asForAnySFX4.get(), asForAnySFX5.get(), asForAnySFX6.get()};
}

void SoundManager::save() {
  if (gameData) DataHelper::Save(*gameData);
}

void SoundManager::Initialize() {
  // Points into GameManager's own record, so both see the same values.
  if (GameManager::instance) gameData = &GameManager::instance->gameData;
  if (!gameData) return;
  // The switches start on, so only a saved off has to be copied.
  if (!gameData->isSoundOn) _soundToggle = false;
  if (gameData->isMusicOn)
    PlayBackgroundMusic(4);
  else
    _musicToggle = false;
}

void SoundManager::ToggleSound() {
  _soundToggle = !_soundToggle;
  if (gameData) gameData->isSoundOn = _soundToggle;
  save();
}

void SoundManager::ToggleMusic() {
  // Flipped first because PlayBackgroundMusic refuses to play while the switch is off.
  _musicToggle = !_musicToggle;
  if (gameData) gameData->isMusicOn = _musicToggle;
  save();
  if (_musicToggle)
    PlayBackgroundMusic(4);
  else if (asForBackground)
    asForBackground->stop();
}

// When sources 1 to 6 are all busy this returns source 7 even if it is playing, so the new clip
// takes it over. The result is null if source 7 is unset.
pf::AudioSource* SoundManager::CheckFreeAudioSource() {
  for (pf::AudioSource* s : firstSix())
    if (s && !s->isPlaying()) return s;
  return asForAnySFX7.get();
}

bool SoundManager::IsAnyOnePlayingSameAudio(const pf::AudioClipPtr& clip) {
  for (pf::AudioSource* s : firstSix())
    if (s && s->isPlaying() && s->clip() == clip) return true;
  return false;
}

// A clip already playing on sources 1 to 6 is not started again unless canPlaySameAudio is true,
// which lets copies overlap.
void SoundManager::PlaySfxSound(const pf::AudioClipPtr& clip, bool isLoop, bool canPlaySameAudio, float delay) {
  if (!_soundToggle) return;
  pf::AudioSource* source = CheckFreeAudioSource();
  if (!canPlaySameAudio && IsAnyOnePlayingSameAudio(clip)) return;
  if (!source) return;
  source->setClip(clip);
  // Set on every play, since the source may still be looping from an earlier clip.
  source->setLoop(isLoop);
  source->playDelayed(delay);
}

// Stops the first match only; overlapping copies of a clip need one call each.
void SoundManager::StopSfx(const pf::AudioClipPtr& clip) {
  for (pf::AudioSource* s : firstSix())
    if (s && s->isPlaying() && s->clip() == clip) {
      s->setLoop(false);
      s->stop();
      return;
    }
}

void SoundManager::StopAllSfx() {
  for (pf::AudioSource* s : firstSix())
    if (s) s->stop();
  if (asForAnySFX7) asForAnySFX7->stop();
}

void SoundManager::PlaySFX(pf::AudioSource* audioSource) {
  if (_soundToggle && audioSource) audioSource->play();
}

void SoundManager::PlayButtonSound(ButtonSoundType type) {
  if (!_soundToggle || !asForButtons) return;
  asForButtons->setClip(type == ButtonSoundType::Normal ? buttonSound1 : buttonSound2);
  asForButtons->play();
}

void SoundManager::PlayBackgroundMusic(int cIndex) {
  if (!_musicToggle || !asForBackground) return;
  // An index outside bgClips is logged and leaves the current track playing.
  if (cIndex < 0 || cIndex >= static_cast<int>(bgClips.size())) {
    pf::log::warning("No background track " + std::to_string(cIndex));
    return;
  }
  asForBackground->setClip(bgClips[static_cast<size_t>(cIndex)]);
  asForBackground->setLoop(true);
  asForBackground->play();
}

void SoundManager::PlayBackgroundMusic(const pf::AudioClipPtr& clip) {
  if (!_musicToggle || !asForBackground) return;
  asForBackground->stop();
  asForBackground->setClip(clip);
  asForBackground->setLoop(true);
  asForBackground->play();
}

void SoundManager::StopBgMusic() {
  if (asForBackground) asForBackground->stop();
}

void SoundManager::PlayExpressionSound(bool isWright) {
  // The upper bound is exclusive, so true picks clip 0, 1 or 2 and false picks 3, 4 or 5. If the
  // list is too short for the index, nothing plays.
  int index = isWright ? pf::rnd::range(0, 3) : pf::rnd::range(3, 6);
  if (index < static_cast<int>(expressionSound.size()))
    PlaySfxSound(expressionSound[static_cast<size_t>(index)], false, false, 0);
}

void SoundManager::PlayMonsterSound() {
  // An empty list would leave no index to draw. Source 7 is used directly, so the new clip
  // replaces whatever it was playing.
  if (monsterSound.empty() || !asForAnySFX7) return;
  asForAnySFX7->setClip(monsterSound[static_cast<size_t>(pf::rnd::range(0, static_cast<int>(monsterSound.size())))]);
  asForAnySFX7->play();
}

void SoundManager::PlayBeeSound() {
  if (!asForAnySFX7) return;
  asForAnySFX7->setClip(beeFly);
  asForAnySFX7->play();
}

// The pointers lead to this object's fields, so writing through one fills the field, and they are
// valid only while the object lives. A new clip field needs an entry here before it can be filled
// by name.
std::vector<std::pair<const char*, pf::AudioClipPtr*>> SoundManager::namedClips() {
  return {{"buttonSound1", &buttonSound1}, {"buttonSound2", &buttonSound2}, {"pleaseSound", &pleaseSound},
          {"breakSound", &breakSound},     {"catchthe", &catchthe},         {"carRunning", &carRunning},
          {"cat", &cat},                   {"dog", &dog},                   {"elephant", &elephant},
          {"fish", &fish},                 {"goat", &goat},                 {"iceball", &iceball},
          {"kite", &kite},                 {"lion", &lion},                 {"bird", &bird},
          {"owl", &owl},                   {"queen", &queen},               {"rabbit", &rabbit},
          {"tiger", &tiger},               {"xylo", &xylo},                 {"zebra", &zebra},
          {"yacht", &yacht},               {"boing", &boing},               {"hi", &hi},
          {"bubbleBlast", &bubbleBlast},   {"shake", &shake},               {"ballonFill", &ballonFill},
          {"honeybee", &honeybee},         {"colorFill", &colorFill},       {"eraser", &eraser},
          {"beeFly", &beeFly},             {"battery", &battery},           {"network", &network},
          {"music", &music},               {"cameraSound", &cameraSound},   {"eggCrack", &eggCrack},
          {"catterpillarEat", &catterpillarEat}, {"woodlogfall", &woodlogfall}, {"chewing", &chewing},
          {"ghost", &ghost},               {"swipe", &swipe}};
}
