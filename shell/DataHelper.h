#pragma once
// Reads and writes the save record as "savedGame.dat" in the persistent data folder.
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

  // The stored record, or a fresh one when the file is missing or unreadable. Never changes the file.
  static GameData Load();

  // Writes the whole record to a temporary file and renames it over the old one, so an
  // interrupted save leaves the previous file. False (and a log line) when the write fails.
  static bool Save(const GameData& data);

  // The file's bytes for a record, and the record read from such bytes.
  static std::string Encode(const GameData& data);
  static std::optional<GameData> Decode(std::string_view bytes);
};
