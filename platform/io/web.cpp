/*
 * Runs HTTP, HTTPS and local file requests on one background thread per client and hands the
 * results to the thread that calls deliver. send fills in limits from the settings and queues a
 * job; the background thread takes it, drives transfers through one libcurl multi handle, and
 * complete decodes, runs the processor and moves the job to the finished list. deliver then
 * publishes each result into its request object and runs the callbacks. A mutex guards both
 * queues, while cancelling, progress and byte counts pass between the threads without it. A
 * separate part answers whether a network is available.
 */
#include "web.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <map>
#include <thread>

#include <curl/curl.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <ifaddrs.h>
#include <net/if.h>

#include "files.h"
#include "platform/core/files.h"
#include "settings.h"

namespace pf {

namespace {

// One request on its way through the client. A unique_ptr carries it from incoming to active to
// finished, so one stage owns it at a time, while the request object is shared with the caller.
struct Job {
  std::shared_ptr<WebRequest> req;
  std::string url;
  WebOptions options;
  WebRequest::Processor processor;
  WebResult result;
  CURL* easy = nullptr;
  int file = -1;  // the saveTo file while the body is written
  uint64_t written = 0;
  // The callbacks note here why they stopped a transfer, since libcurl reports merely that a
  // callback ended it; finishTransfer words the error from these.
  bool tooLarge = false;
  bool stalled = false;
  // Set when the transfer is prepared and again whenever body bytes are taken, so waiting for a
  // connection or for headers also counts as no progress.
  std::chrono::steady_clock::time_point lastProgress;
  char errbuf[CURL_ERROR_SIZE] = {};
};

constexpr long long kDefaultMaxBodyBytes = 1 << 20;
constexpr long long kDefaultMaxPictureBytes = 16 << 20;

std::string tooLargeText(uint64_t maxBytes) {
  return "Download refused: larger than " + std::to_string(maxBytes) + " bytes";
}

bool startsWithNoCase(const std::string& s, const char* prefix) {
  size_t n = std::strlen(prefix);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "file:///a/b%20c" -> "/a/b c"; "file://localhost/a" -> "/a".
std::string localPathOf(const std::string& url) {
  std::string rest = url.substr(7);
  if (startsWithNoCase(rest, "localhost/")) rest = rest.substr(9);
  std::string out;
  for (size_t i = 0; i < rest.size(); ++i) {
    // Both digits must be present and valid, otherwise the percent sign stays as it is. For "%20"
    // the value is 2 * 16 + 0 = 32, a space.
    if (rest[i] == '%' && i + 2 < rest.size() && hexValue(rest[i + 1]) >= 0 && hexValue(rest[i + 2]) >= 0) {
      out += static_cast<char>(hexValue(rest[i + 1]) * 16 + hexValue(rest[i + 2]));
      i += 2;
    } else {
      out += rest[i];
    }
  }
  return out;
}

// May be called again, since the descriptor becomes -1. A failing close counts as a write error,
// because delayed errors can surface there, but an earlier error is kept.
void closeFile(Job& job) {
  if (job.file >= 0 && ::close(job.file) != 0 && job.result.error.empty())
    job.result.error = "Cannot write " + job.options.saveTo;
  job.file = -1;
}

// Runs work of the background thread: anything it throws fails the request instead of the app.
template <class F>
void guardedWork(WebResult& r, F&& work) {
  try {
    work();
  } catch (const std::exception& e) {
    r.error = std::string("Request failed: ") + e.what();
  } catch (...) {
    r.error = "Request failed";
  }
}

void globalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct WebClientCore {
  std::mutex mutex;
  std::condition_variable finishedCv;
  std::vector<std::unique_ptr<Job>> incoming;
  std::vector<std::unique_ptr<Job>> finished;
  std::map<CURL*, std::unique_ptr<Job>> active;  // worker thread only
  // Raised in send and lowered in complete, so results waiting for deliver are no longer counted.
  std::atomic<size_t> runningCount{0};
  std::atomic<bool> stop{false};
  CURLM* multi = nullptr;
  std::thread thread;

  void wake() { curl_multi_wakeup(multi); }
  void run();
  void start(std::unique_ptr<Job> job);
  void begin(std::unique_ptr<Job>& job);
  void complete(std::unique_ptr<Job> job);
  void finishTransfer(std::unique_ptr<Job> job, CURLcode code);
  static size_t onBody(char* data, size_t size, size_t count, void* user);
  static int onProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t);
};

size_t WebClientCore::onBody(char* data, size_t size, size_t count, void* user) {
  auto* job = static_cast<Job*>(user);
  if (job->req->cancelRequested_.load()) return 0;
  // Returning less than given ends the transfer; nothing may be thrown through libcurl.
  size_t n = size * count;
  std::string& body = job->result.body;
  uint64_t have = job->file >= 0 ? job->written : body.size();
  // Subtracting cannot wrap, because earlier pieces were accepted within the limit, whereas a sum
  // could overflow. With a limit of 4096 and 4000 bytes held, 96 more are taken and 97 are
  // refused.
  if (n > job->options.maxBytes - have) {
    job->tooLarge = true;
    return 0;
  }
  if (job->file >= 0) {
    // write may take fewer bytes than asked or be interrupted by a signal, so it is repeated until
    // the whole piece is out.
    for (size_t done = 0; done < n;) {
      ssize_t w = ::write(job->file, data + done, n - done);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        job->result.error = "Cannot write " + job->options.saveTo;
        return 0;
      }
      done += static_cast<size_t>(w);
    }
    job->written += n;
    job->req->received_.store(job->written);
    job->lastProgress = std::chrono::steady_clock::now();
    return n;
  }
  try {
    if (body.empty()) {
      // A declared length within the limit is taken in one piece rather than by doubling.
      curl_off_t length = -1;
      if (curl_easy_getinfo(job->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0 &&
          static_cast<uint64_t>(length) <= job->options.maxBytes)
        body.reserve(static_cast<size_t>(length));
    }
    body.append(data, n);
  } catch (const std::exception& e) {
    job->result.error = std::string("Request failed: ") + e.what();
    return 0;
  }
  job->req->received_.store(body.size());
  job->lastProgress = std::chrono::steady_clock::now();
  return n;
}

// libcurl also calls this while no data flows, which is how a stalled or cancelled transfer gets
// noticed. A nonzero return ends it.
int WebClientCore::onProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
  auto* job = static_cast<Job*>(user);
  if (job->req->cancelRequested_.load()) return 1;
  if (std::chrono::steady_clock::now() - job->lastProgress > std::chrono::duration<double>(job->options.timeoutSeconds)) {
    job->stalled = true;
    return 1;
  }
  if (total > 0) {
    // Held at 0.999 so that a full transfer does not show 1 before publish has stored the result.
    // With an unknown length, total is 0 and progress stays put.
    float p = static_cast<float>(static_cast<double>(now) / static_cast<double>(total));
    job->req->progress_.store(p < 0.999f ? p : 0.999f);
  }
  return 0;
}

void WebClientCore::start(std::unique_ptr<Job> job) {
  try {
    // begin takes the job by reference: if it throws, a pointer that is still set means no one
    // took the job over, and it must be completed here or the request would never finish.
    begin(job);
  } catch (const std::exception& e) {
    // Still ours: setting up failed before the transfer was handed to libcurl.
    if (job) {
      if (job->easy) curl_easy_cleanup(job->easy);
      job->easy = nullptr;
      job->result.error = std::string("Request failed: ") + e.what();
      complete(std::move(job));
    }
  }
}

// Hands the job on: to libcurl, or (for local files and failures) straight to complete.
void WebClientCore::begin(std::unique_ptr<Job>& job) {
  const std::string& saveTo = job->options.saveTo;
  // Source and target are the same path, so there is nothing to copy, and the saving branch below
  // would delete the file first. Checking its type and size is enough.
  if (startsWithNoCase(job->url, "file://") && !saveTo.empty() && localPathOf(job->url) == saveTo) {
    struct stat st {};
    if (::stat(saveTo.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
      job->result.error = "Cannot read file " + saveTo;
    else if (static_cast<uint64_t>(st.st_size) > job->options.maxBytes)
      job->result.error = tooLargeText(job->options.maxBytes);
    else
      job->req->received_.store(static_cast<uint64_t>(st.st_size));
    complete(std::move(job));
    return;
  }
  if (startsWithNoCase(job->url, "file://")) {
    std::string path = localPathOf(job->url);
    std::string why;
    auto bytes = fs::readFile(path, {static_cast<size_t>(job->options.maxBytes)}, &why);
    if (bytes) {
      job->result.body = std::move(*bytes);
      job->req->received_.store(job->result.body.size());
    } else {
      job->result.error = "Cannot read file " + path + " (" + why + ")";
    }
    complete(std::move(job));
    return;
  }
  if (!saveTo.empty()) {
    // A failure to create the folder is not reported here, because the open below then fails and
    // is.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(saveTo).parent_path(), ec);
    ::unlink(saveTo.c_str());
    // The old entry is gone, and O_EXCL insists on a new file, so an existing file or link at this
    // name is not written through.
    job->file = ::open(saveTo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (job->file < 0) {
      job->result.error = "Cannot write " + saveTo;
      complete(std::move(job));
      return;
    }
  }
  CURL* e = curl_easy_init();
  if (!e) {
    job->result.error = "Cannot start a transfer";
    complete(std::move(job));
    return;
  }
  job->easy = e;
  // At least 1 ms, because libcurl takes 0 as a request for its own default.
  long timeoutMs = std::max(1L, static_cast<long>(job->options.timeoutSeconds * 1000.0));
  job->lastProgress = std::chrono::steady_clock::now();
  curl_easy_setopt(e, CURLOPT_URL, job->url.c_str());
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  // No limit on the whole transfer: on connecting here, and on going without progress in onProgress.
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  // Refuses early when the server declares too great a length; bodies without one are caught in
  // onBody. The clamp is needed because curl_off_t is signed.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(std::min<uint64_t>(job->options.maxBytes, INT64_MAX)));
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(e, CURLOPT_USERAGENT, "playroom/" PLAYROOM_VERSION);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job->errbuf);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, job.get());
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, job.get());
  // Moving the pointer does not move the Job, so the raw addresses given to libcurl above stay
  // valid while the map owns it.
  active[e] = std::move(job);
  curl_multi_add_handle(multi, e);
}

void WebClientCore::finishTransfer(std::unique_ptr<Job> job, CURLcode code) {
  CURL* e = job->easy;
  long status = 0;
  curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
  job->result.status = status;
  // The order decides which reason is reported: cancelling, then the size limit, then an error
  // noted while receiving, and only then libcurl's own code, which would merely say that a
  // callback stopped the transfer. The status is judged last, once the transfer itself has worked.
  if (job->req->cancelRequested_.load()) {
    job->result.error = "Request cancelled";
  } else if (job->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    job->result.error = tooLargeText(job->options.maxBytes);
  } else if (!job->result.error.empty()) {
    // Set while receiving.
  } else if (job->stalled || code == CURLE_OPERATION_TIMEDOUT) {
    char text[96];
    std::snprintf(text, sizeof text, "Request timed out: no progress for %g s", job->options.timeoutSeconds);
    job->result.error = text;
  } else if (code != CURLE_OK) {
    job->result.error = job->errbuf[0] ? job->errbuf : curl_easy_strerror(code);
  } else if (status < 200 || status > 299) {
    job->result.error = "HTTP error " + std::to_string(status);
  }
  if (!job->result.error.empty()) job->result.body.clear();
  curl_multi_remove_handle(multi, e);
  curl_easy_cleanup(e);
  job->easy = nullptr;
  // Closed before complete, so a failed close still fails the request and the processor finds the
  // file fully written.
  closeFile(*job);
  complete(std::move(job));
}

// Decodes and runs the processor when the transfer worked, then hands the job to the main thread.
void WebClientCore::complete(std::unique_ptr<Job> job) {
  WebResult& r = job->result;
  guardedWork(r, [&] {
    if (r.error.empty() && job->options.decodeImage) {
      std::string why;
      if (auto img = decodeImage(r.body, &why))
        r.image = std::move(*img);
      else
        r.error = why;
    }
    if (r.error.empty() && job->processor) r.error = job->processor(r);
  });
  // Also reached when decoding or the processor failed after a good transfer: the image, the body
  // and the saved file all go.
  if (!r.error.empty()) {
    r.image = DecodedImage{};
    r.body.clear();
    closeFile(*job);
    if (!job->options.saveTo.empty()) ::unlink(job->options.saveTo.c_str());
  }
  // Taken only now, so decoding does not block send or deliver. The job is queued before the count
  // falls, so a count of 0 means that results are ready to deliver.
  std::lock_guard<std::mutex> lock(mutex);
  finished.push_back(std::move(job));
  if (runningCount > 0) --runningCount;
  finishedCv.notify_all();
}

void WebClientCore::run() {
  while (!stop.load()) {
    // Swapped out under the lock but started without it, because begin can end in complete, which
    // takes the same mutex.
    std::vector<std::unique_ptr<Job>> fresh;
    {
      std::lock_guard<std::mutex> lock(mutex);
      fresh.swap(incoming);
    }
    for (auto& j : fresh) start(std::move(j));

    for (auto it = active.begin(); it != active.end();) {
      if (it->second->req->cancelRequested_.load()) {
        auto job = std::move(it->second);
        it = active.erase(it);
        finishTransfer(std::move(job), CURLE_ABORTED_BY_CALLBACK);
      } else {
        ++it;
      }
    }

    int still = 0;
    curl_multi_perform(multi, &still);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto it = active.find(msg->easy_handle);
      if (it == active.end()) continue;
      auto job = std::move(it->second);
      active.erase(it);
      finishTransfer(std::move(job), msg->data.result);
    }
    // Sleeps until a socket has something, wake is called or the time is up: 50 ms with transfers
    // running, so cancelling is seen soon, and 1000 ms when idle.
    curl_multi_poll(multi, nullptr, 0, active.empty() ? 1000 : 50, nullptr);
  }
  for (auto& [e, job] : active) {
    curl_multi_remove_handle(multi, e);
    curl_easy_cleanup(e);
    closeFile(*job);
    ::unlink(job->options.saveTo.c_str());
  }
  active.clear();
}

WebClient::WebClient() : core_(std::make_shared<WebClientCore>()) {
  globalInit();
  // Created before the thread starts, because run uses it at once.
  core_->multi = curl_multi_init();
  core_->thread = std::thread([c = core_.get()] { c->run(); });
}

WebClient::~WebClient() {
  // The flag is set before the wake, which cuts a poll short. The multi handle is freed after the
  // join, as run still uses it while cleaning up.
  core_->stop = true;
  core_->wake();
  if (core_->thread.joinable()) core_->thread.join();
  curl_multi_cleanup(core_->multi);
}

std::shared_ptr<WebRequest> WebClient::send(const std::string& url, WebOptions options,
                                            WebRequest::Processor processor) {
  auto req = std::make_shared<WebRequest>();
  req->url_ = url;
  req->core_ = core_;
  if (options.timeoutSeconds < 0) options.timeoutSeconds = settings().getDouble("net.timeoutSeconds", 30);
  if (options.maxBytes == 0) {
    const char* key = options.decodeImage ? "net.maxPictureBytes" : "net.maxBodyBytes";
    long long fallback = options.decodeImage ? kDefaultMaxPictureBytes : kDefaultMaxBodyBytes;
    long long v = settings().getInt(key, fallback);
    options.maxBytes = static_cast<uint64_t>(v > 0 ? v : fallback);
  }
  auto job = std::make_unique<Job>();
  job->req = req;
  job->url = url;
  job->options = options;
  job->processor = std::move(processor);
  std::lock_guard<std::mutex> lock(core_->mutex);
  // Refused addresses skip the thread and the count, and go straight to the finished list for the
  // next deliver.
  if (!startsWithNoCase(url, "http://") && !startsWithNoCase(url, "https://") && !startsWithNoCase(url, "file://")) {
    job->result.error = "Unsupported address: \"" + url + "\" (http, https or file only)";
    core_->finished.push_back(std::move(job));
    return req;
  }
  ++core_->runningCount;
  core_->incoming.push_back(std::move(job));
  core_->wake();
  return req;
}

void WebClient::deliver() {
  // Swapping the list out releases the mutex before callbacks run, so a callback may send a new
  // request without locking it twice.
  std::vector<std::unique_ptr<Job>> done;
  {
    std::lock_guard<std::mutex> lock(core_->mutex);
    done.swap(core_->finished);
  }
  for (auto& job : done)
    if (!job->req->done_) job->req->publish(std::move(job->result));
}

// Waits until the job is in the finished list, since done_ is set by the deliver that follows.
// That deliver publishes everything in the list, so callbacks of other requests may run too. After
// a time-out the request simply goes on.
bool WebClient::wait(WebRequest& r, double seconds) {
  if (r.done_) return true;
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  {
    std::unique_lock<std::mutex> lock(core_->mutex);
    core_->finishedCv.wait_until(lock, until, [&] {
      for (auto& j : core_->finished)
        if (j->req.get() == &r) return true;
      return false;
    });
  }
  deliver();
  return r.done_;
}

size_t WebClient::running() const { return core_->runningCount.load(); }

void WebRequest::publish(WebResult&& r) {
  status_ = r.status;
  error_ = std::move(r.error);
  body_ = std::move(r.body);
  image_ = std::move(r.image);
  progress_.store(1.0f);
  // Set, and the list emptied, before the callbacks run: an onDone made from inside one then runs
  // at once, and none runs twice.
  done_ = true;
  auto calls = std::move(callbacks_);
  callbacks_.clear();
  for (auto& fn : calls) World::guarded("web request callback", nullptr, [&] { fn(*this); });
}

void WebRequest::cancel() {
  if (done_) return;
  // Set before the wake so that the thread finds it. The callbacks run before cancel returns, and
  // deliver drops the job that arrives later.
  cancelRequested_ = true;
  cancelled_ = true;
  WebResult r;
  r.error = "Request cancelled";
  publish(std::move(r));
  if (auto core = core_.lock()) core->wake();
}

void WebRequest::onDone(std::function<void(WebRequest&)> fn) {
  if (done_)
    fn(*this);
  else
    callbacks_.push_back(std::move(fn));
}

namespace web {

WebClient& client() { return Engine::current().ensure<WebSystem>().client(); }

std::shared_ptr<WebRequest> get(const std::string& url, WebOptions options) { return client().send(url, options); }

std::shared_ptr<WebRequest> getTexture(const std::string& url, WebOptions options) {
  options.decodeImage = true;
  return client().send(url, options);
}

namespace {
std::optional<bool> g_forced;

// Looks for an interface that is running, is not loopback and has an IPv4 or IPv6 address. Nothing
// is sent, so true means a network is attached, not that a server answers.
bool anyInterfaceUp() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
    if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK)) continue;
    if (!(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING)) continue;
    int fam = a->ifa_addr->sa_family;
    up = fam == AF_INET || fam == AF_INET6;
  }
  freeifaddrs(list);
  return up;
}
}  // namespace

// A forced value comes first, then the setting; anything but "true" or "false" asks the
// interfaces.
bool internetReachable() {
  if (g_forced) return *g_forced;
  std::string mode = settings().get("net.reachable", "auto");
  if (mode == "true") return true;
  if (mode == "false") return false;
  return anyInterfaceUp();
}

void setInternetReachable(std::optional<bool> state) { g_forced = state; }

}  // namespace web
}  // namespace pf
