// Five minutes of random fingers on each animal scene, with now and then a proper visit or a
// dressed-up animal: no crash, no error line, the scene and its controller stay.
#include <gtest/gtest.h>

#include "animal/AnimalBubblePop.h"
#include "animal/AnimalPuzzel.h"
#include "animal/AnimalShadoMatching.h"
#include "animal/HouseScript.h"
#include "animal/PuzzelScript.h"
#include "animal_harness.h"
#include "platform/render/particles.h"
#include "shell/Characters.h"

using namespace animaltest;

namespace {

class AnimalMonkey : public testing::TestWithParam<const std::string*> {};

TEST_P(AnimalMonkey, FiveMinutesOfRandomInput) {
  const bool isCare = *GetParam() == Constant::ANIMALCARE;
  const bool isPop = *GetParam() == animal::kAnimalBubblePop;
  const bool isPuzzle = *GetParam() == Constant::ANIMALPUZZEL;
  const bool isStreet = *GetParam() == Constant::ANIMALSHADOMATCHING;
  auto h = start(*GetParam(), 7, 1.0 / 30.0);
  pf::test::PointerDriver finger(h->engine());
  kit::test::Monkey m;
  m.eachRound = [&](double played) {
    if (isPop) return static_cast<bool>(AnimalBubblePopManager::instance);
    if (isPuzzle || isStreet) {
      if (isPuzzle ? !AnimalPuzzelController::instence : !AnimalShadoMatchingController::instence) return false;
      // Now and then a proper round or a house opened.
      if (static_cast<int>(played) % 60 == 30) {
        if (isPuzzle)
          script::solvePuzzle(h->engine(), finger);
        else if (script::tapBar(h->engine(), finger, AnimalShadoMatchingController::instence->numberOfAnimalUnlock))
          script::openHouse(h->engine(), finger);
      }
      return true;
    }
    if (isCare ? !AnimalCareManger::instance : !AnimalDecorateManager::instance) return false;
    if (static_cast<int>(played) % 60 == 30) {
      if (isCare)
        script::treat(h->engine(), finger);
      else if (script::waitForButtons(h->engine()))
        script::tapPart(h->engine(), finger, static_cast<int>(played) % 6);
    }
    return true;
  };
  EXPECT_EQ(kit::test::monkey(*h, m), 300);
  if (isPuzzle) {
    // One animal at a time; the round goes on.
    EXPECT_LE(h->world().findObjectsOfType<kit::CharacterEvents>().size(), 1u);
    EXPECT_GE(AnimalPuzzelController::instence->animalCount, 2);
  } else if (isStreet) {
    EXPECT_GE(AnimalShadoMatchingController::instence->numberOfAnimalUnlock, 2) << "houses were opened";
  } else if (isPop) {
    // The pop effects and sparkles remove themselves.
    EXPECT_LT(h->world().findObjectsOfType<pf::ParticleSystem>().size(), 5u);
  } else if (isCare) {
    // One patient at a time; foam that is washed off goes.
    EXPECT_EQ(h->world().findObjectsOfType<AnimalCareAnimal>().size(), 1u);
    EXPECT_LE(h->world().findObjectsOfType<AnimalCareMouthBrushMove>().size(), 1u);
  } else {
    EXPECT_EQ(h->world().findObjectsOfType<AnimalDecorateAnimal>().size(), decorate().animalList.size());
  }
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

INSTANTIATE_TEST_SUITE_P(Scenes, AnimalMonkey, testing::Values(&Constant::ANIMALCARE, &animal::kAnimalDecorate,
                                                         &animal::kAnimalBubblePop, &Constant::ANIMALPUZZEL,
                                                         &Constant::ANIMALSHADOMATCHING),
                         [](const testing::TestParamInfo<const std::string*>& i) { return *i.param; });

}  // namespace
