/*
 * Splits the advert list's text at semicolons, then checks the first field as a whole number and
 * the second as part of a plain file name, reporting the first failure as a reason with no line.
 */
#include "shell/InHouseList.h"

#include <stdexcept>

#include "platform/io/files.h"

namespace {

int parseNumber(const std::string& field) {
  size_t used = 0;
  int n = std::stoi(field, &used);  // throws on text that is not a number
  // std::stoi stops quietly at the first character it cannot use: "12ab" gives 12 with used at 2,
  // not 4, and is refused here.
  if (used != field.size()) throw std::invalid_argument("not a whole number: \"" + field + "\"");
  return n;
}

}  // namespace

std::vector<std::string> splitInHouseList(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  std::vector<std::string> fields;
  size_t from = 0;
  for (;;) {
    size_t semi = text.find(';', from);
    // An empty piece still counts as a field: "7;app;" gives three, the last empty, and an empty
    // text gives one.
    fields.push_back(text.substr(from, semi == std::string::npos ? std::string::npos : semi - from));
    if (semi == std::string::npos) break;
    from = semi + 1;
  }
  return fields;
}

std::optional<InHouseListLine> parseInHouseList(const std::string& text, const std::string& imageExt,
                                                std::string* why) {
  auto fail = [&](const std::string& reason) -> std::optional<InHouseListLine> {
    if (why) *why = reason;
    return std::nullopt;
  };
  std::vector<std::string> f = splitInHouseList(text);
  if (f.size() < 2) return fail("fewer than two fields");
  InHouseListLine line;
  try {
    line.number = parseNumber(f[0]);
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  line.appId = f[1];
  if (!pf::io::isSafeFileName(line.appId + imageExt)) return fail("unsafe app identifier \"" + line.appId + "\"");
  if (f.size() >= 3) line.url = f[2];
  return line;
}
