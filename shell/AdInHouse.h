#pragma once
// The in-house advert of the maker's other apps: the list file and its picture.
#include <memory>

#include "platform/core/object.h"

namespace pf {
class Texture;
}

class AdInHouse : public pf::Behaviour<AdInHouse> {
 public:
  // The advert picture once it has arrived.
  std::shared_ptr<pf::Texture> adImage;

  bool wantsFrameCalls() const override { return false; }
  void ReadTextFile();
};
