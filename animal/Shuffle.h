#pragma once
// The animal games' shuffle: each element i swaps with one drawn in [0, n), and the parallel
// lists (names, voices) take the same swaps.
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/random.h"

namespace animal {

template <class A, class... P>
void shuffleTogether(std::vector<A>& list, std::vector<P>&... parallel) {
  const int n = static_cast<int>(list.size());
  for (int i = 0; i < n; ++i) {
    int j = pf::rnd::range(0, n);
    std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    const auto far = static_cast<size_t>(std::max(i, j));
    ((far < parallel.size() ? std::swap(parallel[static_cast<size_t>(i)], parallel[static_cast<size_t>(j)]) : void()),
     ...);
  }
}

}  // namespace animal
