/*
 * Runs the tracing screen one item at a time: an entry of the chosen list is instantiated, and a
 * change of colour, fill or level turns that copy edge-on, destroys it and builds a fresh one.
 * Plain ink goes through selectColor and fills through replaceWithFill; both end in createItem,
 * which sets latterInstantiated and paintManager for the steps after it. SceneStart has to choose
 * the list before the first item is built. Level and snapshot buttons are held off by flags that
 * timers clear.
 */
#include "tracing/SceneManagerAlphabetAndNumberTracing.h"

#include <algorithm>

#include "platform/anim/tween.h"
#include "platform/core/engine.h"
#include "platform/core/world.h"
#include "shell/AdManager.h"
#include "shell/Constant.h"
#include "shell/FirebaseManager.h"
#include "shell/GameManager.h"
#include "shell/SoundManager.h"
#include "tracing/PaintManagerAlphabetAndNumber.h"

namespace {

void setActive(const pf::Ref<pf::Object>& o, bool on) {
  if (o) o->setActive(on);
}

// Stays silent when there is no sound manager or the clip is null, so callers can pass an unset
// clip.
void playSfx(const pf::AudioClipPtr& clip, bool canPlaySameAudio) {
  if (SoundManager::instance && clip) SoundManager::instance->PlaySfxSound(clip, false, canPlaySameAudio, 0);
}

}  // namespace

SceneManagerAlphabetAndNumberTracing::SceneManagerAlphabetAndNumberTracing()
    : myRandomColorList{{65, 196, 196, 255}, {97, 255, 142, 255}, {198, 233, 244, 255}, {247, 136, 52, 255},
                        {255, 162, 248, 255}, {168, 139, 255, 255}, {255, 72, 72, 255},  {247, 221, 69, 255}} {}

void SceneManagerAlphabetAndNumberTracing::awake() {
  // The first controller registers itself and a second one destroys itself. The identity checks in
  // start and onDestroy keep that second one from running the scene or clearing the pointer to the
  // first.
  if (instence && instence.get() != this) {
    object().world().destroy(this);
    return;
  }
  instence = this;
}

void SceneManagerAlphabetAndNumberTracing::onDestroy() {
  if (instence.get() == this) instence = nullptr;
}

void SceneManagerAlphabetAndNumberTracing::start() {
  if (instence.get() != this) return;
  startRoutine(SceneStart());
}

pf::Routine SceneManagerAlphabetAndNumberTracing::SceneStart() {
  if (FirebaseManager::instance) FirebaseManager::instance->LogEventSceneName();
  if (AdManager::instance) AdManager::instance->ShowBanner();
  // The list must be set before selectColor(0) below, because createItem instantiates from it and
  // leaves no item when it is empty.
  if (isNumberGame) {
    selectedCatacoryLettersList = allNumbers;
    if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(1);
  } else {
    if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(0);
    selectedCatacoryLettersList = allAlphabetsCapital;
  }
  imageType = colorImage;
  for (auto& b : colorBtn)
    if (b && b->transform().childCount() > 0)
      if (auto* t = b->transform().child(0)->object().get<pf::Image>()) t->color = pf::Color32(20, 20, 20, 127);
  selectColor(0);
  co_await pf::WaitForSeconds(1);
}

int SceneManagerAlphabetAndNumberTracing::colorCycleLength() const {
  size_t n = std::min({popitSprite.size(), popitSpriteClicked.size(), myRandomColorList.size()});
  // An empty list gives 1 rather than 0, so the counter simply stays at 0. With 6 sprites, 5
  // clicked sprites and 8 colours the cycle is 5, and each index is valid in all three lists.
  return n == 0 ? 1 : static_cast<int>(n);
}

pf::AudioClipPtr SceneManagerAlphabetAndNumberTracing::clipAt(const std::vector<pf::AudioClipPtr>& list, int i) {
  if (i < 0 || static_cast<size_t>(i) >= list.size()) return nullptr;
  return list[static_cast<size_t>(i)];
}

// Picks the bubble sprite pair for the current counter without advancing it; performSelectColor
// then uses the counter for the pen and steps it. In a cycle of 8, counter 7 gives sprite pair 7
// and pen colour 7, then wraps to 0.
void SceneManagerAlphabetAndNumberTracing::MyRendomIndexGen() {
  if (myColorCounter >= colorCycleLength()) myColorCounter = 0;
  auto at = [this](const std::vector<std::shared_ptr<pf::Sprite>>& l) {
    // The wrap above does not prove the entry exists: with an empty list the cycle length is still
    // 1, and index 0 has to yield null.
    return static_cast<size_t>(myColorCounter) < l.size() ? l[static_cast<size_t>(myColorCounter)] : nullptr;
  };
  popitSp = at(popitSprite);
  popitClickSp = at(popitSpriteClicked);
}

// The counter decides the colour, not id. With no item on screen the new one is built at once;
// otherwise it appears after the one-second turn.
void SceneManagerAlphabetAndNumberTracing::selectColor(int id) {
  MyRendomIndexGen();
  if (!latterInstantiated) {
    performSelectColor(id);
    return;
  }
  setActive(trace_hand, false);
  // The turn outlasts this call, so the callback holds a Ref and does nothing if the controller
  // has gone by then.
  pf::Ref<SceneManagerAlphabetAndNumberTracing> self = this;
  pf::tween::rotate(latterInstantiated->transform(), {0, 90, 0}, 1).onComplete([self, id] {
    if (!self) return;
    // The old copy goes first, since createItem overwrites latterInstantiated and would leave it
    // in the scene with nothing pointing to it.
    if (self->latterInstantiated) self->object().world().destroy(self->latterInstantiated.get());
    self->latterInstantiated = nullptr;
    self->performSelectColor(id);
  });
}

void SceneManagerAlphabetAndNumberTracing::createItem() {
  // An empty list must return before the clamp, whose upper bound would be -1, below the lower
  // bound of 0, which std::clamp does not allow.
  if (selectedCatacoryLettersList.empty()) return;
  levelNo = std::clamp(levelNo, 0, static_cast<int>(selectedCatacoryLettersList.size()) - 1);
  const pf::Ref<pf::Object>& tpl = selectedCatacoryLettersList[static_cast<size_t>(levelNo)];
  if (!tpl) return;
  pf::Object* copy = object().world().instantiate(*tpl, tpl->transform().localPosition(), tpl->transform().localRotation());
  // Both references name the same copy. paintManager is null if the copy lacks that component,
  // which is why its users test it.
  latterInstantiated = copy;
  coloringArea = copy;
  paintManager = copy->get<PaintManagerAlphabetAndNumber>();
}

void SceneManagerAlphabetAndNumberTracing::performSelectColor(int /*id*/) {
  createItem();
  int n = colorCycleLength();
  if (myColorCounter >= n) myColorCounter = 0;
  if (static_cast<size_t>(myColorCounter) < myRandomColorList.size())
    Constant::PENCOLOR = myRandomColorList[static_cast<size_t>(myColorCounter)];
  // Stepping happens after the pen colour is taken, so the value left here is the one the next
  // MyRendomIndexGen and pen choice will share.
  myColorCounter += 1;
  if (myColorCounter >= n) myColorCounter = 0;
  if (paintManager) paintManager->imageType = colorImage;
  imageType = colorImage;
}

void SceneManagerAlphabetAndNumberTracing::SelectColor(int id) {
  // The button entry point also raises the overlay and blocks input; internal callers such as
  // NextButton use selectColor directly and do neither.
  setActive(overlay, true);
  if (GameManager::instance) GameManager::instance->disableClickOnScreen = true;
  selectColor(id);
}

// Shared path for glitter and patterns. It leaves the colour counter, bubble sprites and pen
// colour as they were, unlike selectColor.
void SceneManagerAlphabetAndNumberTracing::replaceWithFill(int id, bool isGliter) {
  if (GameManager::instance) GameManager::instance->disableClickOnScreen = true;
  setActive(overlay, true);
  setActive(trace_hand, false);
  pf::Ref<SceneManagerAlphabetAndNumberTracing> self = this;
  auto swap = [self, id, isGliter] {
    if (!self) return;
    if (self->latterInstantiated) self->object().world().destroy(self->latterInstantiated.get());
    self->latterInstantiated = nullptr;
    // The new item has to exist before CreateData, which takes the fill's size from that item's
    // sprite texture.
    self->createItem();
    // An id outside the list, or an empty entry, keeps the previous txtdata, so the fill is
    // rebuilt from the last picture used.
    auto& pics = isGliter ? self->allGliters : self->allPatterns;
    if (id >= 0 && static_cast<size_t>(id) < pics.size() && pics[static_cast<size_t>(id)])
      self->txtdata = pics[static_cast<size_t>(id)]->texture();
    self->CreateData(isGliter);
    if (self->paintManager) self->paintManager->imageType = stickerImage;
    self->imageType = stickerImage;
    auto& buttons = isGliter ? self->gliterBtn : self->patternBtn;
    // Child 0 of a button serves as its selection mark: it is shown on the button whose index
    // equals id and hidden on the others.
    for (size_t i = 0; i < buttons.size(); ++i)
      if (buttons[i] && buttons[i]->transform().childCount() > 0)
        buttons[i]->transform().child(0)->object().setActive(static_cast<int>(i) == id);
  };
  if (latterInstantiated)
    pf::tween::rotate(latterInstantiated->transform(), {0, 90, 0}, 1).onComplete(swap);
  else
    swap();
}

void SceneManagerAlphabetAndNumberTracing::SelectGliter(int id) { replaceWithFill(id, true); }
void SceneManagerAlphabetAndNumberTracing::SelectPattern(int id) { replaceWithFill(id, false); }

// Builds colorsData, one colour per texel of the item's texture, by repeating txtdata as t by t
// tiles. If the item, its texture or txtdata is missing, it returns and the old colorsData stays.
void SceneManagerAlphabetAndNumberTracing::CreateData(bool isGliter) {
  if (isGliter) pixCountGliterPattern = 100;
  const int t = pixCountGliterPattern;
  if (!latterInstantiated) return;
  auto* sr = latterInstantiated->get<pf::SpriteRenderer>();
  if (!sr || !sr->sprite || !sr->sprite->texture() || !txtdata || t <= 0) return;
  const int W = sr->sprite->texture()->width(), H = sr->sprite->texture()->height();
  std::shared_ptr<pf::Texture> tile = Resize(*txtdata, t, t);
  colorsDataOfDrawableTexture = tile->getPixels32();
  // Whole tiles only; the strip beyond them stays transparent.
  auto filled = pf::Texture::create(W, H);
  std::vector<pf::Color32>& px = filled->pixels();
  std::fill(px.begin(), px.end(), pf::Color32(0, 0, 0, 0));
  // With t = 200 and a 500 by 450 texture there are 2 columns and 2 rows of tiles, leaving 100
  // columns and 50 rows clear. Row y = 3 of tile i = 1, j = 1 starts at (200 + 3) * 500 + 200 =
  // 101700.
  for (int i = 0; i < H / t; ++i)
    for (int j = 0; j < W / t; ++j)
      for (int y = 0; y < t; ++y)
        std::copy_n(colorsDataOfDrawableTexture.begin() + static_cast<std::ptrdiff_t>(y) * t, t,
                    px.begin() + static_cast<std::ptrdiff_t>(i * t + y) * W + j * t);
  colorsData = px;  // the tiled texture is needed only for its texels; it goes here
}

std::shared_ptr<pf::Texture> SceneManagerAlphabetAndNumberTracing::Resize(pf::Texture& texture, int targetX, int targetY) {
  // Scaled through a temporary target that is released when this returns.
  return pf::graphics::scaled(texture, targetX, targetY);
}

void SceneManagerAlphabetAndNumberTracing::OptionButtonClick() {
  isOptionOpen = !isOptionOpen;
  setActive(optionPanel, isOptionOpen);
}

void SceneManagerAlphabetAndNumberTracing::OptionSelect(int id) {
  isOptionOpen = false;
  for (auto& t : allTab) setActive(t, false);
  if (id >= 0 && static_cast<size_t>(id) < allTab.size()) setActive(allTab[static_cast<size_t>(id)], true);
  setActive(optionPanel, false);
  // Opening a tab also applies its first choice, so the current item is replaced and any tracing
  // on it is lost.
  if (id == 0) selectColor(0);
  if (id == 1) SelectGliter(0);
  if (id == 2) SelectPattern(0);
}

void SceneManagerAlphabetAndNumberTracing::NextButton() {
  // The click sounds even while BtnDelay blocks the step. The manager is tested here as well as in
  // playSfx because its buttonSound1 is read before the call.
  if (SoundManager::instance) playSfx(SoundManager::instance->buttonSound1, false);
  if (BtnDelay) return;
  BtnDelay = true;
  int count = static_cast<int>(selectedCatacoryLettersList.size());
  // Next wraps from the last entry to 0, while PrevButton stops at 0. With 26 entries, 25 goes to
  // 0; an empty list also gives 0.
  levelNo = levelNo < count - 1 ? levelNo + 1 : 0;
  setActive(nextButton, false);
  setActive(prevButton, false);
  selectColor(0);
  // The 2.5 second hold outlasts the one-second turn, so a further step cannot start while the
  // item is still being swapped.
  invoke(&SceneManagerAlphabetAndNumberTracing::ButtonActive, 2.5f);
}

void SceneManagerAlphabetAndNumberTracing::PrevButton() {
  if (SoundManager::instance) playSfx(SoundManager::instance->buttonSound1, false);
  if (BtnDelay) return;
  BtnDelay = true;
  levelNo = levelNo > 0 ? levelNo - 1 : 0;
  setActive(nextButton, false);
  setActive(prevButton, false);
  selectColor(0);
  invoke(&SceneManagerAlphabetAndNumberTracing::ButtonActive, 2.5f);
}

void SceneManagerAlphabetAndNumberTracing::OnClearButtonClick() { selectColor(0); }

void SceneManagerAlphabetAndNumberTracing::ActiveDeactiveHandTutorial() {
  // Once the item is finished the hint can no longer be toggled.
  if (isALaterDrawComplete) return;
  isHandTutorialActivated = !isHandTutorialActivated;
  setActive(trace_hand, isHandTutorialActivated);
  if (hintButton && hintOffOn.size() >= 2) hintButton->sprite = hintOffOn[isHandTutorialActivated ? 1 : 0];
}

void SceneManagerAlphabetAndNumberTracing::ActiveDeactiveOutline() {
  // bgLine alone decides the direction and letterOutLine follows it, so the two end up in the same
  // state even if they differed before.
  bool a = bgLine && bgLine->activeSelf();
  setActive(bgLine, !a);
  setActive(letterOutLine, !a);
  if (outlineButton && outlineOnOff.size() >= 2) outlineButton->sprite = outlineOnOff[!a ? 1 : 0];
}

void SceneManagerAlphabetAndNumberTracing::Camera() {
  if (cameraBtnDelay) return;
  // Held while the save panel is open; CloseSavePanel clears it 1.5 seconds after closing, so
  // repeated taps do not reopen the panel at once.
  cameraBtnDelay = true;
  setActive(savePanel, true);
}

void SceneManagerAlphabetAndNumberTracing::SaveYes() {
  startRoutine(SaveData());
  invoke(&SceneManagerAlphabetAndNumberTracing::CamBoolActice, 1.5f);
}

// Renders the snapshot camera into a screen-sized target and copies that into snapshot. Each path
// ends in CloseSavePanel, so the panel closes even without a camera.
pf::Routine SceneManagerAlphabetAndNumberTracing::SaveData() {
  if (!screensortcam) {
    CloseSavePanel();
    co_return;
  }
  screensortcam->object().setActive(true);
  auto rt = pf::RenderTexture::create(pf::Screen::width(), pf::Screen::height());
  screensortcam->targetTexture = rt;
  co_await pf::WaitForSeconds(0.01f);
  // The camera may have been destroyed during the wait, so it is tested again before use.
  if (screensortcam) {
    screensortcam->render();
    pf::RenderTexture::setActive(rt);
    snapshot = ToTexture2D(*rt);
    pf::RenderTexture::setActive(nullptr);
    // The target goes with the last holder.
    screensortcam->targetTexture = nullptr;
    screensortcam->object().setActive(false);
  }
  CloseSavePanel();
}

std::shared_ptr<pf::Texture> SceneManagerAlphabetAndNumberTracing::ToTexture2D(const pf::RenderTexture& rt) {
  auto tex = pf::Texture::create(pf::Screen::width(), pf::Screen::height());
  tex->readPixels(rt, {0, 0, rt.width(), rt.height()}, 0, 0);
  tex->apply();
  return tex;
}

void SceneManagerAlphabetAndNumberTracing::CloseSavePanel() {
  setActive(savePanel, false);
  invoke(&SceneManagerAlphabetAndNumberTracing::CamBoolActice, 1.5f);
}

void SceneManagerAlphabetAndNumberTracing::BackButton() {
  if (GameManager::instance) GameManager::instance->disableClickOnScreen = true;
  setActive(exitPanel, true);
}

void SceneManagerAlphabetAndNumberTracing::CloseBackButton() {
  if (GameManager::instance) GameManager::instance->disableClickOnScreen = false;
  setActive(exitPanel, false);
}

void SceneManagerAlphabetAndNumberTracing::BackYesButtonClick() {
  if (GameManager::instance) GameManager::instance->LoadScene("SubMenu");
}

void SceneManagerAlphabetAndNumberTracing::AfterCompleteTask() {
  if (latterInstantiated) pf::tween::punchScale(latterInstantiated->transform(), {0.5f, 0.5f, 0.5f}, 1, 5, 0.5f);
  InstantiateMiniGame();
  isALaterDrawComplete = true;
}

void SceneManagerAlphabetAndNumberTracing::InstantiateMiniGame() {
  int r = pf::Engine::current().random().range(0, 2);
  // A draw of 0 picks prefab 1 and any other draw picks prefab 0; a missing prefab means no mini
  // game.
  size_t which = r == 0 ? 1 : 0;
  if (which < miniGamePrefabs.size() && miniGamePrefabs[which])
    object().world().instantiate(*miniGamePrefabs[which]);
}

// The default disableTime of 1.2 seconds is longer than the one-second turn of an item swap, so
// input returns after the new item is in place.
void DisableObjects::onEnable() { invoke(&DisableObjects::DisableObj, disableTime); }

void DisableObjects::DisableObj() {
  object().setActive(false);
  if (GameManager::instance) GameManager::instance->disableClickOnScreen = false;
}
