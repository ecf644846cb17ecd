#pragma once
// The app's data folders and file operations on them. Names that come from outside input go
// through isSafeFileName / childPath before they reach the disk.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pf::io {

// The running engine's folders.
std::string persistentDataPath();
std::string readOnlyDataPath();

// One path component: not empty, no '/' or '\\', not "." or "..", no control characters.
bool isSafeFileName(std::string_view name);
// Safe names joined by single '/' (no leading or trailing '/').
bool isSafeRelativePath(std::string_view path);
// folder + "/" + name when the name is safe; nothing (and an error line) otherwise.
std::optional<std::string> childPath(const std::string& folder, std::string_view name);
// Like childPath, but `relative` may hold several safe components joined by '/'.
std::optional<std::string> childPathNested(const std::string& folder, std::string_view relative);

bool exists(const std::string& path);
bool isFolder(const std::string& path);
std::optional<std::string> readFile(const std::string& path);
// Whole-file write: atomic (temporary file, flush, rename); the old file survives a failure.
bool writeFile(const std::string& path, std::string_view bytes);
// Appends to the end of a file (made when missing); for logs, not for records.
bool appendFile(const std::string& path, std::string_view bytes);
// Names in a folder (files and folders), sorted; empty when it cannot be read.
std::vector<std::string> listFolder(const std::string& path);
// Removes a file or an empty folder; true when it is gone afterwards.
bool removeFile(const std::string& path);
// Removes a folder with everything in it.
bool removeTree(const std::string& path);
bool createFolder(const std::string& path);

}  // namespace pf::io
