/*
 * Picks the current in-house advert, gets its picture from the cache or the web, and hands it to a
 * canvas. ReadTextFile is the way in: it either reuses the saved advert or runs GetText, which
 * stores the parsed entry through SaveGameData; both paths end in LoadAd. From there a LoadImage
 * helper fetches the texture, fills adImage and raises the ready flag on GameManager.
 * AdInHouseCanvas later turns adImage into a sprite.
 */
#include "shell/AdInHouse.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/io/application.h"
#include "platform/io/files.h"
#include "platform/io/web.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/ui/widgets.h"
#include "shell/DataHelper.h"
#include "shell/GameManager.h"
#include "shell/InHouseList.h"

namespace {
void setReady(bool ready) {
  if (GameManager::instance) GameManager::instance->isInHouseAdReady = ready;
}
}  // namespace

void AdInHouse::ReadTextFile() {
  if (!pf::app::internetReachable()) {
    pf::log::debug("No Connection Internet");
    setReady(false);
    return;
  }
  if (!GameManager::instance) return;
  // SaveGameData and LoadAd do nothing until this pointer is set, so it must come before either
  // path below.
  gameData = &GameManager::instance->gameData;
  // With an advert already saved, odd play counts skip the list download: at timesPlayed 3 the
  // saved advert is loaded, at 4 the list is read again.
  if (gameData->inHouseAdNumber >= 1 && gameData->timesPlayed % 2 == 1)
    LoadAd();
  else
    startRoutine(GetText());
}

pf::Routine AdInHouse::GetText() {
  // The two parts are simply joined, so any separator must already be in uRL or fileName.
  auto request = pf::web::get(uRL + fileName);
  co_await request;
  if (!request->succeeded()) {
    pf::log::debug(request->error());
    setReady(false);
    co_return;
  }
  const std::string& text = request->text();
  if (text.empty()) co_return;
  std::string why;
  auto line = parseInHouseList(text, imageExt, &why);
  if (!line) {
    pf::log::debug(text);
    pf::log::debug("Either Text file is not present or Data is not correct in the file " + why);
    co_return;
  }
  SaveGameData(line->number, line->appId, line->url.empty() ? marketId + line->appId : line->url);
  LoadAd();
}

void AdInHouse::SaveGameData(int appNo, const std::string& appId, const std::string& url) {
  // An unchanged number keeps the clicked mark, so an advert the player has opened stays hidden
  // until the list carries another number.
  if (!gameData || appNo == gameData->inHouseAdNumber) return;
  gameData->inHouseFileId = appId;
  gameData->isInHouseAdClicked = false;
  gameData->inHouseAdNumber = appNo;
  gameData->inHouseAdURL = url;
  DataHelper::Save(*gameData);
}

void AdInHouse::LoadAd() {
  if (!gameData || gameData->isInHouseAdClicked) return;
  LoadImage::LoadSpriteToObject(uRL + gameData->inHouseFileId + imageExt, this);
}

void LoadImage::awake() {
  if (!loadImageObject) loadImageObject = this;
}

void LoadImage::LoadSpriteToObject(const std::string& newURL, AdInHouse* adinHouse) {
  if (!loadImageObject) {
    pf::Object* o = pf::Engine::current().world().create("LoadImageManager");
    loadImageObject = o->add<LoadImage>();
  }
  loadImageObject->LoadSpriteImage(newURL, adinHouse);
}

void LoadImage::LoadSpriteImage(const std::string& newURL, AdInHouse* adinHouse) {
  if (newURL.empty()) return;
  if (adinHouse) object().transform().setParent(&adinHouse->transform());
  adinHouseObj = adinHouse;
  startRoutine(GetTexture(newURL));
}

// The address is taken by value because the routine outlives the caller's temporary string once it
// suspends.
pf::Routine LoadImage::GetTexture(std::string newURL) {
  // The text after the last slash becomes the cache file name, so "pics/a.png" is stored as
  // "a.png". Addresses ending in the same name share one cached file.
  size_t slash = newURL.find_last_of('/');
  std::string name = slash == std::string::npos ? newURL : newURL.substr(slash + 1);
  auto localPath = pf::io::childPath(pf::io::persistentDataPath(), name);
  if (!localPath) {
    setReady(false);
    co_return;
  }
  // Decided once, before the request, because it selects the source, whether a failure deletes the
  // file, and whether success writes it.
  const bool cached = pf::io::exists(*localPath);
  auto request = pf::web::getTexture(cached ? "file://" + *localPath : newURL);
  co_await request;
  if (!request->succeeded()) {
    // Error pages and pictures that do not decode are failures; a broken cached copy goes.
    pf::log::debug(request->error());
    if (cached) pf::io::removeFile(*localPath);
    setReady(false);
    co_return;
  }
  if (!cached) pf::io::writeFile(*localPath, request->bytes());
  auto texture = pf::Texture::create(request->image().width, request->image().height);
  texture->setFromTopDownRGBA(request->image().width, request->image().height, request->image().rgba.data());
  // The picture is put in place before the flag is raised, so code reacting to the flag does not
  // run ahead of it.
  if (adinHouseObj) adinHouseObj->adImage = texture;
  setReady(true);
  pf::Engine::current().world().destroy(&object());
}

void AdInHouseCanvas::onEnable() {
  AdInHouse* ads = GameManager::instance ? GameManager::instance->inhouseAds.get() : nullptr;
  // The picture is looked up only on enabling; one that arrives while the canvas is already
  // showing appears the next time it is enabled.
  if (!myImage || !ads || !ads->adImage) return;
  myImage->sprite = pf::Sprite::create(ads->adImage, pf::Rect{0, 0, static_cast<float>(ads->adImage->width()),
                                                              static_cast<float>(ads->adImage->height())},
                                       {0.5f, 0.5f});
}
