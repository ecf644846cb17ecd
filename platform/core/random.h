#pragma once
// The one seedable random source for all app code.
#include <cstdint>
#include <vector>

#include "math.h"

namespace pf {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { setSeed(seed); }
  void setSeed(uint64_t seed);

  // Uniform integer in [min, max); min when max <= min.
  int range(int min, int max);
  // Uniform float in [min, max], both ends included.
  float range(float min, float max);
  float value() { return range(0.f, 1.f); }
  Vec2 insideUnitCircle();
  uint32_t nextU32();
  uint64_t nextU64();

 private:
  uint64_t s_[4];
};

// Shortcuts to the running engine's source.
namespace rnd {
int range(int min, int max);
float range(float min, float max);
float value();
}  // namespace rnd

}  // namespace pf
