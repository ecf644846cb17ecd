// Five minutes of random fingers on each animal scene, with now and then a proper visit or a
// dressed-up animal: no crash, no error line, the scene and its controller stay.
#include <gtest/gtest.h>

#include "animal_harness.h"

using namespace animaltest;

namespace {

class AnimalMonkey : public testing::TestWithParam<const std::string*> {};

TEST_P(AnimalMonkey, FiveMinutesOfRandomInput) {
  const bool isCare = *GetParam() == Constant::ANIMALCARE;
  auto h = start(*GetParam(), 7, 1.0 / 30.0);
  pf::test::PointerDriver finger(h->engine());
  kit::test::Monkey m;
  m.eachRound = [&](double played) {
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
  if (isCare) {
    // One patient at a time; foam that is washed off goes.
    EXPECT_EQ(h->world().findObjectsOfType<AnimalCareAnimal>().size(), 1u);
    EXPECT_LE(h->world().findObjectsOfType<AnimalCareMouthBrushMove>().size(), 1u);
  } else {
    EXPECT_EQ(h->world().findObjectsOfType<AnimalDecorateAnimal>().size(), decorate().animalList.size());
  }
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

INSTANTIATE_TEST_SUITE_P(Scenes, AnimalMonkey, testing::Values(&Constant::ANIMALCARE, &animal::kAnimalDecorate),
                         [](const testing::TestParamInfo<const std::string*>& i) { return *i.param; });

}  // namespace
