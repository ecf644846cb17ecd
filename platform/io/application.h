#pragma once
// Application services: links, quit, version, reachability.
#include <functional>
#include <string>
#include <vector>

namespace pf::app {

struct OpenResult {
  bool ok = false;
  std::string error;  // why it failed
};

// Schemes a link may use: https, http, market, mailto.
bool isAllowedLink(const std::string& url);
// Opens a link. Refused for other schemes or control characters. On a desktop runs the
// "app.linkOpener" setting (xdg-open) with the link as its one argument, without a shell;
// headless, only records it.
OpenResult openUrl(const std::string& url);
// Links opened (or, headless, recorded) in this process, in order.
const std::vector<std::string>& openedLinks();
void clearOpenedLinks();

void quit();
// The build's version string.
const char* version();
// "phone" or "tablet", from the "app.platformKind" setting.
std::string platformKind();
bool internetReachable();

}  // namespace pf::app
