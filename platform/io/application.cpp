/*
 * Opens links after checking their scheme, keeps a process-wide list of those opened, and forwards
 * quit, version, platform kind and reachability queries. openUrl first asks isAllowedLink, then
 * runs the opener through spawn unless headless, and adds the link to g_opened only when both went
 * well. The opener is a separate process, so spawn has to tell a failed start, a quick error exit
 * and a still running program apart.
 */
#include "application.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/engine.h"
#include "settings.h"
#include "web.h"

namespace pf::app {

namespace {
std::vector<std::string> g_opened;

std::string schemeOf(const std::string& url) {
  size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return "";
  std::string s;
  for (size_t i = 0; i < colon; ++i) {
    unsigned char c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return "";
    s += static_cast<char>(std::tolower(c));
  }
  return s;
}

// Runs `program url` without a shell. Fails when it cannot be started or exits with an error
// within two seconds; one still running then is taken as opened and reaped in the background.
OpenResult spawn(const std::string& program, const std::string& url) {
  int pipefd[2];
  // Close-on-exec makes a successful exec close the child's write end, so the parent's read
  // returns 0. A failed exec sends its errno through the pipe instead.
  if (::pipe2(pipefd, O_CLOEXEC) != 0) return {false, std::string("pipe: ") + std::strerror(errno)};
  pid_t pid = ::fork();
  if (pid < 0) {
    ::close(pipefd[0]);
    ::close(pipefd[1]);
    return {false, std::string("fork: ") + std::strerror(errno)};
  }
  if (pid == 0) {
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()), nullptr};
    ::execvp(argv[0], argv.data());
    int e = errno;
    ssize_t w = ::write(pipefd[1], &e, sizeof e);
    (void)w;
    ::_exit(127);
  }
  ::close(pipefd[1]);
  int childErr = 0;
  ssize_t n;
  do {
    n = ::read(pipefd[0], &childErr, sizeof childErr);
  } while (n < 0 && errno == EINTR);
  ::close(pipefd[0]);
  // A whole int in the pipe means exec failed; the child is about to exit, so this wait is short.
  if (n == static_cast<ssize_t>(sizeof childErr)) {
    ::waitpid(pid, nullptr, 0);
    return {false, "cannot run " + program + ": " + std::strerror(childErr)};
  }
  // 200 polls 10 ms apart make up the two seconds.
  for (int i = 0; i < 200; ++i) {
    int status = 0;
    pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) {
      if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {true, ""};
      if (WIFEXITED(status)) return {false, program + " failed with status " + std::to_string(WEXITSTATUS(status))};
      return {false, program + " ended abnormally"};
    }
    // The child can no longer be waited for, so its exit status is unknown and the link counts as
    // opened.
    if (r < 0) return {true, ""};
    ::usleep(10000);
  }
  std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
  return {true, ""};
}
}  // namespace

bool isAllowedLink(const std::string& url) {
  std::string s = schemeOf(url);
  if (s != "https" && s != "http" && s != "market" && s != "mailto") return false;
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7f) return false;
  // Something must follow the colon: "http:" has 5 characters and its scheme 4, so 5 > 5 fails and
  // it is refused.
  return url.size() > s.size() + 1;
}

OpenResult openUrl(const std::string& url) {
  auto fail = [&](const std::string& why) {
    if (Engine::exists()) Engine::current().log().debug("Cannot open link: " + why);
    return OpenResult{false, why};
  };
  if (!isAllowedLink(url)) return fail("link refused (only https, http, market and mailto): " + url);
  // Without an engine nothing is launched either; the link is only recorded.
  bool headless = !Engine::exists() || Engine::current().config().headless;
  if (!headless) {
    OpenResult r = spawn(settings().get("app.linkOpener", "xdg-open"), url);
    if (!r.ok) return fail(r.error);
  }
  g_opened.push_back(url);
  return {true, ""};
}

const std::vector<std::string>& openedLinks() { return g_opened; }
void clearOpenedLinks() { g_opened.clear(); }

void quit() { Engine::current().quit(); }

const char* version() { return PLAYROOM_VERSION; }

std::string platformKind() { return settings().get("app.platformKind", "phone"); }

bool internetReachable() { return web::internetReachable(); }

}  // namespace pf::app
