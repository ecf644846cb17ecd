#include "shell/DataHelper.h"

#include <type_traits>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "shell/nrbf/Nrbf.h"

namespace {

constexpr const char* kClassName = "GameData";
constexpr const char* kLibraryName = "Playroom";

std::string& folder() {
  static std::string path;
  return path;
}

void logLine(const std::string& text) {
  if (pf::Engine::exists()) pf::log::debug(text);
}

// A record that could not be written is lost when the app ends: never a quiet line.
void logError(const std::string& text) {
  if (pf::Engine::exists()) pf::log::error(text);
}

// The record's members in file order, with their names.
template <class Data, class F>
void forEachField(Data& d, F&& f) {
  f("timesPlayed", d.timesPlayed);
  f("welcomePop", d.welcomePop);
  f("isChildLockOff", d.isChildLockOff);
  f("isMusicOn", d.isMusicOn);
  f("isSoundOn", d.isSoundOn);
  f("isMute", d.isMute);
  f("isRateUsNever", d.isRateUsNever);
  f("isLongPress", d.isLongPress);
  f("isUsaEnglish", d.isUsaEnglish);
  f("hasAsseteBundelDownloded", d.hasAsseteBundelDownloded);
  f("inHouseAdNumber", d.inHouseAdNumber);
  f("inHouseFileId", d.inHouseFileId);
  f("inHouseAdURL", d.inHouseAdURL);
  f("isInHouseAdClicked", d.isInHouseAdClicked);
  f("numberOfTimeInhouseAdsShow", d.numberOfTimeInhouseAdsShow);
}

}  // namespace

void DataHelper::SetFolder(std::string path) { folder() = std::move(path); }

std::string DataHelper::FilePath() {
  std::string dir = folder();
  if (dir.empty() && pf::Engine::exists()) dir = pf::Engine::current().persistentDataPath();
  return dir.empty() ? std::string() : dir + "/" + kFileName;
}

std::string DataHelper::Encode(const GameData& data) {
  nrbf::ClassObject object{kClassName, {}};
  forEachField(data, [&](const char* name, const auto& field) {
    object.members.push_back({name, nrbf::Value(field)});
  });
  return nrbf::write(object, kLibraryName);
}

std::optional<GameData> DataHelper::Decode(std::string_view bytes) {
  std::optional<nrbf::ClassObject> object = nrbf::read(bytes);
  if (!object || object->className != kClassName) return std::nullopt;
  GameData data;
  // Members are matched by name; unknown ones, and known ones of another type, are skipped.
  for (const nrbf::Member& m : object->members) {
    if (!m.value) continue;
    forEachField(data, [&](const char* name, auto& field) {
      using Field = std::remove_reference_t<decltype(field)>;
      if (m.name != name) return;
      if (const Field* v = std::get_if<Field>(&*m.value)) field = *v;
    });
  }
  return data;
}

GameData DataHelper::Load() {
  const std::string path = FilePath();
  if (path.empty() || !pf::fs::exists(path)) return GameData{};
  std::optional<std::string> bytes = pf::fs::readFile(path);
  std::optional<GameData> data = bytes ? Decode(*bytes) : std::nullopt;
  if (!data) {
    logLine(std::string("Could not read ") + kFileName + "; starting with a fresh record");
    return GameData{};
  }
  return *data;
}

bool DataHelper::Save(const GameData& data) {
  const std::string path = FilePath();
  if (path.empty()) {
    logError(std::string("Could not save ") + kFileName + ": no data folder set");
    return false;
  }
  if (!pf::fs::writeFileAtomic(path, Encode(data))) {
    logError(std::string("Could not save ") + kFileName + " to " + path);
    return false;
  }
  return true;
}
