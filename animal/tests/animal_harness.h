#pragma once
// Starts an animal scene as a child reaches it, meets a chosen patient and reads what the game
// holds and plays.
#include <memory>
#include <string>

#include "animal/AnimalCare.h"
#include "animal/AnimalDecorate.h"
#include "animal/AnimalScenes.h"
#include "animal/AnimalScript.h"
#include "platform/anim/tween.h"
#include "platform/input/testing/input_harness.h"
#include "platform/physics/physics2d.h"
#include "platform/render/renderer.h"
#include "shell/Constant.h"
#include "shell/GameManager.h"
#include "shell/SoundManager.h"
#include "shell/testing/GameTest.h"

namespace animaltest {

using Type = AnimalCareAnimal::Type;
namespace script = animal::script;

inline std::unique_ptr<pf::test::Harness> start(const std::string& scene, uint64_t seed = 1,
                                                  double frameDelta = 1.0 / 60.0) {
  return kit::test::startGame(scene, animal::registerScenes, {seed, frameDelta});
}

inline AnimalCareManger& care() { return *AnimalCareManger::instance; }
inline AnimalDecorateManager& decorate() { return *AnimalDecorateManager::instance; }
inline AnimalCareBathItemMove& toolOf(const pf::Ref<pf::Object>& o) { return *o->get<AnimalCareBathItemMove>(); }

using kit::test::at;
using kit::test::colliderOn;

// The care scene with `type` as the patient, the doctor gone.
inline AnimalCareAnimal& meet(pf::test::Harness& h, Type type) {
  if (!script::callPatient(h.engine(), type)) throw std::runtime_error("no such patient");
  AnimalCareAnimal* a = script::waitForPatient(h.engine());
  if (!a) throw std::runtime_error("the patient did not come");
  return *a;
}

// The bath has begun: the background slides (or has slid) to the bath.
inline bool bathStarted() {
  return pf::tween::isTweening(care().background->transform()) || at(*care().background).x <= -29.9f;
}

using kit::test::sfxPlays;

}  // namespace animaltest
