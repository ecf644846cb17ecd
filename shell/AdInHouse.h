#pragma once
// The in-house advert of the maker's other apps: the list file naming the current advert, its
// picture fetched once and cached in the persistent folder, and the canvas that shows it.
#include <memory>
#include <string>

#include "platform/core/object.h"

namespace pf {
class Image;
class Texture;
}  // namespace pf
struct GameData;

class AdInHouse : public pf::Behaviour<AdInHouse> {
 public:
  std::string uRL;
  std::string fileName = "android_marindel.txt";
  std::string imageExt = ".png";
  std::string marketId = "market://details?id=";
  GameData* gameData = nullptr;
  // The advert picture once it has arrived and decoded.
  std::shared_ptr<pf::Texture> adImage;

  AdInHouse() = default;
  AdInHouse(const AdInHouse& o)
      : Behaviour(o), uRL(o.uRL), fileName(o.fileName), imageExt(o.imageExt), marketId(o.marketId) {}
  bool wantsFrameCalls() const override { return false; }
  void ReadTextFile();
  pf::Routine GetText();
  void SaveGameData(int appNo, const std::string& appId, const std::string& url);
  void LoadAd();
};

class LoadImage : public pf::Behaviour<LoadImage> {
 public:
  static inline pf::Ref<LoadImage> loadImageObject;
  pf::Ref<AdInHouse> adinHouseObj;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  static void LoadSpriteToObject(const std::string& newURL, AdInHouse* adinHouse);
  void LoadSpriteImage(const std::string& newURL, AdInHouse* adinHouse);
  pf::Routine GetTexture(std::string newURL);
};

class AdInHouseCanvas : public pf::Behaviour<AdInHouseCanvas> {
 public:
  pf::Ref<pf::Image> myImage;
  bool wantsFrameCalls() const override { return false; }
  void onEnable() override;
};
