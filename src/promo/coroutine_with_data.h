#pragma once
// Runs a timed task on its owner and keeps the last value it yielded: a handler waits on
// `coroutine` and then reads whether one picture download succeeded from `result`.
//
//   CoroutineWithData cd(*this, downloadImage(i));
//   co_await cd.coroutine;
//   if (!cd.ResultIs(true)) ...
#include <any>

#include "platform/engine/component.h"

namespace promo {

class CoroutineWithData {
 public:
  CoroutineWithData(engine::Behaviour& owner, engine::Task target);

  /// The started task (a null handle when the owner could not start it).
  engine::TaskHandle coroutine;
  /// The last value the task yielded; empty when it yielded nothing.
  [[nodiscard]] std::any result() const { return coroutine.LastValue(); }
  /// Whether the last yielded value is `expected`.
  [[nodiscard]] bool ResultIs(bool expected) const;
};

}  // namespace promo
