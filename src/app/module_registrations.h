#pragma once

namespace app {

/// Makes every game module's components known by name before the first world is made (scene
/// files name them). Every module library is linked through game::modules.
void RegisterGameModules();

}  // namespace app
