#pragma once
// Reads and writes the save record as "savedGame.dat" in the persistent data folder.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "shell/GameData.h"

class DataHelper {
 public:
  static constexpr const char* kFileName = "savedGame.dat";

  // The folder of the file: the one set here, else the running engine's persistent data folder.
  static void SetFolder(std::string folder);
  static std::string FilePath();

  static constexpr const char* kAsideSuffix = ".unreadable";
  static constexpr size_t kMaxFileBytes = size_t{1} << 20;

  // The stored record, or a fresh one when the file is missing or unusable. An unusable file (it
  // cannot be opened or read, does not decode, is too large, or is not a regular file) is renamed
  // aside to "savedGame.dat.unreadable" (".2", ".3"... when taken) with an error line, so that the
  // fresh record never replaces it; when it cannot be moved, saves leave it alone.
  static GameData Load();

  // Writes the whole record to a temporary file and renames it over the old one, so an
  // interrupted save leaves the previous file. False (and an error line) when the write fails.
  static bool Save(const GameData& data);

  // The file's bytes for a record, and the record read from such bytes.
  static std::string Encode(const GameData& data);
  static std::optional<GameData> Decode(std::string_view bytes);
};
