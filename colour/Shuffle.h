#pragma once
// The colour games' shuffle: every element gets a fresh random key and the list is sorted on it.
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/random.h"

namespace colour {

template <class T>
void shuffleByKey(std::vector<T>& list) {
  std::vector<std::pair<int, T>> keyed;
  keyed.reserve(list.size());
  for (auto& e : list) keyed.emplace_back(pf::rnd::range(0, 1 << 30), std::move(e));
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < list.size(); ++i) list[i] = std::move(keyed[i].second);
}

}  // namespace colour
