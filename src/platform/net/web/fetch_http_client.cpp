// HTTP GET in the browser, over emscripten's Fetch API: the page's own XMLHttpRequest carries
// the bytes and calls back on the main thread between frames, so a download never blocks a frame
// and needs no thread. The same limits as the desktop's libcurl client hold:
// - only http and https addresses are asked for; the browser follows redirects itself and never
//   to another scheme (an answer whose redirect it refuses is a failure, as is a server that
//   sends no CORS headers for the page's origin);
// - the whole request within totalTimeout; the first answer within connectTimeout;
// - the body at most maxBytes, a declared length over it refused before the body arrives;
// - a transfer slower than lowSpeedBytesPerSecond for lowSpeedTime dropped.
// The browser caps the redirects it follows (at 20); the page cannot lower that to maxRedirects.
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <chrono>
#include <cstring>
#include <unordered_map>

#include "platform/log/log.h"
#include "platform/net/http_client.h"

namespace net {

namespace detail {

namespace {

using Clock = std::chrono::steady_clock;

// An address from a download goes into the log: keep control characters out of it.
std::string Printable(std::string_view text) { return game_log::Untrusted(text, 200); }

void Fail(RequestState& state, std::string why) {
  state.done = true;
  state.result.ok = false;
  state.result.error = std::move(why);
  state.result.body.clear();
}

}  // namespace

struct Transfer {
  emscripten_fetch_t* fetch = nullptr;
  std::shared_ptr<RequestState> state;
  std::string url;
  HttpOptions options;
  Clock::time_point started;
  bool answered = false;  // headers came: the connection stands
  uint64_t bytes = 0;
  Clock::time_point windowStart;
  uint64_t windowBytes = 0;
};

class HttpClientCore {
 public:
  HttpClientCore() { Registry()[this] = true; }
  ~HttpClientCore() {
    for (auto& [id, t] : transfers_) Close(*t, "cancelled");
    Registry().erase(this);
  }
  HttpClientCore(const HttpClientCore&) = delete;
  HttpClientCore& operator=(const HttpClientCore&) = delete;

  std::unique_ptr<HttpRequest> Start(std::weak_ptr<HttpClientCore> self, std::string_view url,
                                     const HttpOptions& options) {
    auto state = std::make_shared<RequestState>();
    const uint64_t id = nextId_++;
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
    t->options = options;
    t->started = t->windowStart = Clock::now();

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(options.totalTimeout.count());
    attr.onsuccess = &HttpClientCore::OnSuccess;
    attr.onerror = &HttpClientCore::OnError;
    attr.onprogress = &HttpClientCore::OnProgress;
    attr.onreadystatechange = &HttpClientCore::OnReadyState;
    // The callbacks find the transfer by its id, so one that was cancelled is never touched.
    attr.userData = new Key{this, id};
    t->fetch = emscripten_fetch(&attr, t->url.c_str());
    if (t->fetch == nullptr) {
      delete static_cast<Key*>(attr.userData);
      Fail(*state, "the download could not be started");
      game_log::Errorf("http: {} for '{}'", state->result.error, Printable(t->url));
      return request;
    }
    transfers_.emplace(id, std::move(t));
    return request;
  }

  // The browser moves the transfers on by itself; the poll only enforces the clocks.
  void Poll() {
    const Clock::time_point now = Clock::now();
    for (auto it = transfers_.begin(); it != transfers_.end();) {
      Transfer& t = *it->second;
      std::string why;
      if (!t.answered && now - t.started > t.options.connectTimeout)
        why = "Connection timed out (no answer within " +
              std::to_string(t.options.connectTimeout.count()) + " ms)";
      else if (now - t.started > t.options.totalTimeout)
        why = "Timeout was reached";
      else if (t.answered && now - t.windowStart > t.options.lowSpeedTime) {
        const auto floor = static_cast<uint64_t>(t.options.lowSpeedBytesPerSecond) *
                           static_cast<uint64_t>(t.options.lowSpeedTime.count());
        if (t.bytes - t.windowBytes < floor)
          why = "the transfer was slower than " + std::to_string(t.options.lowSpeedBytesPerSecond) +
                " bytes a second";
        t.windowStart = now;
        t.windowBytes = t.bytes;
      }
      if (why.empty()) {
        ++it;
        continue;
      }
      game_log::Warnf("http: download of '{}' failed: {}", Printable(t.url), why);
      Close(t, why);
      it = transfers_.erase(it);
    }
  }

  void Cancel(uint64_t id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    game_log::Infof("http: download of '{}' cancelled (its owner is gone)", Printable(it->second->url));
    Close(*it->second, "cancelled");
    transfers_.erase(it);
  }

  [[nodiscard]] size_t ActiveCount() const { return transfers_.size(); }

 private:
  struct Key {
    HttpClientCore* core;
    uint64_t id;
  };

  // The cores alive: a callback of a client already destroyed finds none and only frees.
  static std::unordered_map<HttpClientCore*, bool>& Registry() {
    static std::unordered_map<HttpClientCore*, bool> cores;
    return cores;
  }

  static Transfer* Find(emscripten_fetch_t* fetch, HttpClientCore** core = nullptr) {
    auto* key = static_cast<Key*>(fetch->userData);
    if (key == nullptr || !Registry().contains(key->core)) return nullptr;
    auto it = key->core->transfers_.find(key->id);
    if (it == key->core->transfers_.end() || it->second->fetch != fetch) return nullptr;
    if (core != nullptr) *core = key->core;
    return it->second.get();
  }

  static void OnReadyState(emscripten_fetch_t* fetch) {
    if (Transfer* t = Find(fetch); t != nullptr && fetch->readyState >= 2) {
      t->answered = true;
      if (fetch->totalBytes > t->options.maxBytes) Finish(fetch, Outcome::OverCap);
    }
  }

  static void OnProgress(emscripten_fetch_t* fetch) {
    Transfer* t = Find(fetch);
    if (t == nullptr) return;
    t->answered = true;
    t->bytes = fetch->dataOffset + fetch->numBytes;
    if (fetch->totalBytes > t->options.maxBytes || t->bytes > t->options.maxBytes)
      Finish(fetch, Outcome::OverCap);
  }

  static void OnSuccess(emscripten_fetch_t* fetch) { Finish(fetch, Outcome::Answered); }
  static void OnError(emscripten_fetch_t* fetch) { Finish(fetch, Outcome::Failed); }

  enum class Outcome { Answered, Failed, OverCap };

  static void Finish(emscripten_fetch_t* fetch, Outcome outcome) {
    HttpClientCore* core = nullptr;
    Transfer* t = Find(fetch, &core);
    if (t == nullptr) {
      // Cancelled or timed out before: Close() already let go of the fetch.
      return;
    }
    RequestState& s = *t->state;
    s.result.status = fetch->status;
    if (outcome == Outcome::OverCap || fetch->numBytes > t->options.maxBytes) {
      Fail(s, "the body is larger than the " + std::to_string(t->options.maxBytes) + " bytes allowed");
    } else if (outcome == Outcome::Failed && fetch->status == 0) {
      // No answer the page may read: no network, a refused connection, a redirect the browser
      // would not follow, or a server that does not allow this page's origin (CORS).
      Fail(s, "no answer the page may read (offline, refused, or no CORS permission for this page)");
    } else if (fetch->status < 200 || fetch->status > 299) {
      Fail(s, "HTTP " + std::to_string(fetch->status));
    } else {
      s.done = true;
      s.result.ok = true;
      s.result.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    }
    if (!s.result.ok)
      game_log::Warnf("http: download of '{}' failed: {}", Printable(t->url), s.result.error);
    const uint64_t id = static_cast<Key*>(fetch->userData)->id;
    core->Close(*t, "");
    core->transfers_.erase(id);
  }

  // Lets go of the fetch (aborting it when still running); a request not yet done fails.
  void Close(Transfer& t, const std::string& why) {
    if (t.fetch != nullptr) {
      emscripten_fetch_t* fetch = t.fetch;
      t.fetch = nullptr;
      delete static_cast<Key*>(fetch->userData);
      fetch->userData = nullptr;
      emscripten_fetch_close(fetch);
    }
    if (!t.state->done) Fail(*t.state, why.empty() ? "cancelled" : why);
  }

  uint64_t nextId_ = 1;
  std::unordered_map<uint64_t, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace detail

}  // namespace net

#include "platform/net/http_client_forwarding.inl"
