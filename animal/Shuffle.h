#pragma once
// The animal games' shuffles: each element i swaps with one drawn in [0, n), and the parallel
// lists (names, voices) take the same swaps; or a list ordered by a fresh random key per entry.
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

// Orders `list` by a fresh random key per entry.
template <class T>
void shuffleByKeys(std::vector<T>& list) {
  std::vector<std::pair<float, T>> keyed;
  keyed.reserve(list.size());
  for (auto& e : list) keyed.emplace_back(pf::rnd::value(), std::move(e));
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < list.size(); ++i) list[i] = std::move(keyed[i].second);
}

}  // namespace animal
