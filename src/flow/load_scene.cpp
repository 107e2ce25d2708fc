/*
 * Passes a method bound by name straight on to the scene manager with a fixed index.
 */
#include "flow/load_scene.h"

#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"

namespace flow {

void LoadScene::LoadMe() { world().scenes().LoadScene(1); }

void LoadScene::VisitMethods(engine::MethodVisitor& m) { GAME_METHOD(m, LoadMe); }

}  // namespace flow
