#pragma once
// The scene camera a small test world needs before the finger reaches its objects: the main
// camera, half the design height tall, so one world unit is one design pixel.
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/testing/test_world.h"

namespace test_support {

inline engine::GameObject& MakeMainCamera(testing_support::TestWorld& tw) {
  engine::GameObject& cam = tw.MakeObject("Main Camera");
  cam.tag = "MainCamera";
  cam.AddComponent<engine::Camera>().orthographicSize = engine::Camera::kDesignHeight / 2;
  return cam;
}

}  // namespace test_support
