#pragma once
// A world for the scene-flow behaviours (its scripted device services and a fresh game state come
// with it), the master volume back at its launch value around every test, and small builders
// for UI objects.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/game_manager.h"
#include "platform/device/test/test_device_services.h"
#include "platform/engine/engine.h"
#include "platform/testing/test_world.h"

namespace flow_test {

class FlowTest : public ::testing::Test {
 protected:
  // The master volume is still kept by the audio layer for the whole process, not per world.
  explicit FlowTest(testing_support::TestWorldOptions options = {}) : tw(options) {
    engine::AudioListener::volume = 1;
  }
  ~FlowTest() override { engine::AudioListener::volume = 1; }

  engine::World& world() { return tw.world(); }

  /// A root canvas; UI objects go under it so the finger reaches them in canvas units.
  engine::GameObject& MakeCanvas(const std::string& name = "Canvas") {
    engine::GameObject& canvas = tw.MakeObject(name);
    canvas.AddComponent<engine::Canvas>();
    return canvas;
  }

  /// Registers a scene built by `build` (the empty default leaves a marker object of its name).
  void RegisterScene(const std::string& name, int buildIndex, std::function<void(engine::World&)> build = {}) {
    world().scenes().Register(name, buildIndex, [name, build](engine::World& w, std::string&) {
      if (build) {
        build(w);
      } else {
        w.CreateObject(name + " marker");
      }
      return true;
    });
  }

  /// Loads `name` now and runs the frame in which it is built.
  void Open(const std::string& name) {
    world().scenes().LoadScene(name);
    tw.Tick();
  }

  [[nodiscard]] std::string ActiveScene() { return world().scenes().GetActiveScene().name; }

  testing_support::TestWorld tw;
  device::TestDeviceServices& dev = tw.Devices();
};

}  // namespace flow_test
