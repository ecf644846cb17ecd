/*
 * Records each share as a numbered JSON file and reports the outcome through a callback. The
 * attachments are checked first, then a free file name is found and the record written; a failure
 * at either point ends the share with NotShared. Each outcome goes through MainThread, so the
 * callback does not run inside share().
 */
#include "share.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "files.h"
#include "main_thread.h"

namespace pf::sdk {

const char* toString(ShareResult r) {
  switch (r) {
    case ShareResult::Unknown: return "Unknown";
    case ShareResult::Shared: return "Shared";
    case ShareResult::NotShared: return "NotShared";
  }
  return "Unknown";
}

ShareSheet& ShareSheet::get() { return Engine::current().ensure<ShareSheet>(); }

std::string ShareSheet::outboxFolder() const { return Engine::current().persistentDataPath() + "/share-outbox"; }

void ShareSheet::share(const ShareContent& c, std::function<void(ShareResult, const std::string&)> done) {
  // Moves the callback out, so it may be used only once per share; each path below calls it once
  // and then ends.
  auto answer = [&](ShareResult r, const std::string& app) {
    MainThread::get().post([done = std::move(done), r, app] {
      if (done) done(r, app);
    });
  };
  for (const auto& f : c.files)
    if (!io::exists(f) || io::isFolder(f)) {
      Engine::current().log().debug("Share refused: no file " + f);
      answer(ShareResult::NotShared, "");
      return;
    }
  nlohmann::json rec = {{"time", Engine::current().clock().unscaledTime()},
                        {"subject", c.subject},
                        {"text", c.text},
                        {"url", c.url},
                        {"files", c.files}};
  std::string folder = outboxFolder();
  io::createFolder(folder);
  std::string path;
  // Takes the first free number, so existing records are kept: with 0001 and 0002 present, the
  // next is share-0003.json. Four digits are a minimum, and numbers above 9999 simply grow longer.
  for (int i = 1;; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "share-%04d.json", i);
    path = folder + "/" + name;
    if (!io::exists(path)) break;
  }
  if (!io::writeFile(path, rec.dump(2) + "\n")) {
    Engine::current().log().debug("Share not written to " + path);
    answer(ShareResult::NotShared, "");
    return;
  }
  // Reached only after a successful write, so records() lists no failed share.
  records_.push_back(path);
  answer(ShareResult::Shared, kChosenApp);
}

}  // namespace pf::sdk
