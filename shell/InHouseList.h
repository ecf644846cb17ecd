#pragma once
// The in-house advert's list file: one line "number;app id[;address]" naming the current advert.
#include <optional>
#include <string>
#include <vector>

struct InHouseListLine {
  int number = 0;
  std::string appId;
  std::string url;  // empty when the line names none
};

// The list text's fields: split at every ";", after the line end that closes the text.
std::vector<std::string> splitInHouseList(std::string text);

// The list text read as a line; nothing (and the reason in `why`) when it is not one, or when the
// app id with `imageExt` is not one plain file name (it names the cached picture).
std::optional<InHouseListLine> parseInHouseList(const std::string& text, const std::string& imageExt,
                                                std::string* why = nullptr);
