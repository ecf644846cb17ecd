/*
 * Writes, checks and unpacks zip content bundles, and loads them by address into the running
 * engine. A manifest inside the archive lists scenes and files with their SHA-256, and checkInto
 * accepts an archive only when manifest, entries and hashes agree. Unpacking fills a ".partial"
 * folder that replaces the target after the whole check has passed. BundleSystem::load reuses a
 * loaded bundle or a running request, else startFetch sends a web request that unpacks the archive
 * and then calls finish. Scene code must be declared through declareBundleScene before finish
 * runs, because it looks the definitions up there.
 */
#include "bundle.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>

#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <unistd.h>
#include <zip.h>

#include "platform/core/json_limits.h"

#include "files.h"
#include "settings.h"
#include "sha256.h"

namespace pf {

using nlohmann::json;

namespace {

const char* kManifest = "manifest.json";

std::string zipErrorText(zip_error_t* e) {
  std::string s = zip_error_strerror(e);
  return s;
}

// Asks only for a non-empty name without control characters, so slashes and UTF-8 bytes pass.
// writeBundle and the manifest reader share this rule, so a written scene name is also accepted on
// reading.
bool isSafeSceneName(const std::string& name) {
  if (name.empty()) return false;
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Entries above this size must not unpack to more than the ratio allows.
constexpr zip_uint64_t kRatioCheckFrom = 1u << 20;
// 1048576 bytes. A manifest that declares more is not read at all, which bounds the text held in
// memory for parsing.
constexpr zip_uint64_t kMaxManifestBytes = 1u << 20;
// 268435456 bytes, used when the "bundle.maxDownloadBytes" setting is zero, negative or absent.
constexpr uint64_t kDefaultMaxDownloadBytes = uint64_t{256} << 20;

struct Entry {
  zip_uint64_t index = 0;
  zip_uint64_t size = 0;  // as declared
};

// Streams one entry through `sink` in pieces; "" when it held exactly its declared size and
// libzip found it sound, else the reason. `sink` returning false stops with `sinkError`.
std::string streamEntry(zip_t* za, const std::string& path, const Entry& e, const std::function<bool(std::string_view)>& sink,
                        const std::string& sinkError) {
  zip_file_t* f = zip_fopen_index(za, e.index, 0);
  if (!f) return "Bundle refused: file \"" + path + "\" cannot be read";
  std::string problem;
  std::vector<char> buffer(64 * 1024);
  zip_uint64_t total = 0;
  for (;;) {
    zip_int64_t got = zip_fread(f, buffer.data(), buffer.size());
    if (got < 0) {
      problem = "Bundle refused: file \"" + path + "\" cannot be read";
      break;
    }
    // Only a read of 0 ends a good entry. libzip compares the CRC when it reaches the end of the
    // data, so stopping as soon as the declared size is reached would skip that check.
    if (got == 0) break;
    total += static_cast<zip_uint64_t>(got);
    // Tested before the piece goes to the sink, so the sink never gets more than the declared
    // size. For an entry declaring 100000 bytes, a first read of 65536 leaves room for 34464 more;
    // a piece that goes beyond is dropped whole.
    if (total > e.size) {
      problem = "Bundle refused: file \"" + path + "\" is larger than it declares";
      break;
    }
    if (!sink(std::string_view(buffer.data(), static_cast<size_t>(got)))) {
      problem = sinkError;
      break;
    }
  }
  zip_fclose(f);
  if (problem.empty() && total != e.size) problem = "Bundle refused: file \"" + path + "\" is shorter than it declares";
  return problem;
}

// A file written piece by piece; a fresh name only, never through a link.
class FileSink {
 public:
  // Errors are not reported here: if the folder or file cannot be created, fd_ stays -1 and the
  // first write or close returns false. O_EXCL makes an existing name fail, so the target folder
  // must start out empty.
  explicit FileSink(const std::string& path) {
    std::filesystem::path p(path);
    std::error_code ec;
    std::filesystem::create_directories(p.parent_path(), ec);
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  }
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;
  ~FileSink() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool write(std::string_view bytes) {
    // ::write may take only part of the bytes, so the loop drops what was written and continues
    // with the rest.
    while (fd_ >= 0 && !bytes.empty()) {
      ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n <= 0) return false;
      bytes.remove_prefix(static_cast<size_t>(n));
    }
    return fd_ >= 0;
  }
  bool close() {
    int fd = fd_;
    // Cleared before closing so that the destructor does not close the same descriptor number
    // again. The result of ::close matters because some write errors show up only there.
    fd_ = -1;
    return fd >= 0 && ::close(fd) == 0;
  }

 private:
  int fd_ = -1;
};

// The checks of checkBundle. With a `folder`, every listed file is also written below it as it is
// read; on failure the folder may hold some of them.
// An archive in memory, or in a file when `path` is set.
struct Archive {
  // A view, not a copy: the caller's bytes must stay alive for the whole check, since libzip reads
  // from them while entries are streamed.
  std::string_view bytes;
  std::string path;
};

// Hex SHA-256 of the archive; empty when its file cannot be read.
std::string archiveSum(const Archive& a) {
  if (a.path.empty()) return sha256Hex(a.bytes);
  int fd = ::open(a.path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "";
  Sha256 sum;
  std::vector<char> buffer(64 * 1024);
  ssize_t n = 0;
  while ((n = ::read(fd, buffer.data(), buffer.size())) > 0) sum.update(std::string_view(buffer.data(), static_cast<size_t>(n)));
  ::close(fd);
  // A read error gives "", which cannot match, because checkInto compares only against a non-empty
  // expected sum.
  return n < 0 ? "" : sum.hexDigest();
}

// Returns "" when all checks hold, else the first reason found. The order is whole-archive sum,
// entry names and sizes, manifest, both listings against each other, then contents, so no file is
// written before names and declared sizes have passed. Once the archive is open, faults are stored
// in `problem` instead of returned; later steps skip themselves when it is set, and every path
// reaches zip_discard. manifestOut is touched only on success.
std::string checkInto(const Archive& archive, const std::string& expectedSha256, BundleManifest* manifestOut,
                      const std::string& folder, const BundleLimits& limits) {
  if (!expectedSha256.empty() && lower(expectedSha256) != archiveSum(archive))
    return "Bundle refused: the archive does not match its SHA-256";
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* src = archive.path.empty()
                          ? zip_source_buffer_create(archive.bytes.data(), archive.bytes.size(), 0, &err)
                          : zip_source_file_create(archive.path.c_str(), 0, -1, &err);
  if (!src) {
    std::string why = zipErrorText(&err);
    zip_error_fini(&err);
    return "Bundle refused: " + why;
  }
  // ZIP_CHECKCONS makes libzip compare the central directory with the local headers and refuse an
  // archive where they differ.
  zip_t* za = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err);
  if (!za) {
    std::string why = zipErrorText(&err);
    zip_error_fini(&err);
    // libzip takes over the source only when the open succeeds, so after a failure it must be
    // freed here.
    zip_source_free(src);
    return "Bundle refused: not a readable zip archive (" + why + ")";
  }
  zip_error_fini(&err);

  std::string problem;
  std::map<std::string, Entry> entries;
  zip_int64_t n = zip_get_num_entries(za, 0);
  if (n < 0 || static_cast<zip_uint64_t>(n) > limits.maxEntries)
    problem = "Bundle refused: more than " + std::to_string(limits.maxEntries) + " entries";
  // Stays within maxUnpackedBytes while the loop runs, so the subtraction in the size test cannot
  // wrap, whereas a sum of declared sizes could. With a limit of 1000 and 900 counted, an entry of
  // 100 passes and one of 101 is refused.
  zip_uint64_t declaredTotal = 0;
  for (zip_int64_t i = 0; i < n && problem.empty(); ++i) {
    const char* raw = zip_get_name(za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    std::string name = raw ? raw : "";
    // The slash is cut before the path check, so "levels/" is tested as "levels". Folder entries
    // are checked but not put in `entries`, so the manifest need not list them.
    bool isFolder = !name.empty() && name.back() == '/';
    std::string path = isFolder ? name.substr(0, name.size() - 1) : name;
    zip_stat_t st;
    zip_stat_init(&st);
    bool sized = zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) &&
                 (st.valid & ZIP_STAT_COMP_SIZE);
    if (!io::isSafeRelativePath(path)) {
      problem = "Bundle refused: entry \"" + name + "\" points outside the bundle folder";
    } else if (!sized) {
      problem = "Bundle refused: entry \"" + name + "\" has no readable size";
    } else if (st.size > limits.maxUnpackedBytes - declaredTotal) {
      problem = "Bundle refused: it unpacks to more than " + std::to_string(limits.maxUnpackedBytes) + " bytes";
    } else if (st.size >= kRatioCheckFrom &&
               static_cast<double>(st.size) > limits.maxCompressionRatio * static_cast<double>(st.comp_size)) {
      // With a ratio limit of 100, an entry of 2000000 bytes needs at least 20000 packed bytes;
      // with 19999 the allowance is 1999900 and it is refused.
      problem = "Bundle refused: entry \"" + name + "\" is packed too tightly to be real content";
    } else if (!isFolder && !entries.emplace(path, Entry{static_cast<zip_uint64_t>(i), st.size}).second) {
      problem = "Bundle refused: entry \"" + name + "\" appears twice";
    }
    if (sized) declaredTotal += st.size;
  }

  BundleManifest manifest;
  if (problem.empty()) {
    auto it = entries.find(kManifest);
    std::string text;
    bool readable = it != entries.end() && it->second.size <= kMaxManifestBytes &&
                    streamEntry(za, kManifest, it->second, [&](std::string_view b) { return text.append(b), true; }, "")
                        .empty();
    // Parsing runs without exceptions: bad JSON gives a discarded value and too deep nesting a
    // null one, and both end in the malformed message below.
    json j = readable && jsonNestingWithin(text) ? json::parse(text, nullptr, false) : json();
    if (!readable)
      problem = "Bundle refused: no readable manifest.json";
    else if (j.is_discarded() || !j.is_object() || !j.contains("scenes") || !j["scenes"].is_array() ||
             !j.contains("files") || !j["files"].is_array())
      problem = "Bundle refused: manifest.json is malformed";
    else {
      for (const auto& s : j["scenes"]) {
        if (!s.is_string() || !isSafeSceneName(s.get<std::string>())) {
          problem = "Bundle refused: manifest.json names a scene badly";
          break;
        }
        manifest.scenes.push_back(s.get<std::string>());
      }
      std::set<std::string> seen;
      for (const auto& f : j["files"]) {
        // Also stops at once when the scene loop above found a fault, which keeps that first
        // reason.
        if (!problem.empty()) break;
        if (!f.is_object() || !f.contains("path") || !f["path"].is_string() || !f.contains("sha256") ||
            !f["sha256"].is_string()) {
          problem = "Bundle refused: manifest.json lists a file badly";
          break;
        }
        std::string path = f["path"].get<std::string>();
        if (!seen.insert(path).second) {
          problem = "Bundle refused: manifest.json lists \"" + path + "\" twice";
          break;
        }
        manifest.files.emplace_back(path, lower(f["sha256"].get<std::string>()));
      }
    }
  }

  std::set<std::string> listed;
  for (const auto& [path, sum] : manifest.files) {
    if (!problem.empty()) break;
    // A listed path must equal an entry name exactly, and those names have passed
    // isSafeRelativePath, so a manifest path needs no check of its own before it is joined to the
    // folder. The manifest cannot list itself.
    if (!entries.count(path) || path == kManifest) problem = "Bundle refused: listed file \"" + path + "\" is missing";
    listed.insert(path);
  }
  for (const auto& [path, entry] : entries) {
    if (!problem.empty()) break;
    // The opposite direction: an entry that the manifest leaves out has no sum to compare with, so
    // it makes the whole bundle fail.
    if (path != kManifest && !listed.count(path)) problem = "Bundle refused: file \"" + path + "\" is not in the manifest";
  }
  for (const auto& [path, sum] : manifest.files) {
    if (!problem.empty()) break;
    Sha256 hash;
    std::optional<FileSink> out;
    // Without a folder `out` stays empty, and the same loop only reads and hashes.
    if (!folder.empty()) out.emplace(folder + "/" + path);
    problem = streamEntry(
        za, path, entries[path],
        [&](std::string_view bytes) {
          // Hashing and writing take the same piece, so the sum covers exactly the bytes handed to
          // the file, without a second read from disk.
          hash.update(bytes);
          return !out || out->write(bytes);
        },
        "Bundle could not be unpacked into " + folder);
    if (problem.empty() && out && !out->close()) problem = "Bundle could not be unpacked into " + folder;
    if (problem.empty() && hash.hexDigest() != sum)
      problem = "Bundle refused: file \"" + path + "\" does not match its SHA-256";
  }
  zip_discard(za);
  if (problem.empty() && manifestOut) *manifestOut = std::move(manifest);
  return problem;
}

}  // namespace

bool writeBundle(const std::string& outPath, const std::vector<std::string>& scenes,
                 const std::vector<BundleFile>& files, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  json manifest = {{"format", 1}, {"scenes", json::array()}, {"files", json::array()}};
  std::set<std::string> seen;
  for (const auto& s : scenes) {
    if (!isSafeSceneName(s)) return fail("bad scene name \"" + s + "\"");
    manifest["scenes"].push_back(s);
  }
  for (const auto& f : files) {
    // The manifest name is reserved, since a file under it would overwrite the generated manifest
    // in the archive.
    if (!io::isSafeRelativePath(f.path) || f.path == kManifest) return fail("bad file path \"" + f.path + "\"");
    if (!seen.insert(f.path).second) return fail("file \"" + f.path + "\" given twice");
    manifest["files"].push_back({{"path", f.path}, {"sha256", sha256Hex(f.bytes)}});
  }
  std::string manifestText = manifest.dump(2);

  // The archive is built under a temporary name and renamed at the end, so a failure on the way
  // leaves an existing outPath as it was.
  std::string tmp = outPath + ".tmp";
  std::error_code ec;
  std::filesystem::path out(outPath);
  if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path(), ec);
  int zerr = 0;
  zip_t* za = zip_open(tmp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &zerr);
  if (!za) return fail("cannot create " + tmp);
  auto add = [&](const std::string& name, const std::string& bytes) {
    // libzip keeps only the pointer and reads the bytes in zip_close, so manifestText and `files`
    // must live until then.
    zip_source_t* s = zip_source_buffer(za, bytes.data(), bytes.size(), 0);
    if (!s) return false;
    if (zip_file_add(za, name.c_str(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
      zip_source_free(s);
      return false;
    }
    return true;
  };
  bool ok = add(kManifest, manifestText);
  for (const auto& f : files) ok = ok && add(f.path, f.bytes);
  if (!ok) {
    zip_discard(za);
    std::remove(tmp.c_str());
    return fail("cannot add files to " + tmp);
  }
  if (zip_close(za) != 0) {
    std::string why = zip_strerror(za);
    // A failed zip_close leaves the archive open, so it still has to be discarded; the error text
    // is copied first because it belongs to the archive.
    zip_discard(za);
    std::remove(tmp.c_str());
    return fail("cannot write " + outPath + ": " + why);
  }
  if (std::rename(tmp.c_str(), outPath.c_str()) != 0) {
    std::remove(tmp.c_str());
    return fail("cannot rename " + tmp);
  }
  return true;
}

std::string checkBundle(std::string_view zipBytes, const std::string& expectedSha256, BundleManifest* manifest,
                        const BundleLimits& limits) {
  return checkInto({zipBytes, ""}, expectedSha256, manifest, "", limits);
}

namespace {
std::string unpackArchive(const Archive& archive, const std::string& folder, const std::string& expectedSha256,
                          BundleManifest* manifest, const BundleLimits& limits) {
  BundleManifest m;
  std::string partial = folder + ".partial";
  // Leftovers of an interrupted run must go first, because FileSink refuses names that already
  // exist.
  io::removeTree(partial);
  io::createFolder(partial);
  std::string problem = checkInto(archive, expectedSha256, &m, partial, limits);
  if (!problem.empty()) {
    io::removeTree(partial);
    return problem;
  }
  // The old folder is removed only now that the new content has passed, and it must be gone before
  // the rename, which fails on a non-empty folder.
  io::removeTree(folder);
  std::error_code ec;
  std::filesystem::rename(partial, folder, ec);
  if (ec) {
    io::removeTree(partial);
    return "Bundle could not be unpacked into " + folder + ": " + ec.message();
  }
  if (manifest) *manifest = std::move(m);
  return "";
}
}  // namespace

std::string unpackBundle(std::string_view zipBytes, const std::string& folder, const std::string& expectedSha256,
                         BundleManifest* manifest, const BundleLimits& limits) {
  return unpackArchive({zipBytes, ""}, folder, expectedSha256, manifest, limits);
}

std::string unpackBundleFile(const std::string& zipPath, const std::string& folder, const std::string& expectedSha256,
                             BundleManifest* manifest, const BundleLimits& limits) {
  return unpackArchive({{}, zipPath}, folder, expectedSha256, manifest, limits);
}

BundleLimits BundleLimits::fromSettings() {
  BundleLimits l;
  Settings& s = settings();
  // Zero serves as "not set": only a value above 0 replaces the built-in limit.
  auto positive = [](long long v, zip_uint64_t fallback) { return v > 0 ? static_cast<zip_uint64_t>(v) : fallback; };
  l.maxEntries = positive(s.getInt("bundle.maxEntries", 0), l.maxEntries);
  l.maxUnpackedBytes = positive(s.getInt("bundle.maxUnpackedBytes", 0), l.maxUnpackedBytes);
  double ratio = s.getDouble("bundle.maxCompressionRatio", 0);
  // A limit below 1 would refuse even large entries stored without compression, so such values
  // keep the built-in ratio.
  if (ratio >= 1) l.maxCompressionRatio = ratio;
  return l;
}

bool ContentBundle::hasScene(const std::string& name) const {
  // Scene names match without regard to case, as in finish, while asset paths in assetPath must
  // match exactly.
  for (const auto& s : manifest_.scenes)
    if (lower(s) == lower(name)) return true;
  return false;
}

std::optional<std::string> ContentBundle::assetPath(const std::string& path) const {
  for (const auto& [p, sum] : manifest_.files)
    if (p == path) return folder_ + "/" + p;
  return std::nullopt;
}

std::optional<std::string> ContentBundle::readAsset(const std::string& path) const {
  auto p = assetPath(path);
  if (!p) return std::nullopt;
  return io::readFile(*p);
}

float BundleRequest::progress() const {
  if (done_) return 1.0f;
  // Held below 1 until done_ is set, so a value of 1 always means the request has ended, with a
  // bundle or with an error.
  return web_ ? std::min(web_->progress(), 0.999f) : 0.0f;
}

namespace {
std::vector<SceneDef>& declaredScenes() {
  // Created on first use, so scenes can be declared from static initializers in other files
  // whatever order those run in.
  static std::vector<SceneDef> defs;
  return defs;
}
}  // namespace

void declareBundleScene(SceneDef def) {
  auto& defs = declaredScenes();
  for (auto& d : defs)
    if (d.name == def.name) {
      // Declaring the same name again replaces the definition in place. Names differing only in
      // case are kept apart here, but finish ignores case and takes the last match.
      d = std::move(def);
      return;
    }
  defs.push_back(std::move(def));
}

BundleSystem& bundles() { return Engine::current().ensure<BundleSystem>(); }

std::string BundleSystem::cacheFolder(const std::string& address, unsigned version) const {
  // The hash turns any address into a folder name of fixed length; 16 hex digits are the first 8
  // bytes of the sum. Version 3 ends in "/v3", so versions of one address lie side by side.
  return Engine::current().persistentDataPath() + "/bundle-cache/" + sha256Hex(address).substr(0, 16) + "/v" +
         std::to_string(version);
}

std::optional<std::string> BundleSystem::findAsset(const std::string& path) const {
  // Goes from the newest bundle to the oldest, so a path present in several comes from the one
  // loaded last.
  for (auto it = loaded_.rbegin(); it != loaded_.rend(); ++it)
    if (auto p = (*it)->assetPath(path)) return p;
  return std::nullopt;
}

std::shared_ptr<BundleRequest> BundleSystem::load(const std::string& address, unsigned version,
                                                  const std::string& sha256) {
  auto req = std::make_shared<BundleRequest>();
  // A loaded bundle with the same address and version answers at once with a finished request. The
  // sha256 argument plays no part in this match, nor in the in-flight one below.
  for (const auto& b : loaded_)
    if (b->address() == address && b->version() == version) {
      req->done_ = true;
      req->fromCache_ = true;
      req->bundle_ = b;
      return req;
    }
  // The version comes first and holds no space, so two different pairs cannot give the same key:
  // version 3 and address "a" give "3 a".
  std::string key = std::to_string(version) + " " + address;
  if (auto it = inFlight_.find(key); it != inFlight_.end()) return it->second;
  if (address.empty()) {
    req->done_ = true;
    req->error_ = "No content bundle address is set";
    return req;
  }
  std::string sha = sha256;
  // The configured sum belongs to the configured address only; another address without a sum
  // relies on the per-file sums in the manifest.
  if (sha.empty() && address == settings().get("bundle.address")) sha = settings().get("bundle.sha256");
  // Entered before the fetch starts, since this map keeps the request alive while its callback
  // holds it weakly.
  inFlight_[key] = req;
  startFetch(req, address, version, sha, true);
  return req;
}

// Fetches from the cache when allowed and present, else from the address; the archive is
// checked and unpacked on the background thread.
void BundleSystem::startFetch(const std::shared_ptr<BundleRequest>& req, const std::string& address,
                              unsigned version, const std::string& sha, bool useCache) {
  std::string folder = cacheFolder(address, version);
  std::string zipPath = folder + "/bundle.zip";
  std::string filesDir = folder + "/files";
  bool cached = useCache && io::exists(zipPath);
  auto manifest = std::make_shared<BundleManifest>();
  // Read here and copied into the check, so the background thread does not touch the settings.
  BundleLimits limits = BundleLimits::fromSettings();
  // The archive streams to disk beside the cached one and takes its place once it is sound.
  std::string download = cached ? zipPath : folder + "/bundle.zip.download";
  // Captures copies of the paths and a shared manifest, which the check fills and the done
  // callback later moves from. A cached archive is already at zipPath, so only a fresh download is
  // renamed.
  WebRequest::Processor check = [=](WebResult&) {
    std::string problem = unpackBundleFile(download, filesDir, sha, manifest.get(), limits);
    std::error_code ec;
    if (problem.empty() && !cached) std::filesystem::rename(download, zipPath, ec);
    if (ec) problem = "Bundle could not be stored in " + zipPath + ": " + ec.message();
    return problem;
  };
  // A cached archive takes the same route through the web client, so it is checked and unpacked
  // again on each load from the cache.
  std::string url = cached ? "file://" + zipPath : address;
  req->fromCache_ = cached;
  WebOptions options;
  options.saveTo = download;
  long long maxDownload = settings().getInt("bundle.maxDownloadBytes", 0);
  options.maxBytes = maxDownload > 0 ? static_cast<uint64_t>(maxDownload) : kDefaultMaxDownloadBytes;
  req->web_ = web::client().send(url, options, check);
  std::string key = std::to_string(version) + " " + address;
  // The request holds its web request, so the callback holds the request weakly (inFlight_ keeps it).
  std::weak_ptr<BundleRequest> weak = req;
  req->web_->onDone([this, weak, address, version, sha, cached, zipPath, filesDir, manifest, key](WebRequest& w) {
    // The lock also keeps the request alive past the erase below, which may drop the last other
    // reference.
    auto req = weak.lock();
    if (!req) return;
    if (w.succeeded()) {
      finish(req, address, version, std::move(*manifest), filesDir);
      inFlight_.erase(key);
      return;
    }
    if (cached) {
      Engine::current().log().warning("Cached bundle " + zipPath + " is unusable (" + w.error() + "); fetching it again");
      io::removeFile(zipPath);
      // With useCache false, `cached` is false on the second try, so another failure ends in the
      // error branch instead of looping. The in-flight entry stays, and callers keep the same
      // request.
      startFetch(req, address, version, sha, false);
      return;
    }
    req->error_ = w.error().empty() ? "Bundle request failed" : w.error();
    req->done_ = true;
    inFlight_.erase(key);
  });
}

void BundleSystem::finish(const std::shared_ptr<BundleRequest>& req, const std::string& address, unsigned version,
                          BundleManifest manifest, const std::string& folder) {
  auto b = std::make_shared<ContentBundle>();
  b->address_ = address;
  b->version_ = version;
  b->folder_ = folder;
  b->manifest_ = std::move(manifest);
  World& world = Engine::current().world();
  for (const auto& name : b->manifest_.scenes) {
    // A scene the world already knows is left as it is. One without declared code only logs a
    // warning, and the bundle still loads.
    if (world.findScene(name)) continue;
    const SceneDef* def = nullptr;
    for (const auto& d : declaredScenes())
      if (lower(d.name) == lower(name)) def = &d;
    if (def)
      world.addExtraScene(*def);
    else
      Engine::current().log().warning("Bundle scene \"" + name + "\" has no code in this build");
  }
  // Comes after the scene loop, so by the time the request reads as done, scenes with declared
  // code have been added to the world.
  loaded_.push_back(b);
  req->bundle_ = b;
  req->done_ = true;
}

}  // namespace pf
