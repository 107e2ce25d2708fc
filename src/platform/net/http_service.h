#pragma once
// The HTTP client of one world, polled by the world once a frame.
#include "platform/engine/world.h"
#include "platform/net/http_client.h"

namespace net {

class HttpService final : public engine::WorldExtension {
 public:
  explicit HttpService(engine::World& world);
  [[nodiscard]] HttpClient& client() { return client_; }

 private:
  HttpClient client_;
  engine::Subscription poll_;
};

/// The HTTP client of `world` (made on first use). A timed task waits on a request with
/// `co_await engine::WaitUntil{[r = request.get()] { return r->isDone(); }}` and owns the
/// request, so stopping the task or destroying its behaviour cancels the download.
[[nodiscard]] HttpClient& Http(engine::World& world);

}  // namespace net
