#pragma once
// Content bundles: one zip archive holding "manifest.json" (the scenes it unlocks and every file
// with its SHA-256) and the files themselves. Scene code is compiled into the app and declared
// with declareBundleScene; a loaded bundle adds the scenes it names to the world, so they load
// by name, and serves their files.
//
//   auto r = pf::bundles().load(address, 1);
//   co_await r;
//   if (!r->succeeded()) pf::log::error(r->error());
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "web.h"

namespace pf {

struct BundleFile {
  std::string path;  // entry path inside the archive, '/'-separated
  std::string bytes;
};

struct BundleManifest {
  std::vector<std::string> scenes;
  std::vector<std::pair<std::string, std::string>> files;  // path, sha256
};

// Writes an archive with a manifest for `scenes` and `files`. False (and a reason) on failure.
bool writeBundle(const std::string& outPath, const std::vector<std::string>& scenes,
                 const std::vector<BundleFile>& files, std::string* error = nullptr);

// What an archive may unpack to. Sizes are checked as declared before anything is read, and
// again as each entry streams out.
struct BundleLimits {
  uint64_t maxEntries = 10000;
  uint64_t maxUnpackedBytes = uint64_t{1} << 30;  // all entries together
  // Unpacked over packed size, for entries of 1 MiB and more.
  double maxCompressionRatio = 200;
  // The "bundle.maxEntries", "bundle.maxUnpackedBytes" and "bundle.maxCompressionRatio" settings.
  static BundleLimits fromSettings();
};

// Checks an archive held in memory: whole-archive sum when `expectedSha256` is not empty, entry
// names, sizes against the limits, manifest, and every file's sum. Returns "" when it is sound,
// else the reason.
std::string checkBundle(std::string_view zipBytes, const std::string& expectedSha256, BundleManifest* manifest,
                        const BundleLimits& limits = {});
// checkBundle, streaming the files below `folder` (which is replaced only when all is sound).
std::string unpackBundle(std::string_view zipBytes, const std::string& folder, const std::string& expectedSha256,
                         BundleManifest* manifest, const BundleLimits& limits = {});
// The same for an archive in a file, read piece by piece.
std::string unpackBundleFile(const std::string& zipPath, const std::string& folder, const std::string& expectedSha256,
                             BundleManifest* manifest, const BundleLimits& limits = {});

class ContentBundle {
 public:
  const std::string& address() const { return address_; }
  unsigned version() const { return version_; }
  const std::vector<std::string>& sceneNames() const { return manifest_.scenes; }
  const BundleManifest& manifest() const { return manifest_; }
  bool hasScene(const std::string& name) const;
  // Path of an unpacked file, or nothing when the bundle has no such file.
  std::optional<std::string> assetPath(const std::string& path) const;
  std::optional<std::string> readAsset(const std::string& path) const;
  const std::string& folder() const { return folder_; }

 private:
  friend class BundleSystem;
  std::string address_;
  unsigned version_ = 0;
  std::string folder_;
  BundleManifest manifest_;
};

// A bundle fetch: awaitable, with download progress.
class BundleRequest {
 public:
  bool isDone() const { return done_; }
  bool succeeded() const { return done_ && error_.empty(); }
  float progress() const;
  const std::string& error() const { return error_; }
  std::shared_ptr<ContentBundle> bundle() const { return bundle_; }
  // True when the bundle came from the cache without the network.
  bool fromCache() const { return fromCache_; }

 private:
  friend class BundleSystem;
  std::shared_ptr<WebRequest> web_;
  bool done_ = false;
  bool fromCache_ = false;
  std::string error_;
  std::shared_ptr<ContentBundle> bundle_;
};

// Scene code that a bundle may unlock (process-wide; declared before or after the engine starts).
void declareBundleScene(SceneDef def);

class BundleSystem : public System {
 public:
  // Fetches through the versioned cache in the persistent data folder: a cached copy of this
  // address and version is used without the network. `sha256` (or, for the address of the
  // "bundle.address" setting, the "bundle.sha256" setting) is the whole-archive sum to insist on.
  std::shared_ptr<BundleRequest> load(const std::string& address, unsigned version, const std::string& sha256 = "");
  // Loaded bundles, in load order.
  const std::vector<std::shared_ptr<ContentBundle>>& loaded() const { return loaded_; }
  // A file from any loaded bundle.
  std::optional<std::string> findAsset(const std::string& path) const;
  // Where the archive of an address and version is kept.
  std::string cacheFolder(const std::string& address, unsigned version) const;

 private:
  void startFetch(const std::shared_ptr<BundleRequest>& req, const std::string& address, unsigned version,
                  const std::string& sha, bool useCache);
  void finish(const std::shared_ptr<BundleRequest>& req, const std::string& address, unsigned version,
              BundleManifest manifest, const std::string& folder);
  std::vector<std::shared_ptr<ContentBundle>> loaded_;
  std::map<std::string, std::shared_ptr<BundleRequest>> inFlight_;
};

// The running engine's bundles.
BundleSystem& bundles();

}  // namespace pf
