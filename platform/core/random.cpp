/*
 * Produces xoshiro256** numbers from four words of state, expanded from one 64-bit seed by
 * splitmix. The same seed and the same order of calls repeat the same results, as each draw
 * advances the shared state.
 */
#include "random.h"

#include <cmath>

#include "engine.h"

namespace pf {

namespace {
uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::setSeed(uint64_t seed) {
  uint64_t x = seed;
  // Four successive splitmix outputs differ from one another, so the state can't be all zero,
  // which xoshiro would never leave.
  for (auto& s : s_) s = splitmix(x);
}

uint64_t Random::nextU64() {
  // xoshiro256**
  uint64_t result = rotl(s_[1] * 5, 7) * 9;
  uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

uint32_t Random::nextU32() { return static_cast<uint32_t>(nextU64() >> 32); }

int Random::range(int min, int max) {
  if (max <= min) return min;
  // Widened first, because max - min can overflow int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Rejection keeps every value equally likely.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  // With a span of 10, UINT64_MAX % 10 is 5, so limit is a multiple of 10 and the top six values
  // are drawn again.
  uint64_t v;
  do v = nextU64();
  while (v >= limit);
  return static_cast<int>(min + static_cast<int64_t>(v % span));
}

float Random::range(float min, float max) {
  // 24 random bits over [0, 2^24 - 1] give a uniform float in [0, 1] with both ends reachable.
  double u = static_cast<double>(nextU64() >> 40) / static_cast<double>((1u << 24) - 1);
  return static_cast<float>(min + (static_cast<double>(max) - min) * u);
}

Vec2 Random::insideUnitCircle() {
  // Points in the square's corners are redrawn, so the number of draws used varies.
  for (;;) {
    float x = range(-1.f, 1.f), y = range(-1.f, 1.f);
    if (x * x + y * y <= 1.f) return {x, y};
  }
}

namespace rnd {
int range(int min, int max) { return Engine::current().random().range(min, max); }
float range(float min, float max) { return Engine::current().random().range(min, max); }
float value() { return Engine::current().random().value(); }
}  // namespace rnd

}  // namespace pf
