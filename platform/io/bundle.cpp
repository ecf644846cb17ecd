#include "bundle.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>
#include <zip.h>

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

bool isSafeSceneName(const std::string& name) {
  if (name.empty()) return false;
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

// Reads one entry fully; nothing when it cannot be read whole.
std::optional<std::string> readEntry(zip_t* za, zip_uint64_t index) {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(za, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return std::nullopt;
  zip_file_t* f = zip_fopen_index(za, index, 0);
  if (!f) return std::nullopt;
  std::string out(static_cast<size_t>(st.size), '\0');
  zip_int64_t got = out.empty() ? 0 : zip_fread(f, out.data(), out.size());
  char extra;
  zip_int64_t more = zip_fread(f, &extra, 1);
  zip_fclose(f);
  if (got != static_cast<zip_int64_t>(out.size()) || more != 0) return std::nullopt;
  return out;
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The checks of checkBundle; on success `contents` holds every listed file.
std::string checkInto(std::string_view zipBytes, const std::string& expectedSha256, BundleManifest* manifestOut,
                      std::map<std::string, std::string>* contents) {
  if (!expectedSha256.empty() && lower(expectedSha256) != sha256Hex(zipBytes))
    return "Bundle refused: the archive does not match its SHA-256";
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* src = zip_source_buffer_create(zipBytes.data(), zipBytes.size(), 0, &err);
  if (!src) {
    std::string why = zipErrorText(&err);
    zip_error_fini(&err);
    return "Bundle refused: " + why;
  }
  zip_t* za = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err);
  if (!za) {
    std::string why = zipErrorText(&err);
    zip_error_fini(&err);
    zip_source_free(src);
    return "Bundle refused: not a readable zip archive (" + why + ")";
  }
  zip_error_fini(&err);

  std::string problem;
  std::map<std::string, zip_uint64_t> entries;
  zip_int64_t n = zip_get_num_entries(za, 0);
  for (zip_int64_t i = 0; i < n && problem.empty(); ++i) {
    const char* raw = zip_get_name(za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    std::string name = raw ? raw : "";
    bool folder = !name.empty() && name.back() == '/';
    std::string path = folder ? name.substr(0, name.size() - 1) : name;
    if (!io::isSafeRelativePath(path))
      problem = "Bundle refused: entry \"" + name + "\" points outside the bundle folder";
    else if (!folder && !entries.emplace(path, static_cast<zip_uint64_t>(i)).second)
      problem = "Bundle refused: entry \"" + name + "\" appears twice";
  }

  BundleManifest manifest;
  if (problem.empty()) {
    auto it = entries.find(kManifest);
    std::optional<std::string> text;
    if (it != entries.end()) text = readEntry(za, it->second);
    json j = text ? json::parse(*text, nullptr, false) : json();
    if (!text)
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
      for (const auto& f : j["files"]) {
        if (!problem.empty()) break;
        if (!f.is_object() || !f.contains("path") || !f["path"].is_string() || !f.contains("sha256") ||
            !f["sha256"].is_string()) {
          problem = "Bundle refused: manifest.json lists a file badly";
          break;
        }
        manifest.files.emplace_back(f["path"].get<std::string>(), lower(f["sha256"].get<std::string>()));
      }
    }
  }

  std::set<std::string> listed;
  for (const auto& [path, sum] : manifest.files) {
    if (!problem.empty()) break;
    auto it = entries.find(path);
    if (it == entries.end() || path == kManifest) {
      problem = "Bundle refused: listed file \"" + path + "\" is missing";
      break;
    }
    auto bytes = readEntry(za, it->second);
    if (!bytes) {
      problem = "Bundle refused: file \"" + path + "\" cannot be read";
      break;
    }
    if (sha256Hex(*bytes) != sum) {
      problem = "Bundle refused: file \"" + path + "\" does not match its SHA-256";
      break;
    }
    listed.insert(path);
    if (contents) (*contents)[path] = std::move(*bytes);
  }
  for (const auto& [path, index] : entries) {
    if (!problem.empty()) break;
    if (path != kManifest && !listed.count(path)) problem = "Bundle refused: file \"" + path + "\" is not in the manifest";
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
    if (!io::isSafeRelativePath(f.path) || f.path == kManifest) return fail("bad file path \"" + f.path + "\"");
    if (!seen.insert(f.path).second) return fail("file \"" + f.path + "\" given twice");
    manifest["files"].push_back({{"path", f.path}, {"sha256", sha256Hex(f.bytes)}});
  }
  std::string manifestText = manifest.dump(2);

  std::string tmp = outPath + ".tmp";
  std::error_code ec;
  std::filesystem::path out(outPath);
  if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path(), ec);
  int zerr = 0;
  zip_t* za = zip_open(tmp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &zerr);
  if (!za) return fail("cannot create " + tmp);
  auto add = [&](const std::string& name, const std::string& bytes) {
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

std::string checkBundle(std::string_view zipBytes, const std::string& expectedSha256, BundleManifest* manifest) {
  return checkInto(zipBytes, expectedSha256, manifest, nullptr);
}

std::string unpackBundle(std::string_view zipBytes, const std::string& folder, const std::string& expectedSha256,
                         BundleManifest* manifest) {
  std::map<std::string, std::string> contents;
  BundleManifest m;
  std::string problem = checkInto(zipBytes, expectedSha256, &m, &contents);
  if (!problem.empty()) return problem;
  std::string partial = folder + ".partial";
  io::removeTree(partial);
  for (const auto& [path, bytes] : contents)
    if (!io::writeFile(partial + "/" + path, bytes)) {
      io::removeTree(partial);
      return "Bundle could not be unpacked into " + folder;
    }
  io::createFolder(partial);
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

bool ContentBundle::hasScene(const std::string& name) const {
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
  return web_ ? std::min(web_->progress(), 0.999f) : 0.0f;
}

namespace {
std::vector<SceneDef>& declaredScenes() {
  static std::vector<SceneDef> defs;
  return defs;
}
}  // namespace

void declareBundleScene(SceneDef def) {
  auto& defs = declaredScenes();
  for (auto& d : defs)
    if (d.name == def.name) {
      d = std::move(def);
      return;
    }
  defs.push_back(std::move(def));
}

BundleSystem& bundles() { return Engine::current().ensure<BundleSystem>(); }

std::string BundleSystem::cacheFolder(const std::string& address, unsigned version) const {
  return Engine::current().persistentDataPath() + "/bundle-cache/" + sha256Hex(address).substr(0, 16) + "/v" +
         std::to_string(version);
}

std::optional<std::string> BundleSystem::findAsset(const std::string& path) const {
  for (auto it = loaded_.rbegin(); it != loaded_.rend(); ++it)
    if (auto p = (*it)->assetPath(path)) return p;
  return std::nullopt;
}

std::shared_ptr<BundleRequest> BundleSystem::load(const std::string& address, unsigned version,
                                                  const std::string& sha256) {
  auto req = std::make_shared<BundleRequest>();
  for (const auto& b : loaded_)
    if (b->address() == address && b->version() == version) {
      req->done_ = true;
      req->fromCache_ = true;
      req->bundle_ = b;
      return req;
    }
  std::string key = std::to_string(version) + " " + address;
  if (auto it = inFlight_.find(key); it != inFlight_.end()) return it->second;
  if (address.empty()) {
    req->done_ = true;
    req->error_ = "No content bundle address is set";
    return req;
  }
  std::string sha = sha256;
  if (sha.empty() && address == settings().get("bundle.address")) sha = settings().get("bundle.sha256");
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
  WebRequest::Processor check = [=](WebResult& r) {
    std::string problem = unpackBundle(r.body, filesDir, sha, manifest.get());
    if (problem.empty() && !cached && !io::writeFile(zipPath, r.body))
      problem = "Bundle could not be stored in " + zipPath;
    r.body.clear();
    return problem;
  };
  std::string url = cached ? "file://" + zipPath : address;
  req->fromCache_ = cached;
  req->web_ = web::client().send(url, {}, check);
  std::string key = std::to_string(version) + " " + address;
  // The request holds its web request, so the callback holds the request weakly (inFlight_ keeps it).
  std::weak_ptr<BundleRequest> weak = req;
  req->web_->onDone([this, weak, address, version, sha, cached, zipPath, filesDir, manifest, key](WebRequest& w) {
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
    if (world.findScene(name)) continue;
    const SceneDef* def = nullptr;
    for (const auto& d : declaredScenes())
      if (lower(d.name) == lower(name)) def = &d;
    if (def)
      world.addExtraScene(*def);
    else
      Engine::current().log().warning("Bundle scene \"" + name + "\" has no code in this build");
  }
  loaded_.push_back(b);
  req->bundle_ = b;
  req->done_ = true;
}

}  // namespace pf
