#pragma once
// The eight category menus: one button per game; a button's index picks the game's scene.
#include <string>
#include <vector>

#include "platform/core/object.h"

class CategoryMenu : public pf::Component {
 public:
  bool wantsFrameCalls() const override { return false; }
  // Scene names of the menu's games, by button index.
  virtual const std::vector<const std::string*>& games() const = 0;
  void PlayBtnClick(int index);

 protected:
  // Runs after the gate is set and before the road starts.
  virtual void beforeLoad() {}
};

class AlphabetMenu : public pf::Behaviour<AlphabetMenu, CategoryMenu> {
 public:
  const std::vector<const std::string*>& games() const override;
};
class NumberMenu : public pf::Behaviour<NumberMenu, CategoryMenu> {
 public:
  const std::vector<const std::string*>& games() const override;
};
class ShapeMenu : public pf::Behaviour<ShapeMenu, CategoryMenu> {
 public:
  const std::vector<const std::string*>& games() const override;
};
class ColorMenu : public pf::Behaviour<ColorMenu, CategoryMenu> {
 public:
  const std::vector<const std::string*>& games() const override;
};
class AnimalMenu : public pf::Behaviour<AnimalMenu, CategoryMenu> {
 public:
  const std::vector<const std::string*>& games() const override;
};
class VehicalsMenu : public pf::Behaviour<VehicalsMenu, CategoryMenu> {
 public:
  const std::vector<const std::string*>& games() const override;
};
class MusicMenu : public pf::Behaviour<MusicMenu, CategoryMenu> {
 public:
  const std::vector<const std::string*>& games() const override;

 protected:
  void beforeLoad() override;
};
class FungameMenu : public pf::Behaviour<FungameMenu, CategoryMenu> {
 public:
  const std::vector<const std::string*>& games() const override;
};
