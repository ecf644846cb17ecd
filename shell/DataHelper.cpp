/*
 * Keeps the save record on disk as a class object with named members. Save encodes the whole
 * record and writes it; Load reads the bytes, passes them to Decode and falls back to a fresh
 * record. Both directions go through forEachField, the one place that ties stored names to fields.
 * The two also share a set of paths: a file that Load can neither read nor move is noted there,
 * and Save then refuses that path, so Load has to run before the first Save.
 */
#include "shell/DataHelper.h"

#include <set>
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

// A record that could not be read or written is lost when the app ends: never a quiet line.
void logError(const std::string& text) {
  if (pf::Engine::exists()) pf::log::error(text);
}

// Unreadable records that could not be moved aside: never saved over.
std::set<std::string>& heldInPlace() {
  static std::set<std::string> paths;
  return paths;
}

// The record's members in file order, with their names.
template <class Data, class F>
void forEachField(Data& d, F&& f) {
  // These names are the file format. Renaming one makes Decode skip the value in existing files,
  // and the field falls back to its default.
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
  // Looked up on every call, so a folder set later takes effect at once. With neither a folder nor
  // an engine the path is empty, which Load and Save both check for.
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
      // A value of another type leaves the field's default in place, so one odd member does not
      // cost the rest of the record.
      if (const Field* v = std::get_if<Field>(&*m.value)) field = *v;
    });
  }
  return data;
}

GameData DataHelper::Load() {
  const std::string path = FilePath();
  if (path.empty() || !pf::fs::entryExists(path)) return GameData{};
  std::string why;
  std::optional<std::string> bytes = pf::fs::readFile(path, {kMaxFileBytes, false}, &why);
  std::optional<GameData> data = bytes ? Decode(*bytes) : std::nullopt;
  if (data) {
    // The file reads well again, so saving over it is allowed once more.
    heldInPlace().erase(path);
    return *data;
  }
  // Reading worked but decoding did not, so readFile left no reason to report.
  if (bytes) why = "not a save record";
  // Kept for a grown-up (or support) to recover; the fresh record is saved under the usual name.
  if (auto aside = pf::fs::moveAside(path, kAsideSuffix)) {
    logError(std::string("Could not read ") + kFileName + " (" + why + "); kept it as " + *aside +
             " and started with a fresh record");
  } else {
    heldInPlace().insert(path);
    logError(std::string("Could not read ") + kFileName + " (" + why + ") nor move it aside; started with a fresh " +
             "record that is not saved over it");
  }
  return GameData{};
}

bool DataHelper::Save(const GameData& data) {
  const std::string path = FilePath();
  if (path.empty()) {
    logError(std::string("Could not save ") + kFileName + ": no data folder set");
    return false;
  }
  // Checked before anything is written: the atomic write would replace the very file that is being
  // kept.
  if (heldInPlace().count(path)) {
    logError(std::string("Not saving ") + kFileName + ": the unreadable one there is kept");
    return false;
  }
  std::string why;
  if (!pf::fs::writeFileAtomic(path, Encode(data), &why)) {
    logError(std::string("Could not save ") + kFileName + " to " + path + ": " + why);
    return false;
  }
  return true;
}
