#pragma once
// One HTTP GET in flight, and what it ended with. Requests are made by HttpClient and advance
// when the client is polled (once a frame); nothing here blocks or starts a thread.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace net {

/// Limits of one request. Every download the game makes is outside input, so none is open-ended.
struct HttpOptions {
  /// The body may be at most this long (chunked bodies too); a longer one fails the request.
  size_t maxBytes = 2 * 1024 * 1024;
  /// Redirects followed at most (every hop must be http or https).
  long maxRedirects = 5;
  std::chrono::milliseconds connectTimeout{10'000};
  /// The whole request, redirects included.
  std::chrono::milliseconds totalTimeout{30'000};
  /// A transfer slower than this many bytes a second for `lowSpeedTime` is dropped: a server
  /// that drips a byte now and then must not hold a download open until the total timeout.
  long lowSpeedBytesPerSecond = 256;
  std::chrono::seconds lowSpeedTime{10};
};

/// The outcome of a finished request. `ok` only for a complete 2xx answer within the limits.
struct HttpResult {
  bool ok = false;
  /// The last response's HTTP status; 0 when no response came.
  long status = 0;
  /// Why it failed, in words for the log ("HTTP 404", "Timeout was reached", ...); empty when ok.
  std::string error;
  /// The body as received (bytes; a picture is binary). Empty when the request failed.
  std::string body;
};

namespace detail {
class HttpClientCore;
/// What a request and its transfer share: the transfer fills it, the request reads it.
struct RequestState {
  bool done = false;
  HttpResult result;
};
}  // namespace detail

/// A request handle. Destroying it cancels the transfer (a task that owned it was stopped, or
/// its behaviour destroyed); the client may already be gone by then.
class HttpRequest {
 public:
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  /// True once the request finished, well or not. Changes only when the client is polled.
  [[nodiscard]] bool isDone() const;
  /// The outcome; meaningful once isDone().
  [[nodiscard]] const HttpResult& result() const;
  [[nodiscard]] const std::string& url() const { return url_; }

 private:
  friend class detail::HttpClientCore;
  HttpRequest(std::weak_ptr<detail::HttpClientCore> core, uint64_t id, std::string url,
              std::shared_ptr<detail::RequestState> state);

  std::weak_ptr<detail::HttpClientCore> core_;
  uint64_t id_;
  std::string url_;
  std::shared_ptr<detail::RequestState> state_;
};

}  // namespace net
