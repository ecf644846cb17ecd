/*
 * Finds the engine's data folders, vets names before they are joined to a folder, and wraps file
 * operations so that failures come back as false, nothing or an empty list. The nested path check
 * splits at '/' and puts each part through the single-name check, so both follow one rule. The
 * joining functions log a refused name; the file operations do not vet the paths they are given.
 */
#include "files.h"

#include <algorithm>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

#include "platform/core/engine.h"
#include "platform/core/files.h"

namespace pf::io {

namespace stdfs = std::filesystem;

std::string persistentDataPath() { return Engine::current().persistentDataPath(); }
std::string readOnlyDataPath() { return Engine::current().readOnlyDataPath(); }

bool isSafeFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The bytes are taken as unsigned, so UTF-8 bytes from 0x80 up pass; as signed chars they would
  // be negative and count as control characters.
  for (unsigned char c : name)
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
  return true;
}

static void refuse(std::string_view name) {
  std::string shown;
  // Control characters are shown as '?', so a refused name cannot break the log line in two.
  for (unsigned char c : name) shown += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
  std::string line = "Refused unsafe file name \"" + shown + "\"";
  if (Engine::exists()) Engine::current().log().error(line);
}

std::optional<std::string> childPath(const std::string& folder, std::string_view name) {
  if (!isSafeFileName(name)) {
    refuse(name);
    return std::nullopt;
  }
  return folder + "/" + std::string(name);
}

bool isSafeRelativePath(std::string_view path) {
  if (path.empty()) return false;
  size_t start = 0;
  while (true) {
    size_t slash = path.find('/', start);
    std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    // For "a/b" the parts are "a" and "b". An empty part is refused, which rules out "/a", "a/"
    // and "a//b".
    if (!isSafeFileName(part)) return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

std::optional<std::string> childPathNested(const std::string& folder, std::string_view relative) {
  if (!isSafeRelativePath(relative)) {
    refuse(relative);
    return std::nullopt;
  }
  return folder + "/" + std::string(relative);
}

bool exists(const std::string& path) { return fs::exists(path); }

bool isFolder(const std::string& path) {
  std::error_code ec;
  return stdfs::is_directory(path, ec);
}

std::optional<std::string> readFile(const std::string& path) {
  // Opening a folder for reading can succeed on POSIX systems, so folders are turned away first.
  if (isFolder(path)) return std::nullopt;
  return fs::readFile(path);
}

bool writeFile(const std::string& path, std::string_view bytes) { return fs::writeFileAtomic(path, bytes); }

bool appendFile(const std::string& path, std::string_view bytes) {
  stdfs::path p(path);
  std::error_code ec;
  if (p.has_parent_path()) stdfs::create_directories(p.parent_path(), ec);
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  // write may take fewer bytes than asked, so the loop goes on from where it stopped. After a
  // failure the bytes already written stay in the file and the result is false.
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  return done == bytes.size();
}

std::vector<std::string> listFolder(const std::string& path) {
  std::vector<std::string> out;
  std::error_code ec;
  for (stdfs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
    out.push_back(it->path().filename().string());
  // Directory order is unspecified; sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

bool removeFile(const std::string& path) {
  std::error_code ec;
  stdfs::remove(path, ec);
  // The answer is whether the path is gone, so a file that was missing from the start counts as
  // removed, and a folder that still has contents does not.
  return !stdfs::exists(path, ec);
}

bool removeTree(const std::string& path) {
  std::error_code ec;
  stdfs::remove_all(path, ec);
  return !stdfs::exists(path, ec);
}

bool createFolder(const std::string& path) {
  std::error_code ec;
  stdfs::create_directories(path, ec);
  return stdfs::is_directory(path, ec);
}

}  // namespace pf::io
