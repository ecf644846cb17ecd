/*
 * Runs a dress-up game in which one animal at a time walks to the centre and wears the pictures
 * the player taps. StartGame shuffles and copies the animal templates, then one chain repeats:
 * bringCurrent walks an animal in, Arrived greets, GenarateButton shows the part buttons, and
 * changeAnimal walks it out and calls bringCurrent again. animalIndex picks the current animal,
 * and changing_ blocks Next and Previous from the start of a walk until the buttons have grown.
 * Each animal keeps its own part ids, which AllButton loads into the manager's counters on
 * arrival.
 */
#include "animal/AnimalDecorate.h"

#include <algorithm>
#include <utility>

#include "animal/Shuffle.h"
#include "platform/anim/animator.h"
#include "platform/anim/rect_tween.h"
#include "platform/anim/tween.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/render/renderer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "shell/FirebaseManager.h"
#include "shell/SoundManager.h"

namespace {

constexpr int kAnimalTrack = 5;
constexpr float kWalkSeconds = 0.7f;
// How far a tapped part button drops before it springs back (canvas units).
constexpr float kButtonDrop = 40;

void sfx(const pf::AudioClipPtr& clip) {
  if (SoundManager::instance && clip) SoundManager::instance->PlaySfxSound(clip, false, false, 0);
}

// buttonList holds the picture inside each button, so moving, scaling or hiding the whole button
// goes through the picture's parent. The result is null for an unset image or one without a
// parent.
pf::Object* buttonOf(const pf::Ref<pf::Image>& image) {
  if (!image) return nullptr;
  pf::Transform* p = image->transform().parent();
  return p ? &p->object() : nullptr;
}

std::shared_ptr<pf::Sprite> at(const SpriteList& list, int i) {
  return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : nullptr;
}

}  // namespace

// ---- the animal ----------------------------------------------------------------------------

void AnimalDecorateAnimal::onMouseDown() { startRoutine(Tap()); }

pf::Routine AnimalDecorateAnimal::Tap() {
  if (ifClickAnime) co_return;
  ifClickAnime = true;
  int i = pf::rnd::range(0, 3);
  // The same i picks the sound and the animation, so animalAnimeAudioList has to follow the order
  // of animeArray: sad, happy, bath.
  if (AnimalDecorateManager* m = AnimalDecorateManager::instance.get()) {
    if (static_cast<size_t>(i) < m->animalAnimeAudioList.size()) sfx(m->animalAnimeAudioList[static_cast<size_t>(i)]);
    if (animalAnimator && static_cast<size_t>(i) < m->animeArray.size())
      animalAnimator->play(m->animeArray[static_cast<size_t>(i)], 0, true);
  }
  co_await pf::WaitForSeconds(2);
  ifClickAnime = false;
}

// ---- the controller ------------------------------------------------------------------------

void AnimalDecorateManager::awake() {
  // The first manager to wake keeps the static instance; a later one destroys its own object, and
  // the check in start keeps it from beginning a second game.
  if (instance && instance.get() != this) {
    object().world().destroy(&object());
    return;
  }
  instance = this;
  animeArray = {"sad", "happy", "bath"};
  isFirstClick = true;
}

void AnimalDecorateManager::start() {
  if (instance.get() != this) return;
  startRoutine(StartGame());
}

pf::Routine AnimalDecorateManager::StartGame() {
  // Resting heights are read before any tap can lower a button. A missing button still adds 0,
  // which keeps homeY_ at the same indexes as buttonList.
  homeY_.clear();
  for (const auto& image : buttonList) {
    pf::Object* b = buttonOf(image);
    homeY_.push_back(b ? pf::ui::rect(*b).anchoredPosition().y : 0.f);
  }
  if (nextBtn) nextBtn->setActive(false);
  if (prevoiusBtn) prevoiusBtn->setActive(false);
  hideButtons();
  if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(kAnimalTrack);
  co_await pf::WaitForSecondsRealtime(2);
  ShuffleAnimal();
  GenarateAnimal();
  if (FirebaseManager::instance) FirebaseManager::instance->LogEventSceneName();
  co_await pf::WaitForSecondsRealtime(1);
  if (nextBtn) nextBtn->setActive(true);
}

// Both lists go in together because Arrived uses animalIndex for the animal and for its greeting.
// This has to run before GenarateAnimal, which copies the animals in list order.
void AnimalDecorateManager::ShuffleAnimal() { animal::shuffleTogether(animalList, animalAudioList); }

void AnimalDecorateManager::GenarateAnimal() {
  tempAnimalList.clear();
  for (const auto& t : animalList) {
    if (!t) continue;
    pf::Object* copy = object().world().instantiate(*t, t->transform().position(), t->transform().rotation());
    copy->name = t->name;
    tempAnimalList.push_back(copy);
  }
  if (tempAnimalList.empty()) return;
  // The copies still stand where their templates were, so this records the waiting point that
  // ForwardGame and Previous send animals back to. It must be read before bringCurrent starts the
  // walk.
  animalDefPos = tempAnimalList[static_cast<size_t>(animalIndex)]->transform().position();
  bringCurrent();
}

AnimalDecorateAnimal* AnimalDecorateManager::current() const {
  if (animalIndex < 0 || static_cast<size_t>(animalIndex) >= tempAnimalList.size()) return nullptr;
  const auto& o = tempAnimalList[static_cast<size_t>(animalIndex)];
  return o ? o->get<AnimalDecorateAnimal>() : nullptr;
}

void AnimalDecorateManager::bringCurrent() {
  changing_ = true;
  sfx(animalComeSound);
  AnimalDecorateAnimal* a = current();
  if (!a) return;
  // The callback runs when the walk ends, so it holds a pf::Ref and tests it in case the manager
  // has gone by then.
  pf::Ref<AnimalDecorateManager> self = this;
  pf::tween::move(a->transform(), {0, 0, 0}, kWalkSeconds).onComplete([self] {
    if (self) self->Arrived();
  });
}

void AnimalDecorateManager::Arrived() {
  startRoutine(GenarateButton());
  AnimalDecorateAnimal* a = current();
  if (a && a->animalAnimator) a->animalAnimator->play("bath", 0, true);
  if (static_cast<size_t>(animalIndex) < animalAudioList.size()) sfx(animalAudioList[static_cast<size_t>(animalIndex)]);
}

// Without this reload, the next tap would carry on from the previous animal's pictures. Both
// arrays below follow the order of buttonList, and the eye entry uses eyesBtnList because that
// button has pictures of its own.
void AnimalDecorateManager::AllButton() {
  AnimalDecorateAnimal* a = current();
  if (!a) return;
  eyeCount = a->eyeId;
  hatCount = a->hatId;
  legCount = a->legId;
  tailCount = a->tailId;
  earCount = a->earId;
  mouthCount = a->mouthId;
  const SpriteList* lists[] = {&earsList, &eyesBtnList, &hatsList, &legsList, &mouthList, &tailsList};
  const int ids[] = {a->earId, a->eyeId, a->hatId, a->legId, a->mouthId, a->tailId};
  for (size_t k = 0; k < buttonList.size() && k < 6; ++k)
    if (buttonList[k]) buttonList[k]->sprite = at(*lists[k], ids[k]);
}

pf::Routine AnimalDecorateManager::GenarateButton() {
  changing_ = true;
  AllButton();
  for (const auto& image : buttonList) {
    pf::Object* b = buttonOf(image);
    if (!b) continue;
    // Shrunk to zero before activation so the button does not flash at full size. The wait equals
    // the growing time, so six buttons appear one after another in about 1.2 s.
    b->transform().setLocalScale({0, 0, 0});
    b->setActive(true);
    pf::tween::scale(b->transform(), 1.f, 0.2f).setUnscaledTime();
    co_await pf::WaitForSecondsRealtime(0.2f);
  }
  if (nextBtn) nextBtn->setActive(true);
  if (prevoiusBtn) prevoiusBtn->setActive(true);
  changing_ = false;
  // A part tapped while the later buttons were still growing has already cleared isFirstClick
  // through DropHand, and then no hint appears.
  if (isFirstClick && hand && !tempHand && !buttonList.empty() && buttonList[0]) {
    pf::Object* first = buttonOf(buttonList[0]);
    pf::Object* copy = object().world().instantiate(*hand, first ? first->transform().parent() : nullptr);
    if (first) {
      // The copy shares the button's parent, so both positions use the same space: an ear button
      // at (-420, 150) puts the hand at (-370, 90).
      pf::Vec2 p = pf::ui::rect(*first).anchoredPosition();
      pf::ui::rect(*copy).setAnchoredPosition({p.x + 50, p.y - 60});
    }
    copy->setActive(true);
    pf::tween::scale(copy->transform(), 1.15f, 0.4f).setLoops(-1, pf::LoopType::Yoyo).setTarget(&copy->transform());
    tempHand = copy;
  }
}

void AnimalDecorateManager::DropHand() {
  if (!isFirstClick) return;
  if (tempHand) object().world().destroy(tempHand.get());
  tempHand = nullptr;
  isFirstClick = false;
}

void AnimalDecorateManager::ChangePartsAudioPlay() {
  sfx(buttonTapAudio);
  sfx(changePartsAudio);
}

pf::Routine AnimalDecorateManager::DownButtonTap() {
  sfx(buttonTapAudio);
  co_await pf::NextFrame{};
  sfx(changePartsAudio);
}

// count is the picture the next tap puts on, not the one being worn. id is a pointer to member
// that selects which of the animal's ids to update, so the six parts can share this code.
void AnimalDecorateManager::replacePart(int k, const SpriteList& list, const SpriteList& shown, int& count,
                                        int AnimalDecorateAnimal::*id,
                                        const std::vector<pf::Ref<pf::SpriteRenderer>>& parts) {
  DropHand();
  ChangePartsAudioPlay();
  if (static_cast<size_t>(k) < buttonList.size())
    if (pf::Object* b = buttonOf(buttonList[static_cast<size_t>(k)])) {
      // Each button springs back to where the layout put it, however fast it is tapped.
      pf::RectTransform& r = pf::ui::rect(*b);
      // Killing the old spring and starting from the recorded height stops quick taps from adding
      // up: with home at 150, a tap drops the button to 110 and it returns to 150, even if the
      // last spring had only reached 130.
      pf::tween::kill(r);
      float home = homeY_.size() > static_cast<size_t>(k) ? homeY_[static_cast<size_t>(k)] : r.anchoredPosition().y;
      r.setAnchoredPosition({r.anchoredPosition().x, home - kButtonDrop});
      pf::tween::anchorPosY(r, home, 0.5f);
    }
  AnimalDecorateAnimal* a = current();
  if (!a || shown.empty()) return;
  std::shared_ptr<pf::Sprite> s = at(list, count);
  for (const auto& r : parts)
    if (r) r->sprite = s;
  // Wraps at the length of shown, so list and shown need the same length and order. With six
  // pictures, a tap at count 5 puts on picture 5, stores 0 and shows picture 0 on the button.
  count = count + 1 >= static_cast<int>(shown.size()) ? 0 : count + 1;
  a->*id = count;
  if (static_cast<size_t>(k) < buttonList.size() && buttonList[static_cast<size_t>(k)])
    buttonList[static_cast<size_t>(k)]->sprite = at(shown, count);
}

// The first argument is the button's index in buttonList. With no current animal the renderer list
// is empty, and replacePart stops after the sounds and the button's spring.
void AnimalDecorateManager::ReplaceEar() {
  AnimalDecorateAnimal* a = current();
  replacePart(0, earsList, earsList, earCount, &AnimalDecorateAnimal::earId,
              a ? std::vector<pf::Ref<pf::SpriteRenderer>>{a->ear1Img, a->ear2Img} : std::vector<pf::Ref<pf::SpriteRenderer>>{});
}
void AnimalDecorateManager::ReplaceEye() {
  AnimalDecorateAnimal* a = current();
  replacePart(1, eyesList, eyesBtnList, eyeCount, &AnimalDecorateAnimal::eyeId,
              a ? std::vector<pf::Ref<pf::SpriteRenderer>>{a->eyeImg} : std::vector<pf::Ref<pf::SpriteRenderer>>{});
}
void AnimalDecorateManager::ReplaceHat() {
  AnimalDecorateAnimal* a = current();
  replacePart(2, hatsList, hatsList, hatCount, &AnimalDecorateAnimal::hatId,
              a ? std::vector<pf::Ref<pf::SpriteRenderer>>{a->hatImg} : std::vector<pf::Ref<pf::SpriteRenderer>>{});
}
void AnimalDecorateManager::ReplaceLeg() {
  AnimalDecorateAnimal* a = current();
  replacePart(3, legsList, legsList, legCount, &AnimalDecorateAnimal::legId,
              a ? std::vector<pf::Ref<pf::SpriteRenderer>>{a->leg1Img, a->leg2Img, a->leg3Img, a->leg4Img}
                : std::vector<pf::Ref<pf::SpriteRenderer>>{});
}
void AnimalDecorateManager::ReplaceMouth() {
  AnimalDecorateAnimal* a = current();
  replacePart(4, mouthList, mouthList, mouthCount, &AnimalDecorateAnimal::mouthId,
              a ? std::vector<pf::Ref<pf::SpriteRenderer>>{a->mouthImg} : std::vector<pf::Ref<pf::SpriteRenderer>>{});
}
void AnimalDecorateManager::Replacetail() {
  AnimalDecorateAnimal* a = current();
  replacePart(5, tailsList, tailsList, tailCount, &AnimalDecorateAnimal::tailId,
              a ? std::vector<pf::Ref<pf::SpriteRenderer>>{a->tailImg} : std::vector<pf::Ref<pf::SpriteRenderer>>{});
}

void AnimalDecorateManager::hideButtons() {
  for (const auto& image : buttonList)
    if (pf::Object* b = buttonOf(image)) b->setActive(false);
}

void AnimalDecorateManager::ForwardGame() {
  for (const auto& o : tempAnimalList)
    if (o) o->transform().setPosition(animalDefPos);
}

void AnimalDecorateManager::BackwardGame() {
  for (const auto& o : tempAnimalList)
    if (o) o->transform().setPosition({-20, 0, 0});
}

// Next and Previous start no change while one is under way: an animal walking or its buttons
// growing. The animal in the centre walks to `to`; then `step` picks the next one.
void AnimalDecorateManager::changeAnimal(pf::Vec3 to, bool sideways, int step) {
  if (changing_ || tempAnimalList.empty()) return;
  AnimalDecorateAnimal* a = current();
  if (!a) return;
  changing_ = true;
  DropHand();
  if (nextBtn) nextBtn->setActive(false);
  if (prevoiusBtn) prevoiusBtn->setActive(false);
  hideButtons();
  sfx(buttonTapAudio);
  pf::Ref<AnimalDecorateManager> self = this;
  auto walk = sideways ? pf::tween::moveX(a->transform(), to.x, kWalkSeconds) : pf::tween::move(a->transform(), to, kWalkSeconds);
  walk.onComplete([self, step] {
    if (!self) return;
    const int n = static_cast<int>(self->tempAnimalList.size());
    self->animalIndex += step;
    // Animals before animalIndex wait on the left at x = -20, those after it on the right at
    // animalDefPos. Wrapping needs them all on one side: with eight, 7 + 1 becomes 0 with everyone
    // on the right, and 0 - 1 becomes 7 with everyone on the left. This comes before bringCurrent,
    // which walks the animal in from where it stands.
    if (self->animalIndex >= n) {
      self->animalIndex = 0;
      self->ForwardGame();
    } else if (self->animalIndex < 0) {
      self->animalIndex = n - 1;
      self->BackwardGame();
    }
    self->bringCurrent();
  });
}

void AnimalDecorateManager::NextAnimalOnClick() { changeAnimal({-20, 0, 0}, true, 1); }

void AnimalDecorateManager::PreviousAnimalOnClick() { changeAnimal(animalDefPos, false, -1); }
