#pragma once
// Bounded whole-file reads and crash-safe whole-file writes.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pf::fs {

struct ReadLimits {
  size_t maxBytes = size_t{256} << 20;
  // False for files of the data folder: a link in a file's place is refused, not followed.
  bool followLinks = true;
};

// The bytes of a regular file of at most `maxBytes`; nothing (and the reason in `error`) when it
// is missing, unreadable, too large, or not a regular file. Never waits on a FIFO or a device.
std::optional<std::string> readFile(const std::string& path, const ReadLimits& limits = {}, std::string* error = nullptr);

// Writes to a fresh temporary file beside `path` (made exclusively, so never through a link),
// flushes it to disk and renames it over `path`, so a crash leaves either the old file or the new
// one, never half of one. Creates missing parent folders and removes temporary files a crash
// left behind. Returns false (the old file kept, the reason in `error`) on any failure.
bool writeFileAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// Renames a file (or whatever is there) aside to "<path><suffix>", or "<path><suffix>.2" and
// so on when that name is taken; never replaces anything. The new path, or nothing on failure.
std::optional<std::string> moveAside(const std::string& path, const std::string& suffix);

// Test hook: when set, writeFileAtomic stops after writing the temporary file and before
// the rename, as a crash there would, and returns false.
void simulateCrashBeforeRename(bool on);

bool exists(const std::string& path);
// True when anything is at the name itself: a file, a folder, a FIFO, a link (also a broken one).
bool entryExists(const std::string& path);

}  // namespace pf::fs
