// What every HTTP client of the game shares, whichever transport carries the bytes (libcurl on
// the desktop, the Fetch API in the browser): the request handle and the scheme rule.
#include <cctype>

#include "platform/net/http_client.h"

namespace net {

HttpRequest::HttpRequest(std::weak_ptr<detail::HttpClientCore> core, uint64_t id, std::string url,
                         std::shared_ptr<detail::RequestState> state)
    : core_(std::move(core)), id_(id), url_(std::move(url)), state_(std::move(state)) {}

// The destructor cancels through the transport's own core: each client file defines it.

bool HttpRequest::isDone() const { return state_->done; }
const HttpResult& HttpRequest::result() const { return state_->result; }

bool IsHttpUrl(std::string_view url) {
  auto startsWith = [&](std::string_view prefix) {
    if (url.size() <= prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  return startsWith("http://") || startsWith("https://");
}

}  // namespace net
