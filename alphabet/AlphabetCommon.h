#pragma once
// Small pieces the alphabet games share: the letter-name rule for Z, the sound switch, the
// capital/small key switch and the silly-object drop.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/object.h"
#include "platform/render/sprite.h"
#include "platform/ui/widgets.h"

namespace alphabet {

// The name of letter `index` (0 = A): the UK clip for Z when US English is off.
pf::AudioClipPtr letterClip(const std::vector<pf::AudioClipPtr>& names, const pf::AudioClipPtr& zuk, int index);
bool isUsaEnglish();
// The sound service's sound switch (off when there is no sound service).
bool soundOn();
// Plays a clip on an audio source of the object, added the first time.
void playOn(pf::Object& o, const pf::AudioClipPtr& clip);

// Flips the keys' letter pictures and the switch's picture; returns the new capital mode.
bool switchCaps(bool isCaps, const std::vector<pf::Ref<pf::Object>>& keys,
                const std::vector<std::shared_ptr<pf::Sprite>>& caps,
                const std::vector<std::shared_ptr<pf::Sprite>>& small, pf::Image* button,
                const std::shared_ptr<pf::Sprite>& capsImage, const std::shared_ptr<pf::Sprite>& smallImage);

// Makes a random silly object at its template's place and lifts its renderers above every older
// one: each renderer, parents first, gets `layer` added to its order and `layer` grows by one;
// then `layer` grows by `gap`.
pf::Object* spawnSilly(pf::World& w, const std::vector<pf::Ref<pf::Object>>& prefabs, int& layer, int gap);

}  // namespace alphabet
