/*
 * Reads and writes whole files through POSIX calls, with std::filesystem for folders and names.
 * Failures go back as an empty optional or false, with the reason passed through fail() where the
 * caller gave an error string. A write goes to a temporary file in the target's folder, is
 * flushed, and is then renamed over the target; leftover temporaries are removed only after that
 * rename succeeds. The crash flag is shared by the whole process and stays set until it is
 * switched off.
 */
#include "files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pf::fs {

namespace stdfs = std::filesystem;

namespace {
bool g_crashBeforeRename = false;

// Returns false so that callers can report and return in one statement; a null error is allowed.
bool fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

// Reads errno, so call it before another system call can change it.
std::string errnoText(const std::string& what) { return what + ": " + std::strerror(errno); }

// Leftover "<name>.tmp" and "<name>.tmp-XXXXXX" beside `target` (files or links, not folders).
void removeStaleTemporaries(const stdfs::path& target) {
  std::string base = target.filename().string() + ".tmp";
  stdfs::path dir = target.has_parent_path() ? target.parent_path() : stdfs::path(".");
  std::error_code ec;
  std::vector<stdfs::path> stale;
  for (stdfs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    // The 7 is the dash plus six characters: for "save.json" the base "save.json.tmp" has 13
    // characters, so a matching temporary name has 20.
    bool ours = name == base || (name.size() == base.size() + 7 && name.compare(0, base.size() + 1, base + "-") == 0);
    if (ours && !it->is_directory(ec) && !ec) stale.push_back(it->path());
  }
  // Deleting waits until the scan is over, so the folder does not change under the iterator.
  for (const auto& p : stale) ::unlink(p.c_str());
}
}  // namespace

std::optional<std::string> readFile(const std::string& path, const ReadLimits& limits, std::string* error) {
  // O_NONBLOCK lets the open of a FIFO with no writer return at once, so the file type check below
  // can refuse it.
  int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (limits.followLinks ? 0 : O_NOFOLLOW);
  int fd = ::open(path.c_str(), flags);
  if (fd < 0) {
    fail(error, errno == ELOOP ? path + " is a link, not a file" : errnoText("cannot open " + path));
    return std::nullopt;
  }
  struct stat st {};
  // The check uses the open descriptor, so the file tested is the file read even if the path is
  // replaced meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    fail(error, path + " is not a regular file");
    return std::nullopt;
  }
  if (static_cast<unsigned long long>(st.st_size) > limits.maxBytes) {
    ::close(fd);
    fail(error, path + " is larger than " + std::to_string(limits.maxBytes) + " bytes");
    return std::nullopt;
  }
  std::string out;
  out.reserve(static_cast<size_t>(st.st_size));
  char buffer[64 * 1024];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      fail(error, errnoText("cannot read " + path));
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    // The file may grow while it is read.
    if (out.size() + static_cast<size_t>(n) > limits.maxBytes) {
      fail(error, path + " is larger than " + std::to_string(limits.maxBytes) + " bytes");
      ::close(fd);
      return std::nullopt;
    }
    out.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}

bool writeFileAtomic(const std::string& path, std::string_view bytes, std::string* error) {
  std::error_code ec;
  stdfs::path target(path);
  if (target.has_parent_path()) stdfs::create_directories(target.parent_path(), ec);
  std::string tmp = path + ".tmp-XXXXXX";
  // mkostemp fills in the X characters in place, so tmp holds the real name from here on.
  int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) return fail(error, errnoText("cannot create a temporary file beside " + path));
  ::fchmod(fd, 0644);
  auto abandon = [&](const std::string& why) {
    ::close(fd);
    ::unlink(tmp.c_str());
    return fail(error, why);
  };
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return abandon(errnoText("cannot write " + tmp));
    done += static_cast<size_t>(n);
  }
  // Flushing must come before the rename, or a crash could leave the new name on incomplete data.
  if (::fsync(fd) != 0) return abandon(errnoText("cannot flush " + tmp));
  ::close(fd);
  if (g_crashBeforeRename) return fail(error, "stopped before the rename (test hook)");
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::string why = errnoText("cannot rename " + tmp + " to " + path);
    ::unlink(tmp.c_str());
    return fail(error, why);
  }
  removeStaleTemporaries(target);
  return true;
}

std::optional<std::string> moveAside(const std::string& path, const std::string& suffix) {
  for (int i = 1; i < 1000; ++i) {
    // With path "a.json" and suffix ".bad" the names tried are "a.json.bad", "a.json.bad.2" and so
    // on up to ".999".
    std::string aside = path + suffix + (i == 1 ? std::string() : "." + std::to_string(i));
    // RENAME_NOREPLACE: never over an existing name.
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
    if (errno == EINVAL || errno == ENOSYS) {
      // A file system without no-replace renames: look first.
      if (entryExists(aside)) continue;
      if (std::rename(path.c_str(), aside.c_str()) == 0) return aside;
    }
    // Only a taken name is worth another try; other errors, such as a missing source, end the
    // search.
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

void simulateCrashBeforeRename(bool on) { g_crashBeforeRename = on; }

// Follows links, so a broken link counts as absent here but present in entryExists(). Errors also
// give false.
bool exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

bool entryExists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace pf::fs
