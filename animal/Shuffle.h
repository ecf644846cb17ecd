#pragma once
// The animal games' shuffle: each element i swaps with one drawn in [0, n), and the parallel
// lists (names, voices) take the same swaps. (A list ordered by fresh random keys: kit::shuffleByKeys.)
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/random.h"

namespace animal {

template <class A, class... B>
void shuffleTogether(std::vector<A>& list, std::vector<B>&... parallel) {
  const int n = static_cast<int>(list.size());
  for (int i = 0; i < n; ++i) {
    int j = pf::rnd::range(0, n);
    std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    const auto top = static_cast<size_t>(std::max(i, j));
    ((top < parallel.size() ? std::swap(parallel[static_cast<size_t>(i)], parallel[static_cast<size_t>(j)])
                            : void()),
     ...);
  }
}

}  // namespace animal
