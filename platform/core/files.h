#pragma once
// Whole-file reads and crash-safe whole-file writes.
#include <optional>
#include <string>
#include <string_view>

namespace pf::fs {

// The file's bytes, or nothing when it cannot be read.
std::optional<std::string> readFile(const std::string& path);

// Writes to a temporary file beside `path`, flushes it to disk and renames it over `path`,
// so a crash leaves either the old file or the new one, never half of one.
// Creates missing parent folders. Returns false (and leaves the old file) on any failure.
bool writeFileAtomic(const std::string& path, std::string_view bytes);

// Test hook: when set, writeFileAtomic stops after writing the temporary file and before
// the rename, as a crash there would, and returns false.
void simulateCrashBeforeRename(bool on);

bool exists(const std::string& path);

}  // namespace pf::fs
