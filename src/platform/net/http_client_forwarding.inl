// The public HttpClient and HttpRequest over a backend's detail::HttpClientCore, the same in
// every backend (libcurl on the desktop, the Fetch API in the browser). Each backend's .cpp
// defines its core (Start, Poll, Cancel, ActiveCount) and then includes this file, inside no
// namespace.
namespace net {

HttpRequest::~HttpRequest() {
  if (state_->done) return;
  if (auto core = core_.lock()) core->Cancel(id_);
}

HttpClient::HttpClient() : core_(std::make_shared<detail::HttpClientCore>()) {}
HttpClient::~HttpClient() = default;

std::unique_ptr<HttpRequest> HttpClient::Get(std::string_view url, const HttpOptions& options) {
  return core_->Start(core_, url, options);
}

void HttpClient::Poll() { core_->Poll(); }
size_t HttpClient::ActiveCount() const { return core_->ActiveCount(); }

}  // namespace net
