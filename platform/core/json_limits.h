#pragma once
// Guards for JSON text from files and the network, checked before it is parsed.
#include <string_view>

namespace pf {

// Deepest nesting of objects and arrays that stored and downloaded JSON may have.
constexpr int kMaxJsonDepth = 64;

// True when no object or array in the text nests deeper than `maxDepth` (brackets inside
// strings do not count). Says nothing else about whether the text is valid JSON.
bool jsonNestingWithin(std::string_view text, int maxDepth = kMaxJsonDepth);

}  // namespace pf
