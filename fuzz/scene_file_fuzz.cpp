// Any text as a scene file: parsing and building into a fresh world must fail cleanly or
// succeed, never crash, and a failed build must leave no object behind.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/engine/engine.h"
#include "platform/engine/scene_file.h"
#include "platform/log/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  game_log::SetConsoleEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto doc = engine::SceneDocument::ParseText(text, "fuzz.json", error);
  if (!doc) return 0;
  // A data folder that does not exist: every sprite and sound is missing, which is allowed.
  engine::World world(std::make_unique<engine::SimulatedClock>(), engine::WorldOptions{"/nonexistent-fuzz-data", 1u});
  if (!doc->Build(world, error)) {
    if (world.ObjectCount() != 0) {
      std::fprintf(stderr, "failed build left %zu objects: %s\n", world.ObjectCount(), error.c_str());
      std::abort();
    }
    return 0;
  }
  // What was built can be written out and read back.
  for (engine::GameObject* root : world.RootObjects()) {
    std::string written = engine::SerializeObject(*root);
    if (!engine::SceneDocument::ParseText(written, "written.json", error)) {
      std::fprintf(stderr, "written scene does not parse: %s\n%s\n", error.c_str(), written.c_str());
      std::abort();
    }
  }
  world.Tick();
  return 0;
}
