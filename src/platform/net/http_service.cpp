#include "platform/net/http_service.h"

namespace net {

HttpService::HttpService(engine::World& world) {
  // Polled at the drawing step: no game code runs there, so no task or tween completion can be
  // adding this hook while the world walks that list. Tasks waiting on a request see its end in
  // the next frame's task step.
  poll_ = world.AddStageHook(engine::FrameStage::Render, [this] { client_.Poll(); });
}

HttpClient& Http(engine::World& world) { return world.Extension<HttpService>().client(); }

}  // namespace net
