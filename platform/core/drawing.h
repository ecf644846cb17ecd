#pragma once
// What other modules need to know of drawable components without depending on the renderer:
// the fixed list of sorting layers, sort keys, and the tint and sprite faces that tweens and
// animators drive.
#include <memory>
#include <string>
#include <vector>

#include "math.h"

namespace pf {

class Sprite;

// Sorting layers in their one fixed drawing order (first drawn first).
class SortingLayers {
 public:
  static const std::vector<std::string>& names();
  // Position in the list; 0 ("Default") for an unknown name.
  static int indexOf(const std::string& name);
  static bool known(const std::string& name);
};

struct SortKey {
  int layerIndex = 0;  // SortingLayers::indexOf
  int order = 0;       // order in layer
  auto operator<=>(const SortKey&) const = default;
};

// Anything drawn with a sorting layer and order (sprites, lines, text meshes, canvases).
class Sorted {
 public:
  virtual ~Sorted() = default;
  virtual SortKey sortKey() const = 0;
};

// Anything with a colour that tweens and animators can drive.
class Tintable {
 public:
  virtual ~Tintable() = default;
  virtual Color tint() const = 0;
  virtual void setTint(const Color& c) = 0;
};

// Anything showing one sprite that animators can swap.
class SpriteDisplay {
 public:
  virtual ~SpriteDisplay() = default;
  virtual std::shared_ptr<Sprite> displayedSprite() const = 0;
  virtual void setDisplayedSprite(std::shared_ptr<Sprite> s) = 0;
};

}  // namespace pf
