/*
 * Runs HTTP downloads side by side on one libcurl multi handle. Start sets up an easy handle, adds
 * it to the multi handle and files the transfer under an id; no bytes move until Poll drives them.
 * Body bytes arrive through OnBody during Poll, then Finish writes the outcome into the state
 * shared with the request, and Release frees the handle. Nothing here takes a lock, so all calls
 * must come from one thread.
 */
#include "platform/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "platform/log/log.h"

namespace net {

namespace detail {

// One transfer on the multi handle. The write callback enforces the size cap itself: libcurl's
// own file-size limit only looks at a Content-Length, and a chunked body has none.
struct Transfer {
  CURL* easy = nullptr;
  // Shared with the HttpRequest, so the outcome stays readable after the transfer is erased.
  std::shared_ptr<RequestState> state;
  std::string url;
  size_t maxBytes = 0;
  bool overCap = false;
  // libcurl writes here while the easy handle lives, so the buffer must outlast that handle.
  char errorText[CURL_ERROR_SIZE] = {};
};

class HttpClientCore {
 public:
  HttpClientCore() {
    // libcurl's global setup is per process, while several cores may be made.
    static std::once_flag once;
    std::call_once(once, [] {
      if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        game_log::Error("http: libcurl failed to start; every download will fail");
    });
    multi_ = curl_multi_init();
    if (multi_ == nullptr) game_log::Error("http: no multi handle; every download will fail");
  }
  ~HttpClientCore() {
    // Easy handles must leave the multi handle before it is cleaned up. Requests that outlive the
    // core then read as done with "cancelled" instead of waiting forever.
    for (auto& [id, t] : transfers_) Release(*t, /*finished=*/false);
    if (multi_ != nullptr) curl_multi_cleanup(multi_);
  }
  HttpClientCore(const HttpClientCore&) = delete;
  HttpClientCore& operator=(const HttpClientCore&) = delete;

  std::unique_ptr<HttpRequest> Start(std::weak_ptr<HttpClientCore> self, std::string_view url,
                                     const HttpOptions& options) {
    auto state = std::make_shared<RequestState>();
    const uint64_t id = nextId_++;
    // Made before any check, so each early return below still hands back a request, already done
    // with its error. It holds the core weakly and doesn't keep it alive.
    std::unique_ptr<HttpRequest> request(new HttpRequest(std::move(self), id, std::string(url), state));
    if (!IsHttpUrl(url)) {
      Fail(*state, url.empty() ? "no address to download from (the URL is empty)"
                               : "refused: only http and https addresses are downloaded");
      game_log::Warnf("http: {} for '{}'", state->result.error, Printable(url));
      return request;
    }
    auto t = std::make_unique<Transfer>();
    t->state = state;
    t->url = std::string(url);
    t->maxBytes = options.maxBytes;
    t->easy = curl_easy_init();
    if (t->easy == nullptr || multi_ == nullptr) {
      Fail(*state, "the download could not be set up");
      game_log::Errorf("http: {} for '{}'", state->result.error, Printable(t->url));
      if (t->easy != nullptr) curl_easy_cleanup(t->easy);
      return request;
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
    // Without these a redirect (or a downloaded document) could make libcurl read a local file
    // or speak any of the dozens of protocols it knows.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    // libcurl follows redirects without end by default.
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, options.maxRedirects);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, options.lowSpeedBytesPerSecond);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(options.lowSpeedTime.count()));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // A declared length over the cap is refused before any byte; the write callback catches
    // the rest.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    curl_easy_setopt(e, CURLOPT_USERAGENT, "hair-salon/1.0");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpClientCore::OnBody);
    // The raw pointer stays good when t moves into the map: only the unique_ptr moves, not the
    // Transfer it points to.
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    // The id itself travels as the pointer value, with no memory behind it; Poll casts it back to
    // find the transfer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<char*>(id));
    // On failure the transfer never enters the map, so its easy handle is freed here rather than
    // by Release.
    if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
      Fail(*state, "the download could not be started");
      game_log::Errorf("http: {} for '{}'", state->result.error, Printable(t->url));
      curl_easy_cleanup(e);
      return request;
    }
    transfers_.emplace(id, std::move(t));
    return request;
  }

  void Poll() {
    if (multi_ == nullptr || transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      char* priv = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
      auto it = transfers_.find(reinterpret_cast<uint64_t>(priv));
      if (it == transfers_.end()) continue;
      // Order matters: Finish still needs the easy handle for the status, and msg may not be used
      // once Release has removed that handle.
      Finish(*it->second, msg->data.result);
      Release(*it->second, /*finished=*/true);
      transfers_.erase(it);
    }
  }

  void Cancel(uint64_t id) {
    auto it = transfers_.find(id);
    // A refused or finished request has no entry, so cancelling it does nothing and logs nothing.
    if (it == transfers_.end()) return;
    game_log::Infof("http: download of '{}' cancelled (its owner is gone)", Printable(it->second->url));
    Release(*it->second, /*finished=*/false);
    transfers_.erase(it);
  }

  [[nodiscard]] size_t ActiveCount() const { return transfers_.size(); }

 private:
  static size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    std::string& body = t->state->result.body;
    // Checked before appending, so the body never grows past the cap. With a cap of 1000 and 900
    // bytes held, a chunk of 100 fits and one of 101 aborts the transfer.
    if (body.size() + bytes > t->maxBytes) {
      t->overCap = true;
      return 0;  // anything but `bytes` makes libcurl abort the transfer
    }
    body.append(data, bytes);
    return bytes;
  }

  static void Fail(RequestState& state, std::string why) {
    state.done = true;
    state.result.ok = false;
    state.result.error = std::move(why);
    // Drops what had arrived, so a failed request never shows a partial body. The status is left
    // as it was.
    state.result.body.clear();
  }

  void Finish(Transfer& t, CURLcode code) {
    RequestState& s = *t.state;
    // Stays 0 when no response came, for example when the connection failed.
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    s.result.status = status;
    // Tested first: an abort from OnBody reaches here as a plain write error, which would hide the
    // real reason.
    if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
      Fail(s, "the body is larger than the " + std::to_string(t.maxBytes) + " bytes allowed");
    } else if (code != CURLE_OK) {
      // libcurl doesn't fill the buffer for every error; the general text for the code stands in
      // then.
      Fail(s, t.errorText[0] != '\0' ? std::string(t.errorText) : std::string(curl_easy_strerror(code)));
    } else if (status < 200 || status > 299) {
      Fail(s, "HTTP " + std::to_string(status));
    } else {
      s.done = true;
      s.result.ok = true;
    }
    if (!s.result.ok) game_log::Warnf("http: download of '{}' failed: {}", Printable(t.url), s.result.error);
  }

  void Release(Transfer& t, bool finished) {
    // A null handle marks a transfer already released, which makes a second call harmless.
    if (t.easy == nullptr) return;
    curl_multi_remove_handle(multi_, t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
    // An outcome already written is kept; only a transfer cut short becomes "cancelled".
    if (!finished && !t.state->done) Fail(*t.state, "cancelled");
  }

  // An address from a download goes into the log: keep control characters out of it.
  static std::string Printable(std::string_view text) { return game_log::Untrusted(text, 200); }

  CURLM* multi_ = nullptr;
  // Refused requests use up an id too, and none is handed out twice, so a late Cancel can't hit
  // another download.
  uint64_t nextId_ = 1;
  std::unordered_map<uint64_t, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace detail

}  // namespace net

#include "platform/net/http_client_forwarding.inl"
