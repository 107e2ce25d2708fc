#pragma once
// A behaviour that runs a piece of test code once, in its Update (what game code does
// mid-frame): the engine tests use it to request loads, destroys and activations mid-frame.
#include <functional>
#include <utility>

#include "platform/engine/component.h"

namespace engine_test {

class OnUpdate : public engine::Behaviour {
  GAME_COMPONENT(OnUpdate)
 public:
  std::function<void()> action;
  void Update() override {
    if (auto a = std::exchange(action, nullptr)) a();
  }
};

}  // namespace engine_test
