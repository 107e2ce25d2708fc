#pragma once
// HTTP GET over libcurl's multi interface: every transfer of the game shares one multi handle
// that the main thread polls once a frame, so downloads never block a frame and need no thread.
//
//   auto request = client.Get(url);                       // starts at the next poll
//   co_await engine::WaitUntil{[r = request.get()] { return r->isDone(); }};
//   if (request->result().ok) Use(request->result().body);
#include <memory>
#include <string>
#include <string_view>

#include "platform/net/http_request.h"

namespace net {

namespace detail {
class HttpClientCore;
}

/// Only http and https are spoken, for the first request and for every redirect; TLS peers are
/// verified; an HTTP error status is a failure with its code. Main thread only.
class HttpClient {
 public:
  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// Never null. A URL that is not http(s) gives a request that is already done with an error
  /// (logged), so nothing but the web is ever opened.
  [[nodiscard]] std::unique_ptr<HttpRequest> Get(std::string_view url, const HttpOptions& options = {});
  /// Moves every transfer on without blocking and finishes those that ended.
  void Poll();
  /// Transfers started and not yet finished or cancelled.
  [[nodiscard]] size_t ActiveCount() const;

 private:
  std::shared_ptr<detail::HttpClientCore> core_;
};

/// Whether `url` names an http or https address (the only schemes a request may use).
[[nodiscard]] bool IsHttpUrl(std::string_view url);

}  // namespace net
