/*
 * Holds what the alphabet games have in common: which clip names a letter, whether sound may play,
 * the case switch of the keys and the drop of a silly object. It keeps no state; the case and the
 * layer counter belong to the caller, and the language and sound settings are read from their
 * managers on each call.
 */
#include "alphabet/AlphabetCommon.h"

#include "platform/audio/source.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "shell/GameManager.h"
#include "shell/SoundManager.h"
#include "shell/Utilities.h"

namespace alphabet {

// With no game manager the answer is US English, so Z then comes from the list.
bool isUsaEnglish() { return !GameManager::instance || GameManager::instance->gameData.isUsaEnglish; }

pf::AudioClipPtr letterClip(const std::vector<pf::AudioClipPtr>& names, const pf::AudioClipPtr& zuk, int index) {
  // Tested before the range check, so the UK Z works even with a list shorter than 26.
  if (index == 25 && !isUsaEnglish()) return zuk;
  if (index < 0 || index >= static_cast<int>(names.size())) return nullptr;
  return names[static_cast<size_t>(index)];
}

bool soundOn() { return SoundManager::instance && SoundManager::instance->_soundToggle; }

void playOn(pf::Object& o, const pf::AudioClipPtr& clip) {
  auto* src = o.get<pf::AudioSource>();
  if (!src) src = o.add<pf::AudioSource>();
  src->setClip(clip);
  if (soundOn()) src->play();
}

bool switchCaps(bool isCaps, const std::vector<pf::Ref<pf::Object>>& keys,
                const std::vector<std::shared_ptr<pf::Sprite>>& caps,
                const std::vector<std::shared_ptr<pf::Sprite>>& small, pf::Image* button,
                const std::shared_ptr<pf::Sprite>& capsImage, const std::shared_ptr<pf::Sprite>& smallImage) {
  isCaps = !isCaps;
  // The button pictures the mode the next press selects.
  if (button) button->sprite = isCaps ? smallImage : capsImage;
  const auto& list = isCaps ? caps : small;
  // Stops at the shorter list; a key without a child is skipped and the rest keep their pairing.
  for (size_t i = 0; i < keys.size() && i < list.size(); ++i) {
    if (!keys[i] || keys[i]->transform().childCount() == 0) continue;
    if (auto* img = keys[i]->transform().child(0)->object().get<pf::Image>()) img->sprite = list[i];
  }
  return isCaps;
}

pf::Object* spawnSilly(pf::World& w, const std::vector<pf::Ref<pf::Object>>& prefabs, int& layer, int gap) {
  if (prefabs.empty()) return nullptr;
  const auto& t = prefabs[static_cast<size_t>(pf::rnd::range(0, static_cast<int>(prefabs.size())))];
  if (!t) return nullptr;
  pf::Object* o = w.instantiate(*t, t->transform().position(), t->transform().rotation());
  for (pf::SpriteRenderer* r : PellowinNameSpace::PellowinExtension::ReturnSpriteRenderOfAllChildren(o->transform())) {
    // From layer 500, three renderers get 500, 501 and 502 added, and a gap of 100 leaves 603 for
    // the next object.
    r->setSortingOrder(r->sortingOrder() + layer);
    layer += 1;
  }
  layer += gap;
  return o;
}

}  // namespace alphabet
