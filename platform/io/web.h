#pragma once
// Web requests: HTTP(S) GET into memory or decoded pixels, and "file://" reads through the same
// type. Transfers run on a background thread (libcurl); results are published on the main thread
// during a frame, so `co_await request` in a routine and onDone callbacks see them there.
//
//   auto r = pf::web::get(url);
//   co_await r;
//   if (r->succeeded()) use(r->text()); else pf::log::debug(r->error());
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/picture.h"

namespace pf {

struct WebOptions {
  // How long connecting may take, and how long a transfer may go without receiving anything;
  // a slow transfer that keeps moving is never cut. < 0: the "net.timeoutSeconds" setting (30
  // when unset).
  double timeoutSeconds = -1;
  // Largest body taken; a larger one fails the request. 0: the "net.maxPictureBytes" setting for
  // pictures, else "net.maxBodyBytes".
  uint64_t maxBytes = 0;
  bool decodeImage = false;  // the body must be a PNG or JPEG; image() holds its pixels
  // When set, the body goes to this file instead of memory (bytes() stays empty): made fresh,
  // never through a link, and removed again when the request fails. A file:// address naming
  // this same file is used where it is.
  std::string saveTo;
};

// What a transfer produced, before it is published.
struct WebResult {
  long status = 0;
  std::string error;
  std::string body;
  DecodedImage image;
};

class WebClient;
struct WebClientCore;

class WebRequest {
 public:
  // Runs on the background thread after a successful transfer; returns an error text or "".
  using Processor = std::function<std::string(WebResult&)>;

  const std::string& url() const { return url_; }
  // 0 to 1 while running (0 when the size is unknown); 1 once done.
  float progress() const { return progress_.load(); }
  uint64_t bytesReceived() const { return received_.load(); }
  // True once the result is published on the main thread.
  bool isDone() const { return done_; }
  // Done with a 2xx reply (or a local file read) and nothing refused it.
  bool succeeded() const { return done_ && error_.empty(); }
  // HTTP status, 0 when there was no reply (connection failure, timeout, cancel, local file).
  long statusCode() const { return status_; }
  // Empty on success.
  const std::string& error() const { return error_; }
  // The body; empty for a failed request.
  const std::string& text() const { return body_; }
  const std::string& bytes() const { return body_; }
  // Pixels of a texture request.
  const DecodedImage& image() const { return image_; }
  bool cancelled() const { return cancelled_; }

  // Ends the request at once: done, with the error "Request cancelled". Main thread.
  void cancel();
  // Called on the main thread when the result is published (at once when it already is).
  void onDone(std::function<void(WebRequest&)> fn);

 private:
  friend class WebClient;
  friend struct WebClientCore;
  void publish(WebResult&& r);

  std::string url_;
  std::weak_ptr<WebClientCore> core_;
  std::atomic<float> progress_{0};
  std::atomic<uint64_t> received_{0};
  std::atomic<bool> cancelRequested_{false};
  bool done_ = false;
  bool cancelled_ = false;
  long status_ = 0;
  std::string error_;
  std::string body_;
  DecodedImage image_;
  std::vector<std::function<void(WebRequest&)>> callbacks_;
};

// One background thread serving any number of requests.
class WebClient {
 public:
  WebClient();
  ~WebClient();
  WebClient(const WebClient&) = delete;

  std::shared_ptr<WebRequest> send(const std::string& url, WebOptions options = {},
                                   WebRequest::Processor processor = {});
  // Publishes finished requests and runs their callbacks. Main thread.
  void deliver();
  // Blocks until `r` has finished (or `seconds` passed), then delivers. False on time-out.
  bool wait(WebRequest& r, double seconds = 60);
  size_t running() const;

 private:
  std::shared_ptr<WebClientCore> core_;
};

// The engine's web client, delivering in the input phase of each frame.
class WebSystem : public System {
 public:
  int order() const override { return -900; }
  void input() override { client_.deliver(); }
  WebClient& client() { return client_; }

 private:
  WebClient client_;
};

namespace web {
WebClient& client();
std::shared_ptr<WebRequest> get(const std::string& url, WebOptions options = {});
// The body decoded as a picture: image() gives pixels and size for a texture.
std::shared_ptr<WebRequest> getTexture(const std::string& url, WebOptions options = {});

// Internet reachability for the app: forced by setInternetReachable, else the "net.reachable"
// setting ("true", "false", or "auto": some network interface other than loopback is up).
bool internetReachable();
void setInternetReachable(std::optional<bool> state);
}  // namespace web

}  // namespace pf
